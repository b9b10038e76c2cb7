#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "特殊服务报表": the special services a list or the resident page shows, with
// their count and the total amount.
class TtsfwreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_lrtsfw, as the window registry makes it.
    TtsfwreportForm();
    explicit TtsfwreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel12; // "记录数："
};

extern WindowInstance<TtsfwreportForm> tsfwreportForm;
