/*
 * Runs the modal dialog in which a resident's payment is settled, from the opener's request to the
 * receipt preview. ShowSettlement() has the lines of a fee mode prepared, and HandOver() opens
 * them and fills the controls. A change to the lines or to an amount passes along a chain of slots
 * that works out the due, received and change fields again. BitBtn1Click() stores the lines, has
 * the payment checked and saved, refreshes the opener and shows the receipt. The work is done on
 * the shared datasets of wexarDMForm, so the lines have to stay open until the receipt is finished
 * and are closed afterwards.
 */
#include "fees/yj.h"

#include "common/permissions.h"
#include "fees/feeactions.h"
#include "fees/receiptnumber.h"
#include "fees/sfreport.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

WindowInstance<TyjForm> yjForm;

namespace {

// These texts are stored in [状态] and compared literally, so a changed wording would no longer
// match lines already stored. Only lines in state kPay count towards the amount due.
const QString kPay = QStringLiteral("交款");
const QString kOnAccount = QStringLiteral("挂账");
const QString kWaived = QStringLiteral("免除");
// Must match the place of [状态] in the column layout of DBGrid1: the delegate, the colour hook and
// the key filter all rely on it.
constexpr int kStateColumn = 2;

// The [状态] cell of the line grid: painted like every cell, edited by a pick
// list of the mode's states only.
class StatePicker final : public QStyledItemDelegate {
public:
    // The grid is made the parent because a Qt view does not take ownership of a delegate set on
    // it. The states come as a function and not as a list, since the delegate is built once while
    // the fee mode changes with the hand-over.
    StatePicker(ui::DBGrid* grid, std::function<QStringList()> states)
        : QStyledItemDelegate(grid), grid_(grid), states_(std::move(states))
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A delegate set for a column replaces the grid's own for painting too, so the call is
        // passed on to keep this column looking like its neighbours.
        grid_->itemDelegate()->paint(painter, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* list = new ui::PickList(parent);
        list->setObjectName(QStringLiteral("StatePickList"));
        // Filled afresh for each edit, so the choice follows the mode in force: mode 7 offers
        // three states, mode 8 only two.
        list->fill(QString(), states_());
        // A pick is committed and the editor closed at once, so the operator need not leave the
        // cell for it to take effect. The cast is needed because createEditor() is const and the
        // two signals are not.
        connect(list, &QComboBox::activated, this, [this, list] {
            auto* self = const_cast<StatePicker*>(this);
            emit self->commitData(list);
            emit self->closeEditor(list);
        });
        return list;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<ui::PickList*>(editor)->selectText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QString state = static_cast<ui::PickList*>(editor)->text();
        // With nothing chosen the line keeps the state it had; an empty state would match none of
        // the three texts.
        if (!state.isEmpty())
            model->setData(index, state, Qt::EditRole);
    }

private:
    ui::DBGrid* grid_;
    std::function<QStringList()> states_;
};

// Caption, tabs and "追加月费用" of each mode; modes 5..8 look like 1..4.
struct ModeLook {
    const char* caption;
    bool detailTabs;
    bool addMonths;
};

// Goes by the kind of settlement, so modes 3 and 7 both get "费用结算" with the detail tabs and the
// month button. The return after the switch serves a mode that matches none of the kinds, with the
// plainest look.
ModeLook lookOf(int feeMode)
{
    switch (fees::SettlementKindOf(feeMode)) {
    case fees::SettlementKind::InitialFees:
        return {"入住初始费用", false, false};
    case fees::SettlementKind::Admission:
        return {"入住交款", false, true};
    case fees::SettlementKind::Monthly:
        return {"费用结算", true, true};
    case fees::SettlementKind::Discharge:
        return {"退住结款", true, false};
    }
    return {"费用结算", false, false};
}

QLabel* captionLabel(const char* name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    return label;
}

ui::CurrencyEdit* amountEdit(const char* name, QWidget* parent)
{
    auto* edit = new ui::CurrencyEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    return edit;
}

// The amounts the operator only reads: no frame, bold, in their colour.
void showAsResult(ui::CurrencyEdit* edit, const char* colour)
{
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setStyleSheet(QStringLiteral("QLineEdit { color: %1; font-weight: bold; }").arg(QLatin1String(colour)));
}

} // namespace

