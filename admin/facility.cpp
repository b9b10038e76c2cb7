/*
 * Builds and runs the SQL behind buildings, floors, rooms and beds. A room is one row with eight
 * state columns and eight occupant columns, so bed numbers are turned into column and parameter
 * names, and values are always bound. Changes that depend on who holds a bed put that test in the
 * where clause, so test and write are one statement. Saving a room and deleting a building touch
 * several rows or tables and therefore run in a transaction.
 */
#include "admin/facility.h"

#include "platform/db/connection.h"

#include "platform/db/dataset.h"

#include <functional>
#include <limits>

namespace {

// These four helpers tie a bed number to its names: bed 3 gives [3床], [合同3], 3c and ht3. The
// parameter names go into the SQL after a colon and into the parameter map without one, so both
// sides must come from here.
QString bedColumn(int bed) { return QStringLiteral("[%1床]").arg(bed); }
QString occupantColumn(int bed) { return QStringLiteral("[合同%1]").arg(bed); }
QString bedParam(int bed) { return QStringLiteral("%1c").arg(bed); }
QString occupantParam(int bed) { return QStringLiteral("ht%1").arg(bed); }

// "update [房间信息] set [1床]=:1c,... where [房间]=:fj" for beds 1..count, each one `state`.
void setBeds(db::Connection& connection, const QString& room, int count, const QString& state)
{
    QStringList sets;
    db::Params params{{QStringLiteral("fj"), room}};
    // The count must be 1..8: 0 would leave the set list empty and 9 would name a column that is
    // no bed slot. A count of 3 gives "[1床]=:1c,[2床]=:2c,[3床]=:3c".
    for (int bed = 1; bed <= count; ++bed) {
        sets.append(bedColumn(bed) + QStringLiteral("=:") + bedParam(bed));
        params.insert(bedParam(bed), state);
    }
    connection.execute(QStringLiteral("update [房间信息] set %1 where [房间]=:fj").arg(sets.join(QLatin1Char(','))), params);
}

// ":1c,:2c,..." or "[1床]=:1c,..." over all eight slots.
QString overBeds(const std::function<QString(int)>& part)
{
    // Parts come out in bed order 1 to 8, which lets a column list and a value list built by
    // separate calls line up.
    QStringList parts;
    for (int bed = 1; bed <= kBedSlots; ++bed)
        parts.append(part(bed));
    return parts.join(QLatin1Char(','));
}

// The slot holds :ht, or it is in use with no occupant written: the caller names
// the bed from the holder's own record, so such a slot counts as his.
QString heldBy(int bed)
{
    // ifnull makes a null occupant count as empty. The outer brackets keep the "or" together when
    // callers append this after "and"; without them the room condition would not cover the second
    // half. "预约" is not in the list, so a reserved slot with no occupant is nobody's.
    return QStringLiteral("(%1=:ht or (ifnull(%1,'')='' and %2 in (:trial,:used,:leave)))")
        .arg(occupantColumn(bed), bedColumn(bed));
}
// Binds each placeholder used by heldBy, plus :fj for the room. Callers add only the bed's new
// state.
db::Params heldByParams(const QString& room, const QString& occupant)
{
    return {{QStringLiteral("fj"), room},
            {QStringLiteral("ht"), occupant},
            {QStringLiteral("trial"), kBedTrial},
            {QStringLiteral("used"), kBedOccupied},
            {QStringLiteral("leave"), kBedOnLeave}};
}

} // namespace

// The size is tested first, so an empty text never reaches at(0). "0", "9", "10" and " 1" are all
// refused.
bool IsBedNumber(const QString& bed) { return bed.size() == 1 && bed.at(0) >= QLatin1Char('1') && bed.at(0) <= QLatin1Char('8'); }

// Any text other than "空闲" or empty counts, so a reserved bed is in use as well.
bool IsBedInUse(const QString& state) { return !state.isEmpty() && state != kBedFree; }

QColor BedStateColor(const QString& state)
{
    if (state == kBedFree)
        return QColor(0, 128, 0);
    if (state == kBedOccupied)
        return QColor(255, 0, 0);
    if (state == kBedReserved)
        return QColor(0, 0, 255);
    if (state == kBedOnLeave)
        return QColor(128, 0, 128);
    if (state == kBedTrial)
        return QColor(255, 0, 255);
    // Empty and unknown states get white, on which the white cell text does not show.
    return QColor(255, 255, 255);
}

