/*
 * Builds the system settings window and moves data between its pages and the datasets held by
 * wexarDMForm. PrepareSettingsWindow is the way in: it opens the lists, fills the trees and
 * parameter fields and then runs the window modally, and done() closes the lists again. Buttons
 * and double clicks hand the current row to an editor window, whose save comes back through the
 * Saved slots to reload lists, while deletions run here after a question. The dictionary page
 * shares one grid among several datasets, with DictIndex and DictCaption recording which one is
 * shown. Loading and deleting run inside RunShowingErrors.
 */
#include "admin/xtsz.h"

#include "admin/csfysz.h"
#include "admin/facility.h"
#include "admin/fjsz.h"
#include "admin/hljbsz.h"
#include "admin/jdfysz.h"
#include "admin/lcsz.h"
#include "admin/lysz.h"
#include "admin/settings_editor.h"
#include "admin/sjzds.h"
#include "admin/tsfysz.h"
#include "admin/xjxms.h"
#include "common/roommap.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

WindowInstance<TxtszForm> xtszForm;

namespace {

TwexarDMForm& dm() { return *wexarDMForm; }

// The edit and delete handlers test this before reading a field, because an empty or closed list
// has no row to read from. A negative recNo() counts as no row.
bool hasCurrentRow(const db::Dataset& list) { return list.isOpen() && list.recNo() >= 0; }

// Opens a list afresh; its grid lays itself out again.
void reload(db::Dataset& list)
{
    list.close();
    list.open();
}

ui::DBGrid* grid(QWidget* parent, const QString& name, const QList<ui::GridColumn>& layout)
{
    auto* g = new ui::DBGrid(parent);
    g->setObjectName(name);
    g->setColumnLayout(layout);
    return g;
}

QTreeWidget* tree(const QString& name)
{
    auto* t = new QTreeWidget;
    t->setObjectName(name);
    t->setHeaderHidden(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFixedWidth(160);
    return t;
}

} // namespace

// The layout is positional and must follow the column order of the room query: five descriptive
// columns, kBedSlots bed columns, the remark, then the bed count and kBedSlots occupants. That
// makes 7 + 2 * kBedSlots entries, so a column added to the query needs its entry at the same
// place here.
void LayOutRoomGrid(ui::DBGrid* grid, int maxBedsPerRoom)
{
    // The setting is clamped to the bed columns that exist: -1 shows none, and a value above
    // kBedSlots shows all of them.
    const int shown = qBound(0, maxBedsPerRoom, kBedSlots);
    QList<ui::GridColumn> layout = {65, 45, 65, 55, 55};
    // Bed columns beyond the limit are hidden, not left out, so that the remark and the columns
    // after it keep their positions. With a limit of 4, beds 1 to 4 are 35 wide and bed 5 onwards
    // is hidden.
    for (int bed = 1; bed <= kBedSlots; ++bed)
        layout.append(bed <= shown ? ui::GridColumn(35) : ui::GridColumn::hide());
    layout.append(150);
    for (int i = 0; i < 1 + kBedSlots; ++i)
        layout.append(ui::GridColumn::hide()); // 床位数 and the occupants
    grid->setColumnLayout(layout);
    // Colours a bed cell by the state text it holds, with white as the second colour; other
    // columns return nullopt and keep their normal look. The null test matters because
    // createRoomPage installs this hook before buildControls gives the grid its dataset.
    grid->setCellStyleHook([grid](int row, int column) -> std::optional<ui::CellStyle> {
        if (column < kFirstBedColumn || column >= kFirstBedColumn + kBedSlots || grid->dataset() == nullptr)
            return std::nullopt;
        const QString state = grid->dataset()->valueAt(row, column).toString();
        return ui::CellStyle{BedStateColor(state), Qt::white, false};
    });
}

// Only window properties are set here. The grids, trees and buttons come from buildControls, and
// their pointers are null before it has run.
TxtszForm::TxtszForm(QWidget* parent)
    : Deferred(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("xtszForm"));
    setWindowTitle(QStringLiteral("系统设置"));
    setModal(true);
    setFixedSize(780, 540);
}

