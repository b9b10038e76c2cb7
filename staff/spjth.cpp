/*
 * Enters one movement of goods into or out of stock. OpenFor resets the window and fixes the
 * direction; the operator then picks an item from a panel laid over the form, which fills the
 * labels, the price and the stock. Leaving the quantity or changing the price recomputes the
 * total, and the save checks the entries, asks, and hands a stock::Movement to
 * stock::SaveMovement. The pick reads the shared dataset ADODS_xzsp, opened with the panel and
 * closed when the pick is taken or cancelled. Edit3 and pickedStock_ are set together, and the
 * stock-out check relies on that.
 */
#include "staff/spjth.h"

#include "platform/widgets/dialog_parts.h"

#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

WindowInstance<TspjthForm> spjthForm;

namespace {

const QString kNoNumber = QStringLiteral("数量必须是一个数字！");

QLabel* valueLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    label->setMinimumWidth(110);
    return label;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // A dialog's push buttons are auto-default otherwise, and Enter could press one instead of
    // moving the focus.
    b->setAutoDefault(false);
    return b;
}

// Leaving the quantity counts however it is left: Enter, Tab or a click elsewhere.
class LeaveWatcher : public QObject {
public:
    // The watched widget becomes the parent and deletes the watcher with itself, so the caller
    // keeps no pointer.
    LeaveWatcher(QWidget* watched, std::function<void()> left) : QObject(watched), left_(std::move(left))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A message box or a menu taking the focus is no leaving.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                left_();
        }
        // False passes the event on, so the edit still does its own focus handling.
        return false;
    }

private:
    std::function<void()> left_;
};

} // namespace

TspjthForm::TspjthForm(QWidget* parent) : Deferred(parent)
{
    ui::setUpRecordWindow(this, QStringLiteral("spjthForm"), QStringLiteral("商品进退货"), {360, 330});
}

