/*
 * Tests the functions for rooms, beds, buildings and floors against a fresh test database. Rows
 * are put in through SQL or addRoom, the function under test runs, and the helpers read the stored
 * columns back. A room is one row with eight bed states and eight occupants, so most checks
 * compare whole lists of eight. Temporary SQLite triggers force a write to fail where a test needs
 * to see that nothing was half saved.
 */
#include "admin/facility.h"
#include "platform/db/error.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

class Facility : public ::testing::Test {
protected:
    // Returns the states of beds 1 to 8, so bed 3 is at index 2. A null column reads as an empty
    // string.
    QStringList beds(const QString& room)
    {
        QStringList out;
        for (int bed = 1; bed <= 8; ++bed)
            out.append(database.scalar(QStringLiteral("select [%1床] from [房间信息] where [房间]=:fj").arg(bed), {{"fj", room}})
                           .toString());
        return out;
    }
    // Returns the occupants from 合同1 to 合同8, indexed like beds().
    QStringList occupants(const QString& room)
    {
        QStringList out;
        for (int bed = 1; bed <= 8; ++bed)
            out.append(
                database.scalar(QStringLiteral("select [合同%1] from [房间信息] where [房间]=:fj").arg(bed), {{"fj", room}})
                    .toString());
        return out;
    }
    int storedLimit() { return database.scalar("select [最多床位] from [系统参数]").toInt(); }
    // Inserts a room directly, without SaveRoom. The length of the list becomes 床位数: {"空闲", "预约"}
    // stores 2 and sets beds 1 and 2, leaving the other slots untouched. The updates select by
    // room number alone, so a test must not use the same number in two buildings.
    void addRoom(const QString& building, const QString& room, const QStringList& states)
    {
        database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[床位数]) values (:lybh,'一层',:fj,:cws)",
                      {{"lybh", building}, {"fj", room}, {"cws", int(states.size())}});
        for (int bed = 1; bed <= states.size(); ++bed)
            database.exec(QStringLiteral("update [房间信息] set [%1床]=:zt where [房间]=:fj").arg(bed),
                          {{"zt", states.at(bed - 1)}, {"fj", room}});
    }
    RoomRecord room(const QString& number, int beds)
    {
        RoomRecord r;
        r.buildingCode = "A";
        r.floor = "一层";
        r.room = number;
        r.type = "单人间";
        r.orientation = "南";
        r.remark = "近电梯";
        r.beds = beds;
        return r;
    }

    TestDatabase database;
    const QStringList free4 = {"空闲", "空闲", "空闲", "空闲", "", "", "", ""};
};

TEST_F(Facility, NewRoomHasItsBedsFreeAndTheRestEmpty)
{
    // The flag marks a new room, and the last argument is the bed limit known to the caller. Three
    // beds stay under 4, so 4 comes back.
    EXPECT_EQ(SaveRoom(database.connection, room("101", 3), true, 4), 4);

    EXPECT_EQ(beds("101"), QStringList({"空闲", "空闲", "空闲", "", "", "", "", ""}));
    EXPECT_EQ(occupants("101"), QStringList(8, QString()));
    EXPECT_EQ(database.scalar("select [床位数] from [房间信息] where [房间]='101'").toInt(), 3);
    // Joining the columns checks five of them at once; in SQLite a null in any of them would make
    // the whole result null and fail the comparison.
    EXPECT_EQ(database.scalar("select [类型]||[朝向]||[说明]||[楼层]||[楼宇编号] from [房间信息]").toString(),
              "单人间南近电梯一层A");
    EXPECT_EQ(storedLimit(), 4);
}

// Goes from four beds to two and then to six. The occupant of slot 3 must survive even while that
// bed does not exist, and the final count shows that the row was updated and not added again.
TEST_F(Facility, ModifiedBedCountRelaysTheBedsAndKeepsTheOccupants)
{
    SaveRoom(database.connection, room("101", 4), true, 4);
    database.exec("update [房间信息] set [合同3]='old'");

    SaveRoom(database.connection, room("101", 2), false, 4);
    EXPECT_EQ(beds("101"), QStringList({"空闲", "空闲", "", "", "", "", "", ""}));
    EXPECT_EQ(occupants("101").at(2), "old");

    SaveRoom(database.connection, room("101", 6), false, 8);
    EXPECT_EQ(beds("101"), QStringList({"空闲", "空闲", "空闲", "空闲", "空闲", "空闲", "", ""}));
    EXPECT_EQ(database.count("[房间信息]"), 1);
}