void TxtszForm::buildControls()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = createBuildingPage();
    TabSheet2 = createRoomPage();
    // The grid is made without a parent; listPage puts it in a layout, and Qt then makes the page
    // its parent and owner. The same goes for the other grids made with nullptr.
    DBGrid4 = grid(nullptr, QStringLiteral("DBGrid4"),
                   {100, ui::GridColumn(85).money(), ui::GridColumn(85).money(), ui::GridColumn(85).money(),
                    ui::GridColumn(85).money(), ui::GridColumn(85).money(), 176});
    // The assignments inside the braces store each button in its member and pass it on to the
    // page's button row at the same time. The list order is the order from left to right.
    TabSheet3 = listPage(QStringLiteral("TabSheet3"),
                         {BitBtn13 = button(QStringLiteral("BitBtn13"), QStringLiteral("增加标准"), &TxtszForm::BitBtn13Click),
                          BitBtn14 = button(QStringLiteral("BitBtn14"), QStringLiteral("修改标准"), &TxtszForm::BitBtn14Click),
                          BitBtn15 = button(QStringLiteral("BitBtn15"), QStringLiteral("删除标准"), &TxtszForm::BitBtn15Click)},
                         {DBGrid4});
    DBGrid5 = grid(nullptr, QStringLiteral("DBGrid5"), {100, 150, 100, ui::GridColumn(100).money(), 253});
    // Names the field that the grid treats as a yes/no value.
    DBGrid5->setYesNoFields({QStringLiteral("出院退款")});
    TabSheet4 = listPage(QStringLiteral("TabSheet4"),
                         {BitBtn16 = button(QStringLiteral("BitBtn16"), QStringLiteral("增加费用"), &TxtszForm::BitBtn16Click),
                          BitBtn17 = button(QStringLiteral("BitBtn17"), QStringLiteral("修改费用"), &TxtszForm::BitBtn17Click),
                          BitBtn18 = button(QStringLiteral("BitBtn18"), QStringLiteral("删除费用"), &TxtszForm::BitBtn18Click)},
                         {DBGrid5});
    DBGrid6 = grid(nullptr, QStringLiteral("DBGrid6"), {100, 150, ui::GridColumn(100).money(), 354});
    TabSheet5 = listPage(QStringLiteral("TabSheet5"),
                         {BitBtn19 = button(QStringLiteral("BitBtn19"), QStringLiteral("增加费用"), &TxtszForm::BitBtn19Click),
                          BitBtn20 = button(QStringLiteral("BitBtn20"), QStringLiteral("修改费用"), &TxtszForm::BitBtn20Click),
                          BitBtn21 = button(QStringLiteral("BitBtn21"), QStringLiteral("删除费用"), &TxtszForm::BitBtn21Click)},
                         {DBGrid6});
    DBGrid7 = grid(nullptr, QStringLiteral("DBGrid7"), {90, 140, 90, 90, ui::GridColumn(90).money(), 202});
    TabSheet6 = listPage(QStringLiteral("TabSheet6"),
                         {BitBtn22 = button(QStringLiteral("BitBtn22"), QStringLiteral("增加费用"), &TxtszForm::BitBtn22Click),
                          BitBtn23 = button(QStringLiteral("BitBtn23"), QStringLiteral("修改费用"), &TxtszForm::BitBtn23Click),
                          BitBtn24 = button(QStringLiteral("BitBtn24"), QStringLiteral("删除费用"), &TxtszForm::BitBtn24Click)},
                         {DBGrid7});
    TabSheet7 = createDictionaryPage();
    TabSheet8 = createParameterPage();
    // The list order is the tab order. PrepareSettingsWindow opens the window on index 0, so the
    // page put first here is the one the user sees first.
    const QList<std::pair<QWidget*, const char*>> pages = {
        {TabSheet1, "楼宇设置"},       {TabSheet2, "房间设置"},       {TabSheet3, "月收费标准设置"},
        {TabSheet4, "入住初始费设置"}, {TabSheet5, "特殊服务费设置"}, {TabSheet6, "阶段性费用设置"},
        {TabSheet7, "数据字典"},       {TabSheet8, "系统参数"},
    };
    for (const auto& [page, caption] : pages)
        PageControl1->addTab(page, QString::fromUtf8(caption));

    // This only ties grids to datasets; the rows arrive when PrepareSettingsWindow opens the
    // lists. DBGrid8 is the exception in that its dataset is replaced by showDictionary whenever
    // another dictionary is chosen.
    DBGrid1->setDataset(&dm().ADODS_lyxx);
    DBGrid2->setDataset(&dm().ADODS_lcxx);
    DBGrid3->setDataset(&dm().ADODS_fjxx);
    DBGrid4->setDataset(&dm().ADODS_hljbxx);
    DBGrid5->setDataset(&dm().ADODS_csfyxx);
    DBGrid6->setDataset(&dm().ADODS_tsfyxx);
    DBGrid7->setDataset(&dm().ADODS_jdfyxx);
    DBGrid8->setDataset(&dm().ADODS_brcf);

    // A double click on a list modifies its row.
    const QList<std::pair<ui::DBGrid*, void (TxtszForm::*)()>> modifiers = {
        {DBGrid1, &TxtszForm::BitBtn2Click},  {DBGrid2, &TxtszForm::BitBtn5Click},  {DBGrid3, &TxtszForm::BitBtn9Click},
        {DBGrid4, &TxtszForm::BitBtn14Click}, {DBGrid5, &TxtszForm::BitBtn17Click}, {DBGrid6, &TxtszForm::BitBtn20Click},
        {DBGrid7, &TxtszForm::BitBtn23Click}, {DBGrid8, &TxtszForm::BitBtn26Click},
    };
    // The signal's arguments are dropped, since the handlers take none. They work on the dataset's
    // current row and make the same checks as for a click on the modify button.
    for (const auto& [g, modify] : modifiers)
        connect(g, &ui::DBGrid::cellDoubleClicked, this, modify);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
}

