#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "来访登记报表": the visits as the visitor log shows them.
class TlfdjreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_lfdj, as the window registry makes it.
    TlfdjreportForm();
    explicit TlfdjreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel2;  // "统计日期：…"
    rep::Label* const QRLabel3;  // "打印时间：…"
    rep::Label* const QRLabel12; // "记录数："
};

extern WindowInstance<TlfdjreportForm> lfdjreportForm;