// Sets up the frame only. The controls are made in buildControls(), and their pointers are null
// until that has run.
TyjForm::TyjForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("yjForm"));
    setWindowTitle(QStringLiteral("费用结算"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(626, 402);
}

void TyjForm::buildControls()
{
    Label1 = captionLabel("Label1", "合同号：", this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Label2 = captionLabel("Label2", "老人：", this);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Label3 = captionLabel("Label3", "应收：", this);
    CurrencyEdit1 = amountEdit("CurrencyEdit1", this);
    showAsResult(CurrencyEdit1, "red");
    Label4 = captionLabel("Label4", "优惠：", this);
    CurrencyEdit2 = amountEdit("CurrencyEdit2", this);
    Label5 = captionLabel("Label5", "实收：", this);
    CurrencyEdit3 = amountEdit("CurrencyEdit3", this);
    Label6 = captionLabel("Label6", "找零：", this);
    CurrencyEdit4 = amountEdit("CurrencyEdit4", this);
    showAsResult(CurrencyEdit4, "blue");

    GroupBox1 = new QGroupBox(QStringLiteral("支付方式"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(QStringLiteral("现金"), GroupBox1);
    RadioButton2 = new QRadioButton(QStringLiteral("刷卡"), GroupBox1);
    RadioButton3 = new QRadioButton(QStringLiteral("老人银行"), GroupBox1);
    RadioButton4 = new QRadioButton(QStringLiteral("转账"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton1->setChecked(true);
    Label7 = captionLabel("Label7", "老人银行余额：", this);
    Label7->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    CurrencyEdit5 = amountEdit("CurrencyEdit5", this);
    // For display only: the balance that a payment is checked against is the BankBalance field,
    // not this edit.
    CurrencyEdit5->setEnabled(false);
    CurrencyEdit5->setStyleSheet(QStringLiteral("QLineEdit { color: red; font-weight: bold; }"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setUsesScrollButtons(false);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, QStringLiteral("缴费明细"));
    PageControl1->addTab(TabSheet2, QStringLiteral("特殊费用明细"));
    PageControl1->addTab(TabSheet3, QStringLiteral("请假情况"));

    DBGrid1 = new ui::DBGrid(TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Seven columns, the last two hidden. BitBtn2Click() fills a new line by field position, 0 to
    // 6, so a change of the order here has to be matched there.
    DBGrid1->setColumnLayout({40, 100, 60, ui::GridColumn(60).money(), 293, ui::GridColumn::hide(), ui::GridColumn::hide()});
    DBGrid1->setEditable(true);
    // Column 2 is missing from the list on purpose: the state is the one cell of a line that the
    // operator may change.
    for (int column : {0, 1, 3, 4, 5, 6})
        DBGrid1->setColumnReadOnly(column, true);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed);
    DBGrid1->setItemDelegateForColumn(kStateColumn, new StatePicker(DBGrid1, [this] { return LineStates(); }));
    // Tests an edited text against the same states the pick list offers, so both follow the mode
    // together.
    DBGrid1->setEditCheck([this](int, int, const QString& text) { return LineStates().contains(text); });
    DBGrid1->setCellStyleHook([this](int row, int column) -> std::optional<ui::CellStyle> {
        if (column != kStateColumn)
            return std::nullopt;
        const QString state = DBGrid1->datasetModel()->plainText(row, column);
        ui::CellStyle style;
        // The two states that keep a line out of the amount due stand out, 挂账 in blue and 免除 in
        // red; other text is black.
        style.text = state == kOnAccount ? QColor(Qt::blue) : state == kWaived ? QColor(Qt::red) : QColor(Qt::black);
        return style;
    });
    DBGrid1->installEventFilter(this);
    DBGrid2 = new ui::DBGrid(TabSheet2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setColumnLayout({70, 70, 120, ui::GridColumn(60).money(), 233});
    DBGrid3 = new ui::DBGrid(TabSheet3);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setColumnLayout({70, 70, 50, 70, 70, 50, 171});
    Panel1 = new QLabel(QStringLiteral("    注：只显示已销假的记录"), TabSheet3);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setStyleSheet(QStringLiteral("color: red;"));
    if (wexarDMForm) {
        DBGrid1->setDataset(&wexarDMForm->ADODS_tmpjfmx);
        DBGrid2->setDataset(&wexarDMForm->ADOQ_lrjffw);
        DBGrid3->setDataset(&wexarDMForm->ADOQ_lrjfqj);
        db::Dataset* lines = &wexarDMForm->ADODS_tmpjfmx;
        // Both signals lead to the same sum: opened covers the lines as they were prepared,
        // rowsChanged a changed state or an added month.
        connect(lines, &db::Dataset::opened, this, &TyjForm::DS_tmpjfmxStateChange);
        connect(lines, &db::Dataset::rowsChanged, this, &TyjForm::DS_tmpjfmxStateChange);
    }

    // The buttons stand at fixed places that depend on the mode.
    auto* buttonBar = new QWidget(this);
    buttonBar->setObjectName(QStringLiteral("ButtonBar"));
    buttonBar->setFixedHeight(40);
    BitBtn1 = new QPushButton(QStringLiteral("缴费保存"), buttonBar);
    BitBtn2 = new QPushButton(QStringLiteral("追加月费用"), buttonBar);
    BitBtn3 = new QPushButton(QStringLiteral("放弃返回"), buttonBar);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) {
        // In a QDialog, Enter would press an auto-default button; here that key is meant to move
        // the focus, and a payment must not be started by it.
        button->setAutoDefault(false);
        button->setGeometry(0, 6, 100, 28);
    }
    BitBtn1->move(90, 6);
    BitBtn3->move(250, 6);
    BitBtn2->move(170, 6);
    BitBtn2->hide();

    auto* who = new QHBoxLayout;
    who->addWidget(Label1);
    who->addWidget(Edit1);
    who->addSpacing(20);
    who->addWidget(Label2);
    who->addWidget(Edit2);
    who->addStretch();
    auto* amounts = new QHBoxLayout;
    for (auto [label, edit] : {std::pair{Label3, CurrencyEdit1}, std::pair{Label4, CurrencyEdit2},
                               std::pair{Label5, CurrencyEdit3}, std::pair{Label6, CurrencyEdit4}}) {
        amounts->addWidget(label);
        amounts->addWidget(edit);
        amounts->addSpacing(10);
    }
    auto* ways = new QHBoxLayout(GroupBox1);
    for (QRadioButton* way : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        ways->addWidget(way);
    auto* payment = new QHBoxLayout;
    payment->addWidget(GroupBox1);
    payment->addStretch();
    payment->addWidget(Label7);
    payment->addWidget(CurrencyEdit5);
    for (auto [page, grid] : {std::pair{TabSheet1, DBGrid1}, std::pair{TabSheet2, DBGrid2}}) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
    }
    auto* leaves = new QVBoxLayout(TabSheet3);
    leaves->setContentsMargins(0, 0, 0, 0);
    leaves->addWidget(DBGrid3);
    leaves->addWidget(Panel1);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 8, 8, 0);
    content->addLayout(who);
    content->addLayout(amounts);
    content->addLayout(payment);
    content->addWidget(PageControl1, 1);
    // The bar spans the dialog, so its buttons' places count from the dialog's left edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(content, 1);
    layout->addWidget(buttonBar);
    ui::EnterMovesFocus::install(this);

    // Connected last, so that values set while the controls are being built do not start the
    // recalculation.
    connect(CurrencyEdit1, &ui::CurrencyEdit::valueChanged, this, &TyjForm::CurrencyEdit1Change);
    connect(CurrencyEdit2, &ui::CurrencyEdit::valueChanged, this, &TyjForm::CurrencyEdit2Change);
    connect(CurrencyEdit3, &ui::CurrencyEdit::valueChanged, this, &TyjForm::CurrencyEdit3Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TyjForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TyjForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TyjForm::BitBtn3Click);
}

QStringList TyjForm::LineStates() const
{
    // A discharge settles everything: nothing can be carried past it.
    if (fees::SettlementKindOf(FeeMode) == fees::SettlementKind::Discharge)
        return {kPay, kWaived};
    return {kPay, kOnAccount, kWaived};
}

int TyjForm::HandOver(const SettlementHandover& handover)
{
    // The window can serve one settlement after another, so whatever an earlier one left in the
    // fields and controls is set again here.
    bookingDone_ = false;
    FeeMode = handover.feeMode;
    const ModeLook look = lookOf(FeeMode);

    try {
        db::Dataset& lines = wexarDMForm->ADODS_tmpjfmx;
        // Opening the lines already runs DS_tmpjfmxStateChange() through the opened signal. The
        // amounts set further down come later and so have the last word.
        lines.open();
        lines.first();
        if (look.detailTabs) {
            for (db::Dataset* records : {&wexarDMForm->ADOQ_lrjffw, &wexarDMForm->ADOQ_lrjfqj}) {
                // Closed before the parameter changes, so that open() queries anew and does not go
                // on showing the records of the resident settled before.
                records->close();
                records->setParam(QStringLiteral("hth"), handover.contractNo);
                records->open();
                records->first();
            }
        }
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        // Closes what was opened before the failure; the dialog is not shown at all and the caller
        // gets Rejected.
        FormClose();
        return QDialog::Rejected;
    }

    Edit1->setText(handover.contractNo);
    Edit2->setText(handover.residentName);
    // All four amounts are set outright and do not rely on the change slots: if the new total
    // equals the one left from the last settlement, the edit may report no change and an old
    // discount would remain.
    CurrencyEdit1->setMoney(handover.total);
    CurrencyEdit2->setMoney(Money());
    CurrencyEdit3->setMoney(handover.total);
    CurrencyEdit4->setMoney(Money());
    CurrencyEdit5->setMoney(handover.bankBalance);
    RadioButton1->setChecked(true);

    BankBalance = handover.bankBalance;
    MonthlyFee = handover.monthlyFee;
    SettleDate = handover.settleDate;
    LastPayTime = handover.lastPayTime;

    PageControl1->setTabVisible(1, look.detailTabs);
    PageControl1->setTabVisible(2, look.detailTabs);
    BitBtn2->setVisible(look.addMonths);
    // The buttons are 100 wide and stay centred on x = 220. With the month button they start at
    // 50, 170 and 290, leaving gaps of 20; without it at 90 and 250, leaving a gap of 60.
    BitBtn1->move(look.addMonths ? 50 : 90, BitBtn1->y());
    BitBtn3->move(look.addMonths ? 290 : 250, BitBtn3->y());
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3})
        button->setEnabled(true);

    setWindowTitle(QString::fromUtf8(look.caption));
    PageControl1->setCurrentIndex(0);
    return ui::showModal(this);
}

// Adds up the 交款 lines only: with 800 as 交款, 200 as 挂账 and 50 as 免除 the amount due is 800. An open
// dataset without rows gives zero, and one lacking either field leaves the amount as it is.
// Setting CurrencyEdit1 hands over to CurrencyEdit1Change().
void TyjForm::DS_tmpjfmxStateChange()
{
    const db::Dataset& lines = wexarDMForm->ADODS_tmpjfmx;
    Money due;
    const int state = lines.fieldIndex(QStringLiteral("状态"));
    const int amount = lines.fieldIndex(QStringLiteral("金额"));
    if (state < 0 || amount < 0)
        return;
    for (int r = 0; r < lines.recordCount(); ++r) {
        if (lines.valueAt(r, state).toString() == kPay)
            due += Money::fromVariant(lines.valueAt(r, amount));
    }
    CurrencyEdit1->setMoney(due);
}

// A new total voids the discount granted on the old one: if 800 due with 50 off becomes 1000, the
// discount returns to 0, received becomes 1000 and the change 0.
void TyjForm::CurrencyEdit1Change()
{
    CurrencyEdit2->setMoney(Money());
    CurrencyEdit3->setMoney(CurrencyEdit1->money());
    CurrencyEdit4->setMoney(Money());
}

// Overwrites an amount already typed as received, so the discount has to be entered first: 1000
// due with 100 off sets received to 900 and the change to 0.
void TyjForm::CurrencyEdit2Change()
{
    CurrencyEdit3->setMoney(CurrencyEdit1->money() - CurrencyEdit2->money());
    CurrencyEdit4->setMoney(Money());
}

// The change is whatever was received beyond the due amount less the discount. With 1000 due, 100
// off and 1000 handed over it is 1000 - 1000 + 100 = 100.
void TyjForm::CurrencyEdit3Change()
{
    CurrencyEdit4->setMoney(CurrencyEdit3->money() - CurrencyEdit1->money() + CurrencyEdit2->money());
}

bool TyjForm::eventFilter(QObject* watched, QEvent* event)
{
    // DBGrid1KeyPress: a state is only taken from the pick list, never typed.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && DBGrid1->currentColumn() == kStateColumn) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keys that carry text are swallowed here. Enter, and keys without text such as the arrows
        // or F2, go on to the grid, so moving about and opening the pick list still work.
        if (!enter && !key->text().isEmpty())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TyjForm::BitBtn2Click()
{
    // Works out the month after LastPayTime without changing any field yet; the line's texts and
    // the new date both come from this result.
    const AddedMonth added = NextMonthOfFees(FeeMode, LastPayTime);
    db::Dataset& lines = wexarDMForm->ADODS_tmpjfmx;
    try {
        // A state still being edited is posted first, so that the append starts from a settled row
        // and does not mix with that edit.
        if (lines.state() != db::Dataset::State::Browse)
            lines.post();
        // Counted before the append, so with three lines present the new one gets number 4.
        const int number = lines.recordCount() + 1;
        lines.append();
        lines.setValue(0, number);
        lines.setValue(1, QStringLiteral("入住费"));
        lines.setValue(2, kPay);
        lines.setValue(3, MonthlyFee.toVariant());
        lines.setValue(4, added.text);
        lines.setValue(5, 0);
        lines.setValue(6, added.text);
        lines.post();
    } catch (const db::DbError& e) {
        // Drops the half-made line. LastPayTime has not moved, so another press tries the same
        // month again.
        lines.cancel();
        ui::showError(e.message());
        return;
    }
    // Moved only once the line is posted. The next press then adds the month after this one, and
    // saving hands the date on to the resident's record.
    LastPayTime = added.lastPayTime;
}

// Closes all three datasets whatever the mode, including the two detail lists that HandOver()
// opens for monthly and discharge settlements only.
void TyjForm::FormClose()
{
    wexarDMForm->ADODS_tmpjfmx.close();
    wexarDMForm->ADOQ_lrjffw.close();
    wexarDMForm->ADOQ_lrjfqj.close();
}

void TyjForm::BitBtn3Click()
{
    FormClose();
    reject();
}

void TyjForm::closeEvent(QCloseEvent* event)
{
    // While the receipt of a saved payment is shown the dialog stays until it is done.
    if (bookingDone_) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}

// Gathers the payment from the controls and the hand-over fields. The received and change amounts
// are left out, so what gets booked does not depend on how much cash was handed over; transfer is
// the way taken when none of the first three buttons is checked.
fees::Payment TyjForm::PaymentOfControls() const
{
    fees::Payment p;
    p.feeMode = FeeMode;
    p.contractNo = Edit1->text().trimmed();
    p.residentName = Edit2->text().trimmed();
    p.operatorName = session::CurrentOperator();
    p.due = CurrencyEdit1->money();
    p.discount = CurrencyEdit2->money();
    p.way = RadioButton1->isChecked()   ? fees::PaymentWay::Cash
            : RadioButton2->isChecked() ? fees::PaymentWay::Card
            : RadioButton3->isChecked() ? fees::PaymentWay::ResidentBank
                                        : fees::PaymentWay::Transfer;
    p.bankBalance = BankBalance;
    p.settleDate = SettleDate;
    p.lastPayTime = LastPayTime;
    return p;
}

void TyjForm::BitBtn1Click()
{
    if (bookingDone_ || !ui::CheckAmounts({CurrencyEdit1, CurrencyEdit2, CurrencyEdit3, CurrencyEdit4}))
        return;
    db::Dataset& lines = wexarDMForm->ADODS_tmpjfmx;
    try {
        // SavePayment() reads the lines from the database table and not from this dataset. The
        // edit in progress must therefore be posted and the pending changes written before the
        // payment is booked, or the ledger would get the old states.
        if (lines.isOpen() && lines.state() != db::Dataset::State::Browse)
            lines.post();
        if (lines.isOpen() && lines.hasPendingUpdates())
            lines.applyUpdates();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }

    const fees::Payment payment = PaymentOfControls();
    // Asked before the confirmation, so the operator confirms only what can be booked. After a
    // refusal the dialog stays open, and the next press stores further edits and checks again.
    if (const std::optional<QString> refusal = fees::PaymentRefusal(payment)) {
        ui::showWarning(*refusal);
        return;
    }
    if (!ui::ask(QStringLiteral("老人确定缴费吗？")))
        return;

    fees::SavedPayment saved;
    try {
        // A failure in either catch leaves bookingDone_ false and the buttons enabled, so the
        // operator can correct something and press again.
        saved = fees::SavePayment(wexarDMForm->mainADOC, payment);
    } catch (const ReceiptNumbersUsedUp& e) {
        ui::showWarning(e.message());
        return;
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }

    // The payment is booked: a second press during the receipt must not book it again.
    bookingDone_ = true;
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3})
        button->setEnabled(false);
    // The payment stands whatever happens from here on: an error while refreshing the opener is
    // shown, and the receipt still follows.
    try {
        UpdateOpenerAfterPayment(saved);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    // The receipt takes its lines from ADODS_tmpjfmx, so FormClose() may only come after it.
    ShowReceipt(payment);
    bookingDone_ = false;
    FormClose();
    accept();
}

// Modes 5 to 8 came from the resident page and are answered by a signal; the lower modes came from
// a fee list, which is read again. Modes 1 and 2 share one list, 3 and 4 have their own, and a
// list that is not open is left alone.
void TyjForm::UpdateOpenerAfterPayment(const fees::SavedPayment& saved)
{
    if (FeeMode >= 5) {
        UpdateResidentPageAfterPayment(saved);
        return;
    }
    // The fee lists show the resident's new values, or lose him once he moved on.
    db::Dataset* list = FeeMode <= 2   ? &wexarDMForm->ADODS_szlr
                        : FeeMode == 3 ? &wexarDMForm->ADODS_jflr
                                       : &wexarDMForm->ADODS_jslr;
    if (list->isOpen())
        list->reopen();
}

void TyjForm::UpdateResidentPageAfterPayment(const fees::SavedPayment& saved)
{
    ResidentPageUpdate update;
    update.feeMode = FeeMode;
    update.contractNo = Edit1->text().trimmed();
    update.state = saved.state;
    update.placeCleared = saved.placeCleared;
    db::Dataset& pending = wexarDMForm->ADODS_tmpjfmx1;
    // The list is closed while its rows are rebuilt and opened again afterwards. The signal goes
    // out last, so the page finds the new rows in place when it reacts; a database error on the
    // way goes up to BitBtn1Click() before the signal is sent.
    pending.close();
    update.pendingTotal = RebuildPendingAfterPayment(wexarDMForm->mainADOC, FeeMode, update.contractNo);
    pending.open();
    pending.first();
    emit PaymentSaved(update);
}

// Fills the receipt from the payment as it was booked, not from the controls. Building and room
// are read from the resident's record; if that fails the error is shown and the receipt appears
// without what could not be read.
void TyjForm::ShowReceipt(const fees::Payment& payment)
{
    if (!sfreportForm)
        return;
    ReceiptDetails details;
    details.facilityName = session::FacilityName();
    // Where the resident stands after the save (a resident on holiday has no room).
    const db::Params byContract{{QStringLiteral("hth"), payment.contractNo}};
    db::Connection& c = wexarDMForm->mainADOC;
    try {
        details.building = c.scalar(QStringLiteral("select [楼宇] from [老人信息] where [合同号]=:hth"), byContract).toString();
        details.room = c.scalar(QStringLiteral("select [房间] from [老人信息] where [合同号]=:hth"), byContract).toString();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    details.residentName = payment.residentName;
    details.contractNo = payment.contractNo;
    details.operatorName = payment.operatorName;
    details.paid = payment.paid();
    details.day = sys::today();
    sfreportForm->setDataset(&wexarDMForm->ADODS_tmpjfmx);
    sfreportForm->FillFor(details);
    sfreportForm->preview();
}

void OpenFeeDialog(int feeMode, const QString& contractNo, const QString& residentName)
{
    struct Button {
        const char* function;
        const char* refusal;
    };
    static const Button buttons[] = {
        {"备用金缴费", "对不起，您无权进行备用金缴费！"},
        {"入住缴费", "对不起，您无权进行入住缴费！"},
        {"费用结算及续费", "对不起，您无权进行费用结算！"},
        {"退住结款", "对不起，您无权进行退住结款！"},
    };
    // Only the page's own modes are served here. The table below is indexed by feeMode - 5, so
    // mode 7 takes entry 2, and any other mode would reach outside it.
    if (feeMode < 5 || feeMode > 8)
        return;
    const Button& button = buttons[feeMode - 5];
    // The permission comes before the check for a resident, so an operator without the right gets
    // the refusal even when nobody is selected.
    if (!CheckPermission(QString::fromUtf8(button.function), QString::fromUtf8(button.refusal)))
        return;
    if (contractNo.isEmpty()) {
        ui::showWarning(QStringLiteral("请首先选择老人！"));
        return;
    }
    ShowSettlement(feeMode, contractNo, residentName);
}

void ShowSettlement(int feeMode, const QString& contractNo, const QString& residentName)
{
    std::optional<SettlementHandover> handover;
    try {
        // The lines must not stay open from an earlier settlement while they are replaced;
        // HandOver() opens them again on the new ones.
        wexarDMForm->ADODS_tmpjfmx.close();
        handover = PrepareSettlement(wexarDMForm->mainADOC, contractNo, feeMode);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    if (!handover)
        return;
    // The name comes from the opener and is set on the hand-over here. The dialog's result is not
    // used: after a save the dialog itself refreshes the list or page it was opened from.
    handover->residentName = residentName;
    yjForm->HandOver(*handover);
}