QPushButton* TxtszForm::button(const QString& name, const QString& text, void (TxtszForm::*click)())
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in one of the
    // parameter fields could press a button such as a delete.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, click);
    return b;
}

QWidget* TxtszForm::createBuildingPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* layout = new QVBoxLayout(page);

    // Adds one titled group with the grid on the left and its buttons stacked on the right. Groups
    // are appended to the page, so the order of the calls below puts buildings above floors.
    const auto box = [&](const QString& title, ui::DBGrid* g, const QList<QPushButton*>& buttons) {
        auto* group = new QGroupBox(title, page);
        auto* row = new QHBoxLayout(group);
        row->addWidget(g);
        auto* column = new QVBoxLayout;
        for (QPushButton* b : buttons)
            column->addWidget(b);
        // The stretch after the buttons keeps them together at the top of the column.
        column->addStretch();
        row->addLayout(column);
        layout->addWidget(group);
    };
    DBGrid1 = grid(page, QStringLiteral("DBGrid1"), {150, 150, 293});
    BitBtn1 = button(QStringLiteral("BitBtn1"), QStringLiteral("增加楼宇"), &TxtszForm::BitBtn1Click);
    BitBtn2 = button(QStringLiteral("BitBtn2"), QStringLiteral("修改楼宇"), &TxtszForm::BitBtn2Click);
    BitBtn3 = button(QStringLiteral("BitBtn3"), QStringLiteral("删除楼宇"), &TxtszForm::BitBtn3Click);
    box(QStringLiteral("楼宇设置"), DBGrid1, {BitBtn1, BitBtn2, BitBtn3});
    DBGrid2 = grid(page, QStringLiteral("DBGrid2"), {105, 105, 105, 105, 171});
    BitBtn4 = button(QStringLiteral("BitBtn4"), QStringLiteral("增加楼层"), &TxtszForm::BitBtn4Click);
    BitBtn5 = button(QStringLiteral("BitBtn5"), QStringLiteral("修改楼层"), &TxtszForm::BitBtn5Click);
    BitBtn6 = button(QStringLiteral("BitBtn6"), QStringLiteral("删除楼层"), &TxtszForm::BitBtn6Click);
    box(QStringLiteral("楼层设置"), DBGrid2, {BitBtn4, BitBtn5, BitBtn6});
    return page;
}