TEST_F(Facility, OnlyARoomWithMoreBedsRaisesTheLimit)
{
    EXPECT_EQ(SaveRoom(database.connection, room("101", 6), true, 4), 6);
    EXPECT_EQ(storedLimit(), 6);

    EXPECT_EQ(SaveRoom(database.connection, room("102", 2), true, 6), 6);
    EXPECT_EQ(storedLimit(), 6);

    // Sets the stored limit back by hand, so that a room with exactly as many beds as the limit
    // can be tried: 4 against 4 changes nothing.
    database.exec("update [系统参数] set [最多床位]=4");
    EXPECT_EQ(SaveRoom(database.connection, room("103", 4), true, 4), 4);
    EXPECT_EQ(storedLimit(), 4);
}

TEST_F(Facility, RoomSaveIsAllOrNothing)
{
    // Makes the write of the new limit fail. Six beds exceed 4, so SaveRoom has to write it, and
    // the room itself must then be missing as well.
    database.exec("create temp trigger fail_limit before update on [系统参数] begin select raise(abort,'x'); end");

    EXPECT_THROW(SaveRoom(database.connection, room("101", 6), true, 4), db::DbError);
    EXPECT_EQ(database.count("[房间信息]"), 0);

    // The first trigger is still active, so this save succeeds only because three beds within a
    // limit of 4 leave 系统参数 alone.
    SaveRoom(database.connection, room("102", 3), true, 4);
    // Now the bed columns fail while an existing room shrinks from three beds to two; both the
    // states and 床位数 must stay at three.
    database.exec("create temp trigger fail_beds before update of [1床] on [房间信息] begin select raise(abort,'x'); end");
    EXPECT_THROW(SaveRoom(database.connection, room("102", 2), false, 4), db::DbError);
    EXPECT_EQ(beds("102"), QStringList({"空闲", "空闲", "空闲", "", "", "", "", ""}));
    EXPECT_EQ(database.scalar("select [床位数] from [房间信息]").toInt(), 3);
}

TEST_F(Facility, SetBedStateChangesOneBedAndItsOccupantOnlyWhenGiven)
{
    addRoom("A", "101", {"空闲", "空闲", "空闲"});
    database.exec("update [房间信息] set [合同3]='010001'");

    // Without an occupant argument the stored contract stays.
    SetBedState(database.connection, "101", "3", "请假");
    EXPECT_EQ(beds("101").at(2), "请假");
    EXPECT_EQ(occupants("101").at(2), "010001");

    SetBedState(database.connection, "101", "2", "预约", "27");
    EXPECT_EQ(beds("101").at(1), "预约");
    EXPECT_EQ(occupants("101").at(1), "27");

    // An empty occupant differs from an omitted one: it clears the slot.
    SetBedState(database.connection, "101", "3", "空闲", "");
    EXPECT_EQ(beds("101").at(2), "空闲");
    EXPECT_EQ(occupants("101").at(2), "");
}

