/*
 * Builds the two-pane map of buildings, floors and beds, and turns the state of a bed into text
 * for its callers. CreateRoomMap makes the widgets, LoadRoomMap fills both panes, FilterRoomMap
 * narrows the grid after a tree selection and CloseRoomMap ends the use. The last three work on
 * one shared dataset of the data module, so two maps cannot hold different filters at once. The
 * lookups that query do so through a local dataset on the connection passed in.
 */
#include "common/roommap.h"

#include "admin/facility.h"
#include "fees/datespan.h"
#include "fees/feerules.h"
#include "homedata/wexardm.h"
#include "platform/db/dataset.h"
#include "platform/system/clock.h"
#include "platform/widgets/dbgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Number of columns the layout covers; roomColumns pads its list with hidden ones up to it.
constexpr int kRoomColumns = 23;
const QString kBuildingField = QStringLiteral("楼宇");
const QString kFloorField = QStringLiteral("楼层");

void fillTree(QTreeWidget* tree)
{
    tree->clear();
    QStyle* style = QApplication::style();
    const QIcon buildingIcon = style->standardIcon(QStyle::SP_ComputerIcon);
    const QIcon floorIcon = style->standardIcon(QStyle::SP_DirIcon);
    for (const Building& building : ReadBuildings(wexarDMForm->mainADOC)) {
        auto* node = new QTreeWidgetItem(tree, {building.name});
        node->setIcon(0, buildingIcon);
        // Floors are read by the building's code, but the nodes keep names only, and FilterRoomMap
        // later compares those names with the room rows.
        for (const QString& floor : ReadFloorNames(wexarDMForm->mainADOC, building.code)) {
            auto* child = new QTreeWidgetItem(node, {floor});
            child->setIcon(0, floorIcon);
        }
        node->setExpanded(true);
    }
}

// A hidden bed still takes its place in the list, so a bed number maps to a fixed column. With
// maxBedsPerRoom 4, columns 5 to 8 are 35 wide, later bed slots are hidden, and the column of
// width 150 still follows the last slot.
QList<ui::GridColumn> roomColumns(int maxBedsPerRoom)
{
    QList<ui::GridColumn> columns = {65, 45, 65, 55, 55};
    for (int bed = 1; bed <= kBedSlots; ++bed)
        columns.append(bed <= maxBedsPerRoom ? ui::GridColumn(35) : ui::GridColumn::hide());
    columns.append(150);
    while (columns.size() < kRoomColumns)
        columns.append(ui::GridColumn::hide());
    return columns;
}

// Every bed cell in the colour of its state, with white text.
std::optional<ui::CellStyle> bedCellStyle(const db::Dataset& rooms, int row, int column)
{
    if (column < kRoomMapBedColumn1 || column >= kRoomMapBedColumn1 + kBedSlots)
        return std::nullopt;
    return ui::CellStyle{BedStateColor(rooms.valueAt(row, column).toString()), QColor(255, 255, 255)};
}

} // namespace

QSplitter* CreateRoomMap(QWidget* parent, QTreeWidget*& tree, ui::DBGrid*& grid, int treeWidth)
{
    auto* splitter = new QSplitter(parent);
    tree = new QTreeWidget(splitter);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid = new ui::DBGrid(splitter);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    // Single cells are selected rather than rows, because the column tells which bed is meant.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    splitter->addWidget(tree);
    splitter->addWidget(grid);
    // The parent must exist, as its current width is read here: 800 with a treeWidth of 200 leaves
    // 600 for the grid.
    splitter->setSizes({treeWidth, parent->width() - treeWidth});
    // Index 1 is the grid, which takes the extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    return splitter;
}

void LoadRoomMap(QTreeWidget* tree, ui::DBGrid* grid, int maxBedsPerRoom)
{
    fillTree(tree);
    db::Dataset& rooms = wexarDMForm->ADODS_fjxx;
    rooms.close();
    rooms.setSql(RoomListSql());
    rooms.open();
    grid->setDataset(&rooms);
    grid->setColumnLayout(roomColumns(maxBedsPerRoom));
    // The hook keeps a reference to the data module's dataset, not a copy, so that dataset must
    // outlive the grid's use of the hook.
    grid->setCellStyleHook([&rooms](int row, int column) { return bedCellStyle(rooms, row, column); });
}

void FilterRoomMap(QTreeWidget* tree)
{
    const QTreeWidgetItem* node = tree->currentItem();
    if (!node)
        return;
    db::Dataset& rooms = wexarDMForm->ADODS_fjxx;
    rooms.setFiltered(false);
    // A node with a parent is a floor. Its building is part of the condition because two buildings
    // may use the same floor name.
    if (node->parent())
        rooms.setFilter(db::Filter::equals(kBuildingField, node->parent()->text(0))
                        && db::Filter::equals(kFloorField, node->text(0)));
    else
        rooms.setFilter(db::Filter::equals(kBuildingField, node->text(0)));
    rooms.setFiltered(true);
}

