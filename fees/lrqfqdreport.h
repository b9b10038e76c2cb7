#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "老人欠费清单": the arrears list as the list window shows it, with the count
// and the sum of the amounts, refunds included.
class TlrqfqdreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADODS_lrqfqd, as the window registry makes it.
    TlrqfqdreportForm();
    explicit TlrqfqdreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel1;
    rep::Label* const QRLabel10;
};

extern WindowInstance<TlrqfqdreportForm> lrqfqdreportForm;
