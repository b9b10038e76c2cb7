/*
 * Exercises saving a resident below the dialog: SaveResident gets a filled ResidentSave and takes
 * relatives and initial fees from the working tables. A save ends in one of three ways: stored,
 * refused with a text in the result, or thrown as a DbError. The tests compare the record, its
 * relatives and fees, the bed slots and the enquiry afterwards, because these have to change
 * together or not at all. Several prepare a state by an ordinary admission followed by direct SQL
 * updates.
 */
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/system/money.h"
#include "residents/lrxxsave.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using residents::BedCheck;
using residents::ResidentSave;
using residents::SaveResident;

namespace {

// Holds a database with two rooms, a fixed day and builders for the usual kinds of save. Tests
// change single members of what the builders return.
class ResidentSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Readmission and enquiry conversion write today's date, so the day has to be fixed for
        // the results to be comparable.
        sys::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
        t.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('01','东楼')");
        t.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[2床],[床位数]) "
               "values ('01','一层','101','空闲','空闲',2)");
        t.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[床位数]) values ('01','一层','102','空闲',1)");
        t.exec("insert into [初始费用信息] ([编码],[项目],[出院退款],[金额]) values ('01','押金',1,2000)");
        t.exec("insert into [初始费用信息] ([编码],[项目],[出院退款],[金额]) values ('02','床上用品',0,300)");
    }
    // Gives the clock back, so the fixed day does not reach tests of other fixtures in the same
    // run.
    void TearDown() override { sys::setFixedNow({}); }

    void addRelative(const QString& name)
    {
        // Goes into the working table, not the resident's own: the save copies from here, as it
        // does after the relative editor.
        t.exec("insert into [临时老人亲属] ([姓名],[关系],[联系电话],[写入时间]) values (:xm,'子女','139','2024-03-15 09:30:00')",
               {{"xm", name}});
    }
    void addInitialFee(const QString& code, const QString& item, double amount, bool valid)
    {
        t.exec("insert into [临时初始费] ([编码],[项目],[出院退款],[金额],[有效]) values (:bm,:xm,0,:je,:yx)",
               {{"bm", code}, {"xm", item}, {"je", amount}, {"yx", valid ? 1 : 0}});
    }
    // A new resident as the dialog hands him over.
    static ResidentSave admission(const QString& room, const QString& bed, double monthlyFee = 1000)
    {
        ResidentSave s;
        s.adding = true;
        s.shownState = "试住";
        s.operatorName = "张会计";
        // The keys are the column names of the record. The blanks around the name are there to be
        // trimmed, and the admission day, 2024-03-10, differs from the fixed today, so a test can
        // tell which of the two was stored.
        s.fields = {
            {"姓名", "  王大爷 "}, {"性别", "男"}, {"入住日期", "2024-03-10"}, {"出生日期", "1940-05-01"}, {"楼宇", "东楼"},
            {"房间", room},        {"床位", bed},  {"月费用", monthlyFee},     {"床位费", 500.0},          {"护理级别", "一级"}};
        return s;
    }
    // Resident 010001, opened in `oldRoom`-`oldBed` and saved into `room`-`bed`.
    static ResidentSave modification(const QString& room, const QString& bed, const QString& oldRoom, const QString& oldBed,
                                     const QString& shownState = "试住")
    {
        // The new bed comes from the admission builder and the old one is added. Equal pairs mean
        // staying, different ones a move that has to free the old slot.
        ResidentSave s = admission(room, bed);
        s.adding = false;
        s.contract = "010001";
        s.shownState = shownState;
        s.oldRoom = oldRoom;
        s.oldBed = oldBed;
        return s;
    }
    // Resident 010001, away on holiday from room 101 bed 1, saved again into that bed.
    static ResidentSave readmissionFromHoliday()
    {
        // The old bed equals the wanted one, but during a holiday it is not held for the resident,
        // so the save has to treat it like a new choice.
        ResidentSave back = admission("101", "1");
        back.adding = false;
        back.contract = "010001";
        back.shownState = "休假";
        back.oldRoom = "101";
        back.oldBed = "1";
        return back;
    }
    QVariant resident(const QString& column, const QString& contract = "010001")
    {
        return t.scalar(QString("select [%1] from [老人信息] where [合同号]=:hth").arg(column), {{"hth", contract}});
    }
    QString bed(const QString& room, int n)
    {
        // Reads a slot as state/contract, such as 试住/010001, or 空闲/ when free. SQLite's || yields
        // null if either side is null, so 空闲/ also proves that the contract column holds an empty
        // text.
        return t.scalar(QString("select [%1床] || '/' || [合同%1] from [房间信息] where [房间]=:fj").arg(n), {{"fj", room}})
            .toString();
    }

    TestDatabase t;
};

