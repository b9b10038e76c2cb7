/*
 * Builds the resident page and keeps it in step with one current resident, whose contract number
 * lives only in the text of Label25. A pick in the floating list runs SelectResident, then
 * showResident, which fills the labels, switches the buttons, rebuilds the pending fees and
 * requeries the record tabs. Removal, discharge, payment and tab-change notices act only when
 * their contract number equals Label25. The datasets belong to wexarDMForm and are shared, so that
 * object must exist before the page is constructed and outlive it.
 */
#include "mainwin/residentpage.h"

#include "common/recordlist.h"
#include "common/recordlisteditor.h"
#include "common/roommap.h"
#include "fees/dsfyreport.h"
#include "fees/pendingfees.h"
#include "fees/yj.h"
#include "homedata/wexardm.h"
#include "mainwin/residentrules.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"
#include "residents/bltzs.h"
#include "residents/lrxx.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

namespace {

// How a particular is shown: as stored, as a date, or as the room position.
enum class Shown { Text, Date, Room };

// One prompt and value pair of the particulars grid. For Text and Date the column is read from the
// resident's row. For Room it is null and must not be read, since the text is put together from
// three other columns.
struct Particular {
    const char* prompt;
    const char* column;
    Shown shown = Shown::Text;
    bool red = false;
};

// Label25 to Label47, in order.
const Particular kParticulars[] = {
    {"合同号：", "合同号"},
    {"老人姓名：", "姓名"},
    {"出生日期：", "出生日期", Shown::Date},
    {"入住状态：", "状态"},
    {"联系电话：", "手机"},
    {"入住日期：", "入住日期", Shown::Date},
    {"身份证号：", "身份证号"},
    {"户籍：", "户籍"},
    {"自理情况：", "自理情况"},
    {"脉搏：", "脉搏"},
    {"血压：", "血压"},
    {"过敏药物：", "过敏药物", Shown::Text, true},
    {"主要疾病：", "主要疾病", Shown::Text, true},
    {"主治医师：", "主治医师"},
    {"现在病史：", "现在病史", Shown::Text, true},
    {"医院电话：", "医院电话"},
    {"饮食特点：", "饮食特点"},
    {"特殊要求：", "特殊要求"},
    {"异常表现：", "异常表现", Shown::Text, true},
    {"护理级别：", "护理级别"},
    {"护理员：", "护理员"},
    {"房间位置：", nullptr, Shown::Room},
    {"其它说明：", "说明"},
};
// Entry i gets the object name Label(25 + i), so entry 3, the state, is Label28 and entry 21, the
// room, is Label46. Code below reads and writes those labels by member, so a new entry in the
// middle would shift their meaning.
constexpr int kFirstParticular = 25;
// Each particular takes two grid columns, so four a row make eight columns, and 23 entries fill
// six rows with the last one short.
constexpr int kParticularsPerRow = 4;

// Residents in 试住, 入住 and 请假 ([顺序] below 4) have their first three list columns green.
const QColor kActiveResidentText(0, 128, 0);
constexpr int kActiveStatesBelow = 4;

// The page's members behind the tab table's grids and buttons.
ui::DBGrid* TResidentPage::*gridMember(ResidentTab tab)
{
    // Holds pointers to members, not widgets, so the one table serves both to store a grid while
    // the page is built and to find it later for a given page object.
    static const std::map<ResidentTab, ui::DBGrid* TResidentPage::*> members = {
        {ResidentTab::SpecialServices, &TResidentPage::DBGrid3}, {ResidentTab::Leave, &TResidentPage::DBGrid4},
        {ResidentTab::Nursing, &TResidentPage::DBGrid5},         {ResidentTab::Incidents, &TResidentPage::DBGrid6},
        {ResidentTab::CashBook, &TResidentPage::DBGrid11},       {ResidentTab::InitialFees, &TResidentPage::DBGrid7},
        {ResidentTab::Payments, &TResidentPage::DBGrid8},        {ResidentTab::Relatives, &TResidentPage::DBGrid9},
        {ResidentTab::Bank, &TResidentPage::DBGrid10},
    };
    // A tab without an entry makes at() throw std::out_of_range, so a new record tab needs its
    // grid listed above.
    return members.at(tab);
}

// Finds the member that holds a numbered button. Numbers 26 to 33 have no entry, and asking for
// one throws std::out_of_range.
QToolButton* TResidentPage::*buttonMember(int number)
{
    static const std::map<int, QToolButton* TResidentPage::*> members = {
        {1, &TResidentPage::SpeedButton1},   {2, &TResidentPage::SpeedButton2},   {3, &TResidentPage::SpeedButton3},
        {4, &TResidentPage::SpeedButton4},   {5, &TResidentPage::SpeedButton5},   {6, &TResidentPage::SpeedButton6},
        {7, &TResidentPage::SpeedButton7},   {8, &TResidentPage::SpeedButton8},   {9, &TResidentPage::SpeedButton9},
        {10, &TResidentPage::SpeedButton10}, {11, &TResidentPage::SpeedButton11}, {12, &TResidentPage::SpeedButton12},
        {13, &TResidentPage::SpeedButton13}, {14, &TResidentPage::SpeedButton14}, {15, &TResidentPage::SpeedButton15},
        {16, &TResidentPage::SpeedButton16}, {17, &TResidentPage::SpeedButton17}, {18, &TResidentPage::SpeedButton18},
        {19, &TResidentPage::SpeedButton19}, {20, &TResidentPage::SpeedButton20}, {21, &TResidentPage::SpeedButton21},
        {22, &TResidentPage::SpeedButton22}, {23, &TResidentPage::SpeedButton23}, {24, &TResidentPage::SpeedButton24},
        {25, &TResidentPage::SpeedButton25}, {34, &TResidentPage::SpeedButton34}, {35, &TResidentPage::SpeedButton35},
        {36, &TResidentPage::SpeedButton36}, {37, &TResidentPage::SpeedButton37},
    };
    return members.at(number);
}

// Hands back the same pointer with its own type, so a widget can be created, named and stored in
// one expression. The names are functional: ApplyResidentState finds its buttons by them.
template <class Widget>
Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* caption)
{
    return named(new QPushButton(QString::fromUtf8(caption), parent), QLatin1String(name));
}

