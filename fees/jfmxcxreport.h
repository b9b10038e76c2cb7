#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "老人缴费明细查询报表": the ledger lines the payment detail query shows, with the
// period's totals per line state under them.
class TjfmxcxreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_jfmxcx, as the window registry makes it.
    TjfmxcxreportForm();
    explicit TjfmxcxreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel2;
    rep::Label* const QRLabel3;
    rep::Label* const QRLabel12;
    rep::Label* const QRLabel13;
};

extern WindowInstance<TjfmxcxreportForm> jfmxcxreportForm;