QWidget* TxtszForm::createRoomPage()
{
    TreeView1 = tree(QStringLiteral("TreeView1"));
    connect(TreeView1, &QTreeWidget::itemClicked, this, &TxtszForm::FilterRoomsByTree);
    DBGrid3 = grid(nullptr, QStringLiteral("DBGrid3"), {});
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The 4 is only a starting layout. LoadRoomGrid lays the grid out again with the session's
    // limit before it opens the list.
    LayOutRoomGrid(DBGrid3, 4);
    return listPage(QStringLiteral("TabSheet2"),
                    {BitBtn8 = button(QStringLiteral("BitBtn8"), QStringLiteral("增加房间"), &TxtszForm::BitBtn8Click),
                     BitBtn9 = button(QStringLiteral("BitBtn9"), QStringLiteral("修改房间"), &TxtszForm::BitBtn9Click),
                     BitBtn10 = button(QStringLiteral("BitBtn10"), QStringLiteral("删除房间"), &TxtszForm::BitBtn10Click)},
                    {TreeView1, DBGrid3});
}

// The buttons arrive as children of the window and the body widgets often without a parent. Adding
// the two rows to the page's layout makes the page the parent of them all, so it also destroys
// them.
QWidget* TxtszForm::listPage(const QString& name, const QList<QPushButton*>& buttons, const QList<QWidget*>& body)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    layout->addLayout(row);
    auto* content = new QHBoxLayout;
    for (QWidget* w : body)
        content->addWidget(w);
    layout->addLayout(content);
    return page;
}

QWidget* TxtszForm::createDictionaryPage()
{
    TreeView2 = tree(QStringLiteral("TreeView2"));
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    // Items are added in index order, so an item's top-level position is its dictionary index.
    // SelectDictionary depends on this; sorting the tree or inserting a heading item would pair
    // captions with the wrong datasets.
    for (int index = 0; index < kDictionaryCount; ++index)
        (new QTreeWidgetItem(TreeView2, {DictionaryTable(index)}))->setIcon(0, icon);
    connect(TreeView2, &QTreeWidget::itemClicked, this, &TxtszForm::SelectDictionary);
    DBGrid8 = grid(nullptr, QStringLiteral("DBGrid8"), {ui::GridColumn::hide(), 584});
    return listPage(QStringLiteral("TabSheet7"),
                    {BitBtn25 = button(QStringLiteral("BitBtn25"), QStringLiteral("增加项目"), &TxtszForm::BitBtn25Click),
                     BitBtn26 = button(QStringLiteral("BitBtn26"), QStringLiteral("修改项目"), &TxtszForm::BitBtn26Click),
                     BitBtn27 = button(QStringLiteral("BitBtn27"), QStringLiteral("删除项目"), &TxtszForm::BitBtn27Click)},
                    {TreeView2, DBGrid8});
}

QWidget* TxtszForm::createParameterPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet8"));
    auto* layout = new QVBoxLayout(page);
    auto* fields = new QGridLayout;
    // Edit2 is created before Edit1 because it sits in the upper row, and Qt's default tab order
    // follows creation.
    Edit2 = new QLineEdit(page);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit1 = new QLineEdit(page);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    for (QLineEdit* e : {Edit1, Edit2}) {
        AcceptCountOnly(e);
        e->setFixedWidth(80);
    }
    fields->addWidget(new QLabel(QStringLiteral("系统默认房间最多床位数："), page), 0, 0, Qt::AlignRight);
    fields->addWidget(Edit2, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("请假退费起始天数："), page), 1, 0, Qt::AlignRight);
    fields->addWidget(Edit1, 1, 1, Qt::AlignLeft);
    CheckBox1 = new QCheckBox(QStringLiteral("软件启动时显示本月老人生日和欠费老人提醒窗口"), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    fields->addWidget(CheckBox1, 2, 0, 1, 2);
    // The empty third column takes the spare width, which keeps the labels and fields together at
    // the left.
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    BitBtn11 = button(QStringLiteral("BitBtn11"), QStringLiteral("保存"), &TxtszForm::BitBtn11Click);
    BitBtn12 = button(QStringLiteral("BitBtn12"), QStringLiteral("关闭"), &TxtszForm::BitBtn12Click);
    buttons->addWidget(BitBtn11);
    buttons->addWidget(BitBtn12);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

// Loaders.

void TxtszForm::LoadBuildingGrid() { reload(dm().ADODS_lyxx); }

void TxtszForm::LoadFloorGrid()
{
    db::Dataset& floors = dm().ADODS_lcxx;
    // The join on the building code supplies the building's name for each floor. A floor whose
    // code matches no building does not appear. The column 说明 is qualified so that it is taken
    // from the floor table.
    floors.setSql(
        QStringLiteral("select [楼宇名称],[楼层编号],[楼层名称],[主管护工],[楼层信息].[说明] from [楼层信息],[楼宇信息] "
                       "where [楼层信息].[楼宇编号]=[楼宇信息].[楼宇编号] order by [楼层编号]"));
    floors.open();
}

// The bed limit is read from the session on each call, so a limit saved on the parameter page
// takes effect in this grid at the next load. The widths are set before opening because the grid
// lays itself out when its list opens.
void TxtszForm::LoadRoomGrid()
{
    db::Dataset& rooms = dm().ADODS_fjxx;
    rooms.setSql(RoomListSql());
    LayOutRoomGrid(DBGrid3, session::MaxBedsPerRoom());
    rooms.open();
}

void TxtszForm::LoadCareLevelGrid() { reload(dm().ADODS_hljbxx); }

void TxtszForm::LoadAdmissionFeeGrid() { reload(dm().ADODS_csfyxx); }

void TxtszForm::LoadServicePriceGrid() { reload(dm().ADODS_tsfyxx); }

void TxtszForm::LoadStageFeeGrid() { reload(dm().ADODS_jdfyxx); }

// Makes a two-level tree, buildings with their floors below. Floors are looked up by building code
// while the nodes carry only names. clear() destroys the old items, so the selection is lost and
// no item pointer may be kept across a call.
void TxtszForm::RebuildFacilityTree()
{
    TreeView1->clear();
    const QIcon buildingIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon floorIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const Building& b : ReadBuildings(dm().mainADOC)) {
        auto* node = new QTreeWidgetItem(TreeView1, {b.name});
        node->setIcon(0, buildingIcon);
        for (const QString& floor : ReadFloorNames(dm().mainADOC, b.code))
            (new QTreeWidgetItem(node, {floor}))->setIcon(0, floorIcon);
        node->setExpanded(true);
    }
}