TEST_F(ResidentSaveTest, FirstAdmissionIntoAnEmptyDatabase)
{
    addRelative("张一");
    addRelative("李二");
    addInitialFee("01", "押金", 2000, true);
    // Not valid, but still copied to the resident with its mark 0; its 300 does not enter the
    // deposit total of 2000.
    addInitialFee("02", "床上用品", 300, false);

    const auto result = SaveResident(t.connection, admission("101", "2"));

    ASSERT_TRUE(result.saved()) << result.refusal.toStdString();
    EXPECT_EQ(result.contract, "010001");
    EXPECT_EQ(result.state, "试住");
    EXPECT_EQ(resident("姓名").toString(), "王大爷");
    EXPECT_EQ(resident("状态").toString(), "试住");
    EXPECT_EQ(resident("顺序").toInt(), 1);
    EXPECT_EQ(resident("入住日期").toString(), "2024-03-10");
    // An admission counts as paid up to its first day, so this is the entered date and not today.
    EXPECT_EQ(resident("最后缴费时间").toString(), "2024-03-10");
    EXPECT_EQ(resident("初始费").toInt(), 0);
    EXPECT_EQ(resident("老人余额").toDouble(), 0.0);
    EXPECT_TRUE(resident("出院日期").isNull());
    EXPECT_EQ(resident("办理人").toString(), "张会计");
    EXPECT_EQ(resident("日费用").toDouble(), 33.33);
    EXPECT_EQ(resident("押金合计").toDouble(), 2000.0);
    EXPECT_EQ(resident("老人亲属").toString(), "张一 李二 ");
    EXPECT_EQ(t.scalar("select count(*) from [老人亲属] where [合同号]='010001'").toInt(), 2);
    EXPECT_EQ(t.scalar("select group_concat([项目] || ':' || [有效], ',') from [老人初始费] where [合同号]='010001'").toString(),
              "押金:1,床上用品:0");
    EXPECT_EQ(bed("101", 2), "试住/010001");
    // The other bed of the same room must stay untouched, since both slots are columns of one row.
    EXPECT_EQ(bed("101", 1), "空闲/");
}

TEST_F(ResidentSaveTest, DayRateIsTheMonthlyFeeOverThirtyToTheCent)
{
    struct Case {
        double monthly;
        double dayRate;
    };
    // 2000 / 30 is 66.666... and rounds up to 66.67. 1500.75 / 30 is 50.025, a tie expected as
    // 50.02, so changing the way of rounding shows up here.
    const Case cases[] = {{1000, 33.33}, {2000, 66.67}, {1500.75, 50.02}, {1500, 50.00}};
    for (const Case& c : cases) {
        t.exec("delete from [老人信息]");
        // Frees the bed and forgets its occupant. With the record deleted too, each round is again
        // a first admission and gets 010001.
        t.exec("update [房间信息] set [1床]='空闲',[合同1]=''");
        addRelative("张一");
        SaveResident(t.connection, admission("102", "1", c.monthly));
        EXPECT_EQ(resident("日费用").toDouble(), c.dayRate) << c.monthly;
    }
}

TEST_F(ResidentSaveTest, ASecondAdmissionIntoTheSameBedIsRefused)
{
    addRelative("张一");
    ASSERT_TRUE(SaveResident(t.connection, admission("101", "1")).saved());

    // The same data again, still as an admission: the slot now belongs to 010001, which is not the
    // person being added.
    const auto second = SaveResident(t.connection, admission("101", "1"));

    EXPECT_EQ(second.refusal, "该房间床位已被其它老人使用，请选择其它！");
    EXPECT_EQ(t.count("[老人信息]"), 1);
    EXPECT_EQ(bed("101", 1), "试住/010001");
}

