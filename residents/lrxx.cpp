/*
 * Shows and edits a resident's full record in a dialog with five tabs: the record, the relatives,
 * the initial fees, the payments and the care history. The tabs' grids work directly on datasets
 * of the shared data module, while the record's fields are gathered by formFields when saving.
 * BitBtn1Click drives the save: amounts and required fields are checked, then the bed, then
 * SaveResident writes, the calling list is refreshed and the dialog accepts. RevokeReservationId
 * carries a reservation to be taken over from the bed choice to the save. Whichever way the dialog
 * ends, done closes the datasets.
 */
#include "residents/lrxx.h"

#include "common/roommap.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"
#include "residents/lrxxsave.h"
#include "residents/qsxx.h"
#include "residents/xzfj.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

WindowInstance<TlrxxForm> lrxxForm;

namespace {

using residents::TrimmedText;

// Counted from zero, like the column numbers passed to setColumnReadOnly.
constexpr int kAmountColumn = 3; // [金额] of [临时初始费]

// Returns the pointer with its own type, so a control can be created, named and assigned in one
// expression.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* readOnlyEdit(QLineEdit* edit, bool navy = false)
{
    edit->setReadOnly(true);
    if (navy)
        edit->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    return edit;
}

// A group of label-and-field pairs, three to a row; a field may span two pairs or the row.
struct Pair {
    // Null for a field without a label, which then takes the label's column as well.
    const char* label;
    QWidget* field;
    // Number of pairs covered, from 1 to 3; a larger one would not fit in the row.
    int span = 1;
};
// The grid has six columns: labels in 0, 2 and 4, fields in 1, 3 and 5. A slot counts pairs, so
// slot 1 begins at column 2. Groups thus line up by the same scheme without the callers giving
// positions.
QGroupBox* fieldGroup(const QString& title, const QList<Pair>& pairs, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 0, 6, 2);
    grid->setVerticalSpacing(1);
    int row = 0;
    int slot = 0;
    for (const Pair& p : pairs) {
        // Starts a new row when the pair does not fit in what is left. After three single pairs
        // the slot is 3, so the next pair wraps. A double one at slot 1 still fits, as 1 + 2 is
        // not above 3.
        if (slot + p.span > 3) {
            ++row;
            slot = 0;
        }
        int fieldColumn = 2 * slot;
        if (p.label) {
            grid->addWidget(new QLabel(QString::fromUtf8(p.label), group), row, 2 * slot, Qt::AlignRight);
            ++fieldColumn;
        }
        // Fields are created without a parent; the group takes ownership of them here.
        p.field->setParent(group);
        // The span runs to the end of the pair's last column. A labelled field of span 2 at slot 0
        // starts in column 1 and covers 0 + 4 - 1 = 3 columns. The unlabelled one of span 3 starts
        // in column 0 and covers all 6.
        grid->addWidget(p.field, row, fieldColumn, 1, 2 * slot + 2 * p.span - fieldColumn);
        slot += p.span;
    }
    // Spare width goes to the field columns; the labels keep what they need.
    for (int c = 1; c < 6; c += 2)
        grid->setColumnStretch(c, 1);
    return group;
}

} // namespace

