/*
 * Records one special service for a resident in [老人特殊服务]: the day, the item, the amount and a
 * remark. OpenForAdd() and OpenForEdit() refill the item list and set every field before the base
 * editor takes the record over, so nothing from an earlier showing remains. Choosing an item
 * proposes its price and remark, which the operator may overwrite. CheckInput() holds the rules a
 * record must meet, and Save() builds one set of values that serves both the insert and the
 * update.
 */
#include "residents/tsfws.h"

#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/picklists.h"
#include "residents/tsfw.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

WindowInstance<TtsfwsForm> tsfwsForm;

QString ServiceItemsSql() { return QStringLiteral("select [项目] from [特殊费用信息] order by [编码]"); }

TtsfwsForm::TtsfwsForm(QWidget* parent)
    : ResidentRecordEditor(QStringLiteral("tsfwsForm"), QStringLiteral("特殊服务"), {380, 230}, 1, ResidentTab::SpecialServices,
                           parent)
{}

void TtsfwsForm::buildControls()
{
    // The base builds its controls first, because the layout below takes the resident row and the
    // button row from it.
    ResidentRecordEditor::buildControls();
    QLayout* resident = ResidentRow();
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    ComboBox1 = new ui::PickList(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Tied to the operator's own choice. Were it also to run when OpenForEdit() positions the
    // item, today's price would replace the stored amount.
    connect(ComboBox1, &ui::PickList::activated, this, &TtsfwsForm::ComboBox1Change);
    CurrencyEdit1 = new ui::CurrencyEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("老人姓名："), resident);
    fields->addRow(QStringLiteral("服务日期："), DateEdit1);
    fields->addRow(QStringLiteral("服务内容："), ComboBox1);
    fields->addRow(QStringLiteral("金额："), CurrencyEdit1);
    fields->addRow(QStringLiteral("说明："), Edit2);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(fields);
    rows->addWidget(ButtonRow());
}

// Reads the price list again at each opening, so items added or removed meanwhile show up. No item
// is left selected, which makes the operator choose one for a new service.
void TtsfwsForm::refillItems()
{
    ComboBox1->fill(QString(), ReadPickListItems(ServiceItemsSql()));
    ComboBox1->setCurrentIndex(-1);
}

// The list window passes an empty contract number and name; the resident must then be picked
// before CheckInput() lets the record through.
void TtsfwsForm::OpenForAdd(const QString& contractNo, const QString& residentName, int callerCode)
{
    refillItems();
    Edit1->setText(residentName);
    Edit2->clear();
    CurrencyEdit1->setValue(0);
    DateEdit1->setText(sys::dateText(sys::today()));
    HandOverNew(contractNo, callerCode);
    ComboBox1->setFocus();
}

void TtsfwsForm::OpenForEdit(const db::Dataset& row, int callerCode)
{
    refillItems();
    // Positioning the item proposes nothing: the stored amount and remark stand.
    ComboBox1->selectText(row.text(QStringLiteral("服务项目")));
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("说明")));
    CurrencyEdit1->setMoney(Money::fromVariant(row.value(QStringLiteral("金额"))));
    // The stored value is parsed and formatted again, so the field shows the same date form that
    // OpenForAdd() writes.
    DateEdit1->setText(sys::dateText(sys::parseDate(row.value(QStringLiteral("服务日期")))));
    HandOverRecord(row, callerCode, true);
    ComboBox1->setFocus();
}

// Looks up the chosen item by name and copies its price and remark into the fields, overwriting
// what stood there. An item without a price row leaves both fields as they were.
void TtsfwsForm::ComboBox1Change()
{
    const QString item = ComboBox1->text();
    if (item.isEmpty())
        return;
    db::Dataset& price = wexarDMForm->ADOQ_tsfyxx;
    try {
        // Closed before the parameter changes, so that the query runs anew for this item, even
        // when an error last time skipped the close below.
        price.close();
        price.setParam(QStringLiteral("xm"), item);
        price.open();
        if (!price.isEmpty()) {
            CurrencyEdit1->setMoney(Money::fromVariant(price.value(QStringLiteral("价格"))));
            Edit2->setText(price.text(QStringLiteral("说明")));
        }
        price.close();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

bool TtsfwsForm::CheckInput()
{
    if (Edit1->text().trimmed().isEmpty())
        return Refuse(Edit1, QStringLiteral("请选择服务老人！"));
    if (ComboBox1->text().trimmed().isEmpty())
        return Refuse(ComboBox1, QStringLiteral("请选择服务项目！"));
    // A service is charged by its day: it cannot go without one.
    if (!DateEdit1->isValid())
        return Refuse(DateEdit1, QStringLiteral("请输入正确的服务日期！"));
    return true;
}

void TtsfwsForm::Save()
{
    db::Params values{
        {QStringLiteral("hth"), ContractNo},
        {QStringLiteral("fwrq"), sys::dateText(DateEdit1->date())},
        {QStringLiteral("lr"), Edit1->text().trimmed()},
        {QStringLiteral("fwxm"), ComboBox1->text().trimmed()},
        {QStringLiteral("je"), CurrencyEdit1->money().toVariant()},
        {QStringLiteral("sm"), Edit2->text().trimmed()},
    };
    // These values are set once, at creation. The update statement does not name them, so a later
    // edit keeps the state, the operator and the entry date of the first save. The payment date
    // starts as null and the payment number as empty text.
    if (AddMode) {
        values.insert(QStringLiteral("zt"), QStringLiteral("新增"));
        values.insert(QStringLiteral("czy"), session::CurrentOperator());
        values.insert(QStringLiteral("czrq"), sys::dateText(sys::today()));
        values.insert(QStringLiteral("jkrq"), QVariant());
        values.insert(QStringLiteral("jkdh"), QString());
    }
    // Both statements draw on the same values. The update finds its row by :bh, which is not among
    // the values gathered here.
    WriteRecord(QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明],"
                               "[操作员],[操作日期],[缴款日期],[缴款单号]) values(:hth,:fwrq,:lr,:zt,:fwxm,:je,:sm,"
                               ":czy,:czrq,:jkrq,:jkdh)"),
                QStringLiteral("update [老人特殊服务] set [合同号]=:hth,[服务日期]=:fwrq,[老人]=:lr,[服务项目]=:fwxm,"
                               "[金额]=:je,[说明]=:sm where [编号]=:bh"),
                values);
}

RecordListForm* TtsfwsForm::ListWindow() const { return tsfwForm; }
