#pragma once

#include "common/listreport.h"
#include "platform/system/money.h"
#include "platform/widgets/window_instance.h"

// "老人银行清单报表": bank movements as the bank list or the resident page's
// bank tab shows them, with the deposit, withdrawal and spending totals.
class TlryhqdreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_lryhqd, as the window registry makes it.
    TlryhqdreportForm();
    explicit TlryhqdreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    // QRLabel14: "存款合计：…    取款合计：…    消费合计：…".
    void ShowTotals(Money deposits, Money withdrawals, Money spending);

    rep::Label* const QRLabel2;  // 统计日期 (the list) or the resident (the tab)
    rep::Label* const QRLabel3;  // 打印时间
    rep::Label* const QRLabel13; // 记录数
    rep::Label* const QRLabel14; // the totals per type
};

extern WindowInstance<TlryhqdreportForm> lryhqdreportForm;