void TxtszForm::FilterRoomsByTree() { FilterRoomMap(TreeView1); }

void TxtszForm::BuildingSaved(bool added)
{
    RunShowingErrors([&] {
        LoadBuildingGrid();
        // The tree shows building names, so both a new building and a renamed one require a
        // rebuild.
        RebuildFacilityTree();
        if (!added) {
            // Floor and room rows show the building's name.
            LoadFloorGrid();
            LoadRoomGrid();
        }
    });
}

void TxtszForm::FloorSaved()
{
    RunShowingErrors([this] {
        LoadFloorGrid();
        RebuildFacilityTree();
    });
}

void TxtszForm::RoomSaved()
{
    RunShowingErrors([this] { LoadRoomGrid(); });
}

void TxtszForm::CareLevelSaved()
{
    RunShowingErrors([this] { LoadCareLevelGrid(); });
}

void TxtszForm::AdmissionFeeSaved()
{
    RunShowingErrors([this] { LoadAdmissionFeeGrid(); });
}

void TxtszForm::ServicePriceSaved()
{
    RunShowingErrors([this] { LoadServicePriceGrid(); });
}

void TxtszForm::StageFeeSaved()
{
    RunShowingErrors([this] { LoadStageFeeGrid(); });
}

// Changes the index, the caption and the grid's dataset together. The add, modify and delete
// buttons go by DictIndex, not by the tree, so switching the grid by another route would make them
// act on a dictionary that is not on screen. The dataset is not opened here; PrepareSettingsWindow
// has done that.
void TxtszForm::showDictionary(int index, const QString& caption)
{
    DictIndex = index;
    DictCaption = caption;
    DBGrid8->setDataset(DictionaryDataset(index));
    DBGrid8->setColumnLayout({ui::GridColumn::hide(), 584});
}

void TxtszForm::SelectDictionary()
{
    QTreeWidgetItem* node = TreeView2->currentItem();
    if (node == nullptr)
        return;
    // The position in the tree serves as the dictionary index, and the item's text becomes the
    // caption passed to the entry editor.
    showDictionary(TreeView2->indexOfTopLevelItem(node), node->text(0));
}

