/*
 * Tests the rules for a resident's leave in two halves. CheckLeave and LeaveDays are called with
 * plain dates and need no database; SaveLeave and DeleteLeave run against a test database, where
 * one save touches three tables: the leave in [老人请假], the resident in [老人信息] and his bed in
 * [房间信息]. The save tests mostly chain add, modify and remove, then read back short joined strings
 * from each table. Much of the attention goes to what must stay unchanged, after an outdated leave
 * is saved again or a statement fails.
 */
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "residents/leave.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace {

// A fixed day keeps the limits stable: 30 days ahead is 2024-06-09 and 60 days back is 2024-03-11.
const QDate kToday(2024, 5, 10);

struct CheckCase {
    const char* name;
    bool adding;
    const char* from;
    const char* to;
    const char* refusal; // empty: accepted
    LeaveRefusal::Input input = LeaveRefusal::Input::From;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter of a
// failing case, so it has to stay in the namespace of CheckCase.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << (c.adding ? "new " : "recorded ") << c.from << " to " << c.to; }

class LeaveCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LeaveCheck, RefusesInTheEditorsOrder)
{
    const CheckCase& c = GetParam();
    const LeaveRecord record{"010001", QString::fromUtf8(c.name), "", "", c.from, c.to, ""};
    const auto refusal = CheckLeave(record, c.adding, kToday);
    if (*c.refusal == '\0') {
        EXPECT_FALSE(refusal) << refusal->text.toStdString();
        return;
    }
    // Stops the test here if nothing was refused, since the lines below dereference the optional.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QString::fromUtf8(c.refusal));
    EXPECT_EQ(refusal->input, c.input);
}

using Input = LeaveRefusal::Input;
// Some cases break two rules to fix the order: a blank name with a date past the limit reports the
// resident, and 2024-07-01 to 2024-06-01 reports the 30 days before the reversed dates. Dates must
// exist and be zero-padded, so 2024-02-30 and 2024-5-1 are both refused.
INSTANTIATE_TEST_SUITE_P(
    Editor, LeaveCheck,
    ::testing::Values(
        // 30 days ahead and 60 days back are the last days allowed.
        CheckCase{"张三", true, "2024-06-09", "", ""}, CheckCase{"张三", true, "2024-06-10", "", "只能在30天之内预请假！"},
        CheckCase{"张三", true, "2024-03-11", "", ""}, CheckCase{"张三", true, "2024-03-10", "", "只能在60天之内补假！"},
        // A leave already recorded is not held to the limits.
        CheckCase{"张三", false, "2023-12-01", "2023-12-05", ""}, CheckCase{"张三", false, "2024-09-01", "", ""},
        CheckCase{"  ", true, "2024-06-10", "", "请选择请假老人！", Input::Resident},
        CheckCase{"张三", true, "", "", "请输入正确的报假日期！"},
        CheckCase{"张三", false, "2024-02-30", "", "请输入正确的报假日期！"},
        CheckCase{"张三", false, "2024-5-1", "", "请输入正确的报假日期！"},
        CheckCase{"张三", false, "2024-05-01", "2024-05-01", ""},
        CheckCase{"张三", false, "2024-05-01", "2024-04-30", "销假日期不能小于请假日期！", Input::To},
        CheckCase{"张三", false, "2024-05-01", "2024-5-3", "请输入正确的销假日期！", Input::To},
        CheckCase{"张三", true, "2024-07-01", "2024-06-01", "只能在30天之内预请假！"}));

TEST(LeaveDays, CountTheDayOfLeavingAndTheDayOfReturn)
{
    EXPECT_EQ(LeaveDays(QDate(2024, 3, 1), QDate(2024, 3, 10)), 10);
    EXPECT_EQ(LeaveDays(QDate(2024, 3, 1), QDate(2024, 3, 1)), 1);
    // 2024 is a leap year, so 28 February, 29 February and 1 March make 3 days.
    EXPECT_EQ(LeaveDays(QDate(2024, 2, 28), QDate(2024, 3, 1)), 3);
}

