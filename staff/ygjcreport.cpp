/*
 * Describes the rewards report as data and hands it to ListReport with the dataset to print. The
 * default constructor picks the dataset and delegates to the other, which builds the layout and
 * then fetches the three labels by name.
 */
#include "staff/ygjcreport.h"

#include "homedata/wexardm.h"

WindowInstance<TygjcreportForm> ygjcreportForm;

namespace {

ListReportLayout rewardLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("ygjcreportForm");
    layout.caption = QStringLiteral("员工奖惩报表");
    layout.title = QStringLiteral("员工奖惩报表");
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 16, true};
    // The constructor looks up these same three names, so a name changed here has to change there
    // too.
    layout.leftLabel = QStringLiteral("QRLabel2");
    layout.rightLabel = QStringLiteral("QRLabel3");
    layout.countLabel = QStringLiteral("QRLabel11");
    // The widths add up to 188, so widening one column widens the whole table unless another gives
    // way. No summary cells are set, although 金额 is formatted as money.
    layout.columns = {
        {.caption = QStringLiteral("员工姓名"), .field = QStringLiteral("员工姓名"), .width = 21.2},
        {.caption = QStringLiteral("日期"), .field = QStringLiteral("日期"), .width = 21.2},
        {.caption = QStringLiteral("奖惩类型"), .field = QStringLiteral("奖惩类型"), .width = 21.2},
        {.caption = QStringLiteral("奖惩原因"), .field = QStringLiteral("奖惩原因"), .width = 31.8},
        {.caption = QStringLiteral("金额"), .field = QStringLiteral("金额"), .width = 18.5, .format = rep::Format::Money},
        {.caption = QStringLiteral("说    明"), .field = QStringLiteral("说明"), .width = 52.9},
        {.caption = QStringLiteral("操作员"), .field = QStringLiteral("操作员"), .width = 21.2},
    };
    return layout;
}

} // namespace

// Falls back to a null dataset when the data module does not exist.
TygjcreportForm::TygjcreportForm() : TygjcreportForm(wexarDMForm ? &wexarDMForm->ADOQ_ygjc : nullptr) {}

TygjcreportForm::TygjcreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(rewardLayout(), dataset, parent), QRLabel2(label(QStringLiteral("QRLabel2"))),
      QRLabel3(label(QStringLiteral("QRLabel3"))), QRLabel11(label(QStringLiteral("QRLabel11")))
{}