void SetBedState(db::Connection& connection, const QString& room, const QString& bed, const QString& state)
{
    if (!IsBedNumber(bed))
        return;
    const int n = bed.toInt();
    // For bed "3" this runs "set [3床]=:3c". The current holder is not looked at; use
    // SetHeldBedState when the bed may have passed to someone else.
    connection.execute(QStringLiteral("update [房间信息] set %1=:%2 where [房间]=:fj").arg(bedColumn(n), bedParam(n)),
                       {{bedParam(n), state}, {QStringLiteral("fj"), room}});
}

void SetBedState(db::Connection& connection, const QString& room, const QString& bed, const QString& state,
                 const QString& occupant)
{
    if (!IsBedNumber(bed))
        return;
    const int n = bed.toInt();
    // State and occupant change in one statement, so no reader meets the new state with the old
    // occupant. Whatever the slot held before is overwritten.
    connection.execute(QStringLiteral("update [房间信息] set %1=:%2,%3=:%4 where [房间]=:fj")
                           .arg(bedColumn(n), bedParam(n), occupantColumn(n), occupantParam(n)),
                       {{bedParam(n), state}, {occupantParam(n), occupant}, {QStringLiteral("fj"), room}});
}

void ReleaseReservedBed(db::Connection& connection, const QString& room, const QString& bed, qint64 enquiryId)
{
    if (!IsBedNumber(bed))
        return;
    const int n = bed.toInt();
    // The state and the enquiry number must both still match. If bed 2 was reserved for enquiry 57
    // and [合同2] now holds a contract, no row matches and nothing is written.
    connection.execute(QStringLiteral("update [房间信息] set %1=:%2,%3=:%4 where [房间]=:fj and %1=:zt and %3=:bh")
                           .arg(bedColumn(n), bedParam(n), occupantColumn(n), occupantParam(n)),
                       {{bedParam(n), kBedFree},
                        {occupantParam(n), QString()},
                        {QStringLiteral("fj"), room},
                        {QStringLiteral("zt"), kBedReserved},
                        {QStringLiteral("bh"), QString::number(enquiryId)}});
}

bool FreeBedHeldBy(db::Connection& connection, const QString& room, const QString& bed, const QString& occupant)
{
    // An empty occupant has to be refused here: bound as :ht it would equal the empty occupant
    // column of a slot that belongs to nobody.
    if (!IsBedNumber(bed) || occupant.isEmpty())
        return false;
    const int n = bed.toInt();
    db::Params params = heldByParams(room, occupant);
    params.insert(bedParam(n), kBedFree);
    // The result tells whether a row met the condition; false means the room is missing or the
    // slot is not this occupant's.
    return connection.execute(QStringLiteral("update [房间信息] set %1=:%2,%3='' where [房间]=:fj and %4")
                                  .arg(bedColumn(n), bedParam(n), occupantColumn(n), heldBy(n)),
                              params)
           > 0;
}

bool SetHeldBedState(db::Connection& connection, const QString& room, const QString& bed, const QString& state,
                     const QString& occupant)
{
    // Refused for the same reason as in FreeBedHeldBy: an empty :ht would match unheld slots.
    if (!IsBedNumber(bed) || occupant.isEmpty())
        return false;
    const int n = bed.toInt();
    db::Params params = heldByParams(room, occupant);
    params.insert(bedParam(n), state);
    return connection.execute(
               QStringLiteral("update [房间信息] set %1=:%2 where [房间]=:fj and %3").arg(bedColumn(n), bedParam(n), heldBy(n)),
               params)
           > 0;
}