// 张三 (010001) lives in bed 3 of room 101; bed 1 belongs to 010009.
class LeaveSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bed number '3' picks the columns [3床] and [合同3] in the room row. [顺序] goes with the
        // state: 2 in residence, 3 on leave.
        database.exec("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[楼宇],[房间],[床位])"
                      " values ('010001','入住',2,'张三','一号楼','101','3')");
        database.exec("insert into [房间信息] ([房间],[1床],[2床],[3床],[合同1],[合同3],[床位数])"
                      " values ('101','使用','空闲','使用','010009','010001',3)");
    }

    LeaveRecord leave(const QString& from, const QString& to = {}) const
    {
        // Name and reason carry blanks on purpose; the stored row is expected to have them
        // trimmed.
        return {"010001", " 张三 ", "一号楼", "101", from, to, " 回家 "};
    }
    int add(const QString& from)
    {
        SaveLeave(database.connection, leave(from), true, 0, "小王", kToday);
        // Works because the leave is the last row inserted on this connection; the updates to
        // resident and room do not alter SQLite's last insert id.
        return int(database.connection.lastInsertRowId());
    }
    void modify(int id, const QString& from, const QString& to)
    {
        SaveLeave(database.connection, leave(from, to), false, id, "小李", kToday);
    }
    QString resident() { return scalar("select [状态]||'/'||[顺序] from [老人信息] where [合同号]='010001'"); }
    QString bed() { return scalar("select [3床]||'/'||[合同3] from [房间信息] where [房间]='101'"); }
    QString row(int id)
    {
        // In SQL, joining with NULL makes the whole string NULL, so a missing return date is
        // written out as 'Null'. An open leave reads "请假|Null||0": [天数] is empty while [天数1] is 0.
        return scalar(QStringLiteral("select [状态]||'|'||ifnull([销假日期],'Null')||'|'||[天数]||'|'||[天数1]"
                                     " from [老人请假] where [编号]=%1")
                          .arg(id));
    }
    QString scalar(const QString& sql) { return database.scalar(sql).toString(); }
    // Deletes the leave through a dataset, as the windows do.
    void remove(int id)
    {
        db::Dataset leaves(&database.connection);
        leaves.setSql("select * from [老人请假] where [合同号]='010001' order by [报假日期] DESC");
        leaves.open();
        // DeleteLeave gets no id and works on the dataset itself, so the cursor must be on the
        // right leave first; a failed search ends the helper before anything is deleted.
        ASSERT_TRUE(leaves.locate("编号", id));
        DeleteLeave(leaves);
    }
    void failOnRoomUpdate()
    {
        // Makes the update of the room fail with an error. By then the leave and the resident may
        // already be written, which lets the tests see whether those changes are undone too.
        database.exec("create temp trigger fail before update on [房间信息] begin select raise(abort, '房间被锁定'); end");
    }

    TestDatabase database;
};

TEST_F(LeaveSave, ANewLeaveIsRecordedAwayAndTakesTheResidentAndHisBedWithIt)
{
    const int id = add("2024-05-12");

    EXPECT_EQ(scalar("select [合同号]||'|'||[老人]||'|'||[状态]||'|'||[楼宇]||'|'||[房间]||'|'||[报假日期]||'|'||"
                     "ifnull([销假日期],'Null')||'|'||[天数]||'|'||[天数1]||'|'||[说明]||'|'||[办理人]||'|'||[操作日期]||'|'||"
                     "ifnull([退款日期],'Null')||'|'||[退款单号] from [老人请假]"),
              "010001|张三|请假|一号楼|101|2024-05-12|Null||0|回家|小王|2024-05-10|Null|");
    EXPECT_GT(id, 0);
    EXPECT_EQ(resident(), "请假/3");
    EXPECT_EQ(bed(), "请假/010001");
    EXPECT_EQ(scalar("select [1床]||'/'||[合同1] from [房间信息]"), "使用/010009");
}

TEST_F(LeaveSave, AReturnCountsItsDaysAndBringsTheResidentBack)
{
    struct Return {
        const char* from;
        const char* to;
        const char* row;
    };
    // Both end days count: 1 to 10 March is 10 days, and leaving and returning on one day is 1.
    // SaveLeave accepts 2024-03-01 as a new leave although CheckLeave would refuse it as too far
    // back, so the limits have to be checked before saving.
    for (const Return r : {Return{"2024-03-01", "2024-03-10", "已销假|2024-03-10|10|10"},
                           Return{"2024-05-10", "2024-05-10", "已销假|2024-05-10|1|1"}}) {
        database.exec("delete from [老人请假]");
        const int id = add(r.from);
        modify(id, r.from, r.to);
        EXPECT_EQ(row(id), r.row);
        EXPECT_EQ(resident(), "入住/2");
        EXPECT_EQ(bed(), "使用/010001");
    }
    // A modify keeps who recorded the leave.
    EXPECT_EQ(scalar("select [办理人] from [老人请假]"), "小王");
}

