/*
 * Edits one manual cash-book entry, opened from the cash-book list or the resident page.
 * OpenForAdd or OpenForEdit must run before the window is shown: each reloads the item list, fills
 * the inputs and hands the record's identity to the base editor. CheckInput and Save then both
 * read the inputs through Entry, so what is checked is what is stored. The checks and the database
 * writes themselves are in the fees functions.
 */
#include "fees/xjjzs.h"

#include "common/residenttab.h"
#include "fees/xjjz.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/picklist.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

WindowInstance<TxjjzsForm> xjjzsForm;

TxjjzsForm::TxjjzsForm(QWidget* parent) : RecordEditor(parent)
{
    ui::setUpRecordWindow(this, QStringLiteral("xjjzsForm"), QStringLiteral("现金记账"), {360, 250});
}

void TxjjzsForm::buildControls()
{
    RecordEditor::buildControls();
    Edit1 = ui::createValueEdit(QStringLiteral("Edit1"), this);
    // Makes SpeedButton1, so it has to precede the connect below.
    CreatePickerButton();
    connect(SpeedButton1, &QToolButton::clicked, this, &TxjjzsForm::SpeedButton1Click);
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    ComboBox1 = new ui::PickList(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    CurrencyEdit1 = new ui::CurrencyEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Label6 = new QLabel(QStringLiteral("提示：支出项目将自动保存为负值"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setStyleSheet(QStringLiteral("color: red;"));

    auto* fields = new QGridLayout;
    auto* resident = new QHBoxLayout;
    resident->addWidget(Edit1);
    resident->addWidget(SpeedButton1);
    fields->addWidget(new QLabel(QStringLiteral("老人姓名："), this), 0, 0);
    fields->addLayout(resident, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("日期："), this), 1, 0);
    fields->addWidget(DateEdit1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("项目内容："), this), 2, 0);
    fields->addWidget(ComboBox1, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("金额："), this), 3, 0);
    fields->addWidget(CurrencyEdit1, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("说明："), this), 4, 0);
    fields->addWidget(Edit2, 4, 1);
    fields->addWidget(Label6, 5, 1);
    // Given this window as parent, the layout becomes the window's own and takes over the nested
    // ones; ButtonRow comes from the base editor.
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(fields);
    rows->addWidget(ButtonRow());
}

// Reloads the items on each opening, so changes to the item table show up without a restart.
// Returns false after reporting a database error, and the callers then leave the dialog unopened.
bool TxjjzsForm::fillItems()
{
    db::Dataset& items = wexarDMForm->ADODS_list;
    try {
        // ADODS_list belongs to the data module rather than to this dialog, so it is closed before
        // its query is replaced and again once the items are copied out.
        items.close();
        items.setSql(QStringLiteral("select [内容] from [现金记账项目] order by [编号]"));
        items.open();
        // The field name can be asked for only now that the query is open.
        ComboBox1->fillFromDataset(QString(), items, items.fieldName(0));
        items.close();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    return true;
}

// Starts a blank entry dated today. The contract number and name may be empty, as they are when
// the list opens it, and the resident can then be picked in the dialog. On false no input has been
// changed except possibly the item list.
bool TxjjzsForm::OpenForAdd(const QString& contractNo, const QString& residentName, int callerCode)
{
    if (!fillItems())
        return false;
    // No item is preselected, so the user has to choose one.
    ComboBox1->setCurrentIndex(-1);
    Edit1->setText(residentName);
    Edit2->clear();
    CurrencyEdit1->setMoney(Money());
    DateEdit1->setText(sys::dateText(sys::today()));
    DateEdit1->setEnabled(true);
    HandOverNew(contractNo, callerCode);
    ComboBox1->setFocus();
    return true;
}

// Loads the given row, which must be a current row of a dataset with the cash-book columns. Rows
// of other types open too, but with the confirm button disabled.
bool TxjjzsForm::OpenForEdit(const db::Dataset& row, int callerCode)
{
    if (!fillItems())
        return false;
    ComboBox1->setStoredText(row.text(QStringLiteral("项目")));
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("说明")));
    // Shown as typed, without its sign: the save signs it by the item again.
    const Money stored = Money::fromVariant(row.value(QStringLiteral("现金付款")));
    // A stored -50.00 is shown as 50.00, and a stored 50.00 stays as it is.
    CurrencyEdit1->setMoney(stored < Money() ? -stored : stored);
    // Goes through a date so the input gets the program's own date text whatever form the column
    // value has.
    DateEdit1->setText(sys::dateText(sys::parseDate(row.value(QStringLiteral("收款日期")))));
    // The date is fixed once an entry exists. OpenForAdd enables the input again, because the same
    // window serves both cases.
    DateEdit1->setEnabled(false);
    HandOverRow(row, callerCode, false);
    // Rows of the settlement and the bank are only read here.
    BitBtn1->setEnabled(row.text(QStringLiteral("类型")) == fees::kManualEntry);
    ComboBox1->setFocus();
    return true;
}

// Name and contract number are taken from the same row, so Entry pairs the right two. The number
// has no input of its own and lives only in ContractNo.
void TxjjzsForm::ResidentPicked(const db::Dataset& resident)
{
    Edit1->setText(resident.text(QStringLiteral("姓名")));
    ContractNo = resident.text(QStringLiteral("合同号"));
}

void TxjjzsForm::SpeedButton1Click() { PickResident(this, 8); }

// Collects the inputs in the field order of fees::CashEntry, since the values are matched by
// position. Texts are trimmed, and the amount goes out as typed, before the item decides its sign.
fees::CashEntry TxjjzsForm::Entry() const
{
    return {ContractNo,
            Edit1->text().trimmed(),
            DateEdit1->text().trimmed(),
            ComboBox1->text().trimmed(),
            CurrencyEdit1->money(),
            Edit2->text().trimmed(),
            session::CurrentOperator()};
}

// Passes AddMode along because new and existing entries are checked differently. A refusal about
// the item points to the item list and any other to the date; the casts give both branches one
// pointer type.
bool TxjjzsForm::CheckInput()
{
    if (const auto refusal = fees::CheckCashEntry(Entry(), AddMode))
        return Refuse(refusal->input == fees::CashEntryRefusal::Input::Item ? static_cast<QWidget*>(ComboBox1)
                                                                            : static_cast<QWidget*>(DateEdit1),
                      refusal->text);
    return true;
}

// A new entry is added, while an existing one is updated by the RecordId of the row handed over at
// opening. The inputs are read again here, so they must not change between the check and the save.
void TxjjzsForm::Save()
{
    if (AddMode)
        fees::AddCashEntry(wexarDMForm->mainADOC, Entry());
    else
        fees::UpdateCashEntry(wexarDMForm->mainADOC, RecordId, Entry());
}

// Names the list this editor belongs to; PageTab does the same for the resident page, the other
// place it is opened from.
RecordListForm* TxjjzsForm::ListWindow() const { return xjjzForm; }

std::optional<ResidentTab> TxjjzsForm::PageTab() const { return ResidentTab::CashBook; }
