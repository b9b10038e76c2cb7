#pragma once

#include <QDate>
#include <QString>

class QSplitter;
class QTreeWidget;
class QWidget;

namespace db {
class Connection;
}
namespace ui {
class DBGrid;
}

// The room map that the room picker and the bed lookup share: the tree of
// buildings and floors, and the room list (the data module's ADODS_fjxx) with
// one coloured column per bed.

// Bed N stands in grid column N + 4 whether it is shown or not.
inline constexpr int kRoomMapBedColumn1 = 5;

// The tree (TreeView1) and the room grid (DBGrid1, one cell selected at a time)
// side by side in a splitter, the tree `treeWidth` pixels wide.
QSplitter* CreateRoomMap(QWidget* parent, QTreeWidget*& tree, ui::DBGrid*& grid, int treeWidth);
// Rebuilds the tree, reopens the room list unfiltered and lays the grid out with
// bed columns 1 to `maxBedsPerRoom`.
void LoadRoomMap(QTreeWidget* tree, ui::DBGrid* grid, int maxBedsPerRoom);
// Filters the room list to the tree's selected building or floor; nothing without a selection.
void FilterRoomMap(QTreeWidget* tree);
// Switches the room list's filter off and closes it, so the next map starts from every room.
void CloseRoomMap();

// "床位已被老人“<name>”于<date>预订，是否撤销？" for the reserving enquiry; a
// deleted enquiry gives an empty name and the date "2010-01-01".
QString ReservationQuestion(db::Connection& connection, qint64 enquiryId);
// Name, sex, birth date (yyyymmdd), nation and background of the resident in a bed,
// joined by commas; empty when no resident has the contract number.
QString OccupantText(db::Connection& connection, const QString& contract);
// "房间位置": building, a blank, room, "-", bed and "床"; empty without a building.
QString RoomPositionText(const QString& building, const QString& room, const QString& bed);

// What the bed lookup tells of bed `bed` of the room: "床位号：<room>-<bed>  预约"
// over the reserving enquiry's name, sex, age and background; or the bed's state
// over the occupant's name, sex, age ("80岁"), nation and background and
// "护理员：…". Empty for a free bed or no bed.
QString BedLookupText(db::Connection& connection, const QString& room, int bed, const QString& state, const QString& occupant,
                      const QDate& today);