TEST_F(ResidentSaveTest, BedsThatAreNotThereAreRefused)
{
    addRelative("张一");
    struct Case {
        const char* room;
        const char* bed;
    };
    // Bed 3 is beyond the two beds of room 101, room 999 is unknown, an empty bed names no slot,
    // and 9 is a number the room does not have. All get the same text, which differs from that for
    // an occupied bed.
    const Case cases[] = {{"101", "3"}, {"999", "1"}, {"101", ""}, {"101", "9"}};
    for (const Case& c : cases) {
        const auto result = SaveResident(t.connection, admission(c.room, c.bed));
        EXPECT_EQ(result.refusal, "该房间床位不存在，请选择其它！") << c.room << "-" << c.bed;
    }
    EXPECT_EQ(t.count("[老人信息]"), 0);
    EXPECT_EQ(t.count("[老人亲属]"), 0);
}

TEST_F(ResidentSaveTest, MovingToAnotherBedFreesTheOldSlot)
{
    addRelative("张一");
    SaveResident(t.connection, admission("101", "1"));
    const ResidentSave move = modification("102", "1", "101", "1");

    ASSERT_TRUE(SaveResident(t.connection, move).saved());

    EXPECT_EQ(bed("101", 1), "空闲/");
    EXPECT_EQ(bed("102", 1), "试住/010001");
    EXPECT_EQ(resident("房间").toString(), "102");
    EXPECT_EQ(t.count("[老人信息]"), 1);
    // The relative is still in the working table and is saved a second time; a count of one shows
    // that the earlier rows were replaced.
    EXPECT_EQ(t.count("[老人亲属]"), 1);
}

TEST_F(ResidentSaveTest, ResavingKeepsTheBedAndTheStoredStateColumns)
{
    addRelative("张一");
    SaveResident(t.connection, admission("101", "1"));
    // These columns are kept up by other work such as payments, so saving the form must carry them
    // over instead of resetting them as an admission does.
    t.exec("update [老人信息] set [状态]='入住',[顺序]=2,[初始费]=1,[老人余额]=55,[最后缴费时间]='2024-04-01'");
    t.exec("update [房间信息] set [1床]='使用' where [房间]='101'");
    ResidentSave again = admission("101", "1", 2000);
    again.adding = false;
    again.contract = "010001";
    again.shownState = "入住";
    again.oldRoom = "101";
    again.oldBed = "1";
    // Another operator saves, but the record keeps the one who admitted the resident.
    again.operatorName = "别人";

    ASSERT_TRUE(SaveResident(t.connection, again).saved());

    EXPECT_EQ(bed("101", 1), "使用/010001");
    EXPECT_EQ(resident("状态").toString(), "入住");
    EXPECT_EQ(resident("初始费").toInt(), 1);
    EXPECT_EQ(resident("老人余额").toDouble(), 55.0);
    EXPECT_EQ(resident("最后缴费时间").toString(), "2024-04-01");
    EXPECT_EQ(resident("办理人").toString(), "张会计");
    // The day rate is no stored state: it follows the new monthly fee, 2000 / 30.
    EXPECT_EQ(resident("日费用").toDouble(), 66.67);
}

TEST_F(ResidentSaveTest, BedStateFollowsTheResidentsState)
{
    struct Case {
        const char* state;
        const char* bedAfter;
        const char* stateAfter;
    };
    // The bed is first marked 试住 by the admission, so 使用 and 请假 can come only from the second
    // save. A settled resident no longer holds a bed.
    const Case cases[] = {
        {"试住", "试住/010001", "试住"},
        {"入住", "使用/010001", "入住"},
        {"请假", "请假/010001", "请假"},
        {"结算", "空闲/", "结算"},
    };
    for (const Case& c : cases) {
        t.exec("delete from [老人信息]");
        t.exec("delete from [临时老人亲属]");
        t.exec("update [房间信息] set [1床]='空闲',[合同1]=''");
        addRelative("张一");
        SaveResident(t.connection, admission("101", "1"));
        t.exec("update [老人信息] set [状态]=:zt", {{"zt", c.state}});
        // Settling gives the bed back, so the slot is freed here first. The save then must not
        // occupy it again, although the record still names it.
        if (QString(c.state) == "结算")
            t.exec("update [房间信息] set [1床]='空闲',[合同1]=''");
        ResidentSave again = admission("101", "1");
        again.adding = false;
        again.contract = "010001";
        again.shownState = c.state;
        again.oldRoom = "101";
        again.oldBed = "1";

        ASSERT_TRUE(SaveResident(t.connection, again).saved()) << c.state;
        EXPECT_EQ(bed("101", 1), c.bedAfter) << c.state;
        EXPECT_EQ(resident("状态").toString(), c.stateAfter) << c.state;
    }
}