int BedCountFromText(const QString& digits)
{
    if (digits.trimmed().isEmpty())
        return 1;
    bool ok = false;
    // The 64-bit value is checked before it is narrowed: 4294967297 cast straight to int would
    // become 1 and pass as a valid count. Text that is no number also ends up at the maximum, so
    // CheckBedCount refuses it as too many.
    const qlonglong value = digits.trimmed().toLongLong(&ok);
    // More digits than a number holds is plainly above the limit.
    if (!ok || value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(value);
}

// 0 is refused with an error icon and 9 with a warning; 1 and 8 both pass.
std::optional<Refusal> CheckBedCount(int beds)
{
    if (beds < 1)
        return Refusal{QStringLiteral("房间床位数最少是1！"), ui::Icon::Error};
    if (beds > kBedSlots)
        return Refusal{QStringLiteral("房间床位数最多是8，如有特殊需求请和开发商联系！"), ui::Icon::Warning};
    return std::nullopt;
}

int SaveRoom(db::Connection& connection, const RoomRecord& r, bool adding, int maxBedsPerRoom)
{
    db::Params params{{QStringLiteral("lybh"), r.buildingCode}, {QStringLiteral("lc"), r.floor},
                      {QStringLiteral("fj"), r.room},           {QStringLiteral("lx"), r.type},
                      {QStringLiteral("cx"), r.orientation},    {QStringLiteral("sm"), r.remark},
                      {QStringLiteral("cws"), r.beds}};
    // All eight slots start out empty and setBeds then fills the first ones. Cutting a room from 5
    // beds to 3 thus leaves beds 1 to 3 free and clears 4 and 5.
    for (int bed = 1; bed <= kBedSlots; ++bed)
        params.insert(bedParam(bed), QString());

    db::Transaction transaction(connection);
    if (adding) {
        // Occupant parameters are bound only for the insert, as the update statement has no
        // placeholders for them.
        for (int bed = 1; bed <= kBedSlots; ++bed)
            params.insert(occupantParam(bed), QString());
        const auto holder = [](const QString& name) { return QLatin1Char(':') + name; };
        // The columns and the placeholders must keep the same order: beds, remark, bed count,
        // occupants.
        connection.execute(QStringLiteral("insert into [房间信息] ([楼宇编号],[楼层],[房间],[类型],[朝向],%1,[说明],[床位数],%2)"
                                          " values(:lybh,:lc,:fj,:lx,:cx,%3,:sm,:cws,%4)")
                               .arg(overBeds(bedColumn), overBeds(occupantColumn),
                                    overBeds([&](int bed) { return holder(bedParam(bed)); }),
                                    overBeds([&](int bed) { return holder(occupantParam(bed)); })),
                           params);
    } else {
        // The occupants stay: a room opens for modifying only with every bed free.
        connection.execute(QStringLiteral("update [房间信息] set [楼宇编号]=:lybh,[楼层]=:lc,[类型]=:lx,[朝向]=:cx,%1,"
                                          "[说明]=:sm,[床位数]=:cws where [房间]=:fj")
                               .arg(overBeds([](int bed) { return bedColumn(bed) + QStringLiteral("=:") + bedParam(bed); })),
                           params);
    }
    // This is an update, so it needs the room's row written above.
    setBeds(connection, r.room, r.beds, kBedFree);
    int limit = maxBedsPerRoom;
    // With a limit of 4, a room of 6 beds stores and returns 6, while a room of 3 leaves the limit
    // at 4.
    if (r.beds > maxBedsPerRoom) {
        connection.execute(QStringLiteral("update [系统参数] set [最多床位]=:zdcw"), {{QStringLiteral("zdcw"), r.beds}});
        limit = r.beds;
    }
    // The new limit is returned only after the commit, so a failed save gives the caller no value
    // to remember.
    transaction.commit();
    return limit;
}

bool RoomHasBedInUse(db::Connection& connection, const QString& room)
{
    // One bed that is neither free nor empty is enough, hence the "or" between the checks. They
    // are bracketed as a group so that the room condition applies to each of them.
    QStringList checks;
    for (int bed = 1; bed <= kBedSlots; ++bed)
        checks.append(QStringLiteral("(%1<>:zt1 and %1<>:zt2)").arg(bedColumn(bed)));
    // The ! applies to the count before == 0 is compared: a count of 1 gives 0 == 0, true, and a
    // count of 0 gives 1 == 0, false.
    return !connection
                .scalar(QStringLiteral("select count(*) from [房间信息] where [房间]=:fj and (%1)")
                            .arg(checks.join(QStringLiteral(" or "))),
                        {{QStringLiteral("fj"), room}, {QStringLiteral("zt1"), kBedFree}, {QStringLiteral("zt2"), QString()}})
                .toInt()
           == 0;
}

QString FirstRoomInUse(db::Connection& connection, const QString& buildingCode)
{
    // Beds are the outer order, with one query each until a room is found. If room A uses bed 2
    // and room B uses bed 1, B is returned.
    for (int bed = 1; bed <= kBedSlots; ++bed) {
        const QVariant room = connection.scalar(
            QStringLiteral("select [房间] from [房间信息] where [楼宇编号]=:lybh and %1<>:zt1 and %1<>:zt2").arg(bedColumn(bed)),
            {{QStringLiteral("lybh"), buildingCode}, {QStringLiteral("zt1"), kBedFree}, {QStringLiteral("zt2"), QString()}});
        if (!room.isNull())
            return room.toString();
    }
    return {};
}

void DeleteBuilding(db::Connection& connection, const QString& buildingCode)
{
    const db::Params params{{QStringLiteral("lybh"), buildingCode}};
    // Floors and rooms go before the building they refer to. No bed is checked here, so callers
    // ask FirstRoomInUse beforehand.
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("delete from [楼层信息] where [楼宇编号]=:lybh"), params);
    connection.execute(QStringLiteral("delete from [房间信息] where [楼宇编号]=:lybh"), params);
    connection.execute(QStringLiteral("delete from [楼宇信息] where [楼宇编号]=:lybh"), params);
    transaction.commit();
}

