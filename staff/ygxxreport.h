#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "员工基本情况": the employees the staff list shows, with their count.
class TygxxreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADODS_ygxx, as the window registry makes it.
    TygxxreportForm();
    explicit TygxxreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel13;
};

extern WindowInstance<TygxxreportForm> ygxxreportForm;