// Sets up the frame only; the controls come from buildControls, which may raise the fixed height.
TlrxxForm::TlrxxForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("lrxxForm"));
    setWindowTitle(QStringLiteral("老人详细信息"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(636, 574);
}

// The pages are built before the signals are connected, because BitBtn4 to BitBtn6, DBGrid1 and
// ComboBox9 are created by the page functions.
void TlrxxForm::buildControls()
{
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->setFixedHeight(512);
    PageControl1->addTab(createRecordPage(), QStringLiteral("老人信息"));
    PageControl1->addTab(createRelativesPage(), QStringLiteral("亲属信息"));
    PageControl1->addTab(createInitialFeePage(), QStringLiteral("入住初始费"));
    PageControl1->addTab(createHistoryPage(DBGrid3, "DBGrid3"), QStringLiteral("缴费情况"));
    PageControl1->addTab(createHistoryPage(DBGrid4, "DBGrid4"), QStringLiteral("护理记录"));

    BitBtn1 = named(new QPushButton(QStringLiteral("保存返回"), this), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("选择床位"), this), "BitBtn2");
    BitBtn3 = named(new QPushButton(QStringLiteral("取消返回"), this), "BitBtn3");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    // The design's heights hold the fields in the design font; a taller interface font needs more.
    if (PageControl1->minimumSizeHint().height() > PageControl1->height()) {
        // If the tabs need 560 pixels, for example, they are fixed at 560 instead of 512. The
        // window then grows to the layout's minimum, but does not shrink below its present height.
        PageControl1->setFixedHeight(PageControl1->minimumSizeHint().height());
        setFixedHeight(qMax(height(), layout->minimumSize().height()));
    }

    // The tab order differs from the order on screen: after saving comes cancelling, and the bed
    // choice is last.
    setTabOrder(PageControl1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn3);
    setTabOrder(BitBtn3, BitBtn2);
    ui::EnterMovesFocus::install(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TlrxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TlrxxForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TlrxxForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TlrxxForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TlrxxForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TlrxxForm::BitBtn6Click);
    connect(DBGrid1, &ui::DBGrid::cellDoubleClicked, this, &TlrxxForm::DBGrid1DblClick);
    // activated is emitted when the user chooses an entry, not when code sets one. Showing a
    // stored record therefore leaves its amounts alone, while choosing the same level again
    // fetches the tariff anew.
    connect(ComboBox9, &QComboBox::activated, this, &TlrxxForm::ComboBox9Change);
}