// A stored value that does not parse to a valid date gives an empty text, so the label stays blank
// instead of showing the raw value.
QString shownDate(const QVariant& stored)
{
    const QDate date = sys::parseDate(stored);
    return date.isValid() ? sys::dateText(date) : QString();
}

} // namespace

TResidentPage::TResidentPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResidentPage"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->addWidget(createTopRow());
    rows->addWidget(createParticulars());

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // The tab pages are made inside PageControl1 so that their grids have the
    // window's font already when a dataset open since start-up (the fees due)
    // gives them columns: a header made under another font keeps drawing in it.
    PageControl1->addTab(createPendingFeesTab(), QStringLiteral("待收费用"));
    for (ResidentTab tab : kRecordTabs)
        PageControl1->addTab(createRecordTab(tab), QString::fromUtf8(residentTabLayout(tab).caption));
    PageControl1->addTab(createRemarksTab(), QStringLiteral("备注信息"));
    rows->addWidget(PageControl1, 1);

    // The panel is not added to the layout above, because it floats over the other rows and is
    // positioned by placeSearchPanel.
    createSearchPanel();

    // The widgets named here are set by the create functions above, the SpeedButtons through
    // tabButton, so the connections have to come after all of those calls.
    connect(Edit1, &QLineEdit::textChanged, this, &TResidentPage::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TResidentPage::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TResidentPage::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TResidentPage::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TResidentPage::BitBtn4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TResidentPage::SpeedButton5Click);
    connect(SpeedButton18, &QToolButton::clicked, this, &TResidentPage::SpeedButton18Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TResidentPage::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TResidentPage::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TResidentPage::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TResidentPage::SpeedButton4Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TResidentPage::SpeedButton6Click);
    connectServiceTabs();
    connectCashBankTabs();
    connectLeaveTab();
}