// Expects the controls to exist already. The whole load is one guarded step: the first exception
// ends it, and the window is then not shown.
void TxtszForm::PrepareSettingsWindow()
{
    const bool loaded = RunShowingErrors([this] {
        LoadBuildingGrid();
        LoadFloorGrid();
        RebuildFacilityTree();
        // LoadRoomGrid keeps whatever filter is set, and the rebuilt tree has no selection.
        // Without this the room list could start out limited to a floor chosen earlier.
        dm().ADODS_fjxx.setFiltered(false);
        LoadRoomGrid();

        LoadCareLevelGrid();
        LoadAdmissionFeeGrid();
        LoadServicePriceGrid();
        LoadStageFeeGrid();

        // setCurrentItem does not emit itemClicked, so SelectDictionary does not run; that is why
        // showDictionary is called explicitly below.
        TreeView2->setCurrentItem(TreeView2->topLevelItem(0));
        // The datasets are all opened now, because a later click in the tree only points the grid
        // at another one.
        for (int index = 0; index < kDictionaryCount; ++index)
            reload(*DictionaryDataset(index));
        showDictionary(0, DictionaryTable(0));

        // The parameters are copied into the fields and the dataset is closed at once, so it is
        // missing from CloseSettingsData. A null or non-numeric value reads as 0, which for 每日提醒
        // leaves the box unchecked.
        db::Dataset& parameters = dm().ADODS_xtcs;
        parameters.open();
        Edit1->setText(QString::number(parameters.value(QStringLiteral("退费天数")).toInt()));
        Edit2->setText(QString::number(parameters.value(QStringLiteral("最多床位")).toInt()));
        CheckBox1->setChecked(parameters.value(QStringLiteral("每日提醒")).toInt() != 0);
        parameters.close();
    });
    if (!loaded)
        return;
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// The datasets belong to wexarDMForm and outlive this window, so they are closed one by one here.
// A list added to PrepareSettingsWindow needs its close here too.
void TxtszForm::CloseSettingsData()
{
    dm().ADODS_lyxx.close();
    dm().ADODS_lcxx.close();
    // Clears the filter left by a click in the building tree, so that it does not stay on the
    // shared dataset.
    dm().ADODS_fjxx.setFiltered(false);
    dm().ADODS_fjxx.close();
    dm().ADODS_hljbxx.close();
    dm().ADODS_csfyxx.close();
    dm().ADODS_tsfyxx.close();
    dm().ADODS_jdfyxx.close();
    for (int index = 0; index < kDictionaryCount; ++index)
        DictionaryDataset(index)->close();
}

// QDialog's accept(), reject(), the Escape key and the title-bar close all end in done(), which
// makes this the one place that covers every ordinary way of closing.
void TxtszForm::done(int result)
{
    CloseSettingsData();
    QDialog::done(result);
}

// Buildings and floors.

void TxtszForm::BitBtn1Click()
{
    // Nothing is reloaded after showModal: the editor's save reaches BuildingSaved through a
    // signal. The other editors opened from this window work the same way with their own Saved
    // slots.
    lyszForm->OpenForAdd();
    ui::showModal(lyszForm);
}

void TxtszForm::BitBtn2Click()
{
    const db::Dataset& buildings = dm().ADODS_lyxx;
    if (!hasCurrentRow(buildings))
        return;
    // The editor gets the dataset itself and starts from the row it stands on, so the row test has
    // to come first.
    lyszForm->OpenForEdit(buildings);
    ui::showModal(lyszForm);
}

void TxtszForm::BitBtn3Click()
{
    const db::Dataset& buildings = dm().ADODS_lyxx;
    if (!hasCurrentRow(buildings))
        return;
    // The code is copied out before anything is deleted or reopened, since the current row changes
    // then.
    const QString code = buildings.text(QStringLiteral("楼宇编号"));
    RunShowingErrors([&] {
        // The use check comes before the question, so the user is not asked to confirm a deletion
        // that would be refused. An empty result means no room is in use; a result of "101" is
        // named in the warning and ends the handler.
        const QString room = FirstRoomInUse(dm().mainADOC, code);
        if (!room.isEmpty()) {
            ui::showWarning(QStringLiteral("该楼宇中有房间“") + room + QStringLiteral("”正在使用，不能删除！"));
            return;
        }
        if (!ui::ask(QStringLiteral("此楼宇所属的楼层及房间信息将一起删除！真的要删除吗？")))
            return;
        DeleteBuilding(dm().mainADOC, code);
        dm().ADODS_lyxx.reopen();
        // The deletion takes the building's floors and rooms with it, so both of those lists are
        // loaded again as well.
        LoadFloorGrid();
        LoadRoomGrid();
    });
}

void TxtszForm::BitBtn4Click()
{
    // Preparing the editor is guarded along with showing it, so an exception in OpenForAdd is
    // reported and showModal is skipped.
    RunShowingErrors([] {
        lcszForm->OpenForAdd();
        ui::showModal(lcszForm);
    });
}

void TxtszForm::BitBtn5Click()
{
    const db::Dataset& floors = dm().ADODS_lcxx;
    if (!hasCurrentRow(floors))
        return;
    RunShowingErrors([&] {
        lcszForm->OpenForEdit(floors);
        ui::showModal(lcszForm);
    });
}

void TxtszForm::BitBtn6Click()
{
    const db::Dataset& floors = dm().ADODS_lcxx;
    // The test order matters: without a current row the question is not asked.
    if (!hasCurrentRow(floors) || !ui::ask(QStringLiteral("确定删除该楼层吗？")))
        return;
    RunShowingErrors([&] {
        DeleteFloor(dm().mainADOC, floors.text(QStringLiteral("楼层编号")));
        LoadFloorGrid();
    });
}

// Rooms.

void TxtszForm::BitBtn8Click()
{
    RunShowingErrors([] {
        fjszForm->OpenForAdd();
        ui::showModal(fjszForm);
    });
}

void TxtszForm::BitBtn9Click()
{
    const db::Dataset& rooms = dm().ADODS_fjxx;
    if (!hasCurrentRow(rooms))
        return;
    const QString room = rooms.text(QStringLiteral("房间"));
    RunShowingErrors([&] {
        // The check goes through the database connection instead of the loaded grid row, which may
        // date from before a bed was taken.
        if (RoomHasBedInUse(dm().mainADOC, room)) {
            ui::showWarning(QStringLiteral("该房间有床位正在使用，不能修改！"));
            return;
        }
        fjszForm->OpenForEdit(rooms);
        ui::showModal(fjszForm);
    });
}

void TxtszForm::BitBtn10Click()
{
    const db::Dataset& rooms = dm().ADODS_fjxx;
    if (!hasCurrentRow(rooms))
        return;
    const QString room = rooms.text(QStringLiteral("房间"));
    RunShowingErrors([&] {
        if (RoomHasBedInUse(dm().mainADOC, room)) {
            ui::showWarning(QStringLiteral("该房间有床位正在使用，不能删除！"));
            return;
        }
        if (!ui::ask(QStringLiteral("确定删除该房间吗？")))
            return;
        // DeleteRoom works on the connection, not through the dataset, so the list must be loaded
        // again for the row to disappear.
        DeleteRoom(dm().mainADOC, room);
        LoadRoomGrid();
    });
}

// System parameters.

void TxtszForm::BitBtn11Click()
{
    // A blank field, or one with only spaces, becomes "1" before the checks, so the user also sees
    // the value that will be saved.
    for (QLineEdit* e : {Edit1, Edit2}) {
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("1"));
    }
    const int beds = BedCountFromText(Edit2->text());
    // A refusal carries its own text and icon. The handler then stops with the focus in the bed
    // field, and neither the table nor the session has changed.
    if (const std::optional<Refusal> refusal = CheckBedCount(beds)) {
        ui::interaction().message(refusal->text, refusal->icon);
        Edit2->setFocus();
        return;
    }
    const bool saved = RunShowingErrors([&] {
        // There is no where clause, so the three values are written to every row of the table. The
        // check box is stored as 1 or 0, matching the non-zero test in PrepareSettingsWindow.
        dm().mainADOC.execute(QStringLiteral("update [系统参数] set [最多床位]=:zdcw,[退费天数]=:tfts,[每日提醒]=:mrtx"),
                              {{QStringLiteral("zdcw"), beds},
                               {QStringLiteral("tfts"), Edit1->text().toInt()},
                               {QStringLiteral("mrtx"), CheckBox1->isChecked() ? 1 : 0}});
    });
    if (!saved)
        return;
    // The session's limit changes only after the update has succeeded, so a failed save leaves the
    // running program on the old value.
    session::SetMaxBedsPerRoom(beds);
    ui::showWarning(QStringLiteral("系统参数保存成功！"));
}