void DeleteFloor(db::Connection& connection, const QString& floorCode)
{
    connection.execute(QStringLiteral("delete from [楼层信息] where [楼层编号]=:lcbh"), {{QStringLiteral("lcbh"), floorCode}});
}

void DeleteRoom(db::Connection& connection, const QString& room)
{
    connection.execute(QStringLiteral("delete from [房间信息] where [房间]=:fj"), {{QStringLiteral("fj"), room}});
}

QList<Building> ReadBuildings(db::Connection& connection)
{
    db::Dataset list(&connection);
    list.setSql(QStringLiteral("select [楼宇编号],[楼宇名称] from [楼宇信息] order by [楼宇编号]"));
    list.open();
    QList<Building> buildings;
    // Values are read by position, so the select list must keep code first and name second.
    for (int row = 0; row < list.recordCount(); ++row)
        buildings.append({list.valueAt(row, 0).toString(), list.valueAt(row, 1).toString()});
    return buildings;
}

QStringList ReadFloorNames(db::Connection& connection, const QString& buildingCode)
{
    db::Dataset list(&connection);
    list.setSql(QStringLiteral("select [楼层名称] from [楼层信息] where [楼宇编号]=:lybh order by [楼层编号]"));
    list.setParam(QStringLiteral("lybh"), buildingCode);
    list.open();
    QStringList names;
    for (int row = 0; row < list.recordCount(); ++row)
        names.append(list.valueAt(row, 0).toString());
    return names;
}

QString FloorBuildingCode(db::Connection& connection, const QString& floorCode)
{
    // With no matching row the null result turns into an empty text.
    return connection
        .scalar(QStringLiteral("select [楼宇编号] from [楼层信息] where [楼层编号]=:lcbh"), {{QStringLiteral("lcbh"), floorCode}})
        .toString();
}

QString RoomBuildingCode(db::Connection& connection, const QString& room)
{
    return connection.scalar(QStringLiteral("select [楼宇编号] from [房间信息] where [房间]=:fj"), {{QStringLiteral("fj"), room}})
        .toString();
}

QString RoomListSql()
{
    // Column positions are part of the contract: [1床] sits at index 5, which is kFirstBedColumn,
    // and a column added before it would shift every bed. The join drops a room whose building
    // code has no building row.
    return QStringLiteral(
        "select [楼宇名称] as [楼宇],[楼层],[房间],[类型],[朝向],[1床],[2床],[3床],[4床],[5床],[6床],[7床],[8床],"
        "[房间信息].[说明],[床位数],[合同1],[合同2],[合同3],[合同4],[合同5],[合同6],[合同7],[合同8] "
        "from [房间信息],[楼宇信息] where [房间信息].[楼宇编号]=[楼宇信息].[楼宇编号] order by [房间]");
}
