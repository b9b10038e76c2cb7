#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "老人基本信息": the residents the resident list shows, in its order, with their count.
class TlrxxreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADODS_lrxx, as the window registry makes it.
    TlrxxreportForm();
    explicit TlrxxreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel13;
};

extern WindowInstance<TlrxxreportForm> lrxxreportForm;