// The resident and his bed agree with the record after every save, and change
// only while the resident is in residence or away on this leave.
TEST_F(LeaveSave, ClearingTheReturnDateSendsTheResidentAwayAgain)
{
    const int id = add("2024-05-01");
    modify(id, "2024-05-01", "2024-05-05");
    modify(id, "2024-05-01", "");

    EXPECT_EQ(row(id), "请假|Null||0");
    EXPECT_EQ(resident(), "请假/3");
    EXPECT_EQ(bed(), "请假/010001");
}

TEST_F(LeaveSave, ReSavingAnOldReturnLeavesADischargedResidentAndHisFreedBedAlone)
{
    const int id = add("2024-04-01");
    modify(id, "2024-04-01", "2024-04-03");
    // Stands for a resident who has settled and left, with his bed already free. From here on, the
    // old leave may change its own row but neither of these two.
    database.exec("update [老人信息] set [状态]='结算',[顺序]=4 where [合同号]='010001'");
    database.exec("update [房间信息] set [3床]='空闲',[合同3]=''");

    modify(id, "2024-04-01", "2024-04-04");
    EXPECT_EQ(row(id), "已销假|2024-04-04|4|4");
    EXPECT_EQ(resident(), "结算/4");
    EXPECT_EQ(bed(), "空闲/");

    // Clearing the return date makes the leave open again, yet a resident who is no longer in
    // residence must not be sent away by it.
    modify(id, "2024-04-01", "");
    EXPECT_EQ(resident(), "结算/4");
    EXPECT_EQ(bed(), "空闲/");
}

TEST_F(LeaveSave, ReSavingAnOldReturnDuringASecondLeaveKeepsTheResidentAway)
{
    const int first = add("2024-04-01");
    modify(first, "2024-04-01", "2024-04-03");
    const int second = add("2024-05-08");
    ASSERT_EQ(resident(), "请假/3");

    // The first leave is closed and the second still open. Saving the first again recounts its
    // days, 1 to 5 April being 5, but must not bring him back.
    modify(first, "2024-04-01", "2024-04-05");
    EXPECT_EQ(row(first), "已销假|2024-04-05|5|5");
    EXPECT_EQ(resident(), "请假/3");
    EXPECT_EQ(bed(), "请假/010001");

    // Once he is back from the second leave, the old one changes nothing either.
    modify(second, "2024-05-08", "2024-05-09");
    modify(first, "2024-04-01", "2024-04-06");
    EXPECT_EQ(resident(), "入住/2");
    EXPECT_EQ(bed(), "使用/010001");
}

TEST_F(LeaveSave, ABedThatAnotherResidentHoldsIsNeverMarked)
{
    // The resident's own row still names bed 3, but the room no longer lists his contract there.
    // The bed is therefore left alone while his state changes.
    database.exec("update [房间信息] set [3床]='空闲',[合同3]=''");
    const int id = add("2024-05-01");
    EXPECT_EQ(resident(), "请假/3");
    EXPECT_EQ(bed(), "空闲/");

    // Now somebody else's reservation is on the bed, and his return must not turn it into a bed in
    // use.
    database.exec("update [房间信息] set [3床]='预约',[合同3]='12'");
    modify(id, "2024-05-01", "2024-05-02");
    EXPECT_EQ(resident(), "入住/2");
    EXPECT_EQ(bed(), "预约/12");
}

TEST_F(LeaveSave, AFailingLastStatementLeavesNothingOfTheSave)
{
    failOnRoomUpdate();
    EXPECT_THROW(add("2024-05-01"), db::DbError);
    EXPECT_EQ(database.count("[老人请假]"), 0);
    EXPECT_EQ(resident(), "入住/2");

    // The trigger has to go before the next add can succeed, and its name must be free for
    // failOnRoomUpdate to create it again.
    database.exec("drop trigger fail");
    const int id = add("2024-05-01");
    failOnRoomUpdate();
    EXPECT_THROW(modify(id, "2024-05-01", "2024-05-03"), db::DbError);
    // The return date, the day counts and the resident's state are all back to what they were
    // before the failed save.
    EXPECT_EQ(row(id), "请假|Null||0");
    EXPECT_EQ(resident(), "请假/3");
}

