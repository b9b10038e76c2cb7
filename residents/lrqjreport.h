#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "老人请假报表": the leaves as the leave list or the resident page's leave tab shows them.
class TlrqjreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_lrqj, as the window registry makes it.
    TlrqjreportForm();
    explicit TlrqjreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel2;  // the range, or the resident
    rep::Label* const QRLabel3;  // "打印时间："
    rep::Label* const QRLabel13; // "记录数："
};

extern WindowInstance<TlrqjreportForm> lrqjreportForm;