// Parameter edits that were not saved are dropped. reject() leads to done(), which closes the
// lists.
void TxtszForm::BitBtn12Click() { reject(); }

// Tariffs.

void TxtszForm::deleteCurrentRow(db::Dataset& list, const QString& question)
{
    // A missing row and a refused question both end here without a message. The question appears
    // only when there is a row to delete.
    if (!hasCurrentRow(list) || !ui::ask(question))
        return;
    // The row is removed through the dataset that the grid shows, so no loader is called
    // afterwards, unlike for rooms and floors.
    RunShowingErrors([&] { list.remove(); });
}

void TxtszForm::BitBtn13Click()
{
    hljbszForm->OpenForAdd();
    ui::showModal(hljbszForm);
}

void TxtszForm::BitBtn14Click()
{
    const db::Dataset& levels = dm().ADODS_hljbxx;
    if (!hasCurrentRow(levels))
        return;
    hljbszForm->OpenForEdit(levels);
    ui::showModal(hljbszForm);
}

void TxtszForm::BitBtn15Click() { deleteCurrentRow(dm().ADODS_hljbxx, QStringLiteral("确定删除该收费标准吗？")); }

void TxtszForm::BitBtn16Click()
{
    csfyszForm->OpenForAdd();
    ui::showModal(csfyszForm);
}