// A bed counts as held when its state is 使用, 请假 or 试住 and its occupant is either the given
// contract or empty. Another contract, or a state of 预约 or 空闲, must leave the row as it was and
// return false.
TEST_F(Facility, TheHoldersBedIsHisOwnContractOrAnInUseSlotWithNoOccupant)
{
    struct Case {
        const char* state;
        const char* occupant;
        bool held;
    };
    const Case cases[] = {
        {"使用", "010001", true},  {"使用", "", true},        {"请假", "", true},  {"试住", "", true},
        {"使用", "010009", false}, {"请假", "010009", false}, {"预约", "", false}, {"空闲", "", false},
    };
    for (const Case& c : cases) {
        // Each case is tried with both functions on a newly made room, because a successful change
        // would spoil the row for the other one.
        for (const bool freeing : {true, false}) {
            database.exec("delete from [房间信息]");
            addRoom("A", "101", {c.state});
            database.exec("update [房间信息] set [合同1]=:ht", {{"ht", c.occupant}});
            const bool changed = freeing ? FreeBedHeldBy(database.connection, "101", "1", "010001")
                                         : SetHeldBedState(database.connection, "101", "1", "使用", "010001");
            const QString where = QString("%1/%2 %3").arg(c.state, c.occupant, freeing ? "free" : "set");
            EXPECT_EQ(changed, c.held) << qPrintable(where);
            // Freeing clears the occupant, setting keeps it. 请假 with no occupant becomes "空闲/"
            // when freed and "使用/" when set, while 使用 with 010009 stays "使用/010009" both times.
            const QString expected = !c.held   ? QString(c.state) + "/" + c.occupant
                                     : freeing ? QString("空闲/")
                                               : QString("使用/") + c.occupant;
            EXPECT_EQ(beds("101").at(0) + "/" + occupants("101").at(0), expected) << qPrintable(where);
        }
    }
}

TEST_F(Facility, SetBedStateIgnoresBedsOutsideTheEightSlots)
{
    addRoom("A", "101", {"空闲", "空闲", "空闲", "空闲", "空闲", "空闲", "空闲", "空闲"});
    const QStringList before = beds("101");

    // "10" and "1 " begin with a valid digit and must still not be taken for bed 1. Each value is
    // tried with and without an occupant.
    for (const QString bed : {"9", "", "0", "10", "1 ", "a"}) {
        SetBedState(database.connection, "101", bed, "使用", "010001");
        SetBedState(database.connection, "101", bed, "使用");
    }
    // A valid bed in an unknown room must not touch the existing one.
    SetBedState(database.connection, "999", "1", "使用", "010001");

    EXPECT_EQ(beds("101"), before);
    EXPECT_EQ(occupants("101"), QStringList(8, QString()));
}