// Acts only on saves whose caller code is the one BitBtn2Click and BitBtn3Click pass to the
// editor. There is no comparison with Label25, so a newly added resident becomes the current one.
void TResidentPage::ResidentRecordSaved(const ResidentSaved& saved)
{
    if (saved.callerCode == kFromMainWindow)
        run([&] { residentSaved(saved); });
}

void TResidentPage::ResidentDischarged(const QString& contractNo)
{
    run([&] { residentDischarged(contractNo); });
}

void TResidentPage::PaymentSaved(const ResidentPageUpdate& update)
{
    run([&] { paymentSaved(update); });
}

void TResidentPage::DatabaseReplaced()
{
    run([this] { ClearResidentPage(); });
}

void TResidentPage::ResidentRemoved(const QString& contractNo)
{
    // The test for empty is needed because Label25 is empty while no resident is shown, and an
    // empty number would then count as a match.
    if (!contractNo.isEmpty() && Label25->text() == contractNo)
        run([this] { ClearResidentPage(); });
}

// Requeries a single tab after its records changed. A change to another resident is ignored, since
// the tab's query would otherwise load rows that do not belong to the particulars on the page.
void TResidentPage::ResidentTabChanged(ResidentTab tab, const QString& contractNo)
{
    if (!contractNo.isEmpty() && Label25->text() == contractNo)
        run([&] { RefreshResidentTab(tab, contractNo); });
}

