/*
 * Checks the rules and the database writes behind discharging a resident, without any window.
 * SaveDischarge is run against a test database holding one resident and one room, and the effects
 * are read back from three tables: the discharge record, the resident and the room's bed. Its last
 * argument separates a new discharge, which also settles the resident and frees the bed, from a
 * correction. CheckDischarge is tried on plain records with no database, and the resident states
 * are checked together with their sort numbers.
 */
#include "platform/db/error.h"
#include "residents/discharge.h"
#include "residents/residentstate.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

class DischargeSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resident holds bed 2 of room 101, matching 合同2 in the room row below; the bed is
        // freed only when the two agree.
        database.exec("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[性别],[入住日期],[楼宇],[房间],[床位])"
                      " values ('010001','入住',2,'张三','男','2024-01-10','一号楼','101','2')");
        // Bed 1 belongs to another contract, so a save that freed the wrong bed of the same room
        // would show.
        database.exec("insert into [房间信息] ([房间],[1床],[2床],[3床],[合同1],[合同2],[床位数])"
                      " values ('101','使用','使用','空闲','010009','010001',3)");
    }

    DischargeRecord record() const
    {
        // The blanks around the name and the reason are deliberate: the stored record is expected
        // without them.
        return {"010001", " 张三 ", "男", "2024-05-17", "转院", "2024-01-10", "一号楼", "101", "2", " 转去医院 "};
    }
    QVariant resident(const char* column)
    {
        return database.scalar(
            QStringLiteral("select [%1] from [老人信息] where [合同号]='010001'").arg(QString::fromUtf8(column)));
    }
    // Beds are columns of a single room row: bed 2 is the pair 2床 for its state and 合同2 for its
    // holder.
    QVariant room(const char* column)
    {
        return database.scalar(QStringLiteral("select [%1] from [房间信息] where [房间]='101'").arg(QString::fromUtf8(column)));
    }

    TestDatabase database;
};