QWidget* TlrxxForm::createRecordPage()
{
    auto* page = new QWidget;
    Edit1 = readOnlyEdit(named(new QLineEdit, "Edit1"), true);
    Edit24 = readOnlyEdit(named(new QLineEdit, "Edit24"), true);
    ComboBox1 = named(new ui::PickList, "ComboBox1");
    Edit2 = named(new QLineEdit, "Edit2");
    // The two buttons share a parent of their own, which makes them exclusive to each other and
    // lets fieldGroup place them as one field.
    auto* sex = new QWidget;
    RadioButton1 = named(new QRadioButton(QStringLiteral("男"), sex), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("女"), sex), "RadioButton2");
    auto* sexLayout = new QHBoxLayout(sex);
    sexLayout->setContentsMargins(0, 0, 0, 0);
    sexLayout->addWidget(RadioButton1);
    sexLayout->addWidget(RadioButton2);
    Edit3 = named(new QLineEdit, "Edit3");
    DateEdit1 = named(new ui::DateEdit, "DateEdit1");
    Edit4 = named(new QLineEdit, "Edit4");
    DateEdit2 = named(new ui::DateEdit, "DateEdit2");
    Edit5 = named(new QLineEdit, "Edit5");
    Edit6 = named(new QLineEdit, "Edit6");
    ComboBox2 = named(new ui::PickList, "ComboBox2");
    ComboBox3 = named(new ui::PickList, "ComboBox3");
    ComboBox4 = named(new ui::PickList, "ComboBox4");
    ComboBox5 = named(new ui::PickList, "ComboBox5");
    ComboBox6 = named(new ui::PickList, "ComboBox6");
    ComboBox7 = named(new ui::PickList, "ComboBox7");
    Edit7 = named(new QLineEdit, "Edit7");
    Edit8 = named(new QLineEdit, "Edit8");
    Edit9 = named(new QLineEdit, "Edit9");
    Edit10 = named(new QLineEdit, "Edit10");
    ComboBox8 = named(new QComboBox, "ComboBox8");
    // The main disease may be typed freely, and with NoInsert a typed text does not become an
    // entry of the list.
    ComboBox8->setEditable(true);
    ComboBox8->setInsertPolicy(QComboBox::NoInsert);
    Edit11 = named(new QLineEdit, "Edit11");
    Edit12 = named(new QLineEdit, "Edit12");
    Edit13 = named(new QLineEdit, "Edit13");
    Edit14 = named(new QLineEdit, "Edit14");
    Edit15 = named(new QLineEdit, "Edit15");
    Edit16 = named(new QLineEdit, "Edit16");
    Edit17 = named(new QLineEdit, "Edit17");
    Edit18 = named(new QLineEdit, "Edit18");
    ComboBox9 = named(new ui::PickList, "ComboBox9");
    CurrencyEdit1 = named(new ui::CurrencyEdit, "CurrencyEdit1");
    CurrencyEdit2 = named(new ui::CurrencyEdit, "CurrencyEdit2");
    ComboBox10 = named(new ui::PickList, "ComboBox10");
    ComboBox11 = named(new ui::PickList, "ComboBox11");
    // The clerk's name and the bed's place cannot be typed. Building, room and bed are filled by
    // TakeBedPick, so they come as a set from one choice.
    Edit19 = readOnlyEdit(named(new QLineEdit, "Edit19"));
    Edit20 = readOnlyEdit(named(new QLineEdit, "Edit20"));
    Edit21 = readOnlyEdit(named(new QLineEdit, "Edit21"));
    Edit22 = readOnlyEdit(named(new QLineEdit, "Edit22"));
    Edit23 = named(new QLineEdit, "Edit23");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(0);
    QGroupBox* strip = fieldGroup({}, {{"合同号：", Edit1}, {"状态：", Edit24}, {"媒介渠道：", ComboBox1}}, page);
    strip->setFlat(true);
    layout->addWidget(strip);
    layout->addWidget(fieldGroup(QStringLiteral("基本情况"),
                                 {{"姓名：", Edit2},
                                  {"性别：", sex},
                                  {"卡号：", Edit3},
                                  {"入住日期：", DateEdit1},
                                  {"身份证号：", Edit4},
                                  {"出生日期：", DateEdit2},
                                  {"手机：", Edit5},
                                  {"户籍：", Edit6},
                                  {"信仰：", ComboBox2},
                                  {"民族：", ComboBox3},
                                  {"政治面貌：", ComboBox4},
                                  {"本人成分：", ComboBox5}},
                                 page));
    layout->addWidget(fieldGroup(QStringLiteral("健康状况"),
                                 {{"自理情况：", ComboBox6},
                                  {"神智：", ComboBox7},
                                  {"脉搏：", Edit7},
                                  {"血压：", Edit8},
                                  {"过敏药物：", Edit9},
                                  {"主治医院：", Edit10},
                                  {"主要疾病：", ComboBox8, 2},
                                  {"主治医师：", Edit11},
                                  {"现在病史：", Edit12, 2},
                                  {"医院电话：", Edit13}},
                                 page));
    layout->addWidget(fieldGroup(
        QStringLiteral("老人近况"),
        {{"饮食特点：", Edit14}, {"性格心理：", Edit15}, {"嗜好：", Edit16}, {"特殊要求：", Edit17}, {"异常表现：", Edit18, 2}},
        page));
    layout->addWidget(fieldGroup(QStringLiteral("管理信息"),
                                 {{"护理级别：", ComboBox9},
                                  {"床位标准：", CurrencyEdit1},
                                  {"月费用：", CurrencyEdit2},
                                  {"护理员：", ComboBox10},
                                  {"医疗保险：", ComboBox11},
                                  {"办理人：", Edit19},
                                  {"楼宇：", Edit20},
                                  {"房间：", Edit21},
                                  {"床位：", Edit22}},
                                 page));
    // With no label and a span of 3 the remarks take the full width of the row.
    layout->addWidget(fieldGroup(QStringLiteral("其它说明"), {{nullptr, Edit23, 3}}, page));
    layout->addStretch();

    // The order wanted for the keyboard, linked pair by pair below. It is set after the groups
    // have adopted the fields, because setTabOrder works only between widgets of the same window.
    // A new field has to be entered here too.
    QWidget* order[] = {Edit1,      Edit24,    ComboBox1, Edit2,     RadioButton1,  RadioButton2,  Edit3,
                        DateEdit1,  Edit4,     DateEdit2, Edit5,     Edit6,         ComboBox2,     ComboBox3,
                        ComboBox4,  ComboBox5, ComboBox6, ComboBox7, Edit7,         Edit8,         Edit9,
                        Edit10,     ComboBox8, Edit11,    Edit12,    Edit13,        Edit14,        Edit15,
                        Edit16,     Edit17,    Edit18,    ComboBox9, CurrencyEdit1, CurrencyEdit2, ComboBox10,
                        ComboBox11, Edit19,    Edit20,    Edit21,    Edit22,        Edit23};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    return page;
}