TEST_F(ResidentSaveTest, AResidentOnHolidayIsReadmittedAsATrialStayFromToday)
{
    addRelative("张一");
    SaveResident(t.connection, admission("101", "1"));
    // Leftovers of the earlier stay: sort value 7, a leaving date and paid initial fees. The
    // readmission has to reset each of them.
    t.exec("update [老人信息] set [状态]='休假',[顺序]=7,[出院日期]='2024-02-01',[初始费]=1");
    t.exec("update [房间信息] set [1床]='空闲',[合同1]=''");
    const ResidentSave back = readmissionFromHoliday();

    const auto result = SaveResident(t.connection, back);

    ASSERT_TRUE(result.saved());
    EXPECT_EQ(result.state, "试住");
    EXPECT_EQ(resident("状态").toString(), "试住");
    EXPECT_EQ(resident("顺序").toInt(), 1);
    // Today, not the 2024-03-10 carried in the fields: a readmission begins a new stay on the day
    // it is saved.
    EXPECT_EQ(resident("入住日期").toString(), "2024-03-15");
    EXPECT_EQ(resident("最后缴费时间").toString(), "2024-03-15");
    EXPECT_TRUE(resident("出院日期").isNull());
    EXPECT_EQ(resident("初始费").toInt(), 0);
    EXPECT_EQ(bed("101", 1), "试住/010001");
}

TEST_F(ResidentSaveTest, AReadmissionIntoABedLetSinceIsRefusedAndTheOtherResidentKeepsIt)
{
    addRelative("张一");
    SaveResident(t.connection, admission("101", "1"));
    t.exec("update [老人信息] set [状态]='休假',[顺序]=7");
    t.exec("update [房间信息] set [1床]='使用',[合同1]='010005'");
    const ResidentSave back = readmissionFromHoliday();

    // Having lived in this bed before gives no claim to it: the slot names 010005, and the
    // readmission is refused with the record left on holiday.
    EXPECT_EQ(SaveResident(t.connection, back).refusal, "该房间床位已被其它老人使用，请选择其它！");
    EXPECT_EQ(bed("101", 1), "使用/010005");
    EXPECT_EQ(resident("状态").toString(), "休假");
}

TEST_F(ResidentSaveTest, AnOldSlotHoldingAnotherResidentIsNotFreed)
{
    addRelative("张一");
    SaveResident(t.connection, admission("101", "1"));
    // The record still says 101 bed 1 while the slot names someone else. Moving away may free the
    // old slot only if it is the resident's own.
    t.exec("update [房间信息] set [1床]='使用',[合同1]='010009' where [房间]='101'");
    const ResidentSave move = modification("102", "1", "101", "1");

    ASSERT_TRUE(SaveResident(t.connection, move).saved());

    EXPECT_EQ(bed("101", 1), "使用/010009");
    EXPECT_EQ(bed("102", 1), "试住/010001");
}

