/*
 * Builds the printed birthday list: birthdayLayout() describes the page, and both constructors
 * hand that description to ListReport together with the dataset to print. The default constructor
 * takes the dataset from the data module, or null when that module does not exist.
 */
#include "residents/srtxreport.h"

#include "homedata/wexardm.h"

WindowInstance<TsrtxreportForm> srtxreportForm;

namespace {

ListReportLayout birthdayLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("srtxreportForm");
    layout.caption = QStringLiteral("生日提醒报表");
    layout.margins = {31.5, 10, 31.5, 10};
    layout.titleHeight = rep::px(40);
    layout.titleFont = rep::Font{QStringLiteral("华文中宋"), 15, true};
    layout.leftLabel.clear();
    layout.rightLabel.clear();
    // Each heading doubles as the field name, so changing one changes the other. Five columns of
    // 110 pixels give the 550 of summaryWidth below.
    for (const char* column : {"类型", "姓名", "性别", "年龄", "生日"}) {
        const QString name = QString::fromUtf8(column);
        layout.columns.push_back({.caption = name, .field = name, .width = rep::px(110)});
    }
    layout.countLabel = QStringLiteral("QRLabel7");
    layout.summaryWidth = rep::px(550);
    return layout;
}

} // namespace

TsrtxreportForm::TsrtxreportForm() : TsrtxreportForm(wexarDMForm ? &wexarDMForm->ADODS_srtx : nullptr) {}

TsrtxreportForm::TsrtxreportForm(db::Dataset* dataset, QWidget* parent)
    : ListReport(birthdayLayout(), dataset, parent), QRLabel1(label(QStringLiteral("QRLabel1"))),
      QRLabel7(label(QStringLiteral("QRLabel7")))
{}