QWidget* TlrxxForm::createRelativesPage()
{
    auto* page = new QWidget;
    BitBtn4 = named(new QPushButton(QStringLiteral("增加"), page), "BitBtn4");
    BitBtn5 = named(new QPushButton(QStringLiteral("修改"), page), "BitBtn5");
    BitBtn6 = named(new QPushButton(QStringLiteral("删除"), page), "BitBtn6");
    DBGrid1 = named(new ui::DBGrid(page), "DBGrid1");
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid shows the working set of relatives in the data module. Editing and deleting act on
    // the row this dataset stands on, and checkForm counts on it being open at saving.
    DBGrid1->setDataset(&wexarDMForm->ADODS_tmplrqs);
    DBGrid1->setColumnLayout({70, 70, 90, 120, 120, 150, 180, ui::GridColumn::hide()});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn4);
    buttons->addWidget(BitBtn5);
    buttons->addWidget(BitBtn6);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1);
    return page;
}

QWidget* TlrxxForm::createInitialFeePage()
{
    auto* page = new QWidget;
    DBGrid2 = named(new ui::DBGrid(page), "DBGrid2");
    DBGrid2->setDataset(&wexarDMForm->ADODS_tmpcsf);
    DBGrid2->setColumnLayout({60, 130, 60, 60, 50, 218, ui::GridColumn::hide()});
    DBGrid2->setYesNoFields({QStringLiteral("出院退款"), QStringLiteral("有效")});
    DBGrid2->setEditable(true);
    // Code, item and refund flag are the tariff's; [有效] is ticked by a click on its box.
    for (int column : {0, 1, 2, 6})
        DBGrid2->setColumnReadOnly(column, true);
    // Runs on the text entered in a cell: true accepts it, false rejects it after the warning.
    // Only the amount is examined; for other columns the problem stays empty and the entry passes.
    DBGrid2->setEditCheck([](int, int column, const QString& text) {
        const QString problem = column == kAmountColumn ? ui::AmountProblem(text) : QString();
        if (problem.isEmpty())
            return true;
        ui::showWarning(problem);
        return false;
    });
    Label40 = named(new QLabel(QStringLiteral("注：有效的初始费在“备用金缴费”或“入住缴费”中收取。"), page), "Label40");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DBGrid2);
    layout->addWidget(Label40);
    return page;
}