void CloseRoomMap()
{
    // LoadRoomMap does not touch the filter itself; the reset between two maps happens here.
    wexarDMForm->ADODS_fjxx.setFiltered(false);
    wexarDMForm->ADODS_fjxx.close();
}

QString ReservationQuestion(db::Connection& connection, qint64 enquiryId)
{
    db::Dataset enquiry(&connection);
    enquiry.setSql(QStringLiteral("select [老人],[咨询日期] from [咨询接待] where [编号]=:bh"));
    enquiry.setParam(QStringLiteral("bh"), enquiryId);
    enquiry.open();
    QString name;
    QString date = QStringLiteral("2010-01-01");
    if (!enquiry.isEmpty()) {
        name = enquiry.text(QStringLiteral("老人"));
        date = fees::dayText(sys::parseDate(enquiry.value(QStringLiteral("咨询日期"))));
    }
    // Both texts go in with one arg call, so a "%2" inside a name is left as it stands.
    return QStringLiteral("床位已被老人“%1”于%2预订，是否撤销？").arg(name, date);
}

QString OccupantText(db::Connection& connection, const QString& contract)
{
    db::Dataset resident(&connection);
    resident.setSql(QStringLiteral("select [姓名],[性别],[出生日期],[民族],[成分] from [老人信息] where [合同号]=:hth"));
    resident.setParam(QStringLiteral("hth"), contract);
    resident.open();
    if (resident.isEmpty())
        return {};
    const QDate birth = sys::parseDate(resident.value(QStringLiteral("出生日期")));
    // An unreadable birth date leaves its place empty but keeps the comma, so the text has five
    // positions for every resident found.
    return QStringList{resident.text(QStringLiteral("姓名")), resident.text(QStringLiteral("性别")),
                       birth.isValid() ? birth.toString(QStringLiteral("yyyyMMdd")) : QString(),
                       resident.text(QStringLiteral("民族")), resident.text(QStringLiteral("成分"))}
        .join(QLatin1Char(','));
}

// The state decides how `occupant` is read: the number of an enquiry for a reserved bed, a
// contract number for the other states that get past the first check.
QString BedLookupText(db::Connection& connection, const QString& room, int bed, const QString& state, const QString& occupant,
                      const QDate& today)
{
    if (state.isEmpty() || state == kBedFree)
        return {};
    const QString place = QStringLiteral("床位号：%1-%2  ").arg(room).arg(bed);
    if (state == kBedReserved) {
        db::Dataset enquiry(&connection);
        enquiry.setSql(QStringLiteral("select * from [咨询接待] where [编号]=:bh"));
        enquiry.setParam(QStringLiteral("bh"), occupant.trimmed().toLongLong());
        enquiry.open();
        // Four empty texts stand in for an enquiry that is not found, which gives ",,," under the
        // first line.
        QStringList who{QString(), QString(), QString(), QString()};
        if (!enquiry.isEmpty())
            who = {enquiry.text(QStringLiteral("老人")), enquiry.text(QStringLiteral("性别")),
                   enquiry.text(QStringLiteral("年龄")), enquiry.text(QStringLiteral("成分"))};
        return place + state + QLatin1Char('\n') + who.join(QLatin1Char(','));
    }
    const QString first = place + state;
    if (occupant.isEmpty())
        return first;
    db::Dataset resident(&connection);
    resident.setSql(QStringLiteral("select * from [老人信息] where [合同号]=:hth"));
    resident.setParam(QStringLiteral("hth"), occupant);
    resident.open();
    if (resident.isEmpty())
        return first;
    const QDate birth = sys::parseDate(resident.value(QStringLiteral("出生日期")));
    // The age is worked out for `today`, while the reserved branch shows the age stored with the
    // enquiry.
    const QString age = birth.isValid() ? QString::number(fees::yearsBetween(birth, today)) : QString();
    return first + QLatin1Char('\n')
           + QStringList{resident.text(QStringLiteral("姓名")), resident.text(QStringLiteral("性别")), age + QStringLiteral("岁"),
                         resident.text(QStringLiteral("民族")), resident.text(QStringLiteral("成分"))}
                 .join(QLatin1Char(','))
           + QStringLiteral("\n护理员：") + resident.text(QStringLiteral("护理员"));
}

// Building "A", room "201" and bed "3" give "A 201-3床".
QString RoomPositionText(const QString& building, const QString& room, const QString& bed)
{
    if (building.isEmpty())
        return {};
    return building + QLatin1Char(' ') + room + QLatin1Char('-') + bed + QStringLiteral("床");
}