void TxtszForm::BitBtn17Click()
{
    const db::Dataset& items = dm().ADODS_csfyxx;
    if (!hasCurrentRow(items))
        return;
    csfyszForm->OpenForEdit(items);
    ui::showModal(csfyszForm);
}

void TxtszForm::BitBtn18Click() { deleteCurrentRow(dm().ADODS_csfyxx, QStringLiteral("确定删除该初始费用吗？")); }

void TxtszForm::BitBtn19Click()
{
    tsfyszForm->OpenForAdd();
    ui::showModal(tsfyszForm);
}

void TxtszForm::BitBtn20Click()
{
    const db::Dataset& prices = dm().ADODS_tsfyxx;
    if (!hasCurrentRow(prices))
        return;
    tsfyszForm->OpenForEdit(prices);
    ui::showModal(tsfyszForm);
}

void TxtszForm::BitBtn21Click() { deleteCurrentRow(dm().ADODS_tsfyxx, QStringLiteral("确定删除该特殊费用吗？")); }

void TxtszForm::BitBtn22Click()
{
    jdfyszForm->OpenForAdd();
    ui::showModal(jdfyszForm);
}

void TxtszForm::BitBtn23Click()
{
    const db::Dataset& fees = dm().ADODS_jdfyxx;
    if (!hasCurrentRow(fees))
        return;
    jdfyszForm->OpenForEdit(fees);
    ui::showModal(jdfyszForm);
}

void TxtszForm::BitBtn24Click() { deleteCurrentRow(dm().ADODS_jdfyxx, QStringLiteral("确定删除该阶段费用吗？")); }

// Dictionaries.

void TxtszForm::BitBtn25Click()
{
    // Cash items have their own editor because an entry joins a kind and a name in one string. The
    // other dictionaries share a single editor, which is told the index and the caption.
    if (DictIndex == kCashItemDictionary) {
        xjxmsForm->OpenForAdd();
        ui::showModal(xjxmsForm);
        return;
    }
    sjzdsForm->OpenForAdd(DictIndex, DictCaption);
    ui::showModal(sjzdsForm);
}

void TxtszForm::BitBtn26Click()
{
    const db::Dataset* dictionary = DictionaryDataset(DictIndex);
    // The pointer is tested before it is dereferenced, so an index without a dataset is treated
    // like an empty list.
    if (dictionary == nullptr || !hasCurrentRow(*dictionary))
        return;
    if (DictIndex == kCashItemDictionary) {
        xjxmsForm->OpenForEdit(*dictionary);
        ui::showModal(xjxmsForm);
        return;
    }
    sjzdsForm->OpenForEdit(DictIndex, DictCaption, *dictionary);
    ui::showModal(sjzdsForm);
}

void TxtszForm::BitBtn27Click()
{
    // Cash items need no branch here, since an entry is deleted as a whole row whatever its text
    // is made of.
    if (db::Dataset* dictionary = DictionaryDataset(DictIndex))
        deleteCurrentRow(*dictionary, QStringLiteral("确定删除该项目吗？"));
}