TEST_F(LeaveSave, DeletingAnOpenLeaveBringsTheResidentBack)
{
    const int id = add("2024-05-01");
    remove(id);
    EXPECT_EQ(database.count("[老人请假]"), 0);
    EXPECT_EQ(resident(), "入住/2");
    EXPECT_EQ(bed(), "使用/010001");
}

TEST_F(LeaveSave, DeletingAnOpenLeaveBringsBackABedWithNoOccupantWritten)
{
    const int id = add("2024-05-01");
    // The bed is still marked as on leave but names no occupant. Deleting the leave sets it back
    // to in use, keeps the occupant empty, and leaves bed 1 of the same room untouched.
    database.exec("update [房间信息] set [合同3]='' where [房间]='101'");
    remove(id);
    EXPECT_EQ(resident(), "入住/2");
    EXPECT_EQ(bed(), "使用/");
    EXPECT_EQ(scalar("select [1床]||'/'||[合同1] from [房间信息]"), "使用/010009");
}

TEST_F(LeaveSave, DeletingAReturnedLeaveOnlyRemovesTheRow)
{
    const int id = add("2024-04-01");
    modify(id, "2024-04-01", "2024-04-02");
    // This second leave is what keeps the resident away, so deleting the returned one must not
    // call him back.
    const int away = add("2024-05-08");
    remove(id);
    EXPECT_EQ(database.count("[老人请假]"), 1);
    EXPECT_EQ(resident(), "请假/3");
    EXPECT_EQ(bed(), "请假/010001");
    EXPECT_EQ(row(away), "请假|Null||0");
}

TEST_F(LeaveSave, DeletingAnOpenLeaveOfAResidentWithoutABedChangesOnlyHisState)
{
    // Without a bed number there is no bed column to mark, so bed 3 stays in use even while he is
    // away.
    database.exec("update [老人信息] set [床位]='' where [合同号]='010001'");
    const int id = add("2024-05-01");
    EXPECT_EQ(bed(), "使用/010001");
    remove(id);
    EXPECT_EQ(resident(), "入住/2");
    EXPECT_EQ(scalar("select [1床]||[2床]||[3床] from [房间信息]"), "使用空闲使用");
}

TEST_F(LeaveSave, AFailingDeleteKeepsTheLeaveAndTheResidentAway)
{
    const int id = add("2024-05-01");
    // Fails the removal of the row itself. The list must then still show the leave, and resident
    // and bed must stay marked as away.
    database.exec("create temp trigger fail before delete on [老人请假] begin select raise(abort, '请假被锁定'); end");
    db::Dataset leaves(&database.connection);
    leaves.setSql("select * from [老人请假] where [合同号]='010001'");
    leaves.open();
    EXPECT_THROW(DeleteLeave(leaves), db::DbError);
    EXPECT_EQ(leaves.recordCount(), 1);
    EXPECT_EQ(row(id), "请假|Null||0");
    EXPECT_EQ(resident(), "请假/3");
    EXPECT_EQ(bed(), "请假/010001");
}

TEST_F(LeaveSave, ACommitRefusedByAReaderKeepsTheLeaveListed)
{
    const int id = add("2024-05-01");
    db::Dataset leaves(&database.connection);
    leaves.setSql("select * from [老人请假] where [合同号]='010001'");
    leaves.open();
    db::Connection reader;
    reader.open(database.path(), TestDatabase::kKey);
    // BEGIN alone takes no lock in SQLite; the select does, and the open transaction holds it.
    // DeleteLeave can then prepare its changes, but its commit is refused while this reader is
    // active.
    reader.executeScript("BEGIN; select count(*) from [老人请假];");

    EXPECT_THROW(DeleteLeave(leaves), db::DbError);
    // The listed row has to survive a failure that comes as late as the commit.
    EXPECT_EQ(leaves.recordCount(), 1);
    // Ends the read transaction and releases its lock before the stored leave and resident are
    // checked.
    reader.executeScript("COMMIT");
    EXPECT_EQ(row(id), "请假|Null||0");
    EXPECT_EQ(resident(), "请假/3");
}

} // namespace
