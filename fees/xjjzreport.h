#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "现金记账报表": cash-book rows as the cash book or the resident page's tab
// shows them, with the sums of the five amount columns.
class TxjjzreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_lrxjjz, as the window registry makes it.
    TxjjzreportForm();
    explicit TxjjzreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel2;  // 统计日期 (the list) or the resident (the tab)
    rep::Label* const QRLabel3;  // 打印时间
    rep::Label* const QRLabel15; // 记录数
};

extern WindowInstance<TxjjzreportForm> xjjzreportForm;
