#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "办理退住报表": the pending discharge records as the discharge list shows them.
class TbltzreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADODS_bltz, as the window registry makes it.
    TbltzreportForm();
    explicit TbltzreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel12; // "记录数："
};

extern WindowInstance<TbltzreportForm> bltzreportForm;
