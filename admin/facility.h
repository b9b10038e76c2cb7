#pragma once

#include "platform/system/message_icon.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// Buildings, floors, rooms and their eight bed slots: the rules every window
// that shows or changes a bed shares. No widgets here.

// Bed states held in [1床]..[8床]; an empty text means the room has no such bed.
inline const QString kBedFree = QStringLiteral("空闲");
inline const QString kBedReserved = QStringLiteral("预约");
inline const QString kBedTrial = QStringLiteral("试住");
inline const QString kBedOccupied = QStringLiteral("使用");
inline const QString kBedOnLeave = QStringLiteral("请假");

inline constexpr int kBedSlots = 8;

// "1".."8": the bed numbers that name a slot.
bool IsBedNumber(const QString& bed);
// A bed is in use unless it is free or there is no bed.
bool IsBedInUse(const QString& state);
// The cell colour of a bed state in room grids; the text on it is white.
QColor BedStateColor(const QString& state);

// The one way to change a bed's state (and occupant) after a room is saved. A bed
// number other than "1".."8" or a room without a row changes nothing. Without an
// occupant the bed's occupant column keeps its value.
void SetBedState(db::Connection& connection, const QString& room, const QString& bed, const QString& state);
void SetBedState(db::Connection& connection, const QString& room, const QString& bed, const QString& state,
                 const QString& occupant);
// The two below are given the bed the occupant's own record names. A slot holds
// him when its occupant column is his contract, or when it is in use ("试住",
// "使用", "请假") with an empty occupant column; a bed given to someone else is
// never touched.
// Frees the bed (state "空闲", no occupant) only while its slot holds `occupant`.
// True when freed.
bool FreeBedHeldBy(db::Connection& connection, const QString& room, const QString& bed, const QString& occupant);
// Sets the bed's state only while its slot holds `occupant`; the occupant column
// keeps its value. A free bed is left alone. True when set.
bool SetHeldBedState(db::Connection& connection, const QString& room, const QString& bed, const QString& state,
                     const QString& occupant);

// Frees the bed ("空闲", no occupant) only while it is still "预约" for the
// enquiry numbered `enquiryId`; a bed taken over since keeps its new holder.
void ReleaseReservedBed(db::Connection& connection, const QString& room, const QString& bed, qint64 enquiryId);

// A room, bed or beds-per-room refusal: the text and icon the operator is shown.
struct Refusal {
    QString text;
    ui::Icon icon;
};

// Bed count of a room or beds-per-room limit typed as digits; empty counts as 1.
int BedCountFromText(const QString& digits);
// 1..8 passes; otherwise the refusal of the room editor and the parameter page.
std::optional<Refusal> CheckBedCount(int beds);

// What the room editor saves.
struct RoomRecord {
    QString buildingCode; // [楼宇编号]
    QString floor;        // [楼层], the floor's name
    QString room;         // [房间], the key
    QString type;         // [类型]
    QString orientation;  // [朝向]
    QString remark;       // [说明]
    int beds = 1;         // [床位数], 1..8
};

// Inserts or updates the room and lays its beds out: 1..beds "空闲", the rest empty.
// A new room gets empty occupants; a modified one keeps them. A room with more beds
// than the limit raises [最多床位]. All in one transaction; returns the limit after it.
int SaveRoom(db::Connection& connection, const RoomRecord& record, bool adding, int maxBedsPerRoom);

// Any of the room's eight beds in use (shown in the grid or not).
bool RoomHasBedInUse(db::Connection& connection, const QString& room);
// The room named when a building cannot be deleted: the first room found with bed 1
// in use, else with bed 2 in use, and so on; empty when every bed is free or absent.
QString FirstRoomInUse(db::Connection& connection, const QString& buildingCode);
// The building with its floors and rooms, in one transaction.
void DeleteBuilding(db::Connection& connection, const QString& buildingCode);
// The floor only: its rooms stay under the floor's name.
void DeleteFloor(db::Connection& connection, const QString& floorCode);
void DeleteRoom(db::Connection& connection, const QString& room);

// A building as pick lists and the facility tree show it: by name, carrying its
// code so that a repeated name never stands for the wrong building.
struct Building {
    QString code;
    QString name;
};
QList<Building> ReadBuildings(db::Connection& connection);                           // by [楼宇编号]
QStringList ReadFloorNames(db::Connection& connection, const QString& buildingCode); // by [楼层编号]
// The building code a floor is stored under; empty when there is no such floor.
QString FloorBuildingCode(db::Connection& connection, const QString& floorCode);
// The building code a room is stored under; empty when there is no such room.
QString RoomBuildingCode(db::Connection& connection, const QString& room);

// The room list with the building's name: 23 columns that room grids size and hide
// by position: 楼宇, 楼层, 房间, 类型, 朝向, 1床..8床, 说明, 床位数, 合同1..合同8.
QString RoomListSql();
inline constexpr int kFirstBedColumn = 5;
