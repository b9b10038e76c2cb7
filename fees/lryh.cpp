/*
 * Runs the residents' bank window, where a deposit or withdrawal is entered, booked and printed as
 * a voucher. It opens either empty from the tool bar, with a resident to be picked, or already
 * filled for a given resident; both ways go through prepare. Movement() gathers the controls into
 * one value that serves the balance preview, the check, the booking and the voucher. BalanceBefore
 * holds the balance read from the database and must be set before a preview is shown. Once a
 * movement is booked, the confirm button stays off until the next pick or opening.
 */
#include "fees/lryh.h"

#include "common/permissions.h"
#include "common/residenttab.h"
#include "common/roommap.h"
#include "fees/lryhmx.h"
#include "fees/lryhreport.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

WindowInstance<TlryhForm> lryhForm;

namespace {

// Returns the widget in its own type, so that creating, naming and assigning fit in one
// expression.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Text may be typed freely, but NoInsert keeps it from being added to the list's items.
QComboBox* editableList(const char* name, QWidget* parent)
{
    auto* list = named(new QComboBox(parent), name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

} // namespace

TlryhForm::TlryhForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("lryhForm"));
    setWindowTitle(QStringLiteral("老人银行"));
    ui::setFixedBorder(this);
}

void TlryhForm::buildControls()
{
    // Radio buttons exclude each other within one parent, so the two boxes let direction and way
    // of payment be chosen independently.
    auto* directionBox = new QGroupBox(QStringLiteral("存/取款"), this);
    RadioButton1 = named(new QRadioButton(QStringLiteral("存款"), directionBox), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("取款"), directionBox), "RadioButton2");
    auto* directions = new QHBoxLayout(directionBox);
    directions->addWidget(RadioButton1);
    directions->addWidget(RadioButton2);
    auto* wayBox = new QGroupBox(QStringLiteral("支付方式"), this);
    RadioButton3 = named(new QRadioButton(QStringLiteral("现金"), wayBox), "RadioButton3");
    RadioButton4 = named(new QRadioButton(QStringLiteral("刷卡"), wayBox), "RadioButton4");
    RadioButton5 = named(new QRadioButton(QStringLiteral("转账"), wayBox), "RadioButton5");
    auto* ways = new QHBoxLayout(wayBox);
    ways->addWidget(RadioButton3);
    ways->addWidget(RadioButton4);
    ways->addWidget(RadioButton5);

    Edit1 = ui::createValueEdit(QStringLiteral("Edit1"), this);
    SpeedButton1 = named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("选择老人"));
    SpeedButton1->setText(QStringLiteral("…"));
    Edit2 = ui::createValueEdit(QStringLiteral("Edit2"), this);
    Edit3 = ui::createValueEdit(QStringLiteral("Edit3"), this);
    Label4 = named(new QLabel(QStringLiteral("存款人："), this), "Label4");
    ComboBox1 = editableList("ComboBox1", this);
    DateEdit1 = named(new ui::DateEdit(this), "DateEdit1");
    ComboBox2 = editableList("ComboBox2", this);
    Label7 = named(new QLabel(QStringLiteral("存款金额："), this), "Label7");
    CurrencyEdit1 = named(new ui::CurrencyEdit(this), "CurrencyEdit1");
    Edit4 = ui::createValueEdit(QStringLiteral("Edit4"), this);
    CurrencyEdit2 = named(new ui::CurrencyEdit(this), "CurrencyEdit2");
    CurrencyEdit2->setReadOnly(true);
    CurrencyEdit2->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    BitBtn1 = ui::createButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::createButton(QStringLiteral("查看明细"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::createButton(QStringLiteral("取消"), QStringLiteral("BitBtn3"), this);

    auto* fields = new QGridLayout;
    const auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    auto* resident = new QHBoxLayout;
    resident->addWidget(Edit1);
    resident->addWidget(SpeedButton1);
    fields->addWidget(caption("老人姓名："), 0, 0);
    fields->addLayout(resident, 0, 1);
    fields->addWidget(caption("合同号："), 0, 2);
    fields->addWidget(Edit2, 0, 3);
    fields->addWidget(caption("房间位置："), 1, 0);
    fields->addWidget(Edit3, 1, 1, 1, 3);
    fields->addWidget(Label4, 2, 0);
    fields->addWidget(ComboBox1, 2, 1);
    fields->addWidget(caption("日  期："), 2, 2);
    fields->addWidget(DateEdit1, 2, 3);
    fields->addWidget(caption("与老人关系："), 3, 0);
    fields->addWidget(ComboBox2, 3, 1);
    fields->addWidget(Label7, 3, 2);
    fields->addWidget(CurrencyEdit1, 3, 3);
    fields->addWidget(caption("操作员："), 4, 0);
    fields->addWidget(Edit4, 4, 1);
    fields->addWidget(caption("余  额："), 4, 2);
    fields->addWidget(CurrencyEdit2, 4, 3);
    fields->setColumnMinimumWidth(1, 130);
    fields->setColumnMinimumWidth(3, 130);

    auto* groups = new QHBoxLayout;
    groups->addWidget(directionBox);
    groups->addWidget(wayBox);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(groups);
    rows->addLayout(fields);
    rows->addLayout(ui::createButtonRow({BitBtn1, BitBtn2, BitBtn3}, ui::RowAlign::Centre));
    // The tab order follows the entry of a movement and passes over the fields that are filled
    // from the resident or the session.
    setTabOrder(ComboBox1, DateEdit1);
    setTabOrder(DateEdit1, ComboBox2);
    setTabOrder(ComboBox2, CurrencyEdit1);
    setTabOrder(CurrencyEdit1, BitBtn1);
    ui::EnterMovesFocus::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TlryhForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TlryhForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TlryhForm::BitBtn3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TlryhForm::SpeedButton1Click);
    // Connected to clicked, which setChecked does not emit. That is why prepare calls
    // showDirection itself after checking the deposit button.
    connect(RadioButton1, &QRadioButton::clicked, this, &TlryhForm::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TlryhForm::RadioButton2Click);
    connect(CurrencyEdit1, &ui::CurrencyEdit::valueChanged, this, &TlryhForm::CurrencyEdit1Change);
}