TEST_F(ResidentSaveTest, ASlotWithNoOccupantWrittenThatTheRecordNamesIsTheResidentsOwn)
{
    addRelative("张一");
    SaveResident(t.connection, admission("101", "1"));
    t.exec("update [老人信息] set [状态]='入住',[顺序]=2");
    struct Case {
        const char* room;
        const char* bed;
        const char* oldBed;    // the record as opened
        const char* slotAfter; // 101 bed 1
        const char* newAfter;  // the bed saved into
    };
    // A slot in use without an occupant counts as his because the record names that very bed. He
    // can then stay, which writes the missing number, or leave, which frees it.
    const Case cases[] = {
        {"101", "1", "1", "使用/010001", "使用/010001"}, // saved again in place
        {"102", "1", "1", "空闲/", "使用/010001"},       // moved away frees it
    };
    for (const Case& c : cases) {
        // Both slots and the record go back to the start, since the first case fills in the
        // occupant that the second needs to be missing.
        t.exec("update [房间信息] set [1床]='空闲',[合同1]='' where [房间]='102'");
        t.exec("update [房间信息] set [1床]='使用',[合同1]='' where [房间]='101'");
        t.exec("update [老人信息] set [房间]='101',[床位]='1'");
        ResidentSave again = modification(c.room, c.bed, "101", c.oldBed, "入住");
        again.fields["手机"] = "13900001111";

        ASSERT_TRUE(SaveResident(t.connection, again).saved()) << c.room;
        EXPECT_EQ(resident("手机").toString(), "13900001111");
        EXPECT_EQ(bed("101", 1), c.slotAfter) << c.room;
        EXPECT_EQ(bed(c.room, 1), c.newAfter) << c.room;
    }
}

TEST_F(ResidentSaveTest, AnEmptySlotOfAnotherBedStaysRefused)
{
    addRelative("张一");
    SaveResident(t.connection, admission("102", "1"));
    t.exec("update [房间信息] set [1床]='使用',[合同1]='' where [房间]='101'");
    // The same gap in the slot as in the test before, but this record was opened in room 102, so
    // the bed cannot be taken for his own and the move is refused.
    const ResidentSave move = modification("101", "1", "102", "1");

    EXPECT_EQ(SaveResident(t.connection, move).refusal, "该房间床位已被其它老人使用，请选择其它！");
    EXPECT_EQ(bed("102", 1), "试住/010001");
    EXPECT_EQ(resident("房间").toString(), "102");
}

TEST_F(ResidentSaveTest, ARecordKeptWithoutABedIsSavedAndMarksNoBed)
{
    addRelative("张一");
    SaveResident(t.connection, admission("101", "1"));
    t.exec("update [老人信息] set [状态]='入住',[顺序]=2,[床位]=''");
    t.exec("update [房间信息] set [1床]='空闲',[合同1]=''");
    // Old and new bed are both empty, which means no move. An admission with an empty bed is
    // refused, whereas an existing record may stay without one.
    ResidentSave again = modification("101", "", "101", "", "入住");
    again.fields["手机"] = "13900001111";

    ASSERT_TRUE(SaveResident(t.connection, again).saved());

    EXPECT_EQ(resident("手机").toString(), "13900001111");
    EXPECT_EQ(resident("床位").toString(), "");
    EXPECT_EQ(bed("101", 1), "空闲/");
    EXPECT_EQ(bed("101", 2), "空闲/");
}

TEST_F(ResidentSaveTest, TakingOverAReservationRevokesItAndConvertsTheEnquiry)
{
    t.exec("insert into [咨询接待] ([编号],[状态],[老人],[预约房间],[床号]) values (7,'咨询','王大爷','101','1')");
    t.exec("update [房间信息] set [1床]='预约',[合同1]='7' where [房间]='101'");
    addRelative("张一");
    ResidentSave s = admission("101", "1");

    // Checking reports the reservation and its enquiry number without changing anything, so the
    // caller can ask the user before saving.
    EXPECT_EQ(residents::CheckBed(t.connection, s).kind, BedCheck::Kind::Reserved);
    EXPECT_EQ(residents::CheckBed(t.connection, s).enquiryId, 7);
    // Without the number of the reservation to revoke, a reserved bed counts as taken. The consent
    // has to be passed in revokeReservationId.
    EXPECT_EQ(SaveResident(t.connection, s).refusal, "该房间床位已被其它老人使用，请选择其它！");

    s.revokeReservationId = 7;
    // The two numbers are separate orders: one releases the reservation on the chosen bed, the
    // other marks the enquiry as admitted. Here both concern enquiry 7.
    s.convertedEnquiryId = 7;
    ASSERT_TRUE(SaveResident(t.connection, s).saved());

    EXPECT_EQ(bed("101", 1), "试住/010001");
    EXPECT_EQ(t.scalar("select [预约撤销] from [咨询接待] where [编号]=7").toInt(), 1);
    EXPECT_EQ(t.scalar("select [状态] from [咨询接待] where [编号]=7").toString(), "入住");
    EXPECT_EQ(t.scalar("select [入住登记] from [咨询接待] where [编号]=7").toString(), "2024-03-15");
}

