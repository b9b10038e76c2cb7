#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "商品进出库单": the stock-in or the stock-out documents the statistics window
// shows on its current tab, titled for that tab, with the count and the sums of
// the quantities and totals.
class TspjthreportForm : public ListReport {
    Q_OBJECT
public:
    // Without a dataset: the statistics window gives it the tab's at print time.
    TspjthreportForm();
    explicit TspjthreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel1;
    rep::Label* const QRLabel2;
    rep::Label* const QRLabel3;
    rep::Label* const QRLabel12;
};

extern WindowInstance<TspjthreportForm> spjthreportForm;