// An empty state means the slot has no bed, so it is no more in use than a free one.
TEST_F(Facility, BedsInUseAreTheOnesNeitherFreeNorAbsent)
{
    const struct {
        QString state;
        bool inUse;
    } cases[] = {{"空闲", false}, {"", false}, {"预约", true}, {"试住", true}, {"使用", true}, {"请假", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBedInUse(c.state), c.inUse) << c.state.toStdString();
}

TEST_F(Facility, ARoomIsInUseByAnyOfItsEightBeds)
{
    // The only occupied bed is in slot 7, behind empty slots, so a search that stopped at the
    // first gap would miss it.
    addRoom("A", "101", {"空闲", "空闲", "空闲", "空闲", "", "", "请假", ""});
    addRoom("A", "102", {"空闲", "空闲", "", "", "", "", "", ""});

    EXPECT_TRUE(RoomHasBedInUse(database.connection, "101"));
    EXPECT_FALSE(RoomHasBedInUse(database.connection, "102"));
    // A room that does not exist counts as not in use.
    EXPECT_FALSE(RoomHasBedInUse(database.connection, "999"));
}

TEST_F(Facility, BuildingInUseNamesTheFirstRoomByBedNumber)
{
    addRoom("A", "101", {"空闲", "空闲", "使用"});
    addRoom("A", "102", {"空闲", "预约"});
    addRoom("B", "201", {"使用"});

    // The lower bed number wins over the lower room number: 102 has bed 2 reserved, while 101 has
    // only bed 3 in use. Once bed 2 is free, 101 is named, and after that an empty string,
    // although building B still has a bed in use.
    EXPECT_EQ(FirstRoomInUse(database.connection, "A"), "102");
    database.exec("update [房间信息] set [2床]='空闲' where [房间]='102'");
    EXPECT_EQ(FirstRoomInUse(database.connection, "A"), "101");
    database.exec("update [房间信息] set [3床]='空闲' where [房间]='101'");
    EXPECT_EQ(FirstRoomInUse(database.connection, "A"), "");
}

TEST_F(Facility, DeletingABuildingTakesItsFloorsAndRoomsAtOnce)
{
    database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('A','东楼'),('B','西楼')");
    database.exec("insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称]) values ('A','A1','一层'),('B','B1','一层')");
    addRoom("A", "101", {"空闲"});
    addRoom("B", "201", {"空闲"});

    // The delete on the building table fails, so floors and rooms must both still be complete,
    // whichever table is handled first.
    database.exec("create temp trigger fail before delete on [楼宇信息] begin select raise(abort,'x'); end");
    EXPECT_THROW(DeleteBuilding(database.connection, "A"), db::DbError);
    EXPECT_EQ(database.count("[楼层信息]"), 2);
    EXPECT_EQ(database.count("[房间信息]"), 2);
    database.exec("drop trigger fail");

    // With the trigger gone, A disappears from all three tables and B keeps its floor and room.
    DeleteBuilding(database.connection, "A");
    EXPECT_EQ(database.scalar("select group_concat([楼宇编号]) from [楼宇信息]").toString(), "B");
    EXPECT_EQ(database.scalar("select group_concat([楼层编号]) from [楼层信息]").toString(), "B1");
    EXPECT_EQ(database.scalar("select group_concat([房间]) from [房间信息]").toString(), "201");
}

TEST_F(Facility, FloorsOfARepeatedBuildingNameStayWithTheirBuilding)
{
    // Both buildings share one name and B is inserted first, so the results must follow the codes,
    // not names or insertion order. The floors of A are likewise stored with code 2 before 1a and
    // expected the other way round.
    database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('B','东楼'),('A','东楼')");
    database.exec(
        "insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称]) values ('A','2','二层'),('B','1','一层'),('A','1a','首层')");

    const QList<Building> buildings = ReadBuildings(database.connection);
    ASSERT_EQ(buildings.size(), 2);
    EXPECT_EQ(buildings.at(0).code, "A");
    EXPECT_EQ(buildings.at(1).code, "B");
    EXPECT_EQ(ReadFloorNames(database.connection, "A"), QStringList({"首层", "二层"}));
    EXPECT_EQ(ReadFloorNames(database.connection, "B"), QStringList({"一层"}));
    EXPECT_EQ(FloorBuildingCode(database.connection, "1"), "B");
}

TEST_F(Facility, BedCountsOutsideOneToEightAreRefused)
{
    const struct {
        QString typed;
        QString refusal;
        ui::Icon icon;
    } cases[] = {
        {"", "", ui::Icon::Error},
        {"1", "", ui::Icon::Error},
        {"8", "", ui::Icon::Error},
        {"0", "房间床位数最少是1！", ui::Icon::Error},
        {"9", "房间床位数最多是8，如有特殊需求请和开发商联系！", ui::Icon::Warning},
        {"99999999999999999999", "房间床位数最多是8，如有特殊需求请和开发商联系！", ui::Icon::Warning},
    };
    for (const auto& c : cases) {
        const std::optional<Refusal> refusal = CheckBedCount(BedCountFromText(c.typed));
        EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal) << c.typed.toStdString();
        if (refusal) {
            EXPECT_EQ(refusal->icon, c.icon);
        }
    }
    // An empty input counts as one bed, which is why it is accepted above.
    EXPECT_EQ(BedCountFromText(""), 1);
}

TEST_F(Facility, RoomListHasTheBedColumnsWhereGridsExpectThem)
{
    addRoom("A", "101", {"空闲"});
    database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('A','东楼')");
    // Grids address these columns by position, so the order in RoomListSql is part of its
    // contract: eight bed columns in a row from kFirstBedColumn, and 合同8 last, at index 22 of 23
    // columns.
    db::Statement& list = database.connection.statement(RoomListSql());
    ASSERT_EQ(list.columnCount(), 23);
    EXPECT_EQ(list.columnName(0), "楼宇");
    EXPECT_EQ(list.columnName(kFirstBedColumn), "1床");
    EXPECT_EQ(list.columnName(kFirstBedColumn + 7), "8床");
    EXPECT_EQ(list.columnName(22), "合同8");
}

} // namespace