// Takes the grid member by reference and assigns it, so one function serves both history tabs.
QWidget* TlrxxForm::createHistoryPage(ui::DBGrid*& grid, const char* name)
{
    auto* page = new QWidget;
    grid = named(new ui::DBGrid(page), name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    const ui::GridColumn hidden = ui::GridColumn::hide();
    // True when the caller passed DBGrid3 itself, as the reference has just been assigned. For
    // DBGrid4 the new grid is a different object, so the care history is set up.
    if (grid == DBGrid3) {
        grid->setDataset(&wexarDMForm->ADOQ_lrjfmx);
        grid->setColumnLayout({hidden, hidden, hidden, 80, 80, 60, hidden, 80, hidden, 279, hidden});
    } else {
        grid->setDataset(&wexarDMForm->ADOQ_lrhl);
        grid->setColumnLayout({hidden, hidden, 81, hidden, 150, 350});
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid);
    return page;
}

// Fetches the bed charge and the monthly total for the chosen care level and puts them into the
// amount fields, replacing what was typed there. A level with no row in the query leaves both
// amounts as they are.
void TlrxxForm::ComboBox9Change()
{
    const QString level = TrimmedText(ComboBox9->text());
    if (level.isEmpty())
        return;
    db::Dataset& care = wexarDMForm->ADOQ_hljbxx;
    try {
        // The query is shared, so it is closed before its parameter changes and closed again on
        // both ways out.
        care.close();
        care.setParam(QStringLiteral("hljb"), level);
        care.open();
        if (!care.isEmpty()) {
            CurrencyEdit1->setMoney(Money::fromVariant(care.value(QStringLiteral("床位费"))));
            CurrencyEdit2->setMoney(Money::fromVariant(care.value(QStringLiteral("合计"))));
        }
        care.close();
    } catch (const db::DbError& e) {
        care.close();
        ui::showError(e.message());
    }
}

void TlrxxForm::openRelativeEditor(bool adding)
{
    db::Dataset& relatives = wexarDMForm->ADODS_tmplrqs;
    // Changing a relative needs a current row, so an empty or closed list does nothing; this also
    // covers a double click on an empty grid.
    if (!adding && (!relatives.isOpen() || relatives.isEmpty()))
        return;
    // The editor prepares itself first and is shown only if it reports success.
    if (adding ? qsxxForm->OpenForAdd() : qsxxForm->OpenForEdit(relatives))
        ui::showModal(qsxxForm);
}

void TlrxxForm::BitBtn4Click() { openRelativeEditor(true); }
void TlrxxForm::BitBtn5Click() { openRelativeEditor(false); }
void TlrxxForm::DBGrid1DblClick() { openRelativeEditor(false); }

void TlrxxForm::BitBtn6Click()
{
    db::Dataset& relatives = wexarDMForm->ADODS_tmplrqs;
    // Checked before the question, so that nobody is asked to confirm a deletion when there is no
    // row.
    if (!relatives.isOpen() || relatives.isEmpty())
        return;
    if (!ui::ask(QStringLiteral("确定删除该人员吗？")))
        return;
    try {
        // Removes the row the dataset stands on, which is the one selected in the grid.
        relatives.remove();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

// The place and the reservation are replaced together, so a reservation taken over for one bed
// does not stay attached to another.
void TlrxxForm::TakeBedPick(const BedPick& pick)
{
    Edit20->setText(pick.building);
    Edit21->setText(pick.room);
    Edit22->setText(pick.bed);
    RevokeReservationId = pick.takenOverReservation;
}

void TlrxxForm::BitBtn2Click()
{
    // Forgets a reservation taken over by an earlier pick. If the picker is cancelled the bed
    // shown stays, and checkBed asks again should it find that bed reserved.
    RevokeReservationId = 0;
    if (const std::optional<BedPick> pick = OpenRoomPicker(1))
        TakeBedPick(*pick);
}

void TlrxxForm::BitBtn3Click() { reject(); }

// QDialog ends here for accept and reject alike, closing by the window button included, so this is
// the one place where the datasets are released. Code that reads them, such as checkForm, has to
// run before accept.
void TlrxxForm::done(int result)
{
    wexarDMForm->ADODS_tmplrqs.close();
    wexarDMForm->ADODS_tmpcsf.close();
    wexarDMForm->ADOQ_lrjfmx.close();
    wexarDMForm->ADOQ_lrhl.close();
    QDialog::done(result);
}

// Reports the first problem found and returns false, leaving the window open with its input.
bool TlrxxForm::checkForm()
{
    if (TrimmedText(Edit2->text()).isEmpty()) {
        ui::showError(QStringLiteral("老人姓名不能为空！"));
        // The page is brought to the front first, because a field on a hidden tab cannot visibly
        // take the focus.
        PageControl1->setCurrentIndex(0);
        Edit2->setFocus();
        return false;
    }
    if (TrimmedText(ComboBox9->text()).isEmpty()) {
        ui::showError(QStringLiteral("护理级别不能为空！"));
        PageControl1->setCurrentIndex(0);
        ComboBox9->setFocus();
        return false;
    }
    // A date that is typed but no date would be stored as it stands and break the fee rules.
    for (ui::DateEdit* edit : {DateEdit1, DateEdit2}) {
        // An empty date is allowed; only text that forms no date is refused.
        if (!edit->isEmpty() && !edit->isValid()) {
            ui::showError(edit == DateEdit1 ? QStringLiteral("入住日期不正确！") : QStringLiteral("出生日期不正确！"));
            PageControl1->setCurrentIndex(0);
            edit->setFocus();
            return false;
        }
    }
    if (TrimmedText(Edit21->text()).isEmpty()) {
        ui::showWarning(QStringLiteral("请选择房间床位！"));
        // Opens the picker at once, yet the save still stops here. The operator sees the chosen
        // bed and presses save again.
        BitBtn2Click();
        return false;
    }
    const db::Dataset& relatives = wexarDMForm->ADODS_tmplrqs;
    // Open is tested first, so emptiness is asked only of an open dataset.
    if (!relatives.isOpen() || relatives.isEmpty()) {
        ui::showWarning(QStringLiteral("至少要有一位亲属！"));
        PageControl1->setCurrentIndex(1);
        return false;
    }
    return true;
}

// The bed must be there and free, this resident's own, or a reservation the
// operator takes over now.
bool TlrxxForm::checkBed(residents::ResidentSave& save)
{
    db::Connection& connection = wexarDMForm->mainADOC;
    const residents::BedCheck check = residents::CheckBed(connection, save);
    if (check.kind == residents::BedCheck::Kind::Reserved) {
        // Declining leaves the reservation in place and ends the save, with the form still open.
        if (!ui::ask(ReservationQuestion(connection, check.enquiryId)))
            return false;
        // Stored in both places: save was filled before this check and needs the number for the
        // present attempt, while the member keeps it if the save fails and is tried again.
        RevokeReservationId = check.enquiryId;
        save.revokeReservationId = check.enquiryId;
        return true;
    }
    // An empty text means that this kind of result is no obstacle; any other text is the reason
    // shown to the operator.
    const QString refusal = residents::BedRefusalText(check.kind);
    if (refusal.isEmpty())
        return true;
    ui::showWarning(refusal);
    return false;
}

QVariantMap TlrxxForm::formFields() const
{
    // The keys are the names under which SaveResident receives the values, and some differ from
    // the labels: "本人成分" goes in as 成分. Texts are passed as typed, without trimming here, and the
    // amounts as money values. Sex is 女 whenever the first button is not checked, which includes
    // neither being checked.
    return {
        {QStringLiteral("姓名"), Edit2->text()},
        {QStringLiteral("性别"), RadioButton1->isChecked() ? QStringLiteral("男") : QStringLiteral("女")},
        {QStringLiteral("媒介渠道"), ComboBox1->text()},
        {QStringLiteral("入住日期"), DateEdit1->text()},
        {QStringLiteral("护理员"), ComboBox10->text()},
        {QStringLiteral("楼宇"), Edit20->text()},
        {QStringLiteral("房间"), Edit21->text()},
        {QStringLiteral("床位"), Edit22->text()},
        {QStringLiteral("月费用"), CurrencyEdit2->money().toVariant()},
        {QStringLiteral("床位费"), CurrencyEdit1->money().toVariant()},
        {QStringLiteral("民族"), ComboBox3->text()},
        {QStringLiteral("出生日期"), DateEdit2->text()},
        {QStringLiteral("自理情况"), ComboBox6->text()},
        {QStringLiteral("护理级别"), ComboBox9->text()},
        {QStringLiteral("成分"), ComboBox5->text()},
        {QStringLiteral("信仰"), ComboBox2->text()},
        {QStringLiteral("身份证号"), Edit4->text()},
        {QStringLiteral("户籍"), Edit6->text()},
        {QStringLiteral("卡号"), Edit3->text()},
        {QStringLiteral("手机"), Edit5->text()},
        {QStringLiteral("政治面貌"), ComboBox4->text()},
        {QStringLiteral("神智"), ComboBox7->text()},
        {QStringLiteral("脉搏"), Edit7->text()},
        {QStringLiteral("血压"), Edit8->text()},
        {QStringLiteral("过敏药物"), Edit9->text()},
        {QStringLiteral("主治医院"), Edit10->text()},
        {QStringLiteral("主要疾病"), ComboBox8->currentText()},
        {QStringLiteral("主治医师"), Edit11->text()},
        {QStringLiteral("现在病史"), Edit12->text()},
        {QStringLiteral("医院电话"), Edit13->text()},
        {QStringLiteral("饮食特点"), Edit14->text()},
        {QStringLiteral("性格心理"), Edit15->text()},
        {QStringLiteral("嗜好"), Edit16->text()},
        {QStringLiteral("特殊要求"), Edit17->text()},
        {QStringLiteral("异常表现"), Edit18->text()},
        {QStringLiteral("医疗保险"), ComboBox11->text()},
        {QStringLiteral("说明"), Edit23->text()},
    };
}

void TlrxxForm::BitBtn1Click()
{
    // The amounts come first, and the short circuit keeps checkForm from adding a second message
    // when they are refused.
    if (!ui::CheckAmounts({CurrencyEdit1, CurrencyEdit2}) || !checkForm())
        return;
    // Collects what the bed check and the save need, so that both work on the same values and do
    // not read the controls themselves.
    residents::ResidentSave save;
    save.adding = AddMode;
    save.fields = formFields();
    save.contract = Edit1->text();
    save.shownState = Edit24->text();
    // The bed held before the edit goes along with the new one, which lets the check tell the
    // resident's own bed from one taken by somebody else.
    save.oldRoom = OldRoom;
    save.oldBed = OldBed;
    save.revokeReservationId = RevokeReservationId;
    const db::Dataset& enquiries = wexarDMForm->ADODS_zxjd;
    // The enquiry counts as converted only when the window was opened from the enquiry list and
    // that list stands on a row. From other callers the current enquiry has nothing to do with
    // this resident.
    if (CallerCode == kFromEnquiryList && enquiries.isOpen() && !enquiries.isEmpty())
        save.convertedEnquiryId = enquiries.value(QStringLiteral("编号")).toLongLong();
    save.operatorName = Edit19->text();
    try {
        // Comes before the save because it may ask the operator a question and change
        // save.revokeReservationId. A database error during the check also stops here, with
        // nothing written.
        if (!checkBed(save))
            return;
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }

    residents::SaveResult result;
    try {
        result = residents::SaveResident(wexarDMForm->mainADOC, save);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    // A refusal is an expected outcome and arrives as text in the result, unlike a database error,
    // which is thrown. Both leave the window open so the input is not lost.
    if (!result.saved()) {
        ui::showWarning(result.refusal);
        return;
    }
    // Uses the contract number and state returned by the save, not those in the fields, since
    // saving may have set them.
    refreshCaller(AddMode, result.contract, result.state);
    accept();
}

void TlrxxForm::refreshCaller(bool added, const QString& contract, const QString& state)
{
    // The lists are the data module's: reopened here, on the row they showed.
    db::Dataset* list = CallerCode == kFromResidentList  ? &wexarDMForm->ADODS_lrxx
                        : CallerCode == kFromEnquiryList ? &wexarDMForm->ADODS_zxjd
                                                         : nullptr;
    // The record is already stored at this point. A failed reopening is therefore only reported,
    // and the signal below still goes out.
    try {
        if (list && list->isOpen())
            list->reopen();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    // Emitted for callers without a list as well, so listeners get the caller's code, whether the
    // record is new, its contract number and its state.
    emit RecordSaved({CallerCode, added, contract, state});
}