TEST_F(ResidentSaveTest, AConvertedEnquiryGivenAnotherBedReleasesItsReservationWithTheAdmission)
{
    t.exec("insert into [咨询接待] ([编号],[状态],[预约房间],[床号]) values (7,'咨询','101','1')");
    t.exec("update [房间信息] set [1床]='预约',[合同1]='7' where [房间]='101'");
    addRelative("张一");
    ResidentSave s = admission("102", "1");
    // No reservation is named for revoking, since the chosen bed is free. The enquiry's own
    // reservation on 101 bed 1 has to be found through the enquiry.
    s.convertedEnquiryId = 7;

    // The release belongs to the admission: a failure after it keeps the reservation.
    t.exec("create temp trigger fail_revoke before update of [预约撤销] on [咨询接待] begin select raise(abort,'x'); end");
    EXPECT_THROW(SaveResident(t.connection, s), db::DbError);
    EXPECT_EQ(bed("101", 1), "预约/7");
    EXPECT_EQ(t.count("[老人信息]"), 0);

    t.exec("drop trigger fail_revoke");
    // The same save object works once the trigger is gone, so the failed attempt left nothing
    // behind that blocks a retry.
    ASSERT_TRUE(SaveResident(t.connection, s).saved());
    EXPECT_EQ(bed("101", 1), "空闲/");
    EXPECT_EQ(bed("102", 1), "试住/010001");
    EXPECT_EQ(t.scalar("select [状态] || [预约撤销] from [咨询接待] where [编号]=7").toString(), "入住1");
}

TEST_F(ResidentSaveTest, AFailureInTheMiddleLeavesNothingBehind)
{
    t.exec("insert into [咨询接待] ([编号],[状态],[预约房间],[床号]) values (7,'咨询','101','1')");
    t.exec("update [房间信息] set [1床]='预约',[合同1]='7' where [房间]='101'");
    addRelative("张一");
    addInitialFee("01", "押金", 2000, true);
    // Refuses every update of the room table, so the save cannot get past the first slot it has to
    // change.
    t.exec("create temp trigger fail_bed before update on [房间信息] begin select raise(abort,'x'); end");
    ResidentSave s = admission("101", "1");
    s.revokeReservationId = 7;
    s.convertedEnquiryId = 7;

    EXPECT_THROW(SaveResident(t.connection, s), db::DbError);

    EXPECT_EQ(t.count("[老人信息]"), 0);
    EXPECT_EQ(t.count("[老人亲属]"), 0);
    EXPECT_EQ(t.count("[老人初始费]"), 0);
    // The flag is still 0 and the state 咨询, so the enquiry takes part in the same rollback as the
    // resident.
    EXPECT_EQ(t.scalar("select [预约撤销] || [状态] from [咨询接待] where [编号]=7").toString(), "0咨询");
    EXPECT_EQ(bed("101", 1), "预约/7");
}

TEST_F(ResidentSaveTest, AFailedModificationKeepsTheOldRecordRelativesAndBed)
{
    addRelative("张一");
    addInitialFee("01", "押金", 2000, true);
    SaveResident(t.connection, admission("101", "1"));
    // The working table now holds 赵三 in place of 张一, so a partly written save would show by the
    // name.
    t.exec("delete from [临时老人亲属]");
    addRelative("赵三");
    const ResidentSave move = modification("102", "1", "101", "1");
    // The condition on room 102 lets the release of 101 through and stops the marking of the new
    // bed. The old slot must then be restored by the rollback.
    t.exec("create temp trigger fail_mark before update of [1床] on [房间信息] when new.[房间]='102' "
           "begin select raise(abort,'x'); end");

    EXPECT_THROW(SaveResident(t.connection, move), db::DbError);

    EXPECT_EQ(resident("房间").toString(), "101");
    EXPECT_EQ(resident("老人亲属").toString(), "张一 ");
    EXPECT_EQ(t.scalar("select [姓名] from [老人亲属]").toString(), "张一");
    EXPECT_EQ(t.count("[老人初始费]"), 1);
    EXPECT_EQ(bed("101", 1), "试住/010001");
}

} // namespace