TEST_F(DischargeSave, ANewDischargeRecordsItSettlesTheResidentAndFreesTheBed)
{
    SaveDischarge(database.connection, record(), true);

    EXPECT_EQ(database.count("[办理退住]"), 1);
    // The two lists are paired by position, so a column added to one needs its value at the same
    // place in the other.
    const QStringList columns = {"合同号", "姓名", "性别", "退住日期", "退住类型", "入住日期", "楼宇", "房间", "床位", "说明"};
    const QStringList expected = {"010001", "张三", "男", "2024-05-17", "转院", "2024-01-10", "一号楼", "101", "2", "转去医院"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(database.scalar(QStringLiteral("select [%1] from [办理退住]").arg(columns[i])).toString(), expected[i])
            << columns[i].toStdString();
    EXPECT_EQ(resident("状态").toString(), "结算");
    // The sort number has to move with the state: 入住 was 2, 结算 is 4.
    EXPECT_EQ(resident("顺序").toInt(), 4);
    EXPECT_EQ(resident("出院日期").toString(), "2024-05-17");
    EXPECT_EQ(room("2床").toString(), "空闲");
    EXPECT_EQ(room("合同2").toString(), "");
    EXPECT_EQ(room("1床").toString(), "使用");
    EXPECT_EQ(room("合同1").toString(), "010009");
}

TEST_F(DischargeSave, ACorrectionMovesTheDatesAndLeavesTheBedAlone)
{
    SaveDischarge(database.connection, record(), true);
    // Stands for the bed having been given to someone else after the discharge; a correction that
    // freed it again would wipe out the new holder.
    database.exec("update [房间信息] set [2床]='预约',[合同2]='7'");

    DischargeRecord correction = record();
    correction.date = "2024-05-20";
    correction.kind = "死亡";
    correction.reason = "病故";
    // The name is not open to correction, so the record must still say 张三 afterwards.
    correction.name = "改不了";
    SaveDischarge(database.connection, correction, false);

    EXPECT_EQ(database.count("[办理退住]"), 1);
    EXPECT_EQ(database.scalar("select [退住日期] from [办理退住]").toString(), "2024-05-20");
    EXPECT_EQ(database.scalar("select [退住类型] from [办理退住]").toString(), "死亡");
    EXPECT_EQ(database.scalar("select [说明] from [办理退住]").toString(), "病故");
    EXPECT_EQ(database.scalar("select [姓名] from [办理退住]").toString(), "张三");
    EXPECT_EQ(resident("出院日期").toString(), "2024-05-20");
    EXPECT_EQ(resident("状态").toString(), "结算");
    EXPECT_EQ(room("2床").toString(), "预约");
    EXPECT_EQ(room("合同2").toString(), "7");
}

TEST_F(DischargeSave, ABedHeldByAnotherResidentOrNoBedAtAllIsNotTouched)
{
    // The resident's own row still names bed 2, but the room says 010005 holds it, and the room's
    // entry decides.
    database.exec("update [房间信息] set [合同2]='010005'");
    SaveDischarge(database.connection, record(), true);
    EXPECT_EQ(room("2床").toString(), "使用");
    EXPECT_EQ(room("合同2").toString(), "010005");

    database.exec("delete from [办理退住]");
    // The bed is the resident's again, so in the loop only the bed number in the record can keep
    // it from being freed.
    database.exec("update [房间信息] set [合同2]='010001'");
    // A null bed and a bed beyond the room's three both have to save without an error and without
    // touching the room.
    for (const QString& bed : {QString(), QStringLiteral("9")}) {
        DischargeRecord noBed = record();
        noBed.bed = bed;
        SaveDischarge(database.connection, noBed, true);
        EXPECT_EQ(room("2床").toString(), "使用");
        // Clears the record so that each round starts as a new discharge.
        database.exec("delete from [办理退住]");
    }
    EXPECT_EQ(resident("状态").toString(), "结算");
}

TEST_F(DischargeSave, AFailureLeavesNothingWritten)
{
    // Makes the update of the bed's row abort. As the resident does hold bed 2, the save reaches
    // that row, fails, and has to undo whatever it wrote to the other tables.
    database.exec("create temp trigger fail_bed before update on [房间信息] begin select raise(abort,'床位写入失败'); end");
    EXPECT_THROW(SaveDischarge(database.connection, record(), true), db::DbError);
    EXPECT_EQ(database.count("[办理退住]"), 0);
    EXPECT_EQ(resident("状态").toString(), "入住");
    EXPECT_EQ(resident("顺序").toInt(), 2);
    // Null and not merely empty: the discharge date was never set in the seeded row.
    EXPECT_TRUE(resident("出院日期").isNull());
    EXPECT_EQ(room("2床").toString(), "使用");
}

TEST(DischargeCheck, RefusalsComeInTheirOrder)
{
    using Input = DischargeRefusal::Input;
    struct Case {
        const char* name;
        const char* reason;
        const char* date;
        const char* admission;
        std::optional<Input> refused;
        const char* text = "";
    };
    const char* const early = "退住日期不能小于入住日期！";
    const char* const noDate = "请输入正确的退住日期！";
    // The order of the checks is resident, reason, date, so the first row, where all three are
    // missing, is refused for the resident. A date must be a real day written with two-digit month
    // and day: 2024-02-30 and 2024-5-17 are both refused. Leaving on the day of admission is
    // allowed, as is a future date, and an empty admission date sets no lower limit.
    const Case cases[] = {
        {"", "", "", "2024-01-10", Input::Resident, "请选择退住老人！"},
        {"  ", "转院", "2024-05-17", "2024-01-10", Input::Resident, "请选择退住老人！"},
        {"张三", " ", "2024-05-17", "2024-01-10", Input::Reason, "请填写退住原因！"},
        {"张三", "转院", "2024-01-09", "2024-01-10", Input::Date, early},
        {"张三", "转院", "2024-02-30", "2024-01-10", Input::Date, noDate},
        {"张三", "转院", "2024-5-17", "2024-01-10", Input::Date, noDate},
        {"张三", "转院", "", "2024-01-10", Input::Date, noDate},
        {"张三", "转院", "    -  -  ", "2024-01-10", Input::Date, noDate},
        {"张三", "转院", "", "", Input::Date, noDate},
        {"张三", "转院", "2024-01-10", "2024-01-10", std::nullopt},
        {"张三", "转院", "2030-01-01", "2024-01-10", std::nullopt},
        {"张三", "转院", "2024-05-17", "", std::nullopt},
    };
    for (const Case& c : cases) {
        DischargeRecord r;
        r.name = QString::fromUtf8(c.name);
        r.reason = QString::fromUtf8(c.reason);
        r.date = QString::fromUtf8(c.date);
        r.admissionDate = QString::fromUtf8(c.admission);
        const auto refusal = CheckDischarge(r);
        // An assertion that stops the test, because the block below dereferences c.refused
        // whenever there is a refusal.
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << c.name << c.reason << c.date;
        if (refusal) {
            EXPECT_EQ(refusal->input, *c.refused) << c.date;
            EXPECT_EQ(refusal->text, QString::fromUtf8(c.text)) << c.date;
        }
    }
    // One record is completed step by step, so each refusal gives way to the next. Missing entries
    // carry the warning icon, a date before admission the error icon.
    DischargeRecord r;
    EXPECT_EQ(CheckDischarge(r)->text, "请选择退住老人！");
    EXPECT_EQ(CheckDischarge(r)->icon, ui::Icon::Warning);
    r.name = "张三";
    EXPECT_EQ(CheckDischarge(r)->text, "请填写退住原因！");
    r.reason = "转院";
    r.date = "2023-12-31";
    r.admissionDate = "2024-01-01";
    EXPECT_EQ(CheckDischarge(r)->text, "退住日期不能小于入住日期！");
    EXPECT_EQ(CheckDischarge(r)->icon, ui::Icon::Error);
}

TEST(ResidentState, EveryStateTravelsWithItsSortNumber)
{
    const QStringList states = {"试住", "入住", "请假", "结算", "退住", "转院", "休假", "死亡", "作废"};
    // The sort number is the position in this list counted from 1: 试住 is 1, 结算 4 and 作废 9. An
    // unknown state gives 0.
    for (int i = 0; i < states.size(); ++i)
        EXPECT_EQ(ResidentStateOrder(states[i]), i + 1);
    EXPECT_EQ(ResidentStateOrder("咨询"), 0);

    TestDatabase database;
    // Two residents start out alike, so a change that ignored the contract number would show on
    // the second.
    database.exec("insert into [老人信息] ([合同号],[状态],[顺序]) values ('010001','入住',2), ('010002','入住',2)");
    SetResidentState(database.connection, "010001", "请假");
    // Joining state and number checks both in one string: 请假 with 3 reads "请假3".
    EXPECT_EQ(database.scalar("select [状态]||[顺序] from [老人信息] where [合同号]='010001'").toString(), "请假3");
    EXPECT_EQ(database.scalar("select [状态]||[顺序] from [老人信息] where [合同号]='010002'").toString(), "入住2");
}

} // namespace
