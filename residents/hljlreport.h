#pragma once

#include "common/listreport.h"
#include "platform/widgets/window_instance.h"

// "老人护理记录": the nursing records a list or the resident page shows, one
// line each; a longer care text is cut at its cell.
class ThljlreportForm : public ListReport {
    Q_OBJECT
public:
    // On the data module's ADOQ_lrhlqk, as the window registry makes it.
    ThljlreportForm();
    explicit ThljlreportForm(db::Dataset* dataset, QWidget* parent = nullptr);

    rep::Label* const QRLabel8; // "记录数："
};

extern WindowInstance<ThljlreportForm> hljlreportForm;
