/*
 * Lays out the printed arrears list, with a row count and a total of the amounts under it.
 * ListReport builds everything from the layout, after which the constructor looks up the two
 * labels it exposes.
 */
#include "fees/lrqfqdreport.h"

#include "homedata/wexardm.h"

WindowInstance<TlrqfqdreportForm> lrqfqdreportForm;

namespace {

ListReportLayout arrearsLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("lrqfqdreportForm");
    layout.caption = QStringLiteral("老人欠费清单");
    layout.title = QStringLiteral("老人欠费清单");
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    // Emptied so that the report does not carry the layout's default side labels.
    layout.leftLabel.clear();
    layout.rightLabel.clear();
    layout.columns = {
        {.caption = QStringLiteral("合同号"), .field = QStringLiteral("合同号"), .width = 15.9},
        {.caption = QStringLiteral("老人"), .field = QStringLiteral("老人"), .width = 15.9},
        {.caption = QStringLiteral("性别"), .field = QStringLiteral("性别"), .width = 13.2},
        {.caption = QStringLiteral("楼宇"), .field = QStringLiteral("楼宇"), .width = 15.9},
        {.caption = QStringLiteral("房间"), .field = QStringLiteral("房间"), .width = 15.9},
        {.caption = QStringLiteral("床位"), .field = QStringLiteral("床位"), .width = 13.2},
        {.caption = QStringLiteral("欠费金额"), .field = QStringLiteral("欠费金额"), .width = 15.9, .format = rep::Format::Money},
        {.caption = QStringLiteral("说    明"), .field = QStringLiteral("说明"), .width = 82.0},
    };
    layout.countLabel = QStringLiteral("QRLabel10");
    // Pairs the summed field with the text before its total; the field name must match the one in
    // the columns above.
    layout.sums = {{QStringLiteral("欠费金额"), QStringLiteral("欠费合计：")}};
    return layout;
}

} // namespace

// Falls back to a null dataset when the data module does not exist yet.
TlrqfqdreportForm::TlrqfqdreportForm() : TlrqfqdreportForm(wexarDMForm ? &wexarDMForm->ADODS_lrqfqd : nullptr) {}

// The base must be constructed before label() is called, and QRLabel10 is the name the layout
// gives to the count label.
TlrqfqdreportForm::TlrqfqdreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(arrearsLayout(), dataset, parent), QRLabel1(label(QStringLiteral("QRLabel1"))),
      QRLabel10(label(QStringLiteral("QRLabel10")))
{}
