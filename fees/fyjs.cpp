#include "fees/fyjs.h"

#include "residents/residentcolumns.h"

#include <QAbstractButton>

TfyjsForm* fyjsForm = nullptr;

namespace {

RecordListForm::Description monthlySettlementList()
{
    using records::FilterField;
    const QString all = QStringLiteral("所有");
    RecordListForm::Description d = FeeListForm::Declared(
        QStringLiteral("fyjsForm"), QStringLiteral("费用结算及续费"), &TwexarDMForm::ADODS_jflr, QStringLiteral("BitBtn3"),
        QStringLiteral("月结"), QStringLiteral("BitBtn4"));
    d.size = {852, 566};
    d.panel = RecordListForm::Panel::Group;
    // In the order the conditions join; the state list has no "all" item, so the
    // list always shows one state.
    d.filters = {
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("状态："), QStringLiteral("状态"), QString())
            .withItems({QStringLiteral("入住"), QStringLiteral("请假")})
            .at(0, 0),
        FilterField::list(QStringLiteral("ComboBox2"), QStringLiteral("性别："), QStringLiteral("性别"), all)
            .withItems({QStringLiteral("男"), QStringLiteral("女")})
            .at(2, 0),
        FilterField::list(QStringLiteral("ComboBox3"), QStringLiteral("级别："), QStringLiteral("护理级别"), all)
            .itemsFrom(QStringLiteral("select [护理级别] from [护理级别信息]"))
            .at(0, 1),
        FilterField::list(QStringLiteral("ComboBox4"), QStringLiteral("成份："), QStringLiteral("成分"), all)
            .itemsFrom(QStringLiteral("select [内容] from [本人成分] order by [编号]"))
            .at(1, 1),
        FilterField::list(QStringLiteral("ComboBox5"), QStringLiteral("护理员："), QStringLiteral("护理员"), all)
            .itemsFrom(QStringLiteral("select [姓名] from [员工信息]"))
            .at(2, 2),
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("姓名："), QStringLiteral("姓名")).at(1, 0),
        FilterField::text(QStringLiteral("Edit2"), QStringLiteral("亲属："), QStringLiteral("老人亲属")).at(2, 1),
        FilterField::text(QStringLiteral("Edit3"), QStringLiteral("合同号："), QStringLiteral("合同号")).at(0, 2),
        FilterField::text(QStringLiteral("Edit4"), QStringLiteral("房间号："), QStringLiteral("房间")).at(1, 2),
        FilterField::text(QStringLiteral("Edit5"), QStringLiteral("户籍："), QStringLiteral("户籍")).at(2, 3).wide(180),
        FilterField::dateFrom(QStringLiteral("DateEdit1"), QStringLiteral("入院："), QStringLiteral("入住日期")).at(0, 3),
        FilterField::dateTo(QStringLiteral("DateEdit2"), QStringLiteral("至"), QStringLiteral("入住日期")).at(0, 3),
        FilterField::dateFrom(QStringLiteral("DateEdit3"), QStringLiteral("离院："), QStringLiteral("出院日期")).at(1, 3),
        FilterField::dateTo(QStringLiteral("DateEdit4"), QStringLiteral("至"), QStringLiteral("出院日期")).at(1, 3),
    };
    return d;
}

} // namespace

TfyjsForm::TfyjsForm(QWidget* parent) : FeeListForm(monthlySettlementList(), 3, parent)
{
    DrawFirstColumnsGreen(DBGrid1);
    connect(NamedButton(QStringLiteral("BitBtn3")), &QAbstractButton::clicked, this, &TfyjsForm::BitBtn3Click);
}

void TfyjsForm::BitBtn3Click() { SettleCurrent(); }
