#pragma once

#include "platform/report/report.h"
#include "platform/system/money.h"
#include "platform/widgets/window_instance.h"

#include <QDate>
#include <QWidget>
#include <memory>

// What a receipt names besides its lines.
struct ReceiptDetails {
    QString facilityName; // the home's name, heading the receipt
    QString building;     // the resident's [楼宇] after the save
    QString room;         // the resident's [房间] after the save
    QString residentName;
    QString contractNo;
    QString operatorName; // 收款人
    Money paid;           // 应收 − 优惠
    QDate day;            // 收款日期
};

// "收费单据": the receipt of a payment on paper 210 × 93 mm, every line of the
// payment ([临时缴费明细]) whatever its state, and the amount received in
// figures and in capital numerals. It does not print the receipt number.
// A form that is never shown itself; its pages go to the print preview.
class TsfreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TsfreportForm(QWidget* parent = nullptr);
    ~TsfreportForm() override;

    // The lines; the data module's ADODS_tmpjfmx unless a caller binds another.
    void setDataset(db::Dataset* dataset) { QuickRep1->setDataset(dataset); }

    void FillFor(const ReceiptDetails& details);
    // Opens the preview; returns when its window is closed.
    void preview() { QuickRep1->preview(); }

    const std::unique_ptr<rep::Report> QuickRep1;
    rep::Label* QRLabel1;
    rep::Label* QRLabel2;
    rep::Label* QRLabel3;
    rep::Label* QRLabel4;
    rep::Label* QRLabel5;
    rep::Label* QRLabel12;
    rep::Label* QRLabel14;
    rep::Label* QRLabel15;
};

extern WindowInstance<TsfreportForm> sfreportForm;

// "实收：￥1400.00（壹仟肆佰元整）"
QString ReceivedText(Money paid);
