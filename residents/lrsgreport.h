#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "老人事故报表": the incidents a list or the resident page shows.
class TlrsgreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_lrsgqk, as the window registry makes it.
    TlrsgreportForm();
    explicit TlrsgreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel9; // "记录数："
};

extern WindowInstance<TlrsgreportForm> lrsgreportForm;