// What both openings set: the relationship list, the operator, amount 0, today,
// a deposit in cash, "确定" on.
void TlryhForm::prepare(int callerCode)
{
    // This dataset is shared, so it is closed before its SQL is replaced and again once the items
    // are copied.
    db::Dataset& list = wexarDMForm->ADODS_list;
    list.close();
    list.setSql(QStringLiteral("select [内容] from [与老人关系] order by [编号]"));
    list.open();
    ComboBox2->clear();
    for (int r = 0; r < list.recordCount(); ++r)
        ComboBox2->addItem(list.valueAt(r, 0).toString());
    list.close();
    // Adding the first item to an empty combo box selects it, so the selection and the text are
    // reset to leave the relationship blank.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->clearEditText();

    Edit4->setText(session::CurrentOperator());
    CurrencyEdit1->setMoney(Money());
    DateEdit1->setText(sys::dateText(sys::today()));
    RadioButton1->setChecked(true);
    RadioButton3->setChecked(true);
    showDirection();
    // A resident can be picked only in the tool bar opening, code 1; code 2 keeps the resident it
    // was opened for.
    SpeedButton1->setEnabled(callerCode == 1);
    BitBtn1->setEnabled(true);
    CallerCode = callerCode;
}

bool TlryhForm::OpenFromToolBar()
{
    // The reading comes first: if it fails, the error is shown and false tells the caller not to
    // show the window, with the resident fields untouched.
    try {
        prepare(1);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    ComboBox1->clearEditText();
    // Reset together with the shown balance, because later previews start from this value and
    // would otherwise use the previous resident's.
    BalanceBefore = Money();
    CurrencyEdit2->setMoney(Money());
    SpeedButton1->setFocus();
    return true;
}

bool TlryhForm::OpenForResident(const QString& contractNo, const QString& shownName, const QString& location)
{
    // The stored balance is read afresh by contract number, while name and location are taken as
    // passed. An unknown contract number returns false without a message; a database error is
    // shown first. BalanceBefore is replaced only after all reads have succeeded.
    try {
        db::Dataset& resident = wexarDMForm->ADOQ_lrxxhth;
        resident.close();
        resident.setParam(QStringLiteral("hth"), contractNo);
        resident.open();
        if (resident.isEmpty()) {
            resident.close();
            return false;
        }
        const Money balance = Money::fromVariant(resident.value(QStringLiteral("老人余额")));
        resident.close();
        prepare(2);
        fillRelatives(contractNo);
        BalanceBefore = balance;
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    Edit1->setText(shownName);
    Edit2->setText(contractNo);
    Edit3->setText(location);
    CurrencyEdit2->setMoney(BalanceBefore);
    ComboBox1->setFocus();
    return true;
}

void TlryhForm::fillRelatives(const QString& contractNo)
{
    // Database errors are left to the callers, which both catch them. The old names are cleared
    // only after the query has opened; the first relative is then preselected, or none if there
    // are no rows.
    db::Dataset& relatives = wexarDMForm->ADOQ_lrqshth;
    relatives.close();
    relatives.setParam(QStringLiteral("hth"), contractNo);
    relatives.open();
    ComboBox1->clear();
    for (int r = 0; r < relatives.recordCount(); ++r)
        ComboBox1->addItem(relatives.valueAt(r, QStringLiteral("姓名")).toString());
    relatives.close();
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

void TlryhForm::ResidentPicked(const db::Dataset& resident)
{
    const QString contractNo = resident.text(QStringLiteral("合同号"));
    Edit1->setText(resident.text(QStringLiteral("姓名")));
    Edit2->setText(contractNo);
    Edit3->setText(RoomPositionText(resident.text(QStringLiteral("楼宇")), resident.text(QStringLiteral("房间")),
                                    resident.text(QStringLiteral("床位"))));
    // Set before the amount is zeroed, so a preview triggered by that change already starts from
    // the new resident's balance.
    BalanceBefore = Money::fromVariant(resident.value(QStringLiteral("老人余额")));
    CurrencyEdit1->setMoney(Money());
    CurrencyEdit2->setMoney(BalanceBefore);
    // A failed read of the relatives is reported but does not undo the pick, since a person's name
    // can still be typed.
    try {
        fillRelatives(contractNo);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->clearEditText();
    // Allows booking again after an earlier movement had switched the button off.
    BitBtn1->setEnabled(true);
}

void TlryhForm::SpeedButton1Click() { PickResident(this, 7); }

fees::BankMovement TlryhForm::Movement() const
{
    // Only collects values and checks nothing. The balance comes from BalanceBefore, because
    // CurrencyEdit2 shows the balance after the movement. With neither cash nor card checked, the
    // way is a transfer.
    fees::BankMovement m;
    m.contractNo = Edit2->text().trimmed();
    m.residentName = Edit1->text().trimmed();
    m.location = Edit3->text();
    m.person = ComboBox1->currentText().trimmed();
    m.relationship = ComboBox2->currentText().trimmed();
    m.date = DateEdit1->text().trimmed();
    m.amount = CurrencyEdit1->money();
    m.direction = RadioButton1->isChecked() ? fees::BankDirection::Deposit : fees::BankDirection::Withdrawal;
    m.way = RadioButton3->isChecked()   ? fees::BankWay::Cash
            : RadioButton4->isChecked() ? fees::BankWay::Card
                                        : fees::BankWay::Transfer;
    m.operatorName = Edit4->text();
    m.balanceBefore = BalanceBefore;
    return m;
}

// A preview only: the balance is worked out from the current entries and nothing is saved.
void TlryhForm::showBalance() { CurrencyEdit2->setMoney(Movement().balanceAfter()); }

void TlryhForm::showDirection()
{
    const bool deposit = RadioButton1->isChecked();
    Label4->setText(deposit ? QStringLiteral("存款人：") : QStringLiteral("取款人："));
    Label7->setText(deposit ? QStringLiteral("存款金额：") : QStringLiteral("取款金额："));
}

void TlryhForm::RadioButton1Click()
{
    showDirection();
    showBalance();
}

void TlryhForm::RadioButton2Click()
{
    showDirection();
    showBalance();
}

void TlryhForm::CurrencyEdit1Change() { showBalance(); }

void TlryhForm::BitBtn1Click()
{
    // One snapshot is checked, booked and printed, so the voucher shows the same entries that were
    // saved.
    const fees::BankMovement movement = Movement();
    if (const auto refusal = fees::CheckBankMovement(movement)) {
        using Input = fees::BankRefusal::Input;
        ui::interaction().message(refusal->text, refusal->error ? ui::Icon::Error : ui::Icon::Warning);
        // Puts the focus where the entry must be corrected; a refusal about neither resident nor
        // amount goes to the date. The casts give the three controls a common type.
        QWidget* control = refusal->input == Input::Resident ? static_cast<QWidget*>(Edit1)
                           : refusal->input == Input::Amount ? static_cast<QWidget*>(CurrencyEdit1)
                                                             : static_cast<QWidget*>(DateEdit1);
        control->setFocus();
        return;
    }
    // Declared outside the try block because the balance and the voucher need it afterwards. If
    // saving fails, the button stays on and the entries remain for another attempt.
    fees::SavedMovement saved;
    try {
        saved = fees::SaveBankMovement(wexarDMForm->mainADOC, movement);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    // Booked once: a second press before the next pick or opening books nothing.
    BitBtn1->setEnabled(false);
    // Replaces the preview with the balance that the booking returned.
    CurrencyEdit2->setMoney(saved.balance);
    emit ResidentTabChanged(ResidentTab::Bank, movement.contractNo);
    // The movement is already booked here, so a failure while reading for the voucher is only
    // reported and does not undo it.
    try {
        lryhreportForm->FillFor(fees::VoucherLines(fees::ReadVoucherHome(wexarDMForm->mainADOC), movement, saved));
        lryhreportForm->preview();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void TlryhForm::BitBtn2Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::showWarning(QStringLiteral("请首先选择老人！"));
        return;
    }
    // The detail window is shown only if it could be opened for this contract number.
    if (lryhmxForm->OpenFor(Edit2->text().trimmed()))
        ui::showModal(lryhmxForm);
}

void TlryhForm::BitBtn3Click() { reject(); }

void ShowResidentBankForResident(const QString& contractNo, const QString& shownName, const QString& location)
{
    // Permission is checked before the selection, so an operator without it gets the refusal even
    // when no resident is chosen. The window is filled before it is shown, and is not shown at all
    // when filling returns false.
    if (!CheckPermission(QStringLiteral("老人银行"), QStringLiteral("对不起，您无权进行老人银行操作！")))
        return;
    if (contractNo.isEmpty()) {
        ui::showWarning(QStringLiteral("请首先选择老人！"));
        return;
    }
    if (lryhForm->OpenForResident(contractNo, shownName, location))
        ui::showModal(lryhForm);
}
