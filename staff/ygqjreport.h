#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "员工请假报表": the staff leaves the list shows, with the range and their count.
class TygqjreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_ygqj, as the window registry makes it.
    TygqjreportForm();
    explicit TygqjreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel9;
    rep::Label* const QRLabel10;
    rep::Label* const QRLabel8;
};

extern WindowInstance<TygqjreportForm> ygqjreportForm;