QWidget* TResidentPage::createTopRow()
{
    topRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(topRow_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* prompt = new QLabel(QStringLiteral("请输入合同号、姓名、电话："), topRow_);
    prompt->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(prompt);
    Edit1 = named(new QLineEdit(topRow_), QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(120);
    Edit1->setMaximumWidth(200);
    row->addWidget(Edit1);
    BitBtn1 = pushButton(topRow_, "BitBtn1", "浏览老人");
    BitBtn2 = pushButton(topRow_, "BitBtn2", "添加老人");
    BitBtn3 = pushButton(topRow_, "BitBtn3", "修改老人");
    BitBtn4 = pushButton(topRow_, "BitBtn4", "清除信息");
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        row->addWidget(button);
    row->addStretch();
    return topRow_;
}

QWidget* TResidentPage::createParticulars()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("ParticularsPanel"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(4);
    // showResident uses one index for both arrays, so a particular added to the table without
    // enlarging particulars_ must stop the build.
    static_assert(std::size(kParticulars) == std::tuple_size_v<decltype(particulars_)>);
    for (int i = 0; i < int(std::size(kParticulars)); ++i) {
        const Particular& p = kParticulars[i];
        auto* prompt = new QLabel(QString::fromUtf8(p.prompt), frame);
        auto* value = named(new QLabel(frame), QStringLiteral("Label%1").arg(kFirstParticular + i));
        value->setStyleSheet(p.red ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
        // A long text is cut at the cell instead of widening the page.
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        value->setMinimumWidth(80);
        // Entry 9, for example, goes to row 2 with its prompt in column 2 and its value in column
        // 3.
        const int row = i / kParticularsPerRow;
        const int column = 2 * (i % kParticularsPerRow);
        grid->addWidget(prompt, row, column, Qt::AlignRight);
        grid->addWidget(value, row, column + 1);
        particulars_[i] = value;
    }
    // Only the odd columns, which hold the values, share the spare width; the prompts keep the
    // width they need.
    for (int c = 1; c < 2 * kParticularsPerRow; c += 2)
        grid->setColumnStretch(c, 1);
    // Addresses of the label members, in the order of kParticulars, let the loop below point each
    // member at the label already held in particulars_. Both names then refer to the same widget.
    std::array<QLabel**, 23> members{&Label25, &Label26, &Label27, &Label28, &Label29, &Label30, &Label31, &Label32,
                                     &Label33, &Label34, &Label35, &Label36, &Label37, &Label38, &Label39, &Label40,
                                     &Label41, &Label42, &Label43, &Label44, &Label45, &Label46, &Label47};
    for (int i = 0; i < int(members.size()); ++i)
        *members[i] = particulars_[i];
    return frame;
}

// Makes a button and stores it in the member for its number, so the number has to be known to
// buttonMember. The object name SpeedButton plus number must agree with the names that
// SwitchedResidentButtons returns.
QToolButton* TResidentPage::tabButton(QWidget* parent, int number, const char* caption)
{
    auto* button = named(new QToolButton(parent), QStringLiteral("SpeedButton%1").arg(number));
    button->setText(QString::fromUtf8(caption));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(80);
    this->*buttonMember(number) = button;
    return button;
}

QWidget* TResidentPage::createPendingFeesTab()
{
    auto* page = new QWidget(PageControl1);
    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> feeButtons[] = {{1, "备用金缴费"}, {2, "入住缴费"}, {3, "费用结算"},
                                                      {4, "打印明细"},   {5, "办理退住"}, {6, "退住结款"}};
    for (const auto& [number, caption] : feeButtons)
        buttons->addWidget(tabButton(page, number, caption));
    buttons->addSpacing(30);
    Label50 = named(new QLabel(page), QStringLiteral("Label50"));
    Label50->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    buttons->addWidget(Label50);
    buttons->addStretch();

    auto* group = new QGroupBox(QStringLiteral("未缴费用明细"), page);
    auto* inGroup = new QVBoxLayout(group);
    DBGrid2 = named(new ui::DBGrid(group), QStringLiteral("DBGrid2"));
    // The grid shows the temporary fee lines. RefreshPendingFees and ClearPendingFees change what
    // it shows by closing and reopening this dataset, without touching the grid.
    DBGrid2->setDataset(&wexarDMForm->ADODS_tmpjfmx1);
    DBGrid2->setColumnLayout(pendingFeeColumns());
    inGroup->addWidget(DBGrid2);

    auto* rows = new QVBoxLayout(page);
    rows->addLayout(buttons);
    rows->addWidget(group, 1);
    return page;
}

// Builds a record tab entirely from its residentTabLayout entry. The grid is bound to the tab's
// query, so RefreshResidentTab can later change its rows through the query alone.
QWidget* TResidentPage::createRecordTab(ResidentTab tab)
{
    const ResidentTabLayout& layout = residentTabLayout(tab);
    auto* page = new QWidget(PageControl1);
    auto* rows = new QVBoxLayout(page);
    // A tab whose layout lists no buttons gets no button row, and its grid starts at the top.
    if (!layout.buttons.isEmpty()) {
        auto* buttons = new QHBoxLayout;
        for (const TabButton& b : layout.buttons)
            buttons->addWidget(tabButton(page, b.number, b.caption));
        buttons->addStretch();
        rows->addLayout(buttons);
    }
    auto* grid = named(new ui::DBGrid(page), QLatin1String(layout.grid));
    grid->setDataset(&residentTabQuery(tab));
    grid->setColumnLayout(layout.columns);
    grid->setYesNoFields(layout.yesNoFields);
    rows->addWidget(grid, 1);
    this->*gridMember(tab) = grid;
    return page;
}

QWidget* TResidentPage::createRemarksTab()
{
    auto* page = new QWidget(PageControl1);
    auto* top = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("在下面可以直接修改老人的备注信息！"), page);
    hint->setStyleSheet(QStringLiteral("color: red;"));
    top->addWidget(hint);
    top->addWidget(tabButton(page, 18, "保存"));
    top->addStretch();
    Memo1 = named(new QPlainTextEdit(page), QStringLiteral("Memo1"));
    auto* rows = new QVBoxLayout(page);
    rows->addLayout(top);
    rows->addWidget(Memo1, 1);
    return page;
}

void TResidentPage::createSearchPanel()
{
    Panel3 = named(new QFrame(this), QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setFrameShadow(QFrame::Raised);
    Panel3->setAutoFillBackground(true);

    db::Dataset* list = &wexarDMForm->ADODS_listlrxx;
    DBGrid1 = named(new ui::DBGrid(Panel3), QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(list);
    DBGrid1->setColumnLayout(residentSearchColumns());
    // The hook runs whenever the grid asks for a cell's style, long after this function has
    // returned, so it captures the dataset pointer by value and checks that the list is open
    // before reading. In the first three columns an order of 3 gives green text and an order of 4
    // does not; returning nullopt sets no special style.
    DBGrid1->setCellStyleHook([list](int row, int column) -> std::optional<ui::CellStyle> {
        if (column < 3 && list->isOpen() && list->valueAt(row, QStringLiteral("顺序")).toInt() < kActiveStatesBelow)
            return ui::CellStyle{QColor(), kActiveResidentText};
        return std::nullopt;
    });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("输入老人信息进行查询："), Panel3));
    Edit2 = named(new QLineEdit(Panel3), QStringLiteral("Edit2"));
    Edit2->setFixedWidth(200);
    bottom->addWidget(Edit2);
    bottom->addStretch();
    BitBtn14 = pushButton(Panel3, "BitBtn14", "选中");
    BitBtn20 = pushButton(Panel3, "BitBtn20", "取消");
    bottom->addWidget(BitBtn14);
    bottom->addWidget(BitBtn20);

    auto* rows = new QVBoxLayout(Panel3);
    rows->addWidget(DBGrid1, 1);
    rows->addLayout(bottom);
    // Stays hidden until BitBtn1Click or Edit1Change opens the list.
    Panel3->hide();

    connect(Edit2, &QLineEdit::textChanged, this, &TResidentPage::Edit2Change);
    connect(BitBtn14, &QPushButton::clicked, this, &TResidentPage::BitBtn14Click);
    connect(BitBtn20, &QPushButton::clicked, this, &TResidentPage::BitBtn20Click);
    connect(DBGrid1, &ui::DBGrid::cellDoubleClicked, this, &TResidentPage::DBGrid1DblClick);
}

void TResidentPage::placeSearchPanel()
{
    // Floats over the particulars and the tabs, below the search box.
    const int top = topRow_->geometry().bottom() + 4;
    // With a page of 900 by 600 and the top row ending at 34, top is 38 and the panel measures 884
    // by 554. The lower limit of 200 keeps the size from turning negative on a very small page.
    Panel3->setGeometry(8, top, std::max(width() - 16, 200), std::max(height() - top - 8, 200));
    Panel3->raise();
}

// No layout manages the panel, so its geometry has to be worked out again whenever the page
// changes size, even while the panel is hidden.
void TResidentPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSearchPanel();
}

ui::DBGrid* TResidentPage::TabGrid(ResidentTab tab) const { return this->*gridMember(tab); }

// The settlement dialog's modes of the resident page: 5 "备用金缴费", 6 "入住缴费",
// 7 "费用结算", 8 "退住结款".
void TResidentPage::SpeedButton1Click() { OpenFeeDialog(5, Label25->text(), Label26->text()); }
void TResidentPage::SpeedButton2Click() { OpenFeeDialog(6, Label25->text(), Label26->text()); }
void TResidentPage::SpeedButton3Click() { OpenFeeDialog(7, Label25->text(), Label26->text()); }
void TResidentPage::SpeedButton6Click() { OpenFeeDialog(8, Label25->text(), Label26->text()); }

// Does nothing while the report form does not exist.
void TResidentPage::SpeedButton4Click()
{
    if (dsfyreportForm)
        dsfyreportForm->printFor(Label25->text(), Label26->text());
}

// Runs a step and turns a database error into a message, so that it does not escape into Qt's
// event handling. Other exceptions pass through. The step ends at the failing call, and what it
// had already changed on the page stays changed.
void TResidentPage::run(const std::function<void()>& step)
{
    try {
        step();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

// An open list is left as it is, so typing in the search box filters the rows already loaded
// instead of querying again at each key. Errors from opening are left to the caller's run.
void TResidentPage::openList()
{
    db::Dataset& list = wexarDMForm->ADODS_listlrxx;
    if (!list.isOpen())
        list.open();
}

void TResidentPage::closeList()
{
    db::Dataset& list = wexarDMForm->ADODS_listlrxx;
    // The filter is switched off before closing, so that it does not carry over to the next
    // opening.
    list.setFiltered(false);
    list.close();
    Panel3->hide();
}

void TResidentPage::BitBtn1Click()
{
    run([this] {
        openList();
        // If Edit2 still holds text, clearing it fires Edit2Change, which filters anew for an
        // empty text. The list has to be open by then, or Edit2Change would apply a default filter
        // instead.
        Edit2->clear();
        placeSearchPanel();
        Panel3->show();
    });
}

// Follows the typing in the main search box: some text opens the filtered list, and blank text
// closes it. It also runs when SelectResident or ClearResidentPage clears a box that held text.
void TResidentPage::Edit1Change()
{
    run([this] {
        const QString x = Edit1->text().trimmed();
        if (x.isEmpty()) {
            closeList();
            return;
        }
        openList();
        // Must come before the filter is applied: clearing a filled Edit2 fires Edit2Change at
        // once, and the filter that sets for an empty text would otherwise replace the one for
        // Edit1.
        Edit2->clear();
        records::applyFilter(wexarDMForm->ADODS_listlrxx, ResidentSearchFilter(x));
        placeSearchPanel();
        Panel3->show();
    });
}

// Filters by the panel's own box alone; the text in Edit1 plays no part. A closed list gets a
// default filter, since there are no rows to search.
void TResidentPage::Edit2Change()
{
    db::Dataset& list = wexarDMForm->ADODS_listlrxx;
    records::applyFilter(list, list.isOpen() ? ResidentSearchFilter(Edit2->text()) : db::Filter());
}

void TResidentPage::BitBtn20Click() { closeList(); }

void TResidentPage::BitBtn14Click()
{
    run([this] { SelectResident(); });
}

void TResidentPage::DBGrid1DblClick() { BitBtn14Click(); }

// Makes the list's current row the resident of the page. A closed or empty list has no row to
// take, so the page and the panel stay as they are.
void TResidentPage::SelectResident()
{
    const db::Dataset& list = wexarDMForm->ADODS_listlrxx;
    if (!list.isOpen() || list.isEmpty())
        return;
    // The row is read straight from the list, so this has to happen before either of the next two
    // lines, both of which can close it.
    showResident(list);
    Edit1->clear();
    // Clearing Edit1 closes the list only if the box held text. After opening with BitBtn1 it may
    // be empty, no signal fires, and this call does the closing.
    closeList();
}

// Fills the whole page from the current row of the given dataset, which may be the search list or
// the query in residentSaved. The row needs all the columns in kParticulars as well as the
// building, room, bed, remarks and initial fee columns.
void TResidentPage::showResident(const db::Dataset& row)
{
    for (int i = 0; i < int(std::size(kParticulars)); ++i) {
        const Particular& p = kParticulars[i];
        QString text;
        switch (p.shown) {
        case Shown::Text:
            text = row.text(QString::fromUtf8(p.column));
            break;
        case Shown::Date:
            text = shownDate(row.value(QString::fromUtf8(p.column)));
            break;
        case Shown::Room:
            text = RoomPositionText(row.text(QStringLiteral("楼宇")), row.text(QStringLiteral("房间")),
                                    row.text(QStringLiteral("床位")));
            break;
        }
        particulars_[i]->setText(text);
    }
    Memo1->setPlainText(row.text(QStringLiteral("备注")));
    // A nonzero value counts as paid. A null converts to 0 and so counts as unpaid.
    const bool initialFeesPaid = row.value(QStringLiteral("初始费")).toInt() != 0;

    // Number and state are read back from the labels, so the loop above must have filled them
    // first.
    const QString contractNo = Label25->text();
    const QString state = Label28->text();
    ApplyResidentState(state, initialFeesPaid);
    RefreshPendingFees(contractNo, state);
    for (ResidentTab tab : kRecordTabs)
        RefreshResidentTab(tab, contractNo);
}

// Sets every switched button one way or the other: enabled if ButtonsEnabledInState names it for
// this state, disabled if not. Buttons outside SwitchedResidentButtons are not touched. The result
// of findChild is used unchecked, so each name in that list must belong to a button made by
// tabButton.
void TResidentPage::ApplyResidentState(const QString& state, bool initialFeesPaid)
{
    const QStringList enabled = ButtonsEnabledInState(state, initialFeesPaid);
    for (const QString& name : SwitchedResidentButtons())
        findChild<QToolButton*>(name)->setEnabled(enabled.contains(name));
}

// Loads one tab's rows for a contract number. The query is closed first because a new parameter
// value takes effect only when it is opened again; the bound grid then shows the new rows.
void TResidentPage::RefreshResidentTab(ResidentTab tab, const QString& contractNo)
{
    db::Dataset& query = residentTabQuery(tab);
    query.close();
    query.setParam(QStringLiteral("hth"), contractNo);
    query.open();
}

// Writes the fee lines anew for this contract and state, then reopens the dataset, which would
// otherwise still show the lines from before. The total comes from the rebuild and is not added up
// from the grid.
void TResidentPage::RefreshPendingFees(const QString& contractNo, const QString& state)
{
    const fees::FeesDue due = fees::RebuildPendingFeeLines(wexarDMForm->mainADOC, contractNo, state);
    db::Dataset& lines = wexarDMForm->ADODS_tmpjfmx1;
    lines.close();
    lines.open();
    lines.first();
    Label50->setText(QStringLiteral("金额合计：") + due.total.text());
}

// Returns the page to having no resident. With Label25 empty, later notices about the former
// resident no longer match and are ignored.
void TResidentPage::ClearResidentPage()
{
    Edit1->clear();
    closeList();
    for (QLabel* label : particulars_)
        label->clear();
    Label50->clear();
    Memo1->clear();
    // With no resident there is no state to judge by, so all the switched buttons are enabled,
    // including those the last state had disabled.
    for (const QString& name : SwitchedResidentButtons())
        findChild<QToolButton*>(name)->setEnabled(true);
    ClearPendingFees();
    // The record queries are run again for kNoResident instead of just being closed, so they end
    // up open here as they do after a selection.
    for (ResidentTab tab : kRecordTabs)
        RefreshResidentTab(tab, kNoResident);
}

// Empties the temporary fee lines and leaves their dataset open. It does not touch the total in
// Label50, which the caller clears itself.
void TResidentPage::ClearPendingFees()
{
    db::Dataset& lines = wexarDMForm->ADODS_tmpjfmx1;
    lines.close();
    // An empty list is left alone: a delete would write and sync the file even so,
    // at every start-up.
    if (wexarDMForm->mainADOC.scalar(QStringLiteral("select exists(select 1 from [临时缴费明细1])")).toBool()) {
        db::Dataset& change = wexarDMForm->ADOQ_change;
        change.setSql(QStringLiteral("delete from [临时缴费明细1]"));
        change.execute();
    }
    lines.open();
}

void TResidentPage::BitBtn4Click()
{
    run([this] { ClearResidentPage(); });
}

void TResidentPage::BitBtn2Click() { OpenResidentEditor(true, kFromMainWindow); }

// Passes the number on the page to the editor, whereas adding a resident passes none. An empty
// page gives an empty number.
void TResidentPage::BitBtn3Click() { OpenResidentEditor(false, kFromMainWindow, Label25->text()); }

void TResidentPage::SpeedButton5Click() { ShowDischargeForResident(Label25->text(), Label26->text()); }

void TResidentPage::SpeedButton18Click()
{
    // The shown contract number is the key of the update, so without a resident there is no row to
    // save to.
    if (Label25->text().isEmpty()) {
        ui::showWarning(QStringLiteral("请首先选择老人！"));
        return;
    }
    run([this] {
        db::Dataset& change = wexarDMForm->ADOQ_change;
        change.setSql(QStringLiteral("update [老人信息] set [备注]=:bz where [合同号]=:hth"));
        // Blanks and line breaks at both ends are not stored, though the memo itself keeps them
        // until the resident is loaded again. Binding the text as a parameter lets it contain
        // quotes.
        change.setParam(QStringLiteral("bz"), Memo1->toPlainText().trimmed());
        change.setParam(QStringLiteral("hth"), Label25->text());
        // A resident deleted meanwhile has no row to take the remarks.
        if (change.execute() > 0)
            ui::showWarning(QStringLiteral("老人备注信息保存成功！"));
    });
}

void TResidentPage::residentSaved(const ResidentSaved& saved)
{
    // Read afresh on a dataset of its own: the dialog's opener may still hold ADOQ_lrxxhth.
    db::Dataset resident(&wexarDMForm->mainADOC);
    resident.setSql(QStringLiteral("select * from [老人信息] where [合同号]=:hth"));
    resident.setParam(QStringLiteral("hth"), saved.contract);
    resident.open();
    // If the contract number finds no row, the page keeps what it was showing.
    if (!resident.isEmpty())
        showResident(resident);
}

// Updates the page after a discharge without reading the resident again: the new state is written
// to the label, and the buttons and pending fees follow from it. The record tabs are not
// requeried.
void TResidentPage::residentDischarged(const QString& contractNo)
{
    if (contractNo.isEmpty() || Label25->text() != contractNo)
        return;
    const QString settling = QStringLiteral("结算");
    Label28->setText(settling);
    // The flag for paid initial fees is passed as false outright, so the stored value has no
    // influence on the buttons here.
    ApplyResidentState(settling, false);
    RefreshPendingFees(contractNo, settling);
}

// Brings the page up to date after a payment for the shown resident, changing only what the update
// reports and what a payment can affect.
void TResidentPage::paymentSaved(const ResidentPageUpdate& update)
{
    const QString& contractNo = update.contractNo;
    if (contractNo.isEmpty() || Label25->text() != contractNo)
        return;
    // An empty state means that the payment left it unchanged, so the label keeps its text.
    if (!update.state.isEmpty())
        Label28->setText(update.state);
    if (update.placeCleared)
        Label46->clear();
    // The page does not keep this flag, and the payment may have just changed it, so it is read
    // from the database. A missing or null value converts to 0, meaning unpaid.
    const bool initialFeesPaid = wexarDMForm->mainADOC
                                     .scalar(QStringLiteral("select [初始费] from [老人信息] where [合同号]=:hth"),
                                             {{QStringLiteral("hth"), contractNo}})
                                     .toInt()
                                 != 0;
    // Takes the state from the label, which is why a new state has to be written there first.
    ApplyResidentState(Label28->text(), initialFeesPaid);
    // The remaining total arrives with the update, so the fee lines are not rebuilt at this point.
    Label50->setText(QStringLiteral("金额合计：") + update.pendingTotal.text());
    // The payment shows on the payments tab; a settlement also settles services and leaves.
    for (ResidentTab tab : kRecordTabs)
        RefreshResidentTab(tab, contractNo);
}
