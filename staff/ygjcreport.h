#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "员工奖惩报表": the rewards and penalties the list shows, with the range and their count; no sum.
class TygjcreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_ygjc, as the window registry makes it.
    TygjcreportForm();
    explicit TygjcreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel2;
    rep::Label* const QRLabel3;
    rep::Label* const QRLabel11;
};

extern WindowInstance<TygjcreportForm> ygjcreportForm;