void TspjthForm::buildControls()
{
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit3->setEnabled(false);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("选择货品"));
    SpeedButton1->setText(QStringLiteral("…"));
    Label9 = valueLabel(QStringLiteral("Label9"), this);
    Label10 = valueLabel(QStringLiteral("Label10"), this);
    Label11 = valueLabel(QStringLiteral("Label11"), this);
    Label12 = valueLabel(QStringLiteral("Label12"), this);
    Label13 = valueLabel(QStringLiteral("Label13"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Keeps out signs and letters but still lets through "", "." or "1.2.3", which is why the text
    // goes through ParseQuantity before use.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit1));
    CurrencyEdit1 = new ui::CurrencyEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setDecimals(3);
    CurrencyEdit2 = new ui::CurrencyEdit(this);
    CurrencyEdit2->setObjectName(QStringLiteral("CurrencyEdit2"));
    CurrencyEdit2->setReadOnly(true);
    // Leaves the computed total out of the Tab order and of clicks.
    CurrencyEdit2->setFocusPolicy(Qt::NoFocus);
    CurrencyEdit2->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    BitBtn1 = button(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = button(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* fields = new QGridLayout;
    auto* code = new QHBoxLayout;
    code->addWidget(Edit3);
    code->addWidget(SpeedButton1);
    // A null field marks the row that holds a layout, the code edit with its pick button, instead
    // of a single widget.
    const std::pair<const char*, QWidget*> left[] = {
        {"货品编号：", nullptr},     {"货品名称：", Label9},  {"预设进价：", Label10}, {"预设出价：", Label11},
        {"单    位：", Label12},     {"库存数量：", Label13}, {"数量：", Edit1},       {"单价：", CurrencyEdit1},
        {"总金额：", CurrencyEdit2}, {"备注：", Edit2},
    };
    int row = 0;
    for (const auto& [caption, field] : left) {
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        if (field)
            fields->addWidget(field, row, 1);
        else
            fields->addLayout(code, row, 1);
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addSpacing(24);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto* form = new QVBoxLayout(this);
    form->addLayout(fields);
    form->addLayout(buttons);
    // The pick lies over the form while the operator chooses.
    createPickPanel()->setGeometry(rect());

    connect(SpeedButton1, &QToolButton::clicked, this, &TspjthForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TspjthForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TspjthForm::BitBtn2Click);
    connect(CurrencyEdit1, &ui::CurrencyEdit::valueChanged, this, &TspjthForm::CurrencyEdit1Change);
    new LeaveWatcher(Edit1, [this] { Edit1Exit(); });
    ui::EnterMovesFocus::install(this);
}

// Panel1 is kept out of the form's layout, so the caller sets its geometry. It starts hidden, and
// a double click on a grid cell counts as 确定.
QWidget* TspjthForm::createPickPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBGrid1 = new ui::DBGrid(Panel1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(&wexarDMForm->ADODS_xzsp);
    DBGrid1->setColumnLayout({60, 90, 60, 50, 60, 60, 60, 100, 150});
    BitBtn3 = button(QStringLiteral("确定"), QStringLiteral("BitBtn3"), Panel1);
    BitBtn4 = button(QStringLiteral("取消"), QStringLiteral("BitBtn4"), Panel1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn4);
    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->addWidget(DBGrid1, 1);
    rows->addLayout(buttons);
    // A plain child widget paints no background of its own by default; without this the form's
    // fields would show through the panel.
    Panel1->setAutoFillBackground(true);
    Panel1->hide();
    connect(BitBtn3, &QPushButton::clicked, this, &TspjthForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TspjthForm::BitBtn4Click);
    connect(DBGrid1, &ui::DBGrid::cellDoubleClicked, this, &TspjthForm::BitBtn3Click);
    return Panel1;
}

// Anything but 2 counts as stock in, including the 0 before an opening.
stock::Direction TspjthForm::direction() const { return InOutMode == 2 ? stock::Direction::Out : stock::Direction::In; }

void TspjthForm::OpenFor(stock::Direction direction)
{
    for (QLabel* label : {Label9, Label10, Label11, Label12, Label13})
        label->clear();
    // Set before the price, because a price change recomputes the total from this text.
    Edit1->setText(QStringLiteral("1"));
    Edit2->clear();
    Edit3->clear();
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    // Reset together with Edit3, so that no stock of an earlier item remains for the stock-out
    // check.
    pickedStock_ = 0;
    Panel1->hide();
    InOutMode = int(direction);
    setWindowTitle(direction == stock::Direction::In ? QStringLiteral("货品入库") : QStringLiteral("货品出库"));
}

void TspjthForm::SpeedButton1Click()
{
    try {
        // Closed and reopened to read the goods anew; on failure the panel is not brought up and
        // the fields keep their values.
        wexarDMForm->ADODS_xzsp.close();
        wexarDMForm->ADODS_xzsp.open();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    Panel1->show();
    Panel1->raise();
    DBGrid1->setFocus();
}

void TspjthForm::BitBtn3Click()
{
    db::Dataset& goods = wexarDMForm->ADODS_xzsp;
    if (!goods.isOpen() || goods.isEmpty())
        return;
    Edit3->setText(goods.text(QStringLiteral("商品编号")));
    Label9->setText(goods.text(QStringLiteral("商品名称")));
    const double buying = goods.value(QStringLiteral("预设进价")).toDouble();
    const double selling = goods.value(QStringLiteral("预设出价")).toDouble();
    Label10->setText(stock::NumberText(buying));
    Label11->setText(stock::NumberText(selling));
    Label12->setText(goods.text(QStringLiteral("单位")));
    pickedStock_ = goods.value(QStringLiteral("库存数量")).toDouble();
    Label13->setText(stock::NumberText(pickedStock_));
    Edit1->setText(QStringLiteral("1"));
    // Stock in proposes the buying price, stock out the selling price: with 2.5 and 4, an outgoing
    // movement starts at 4. The operator can still change it.
    const double price = direction() == stock::Direction::In ? buying : selling;
    CurrencyEdit1->setValue(price);
    // Called directly, so the total does not depend on the price edit reporting a change, for
    // instance when the new price equals the old one.
    showTotal(1);
    goods.close();
    Panel1->hide();
    // Selected, as an amount field is when the focus enters it: typing replaces the "1".
    Edit1->setFocus();
    Edit1->selectAll();
}

void TspjthForm::BitBtn4Click()
{
    // Touches no field of the form, so an earlier pick stays in force.
    wexarDMForm->ADODS_xzsp.close();
    Panel1->hide();
}

// Also writes the "1" back into the empty edit, so the screen shows the number used. The error
// message is shown here; callers only decide about the focus.
bool TspjthForm::quantity(double* value)
{
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(QStringLiteral("1"));
    if (stock::ParseQuantity(Edit1->text(), value))
        return true;
    ui::showError(kNoNumber);
    return false;
}

void TspjthForm::showTotal(double quantity)
{
    // A total beyond the range of amounts is not shown as some other amount; the save names the problem.
    const std::optional<Money> total = stock::MovementTotal(CurrencyEdit1->value(), quantity);
    if (total)
        CurrencyEdit2->setMoney(*total);
    else
        CurrencyEdit2->clear();
}

void TspjthForm::Edit1Exit()
{
    double value = 0;
    if (quantity(&value))
        showTotal(value);
}

void TspjthForm::CurrencyEdit1Change()
{
    double value = 0;
    // ParseQuantity is used rather than quantity(), so changing the price neither raises a message
    // nor fills in an empty quantity; if the text is no number, the total keeps its last value.
    if (stock::ParseQuantity(Edit1->text(), &value))
        showTotal(value);
}

// Checks go from the missing item through the number and the stock to MovementProblem, and the
// operator is asked only when all have passed. Each early return leaves the window open with its
// entries; accept() comes only after a save that neither threw nor returned ItemGone.
void TspjthForm::BitBtn1Click()
{
    if (Edit3->text().trimmed().isEmpty()) {
        ui::showWarning(QStringLiteral("请选择进退货品！"));
        return;
    }
    double amount = 0;
    if (!quantity(&amount)) {
        Edit1->setFocus();
        return;
    }
    // Equal is enough: with 5 in stock, 5 may go out and 6 may not. Stock in skips this test.
    if (direction() == stock::Direction::Out && pickedStock_ < amount) {
        ui::showWarning(QStringLiteral("库存数量不足，不能出库！"));
        Edit1->setFocus();
        return;
    }
    const stock::Movement movement{direction(), Edit3->text(), Label9->text(), Label12->text(), CurrencyEdit1->value(),
                                   amount,      Edit2->text()};
    if (const QString problem = stock::MovementProblem(movement); !problem.isEmpty()) {
        ui::showError(problem);
        Edit1->setFocus();
        return;
    }
    if (!ui::ask(QStringLiteral("确定保存吗？")))
        return;
    try {
        if (stock::SaveMovement(wexarDMForm->mainADOC, movement) == stock::Saved::ItemGone) {
            ui::showError(QStringLiteral("该货品已不在货品档案中，不能保存！"));
            return;
        }
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    accept();
}

void TspjthForm::BitBtn2Click() { reject(); }
