#pragma once

#include "platform/report/report.h"
#include "platform/widgets/window_instance.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

// "老人银行单据": the voucher of one deposit or withdrawal on a slip 58 mm wide
// and 84.8 mm long, twelve lines in one title band. A form that is never shown
// itself; its page goes to the print preview.
class TlryhreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TlryhreportForm(QWidget* parent = nullptr);
    ~TlryhreportForm() override;

    // The twelve lines (VoucherLines), QRLabel1 to QRLabel12.
    void FillFor(const QStringList& lines);
    // Opens the preview; returns when its window is closed.
    void preview() { QuickRep1->preview(); }

    const std::unique_ptr<rep::Report> QuickRep1;
    std::array<rep::Label*, 12> QRLabels{}; // QRLabel1 .. QRLabel12
};

extern WindowInstance<TlryhreportForm> lryhreportForm;
