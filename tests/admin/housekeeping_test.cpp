/*
 * Exercises the lapse of bed reservations and the rebuilding of the birthday list, first by direct
 * calls and then as part of a log-in. Helpers write rooms, enquiries and people as plain SQL; the
 * routines work through the data module's own connection to the same database file, and the tests
 * read the tables back to judge the result. The day is pinned with FixedToday wherever the outcome
 * depends on it. In the log-in tests rows are seeded before start(), and the state of the reminder
 * window is captured while it is open, because the hourglass is gone once the log-in has finished.
 */
#include "admin/housekeeping.h"

#include "admin/login.h"
#include "admin/mrtx.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/db/error.h"
#include "tests/admin/program_fixture.h"
#include "tests/fees/fee_fixtures.h"
#include "tests/support/test_database.h"
#include "tests/support/window_globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <optional>

using namespace feefixtures;

namespace {

// Rooms and enquiries written with plain SQL.
void addRoom(TestDatabase& db, const QString& room)
{
    // The occupant columns are left out and keep their defaults, so the beds start free and
    // without a number.
    db.exec(QStringLiteral("insert into [房间信息] ([房间],[1床],[2床],[床位数]) values (:fj,'空闲','空闲',2)"), {{"fj", room}});
}

// Writes the first bed only; the second bed of a room stays free throughout these tests.
void setBed(TestDatabase& db, const QString& room, const QString& state, const QString& occupant)
{
    db.exec(QStringLiteral("update [房间信息] set [1床]=:zt,[合同1]=:ht where [房间]=:fj"),
            {{"zt", state}, {"ht", occupant}, {"fj", room}});
}

// Joins state and occupant so that one comparison covers both: a reserved bed reads "预约/" plus the
// enquiry's number, a freed one "空闲/". In SQL a null on either side would make the whole result
// null, so a freed bed must hold an empty text and not a null.
QString bed(TestDatabase& db, const QString& room)
{
    return db.scalar(QStringLiteral("select [1床]||'/'||[合同1] from [房间信息] where [房间]=:fj"), {{"fj", room}}).toString();
}

// The defaults describe a reservation that can lapse: still an enquiry, with a planned date and
// not revoked. A test overrides just the field it is about. Designated initialisers must follow
// the order of declaration, so reordering the fields breaks the callers.
struct Enquiry {
    QString state = QStringLiteral("咨询");
    QString room = QStringLiteral("101");
    QString bedNo = QStringLiteral("1");
    QVariant planned = QStringLiteral("2010-03-01");
    bool revoked = false;
};

// The enquiry's number; its bed reserved for it.
QString addEnquiry(TestDatabase& db, const Enquiry& e)
{
    db.exec(QStringLiteral("insert into [咨询接待] ([状态],[计划入住],[预约房间],[床号],[预约撤销]) "
                           "values (:zt,:jhrz,:yyfj,:ch,:yycx)"),
            {{"zt", e.state}, {"jhrz", e.planned}, {"yyfj", e.room}, {"ch", e.bedNo}, {"yycx", e.revoked}});
    // Takes the highest number in the table as that of the row just inserted, which relies on
    // numbers rising with each insert.
    const QString number = db.scalar(QStringLiteral("select max([编号]) from [咨询接待]")).toString();
    // Marks the first bed whatever bedNo says. An enquiry for bed "9" therefore still leaves its
    // number on bed 1, which the test of an unreal bed depends on.
    setBed(db, e.room, QStringLiteral("预约"), number);
    return number;
}

bool revoked(TestDatabase& db, const QString& enquiry)
{
    return db.scalar(QStringLiteral("select [预约撤销] from [咨询接待] where [编号]=:bh"), {{"bh", enquiry}}).toBool();
}

// The contract number is used for residents only and ignored for staff. Sex is fixed by table, 女
// for residents and 男 for staff, and shows up in the expected list rows. An empty QVariant as
// birth stands for a person without a birth date.
void addPerson(TestDatabase& db, const QString& table, const QString& contractNo, const QString& state, const QString& name,
               const QVariant& birth)
{
    if (table == QStringLiteral("[老人信息]"))
        db.exec(
            QStringLiteral("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[出生日期]) values (:hth,:zt,:xm,'女',:csrq)"),
            {{"hth", contractNo}, {"zt", state}, {"xm", name}, {"csrq", birth}});
    else
        db.exec(QStringLiteral("insert into [员工信息] ([状态],[姓名],[性别],[出生日期]) values (:zt,:xm,'男',:csrq)"),
                {{"zt", state}, {"xm", name}, {"csrq", birth}});
}

// The housekeeping routines over a data module of their own.
class Housekeeping : public ::testing::Test {
protected:
    Housekeeping()
    {
        // A second connection to the file that the fixture writes through. Temporary triggers
        // belong to one connection in SQLite, so a test that wants a routine to fail must create
        // its trigger through mainADOC and not through database.
        dm.mainADOC.open(database.path(), TestDatabase::kKey);
        // The routines take no data module as argument; they are given this one through the global
        // pointer.
        windows.point(wexarDMForm, &dm);
    }

    // Members are destroyed in reverse order: the window globals first, then the module with its
    // connection, and last the database that connection has open.
    TestDatabase database;
    TwexarDMForm dm;
    WindowGlobals windows;
};

// The planned day is 2010-03-01. On 03-30 29 days have passed and the reservation stands; on 03-31
// it is 30 days and it lapses. The June case shows that a run long after the limit still catches
// it.
TEST_F(Housekeeping, AReservationLapsesOnTheThirtiethDayAfterThePlannedAdmission)
{
    struct Case {
        const char* today;
        bool lapses;
    };
    const Case cases[] = {{"2010-03-30", false}, {"2010-03-31", true}, {"2010-06-01", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        // Each case starts from empty tables, so its enquiry is the only row and the state can be
        // read below without a condition.
        database.exec(QStringLiteral("delete from [咨询接待]"));
        database.exec(QStringLiteral("delete from [房间信息]"));
        addRoom(database, QStringLiteral("101"));
        const QString enquiry = addEnquiry(database, {});
        FixedToday today(c.today);

        ExpireReservations();

        EXPECT_EQ(revoked(database, enquiry), c.lapses);
        EXPECT_EQ(bed(database, QStringLiteral("101")), c.lapses ? QStringLiteral("空闲/") : QStringLiteral("预约/") + enquiry);
        // A lapse sets the revoked flag and frees the bed, but the enquiry keeps its state.
        EXPECT_EQ(database.scalar(QStringLiteral("select [状态] from [咨询接待]")).toString(), QStringLiteral("咨询"));
        EXPECT_FALSE(dm.ADODS_listzxjd.isOpen());
    }
}

// The planned dates that are set lie ten months back, so age alone would let them lapse. What
// holds the three back is the state 入住, the missing date and the flag already set.
TEST_F(Housekeeping, OnlyStandingReservationsWithAPlannedDateLapse)
{
    addRoom(database, QStringLiteral("101"));
    addRoom(database, QStringLiteral("102"));
    addRoom(database, QStringLiteral("103"));
    const QString admitted = addEnquiry(database, {.state = QStringLiteral("入住"), .room = QStringLiteral("101")});
    const QString undated = addEnquiry(database, {.room = QStringLiteral("102"), .planned = QVariant()});
    const QString alreadyRevoked = addEnquiry(database, {.room = QStringLiteral("103"), .revoked = true});
    FixedToday today("2011-01-01");

    ExpireReservations();

    EXPECT_FALSE(revoked(database, admitted));
    EXPECT_FALSE(revoked(database, undated));
    EXPECT_EQ(bed(database, QStringLiteral("101")), QStringLiteral("预约/") + admitted);
    EXPECT_EQ(bed(database, QStringLiteral("102")), QStringLiteral("预约/") + undated);
    // The flag was set beforehand and proves nothing here; the bed does. Had the revoked enquiry
    // been handled again, its bed would have been freed.
    EXPECT_EQ(bed(database, QStringLiteral("103")), QStringLiteral("预约/") + alreadyRevoked);
}

// The enquiry itself lapses in all three cases, but its bed is freed only if it is still 预约 and
// still carries the enquiry's number. The first case breaks both conditions, the second only the
// number, the third only the state.
TEST_F(Housekeeping, ABedTakenOverSinceIsLeftAlone)
{
    struct Case {
        const char* name;
        const char* state;
        const char* occupant; // empty: the enquiry's own number
    };
    const Case cases[] = {
        {"admitted into the bed", "试住", "010001"},
        {"reserved by another enquiry", "预约", "999"},
        {"the enquiry's number in another state", "使用", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database.exec(QStringLiteral("delete from [咨询接待]"));
        database.exec(QStringLiteral("delete from [房间信息]"));
        addRoom(database, QStringLiteral("101"));
        const QString enquiry = addEnquiry(database, {});
        // The enquiry's number is known only after the insert, so the table marks that case with
        // an empty text, recognised by its terminating zero as first character.
        const QString occupant = *c.occupant ? QString::fromUtf8(c.occupant) : enquiry;
        setBed(database, QStringLiteral("101"), QString::fromUtf8(c.state), occupant);
        FixedToday today("2010-04-15");

        ExpireReservations();

        EXPECT_TRUE(revoked(database, enquiry));
        EXPECT_EQ(bed(database, QStringLiteral("101")), QString::fromUtf8(c.state) + QLatin1Char('/') + occupant);
    }
}

// Bed 1 holds this enquiry's number although the enquiry names bed 9. That it stays reserved shows
// that the bed is found by its number in the enquiry and not by searching the room for the
// occupant.
TEST_F(Housekeeping, AReservationOfNoRealBedLapsesAndChangesNoBed)
{
    addRoom(database, QStringLiteral("101"));
    const QString enquiry = addEnquiry(database, {.bedNo = QStringLiteral("9")});
    FixedToday today("2010-04-15");
    ExpireReservations();
    EXPECT_TRUE(revoked(database, enquiry));
    EXPECT_EQ(bed(database, QStringLiteral("101")), QStringLiteral("预约/") + enquiry);
}

TEST_F(Housekeeping, AFailedExpiryLeavesEveryReservationStanding)
{
    addRoom(database, QStringLiteral("101"));
    addRoom(database, QStringLiteral("102"));
    const QString first = addEnquiry(database, {});
    const QString second = addEnquiry(database, {.room = QStringLiteral("102")});
    // Only the update of room 102 fails. An SQLite abort undoes just the failing statement, so
    // whatever was already written for the first enquiry has to be undone by a transaction around
    // the whole run.
    dm.mainADOC.execute(QStringLiteral("create temp trigger [stop] before update on [房间信息] when new.[房间]='102' "
                                       "begin select raise(abort,'磁盘已满'); end"));
    FixedToday today("2010-04-15");

    EXPECT_THROW(ExpireReservations(), db::DbError);

    EXPECT_FALSE(revoked(database, first));
    EXPECT_FALSE(revoked(database, second));
    EXPECT_EQ(bed(database, QStringLiteral("101")), QStringLiteral("预约/") + first);
    // The list of enquiries is closed on the way out of an exception too.
    EXPECT_FALSE(dm.ADODS_listzxjd.isOpen());
}

// Residents are inserted out of order, 010003 before 010001, so the expected order can only come
// from sorting. The rest are people who must be missing: born in another month, without a date, or
// in a state that means they have left.
TEST_F(Housekeeping, TheBirthdayListHoldsResidentsByContractNumberThenStaff)
{
    const QString residents = QStringLiteral("[老人信息]");
    const QString staff = QStringLiteral("[员工信息]");
    addPerson(database, residents, QStringLiteral("010003"), QStringLiteral("请假"), QStringLiteral("丙"),
              QStringLiteral("1930-02-10"));
    addPerson(database, residents, QStringLiteral("010001"), QStringLiteral("入住"), QStringLiteral("甲"),
              QStringLiteral("1940-02-29"));
    addPerson(database, residents, QStringLiteral("010002"), QStringLiteral("试住"), QStringLiteral("乙"),
              QStringLiteral("1935-02-28"));
    addPerson(database, residents, QStringLiteral("010004"), QStringLiteral("入住"), QStringLiteral("三月生"),
              QStringLiteral("1935-03-02"));
    addPerson(database, residents, QStringLiteral("010005"), QStringLiteral("入住"), QStringLiteral("无生日"), QVariant());
    // Counts up to give the six departed residents the numbers 020001 to 020006.
    int gone = 20000;
    for (const char* left : {"结算", "退住", "转院", "休假", "死亡", "作废"})
        addPerson(database, residents, QStringLiteral("0%1").arg(++gone), QString::fromUtf8(left), QStringLiteral("离院"),
                  QStringLiteral("1935-02-01"));
    addPerson(database, staff, {}, QStringLiteral("在职"), QStringLiteral("王工"), QStringLiteral("1980-02-15"));
    addPerson(database, staff, {}, QStringLiteral("离职"), QStringLiteral("李工"), QStringLiteral("1980-02-15"));
    addPerson(database, staff, {}, QStringLiteral("试用"), QStringLiteral("赵工"), QStringLiteral("1990-02-01"));
    addPerson(database, staff, {}, QStringLiteral("在职"), QStringLiteral("无日期"), QVariant());
    // A row of an earlier list, which the rebuild has to remove.
    database.exec(QStringLiteral("insert into [生日提醒] values ('009999','老人','旧行','男',1,'01-01')"));
    FixedToday today("2010-06-15");

    RebuildBirthdayList(2);

    // Columns are contract number, kind, name, sex, age and day; staff have no contract number.
    // Ages are as of 2010-06-15, so 1940-02-29 gives 70. That birthday is listed as 02-29 although
    // 2010 has no such day.
    EXPECT_EQ(tableRows(database, QStringLiteral("[生日提醒]")),
              (QStringList{"010001|老人|甲|女|70|02-29", "010002|老人|乙|女|75|02-28", "010003|老人|丙|女|80|02-10",
                           "|员工|王工|男|30|02-15", "|员工|赵工|男|20|02-01"}));
    ASSERT_TRUE(dm.ADODS_srtx.isOpen());
    EXPECT_EQ(dm.ADODS_srtx.recordCount(), 5);
    EXPECT_EQ(dm.ADODS_srtx.recNo(), 0);
    // The two source lists are closed again; only the finished list stays open for display.
    EXPECT_FALSE(dm.ADODS_yxlrxx.isOpen());
    EXPECT_FALSE(dm.ADODS_yxygxx.isOpen());
}

// The only resident is born in May and the list is for December. The old row must go all the same,
// and the list is left open though empty. No day is fixed because an empty list holds no ages.
TEST_F(Housekeeping, AMonthWithoutBirthdaysEmptiesTheList)
{
    addPerson(database, QStringLiteral("[老人信息]"), QStringLiteral("010001"), QStringLiteral("入住"), QStringLiteral("甲"),
              QStringLiteral("1940-05-01"));
    database.exec(QStringLiteral("insert into [生日提醒] values ('009999','老人','旧行','男',1,'01-01')"));
    RebuildBirthdayList(12);
    EXPECT_EQ(database.count(QStringLiteral("[生日提醒]")), 0);
    EXPECT_TRUE(dm.ADODS_srtx.isOpen());
    EXPECT_TRUE(dm.ADODS_srtx.isEmpty());
}

TEST_F(Housekeeping, AFailedBirthdayListKeepsTheLastOne)
{
    addPerson(database, QStringLiteral("[员工信息]"), {}, QStringLiteral("在职"), QStringLiteral("王工"),
              QStringLiteral("1980-02-15"));
    database.exec(QStringLiteral("insert into [生日提醒] values ('009999','老人','旧行','男',1,'01-01')"));
    // Lets the old rows be deleted and fails at the first staff row. The old row is found again
    // below only if deleting and filling share one transaction.
    dm.mainADOC.execute(QStringLiteral("create temp trigger [stop] before insert on [生日提醒] when new.[类型]='员工' "
                                       "begin select raise(abort,'磁盘已满'); end"));
    EXPECT_THROW(RebuildBirthdayList(2), db::DbError);
    EXPECT_EQ(tableRows(database, QStringLiteral("[生日提醒]")), QStringList{"009999|老人|旧行|男|1|01-01"});
    EXPECT_FALSE(dm.ADODS_srtx.isOpen());
}

// The whole program, logged in by the super user.
class LogInHousekeeping : public ProgramTest {
protected:
    void SetUp() override
    {
        // Planned for 2010-02-01, the reservation is 37 days old on the fixture's day, 2010-03-10.
        // The default date would be only 9 days back and would not lapse.
        addRoom(database, QStringLiteral("101"));
        enquiry = addEnquiry(database, {.planned = QStringLiteral("2010-02-01")});
    }

    void setReminder(bool on)
    {
        database.exec(QStringLiteral("update [系统参数] set [每日提醒]=:mrtx,[退费天数]=5"), {{"mrtx", on ? 1 : 0}});
    }
    // Paid up beyond today: nothing owed.
    void addBirthday() { addResidentPaidUpTo(QStringLiteral("010001"), QStringLiteral("2010-05-01")); }
    // Paid up to nine days before the fixture's day, which is enough to appear on the arrears
    // list.
    void addArrears() { addResidentPaidUpTo(QStringLiteral("010002"), QStringLiteral("2010-03-01")); }
    // Everything but the number and the paid-up date comes from the defaults of Resident, which
    // include no birth date. A test that wants a birthday must set the date itself.
    void addResidentPaidUpTo(const QString& contractNo, const QString& paidUp)
    {
        Resident resident;
        resident.contractNo = contractNo;
        resident.paidUp = paidUp;
        addResident(database, resident);
    }

    // What the reminder window shows when the log-in opens it.
    struct Shown {
        bool expiredFirst = false;
        int page = -1;
        bool ticked = false;
        int birthdays = -1;
        int arrears = -1;
        bool hourglass = false;
    };
    // Logs in as the operator selected at the start, the super user. The result is empty if no
    // window was opened, which is how the tests tell that there was nothing to show.
    std::optional<Shown> logIn()
    {
        std::optional<Shown> shown;
        // Runs in place of the user while the window is up. The values have to be taken here: the
        // hourglass is gone after the log-in, and a revoked flag read now proves that the expiry
        // came before the window.
        script.onModal = [&](QDialog* dialog) {
            EXPECT_EQ(dialog, mrtxForm);
            const QCursor* cursor = QApplication::overrideCursor();
            shown = Shown{revoked(database, enquiry),
                          mrtxForm->PageControl1->currentIndex(),
                          mrtxForm->CheckBox1->isChecked(),
                          wexarDMForm->ADODS_srtx.recordCount(),
                          wexarDMForm->ADODS_lrqfqd.recordCount(),
                          cursor && cursor->shape() == Qt::WaitCursor};
            return int(QDialog::Rejected);
        };
        LoginForm->Edit1->setText(TestDatabase::kSuperUserPassword);
        LoginForm->BitBtn1Click();
        // Holds for all log-ins of this fixture: the main window appears whether or not a reminder
        // was shown, and no hourglass is left behind.
        EXPECT_TRUE(mainForm->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        return shown;
    }

    QString enquiry;
    FixedToday today{"2010-03-10"};
};

TEST_F(LogInHousekeeping, WithTheReminderOnBothListsAreRebuiltAfterTheExpiryAndShown)
{
    setReminder(true);
    // Born in March, the month of the log-in.
    addBirthday();
    database.exec(QStringLiteral("update [老人信息] set [出生日期]='1935-03-20' where [合同号]='010001'"));
    addArrears();
    start();

    const std::optional<Shown> shown = logIn();

    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->expiredFirst);
    // With entries on both lists the window opens on the birthdays, page 0.
    EXPECT_EQ(shown->page, 0);
    EXPECT_TRUE(shown->ticked);
    EXPECT_EQ(shown->birthdays, 1);
    EXPECT_EQ(shown->arrears, 1);
    EXPECT_TRUE(shown->hourglass);
    EXPECT_EQ(script.shown, QStringList{"mrtxForm"});
    // From 03-01 to 03-10 no full month has passed, so the resident is listed with 0 months and an
    // amount of 0.00.
    EXPECT_EQ(tableRows(database, QStringLiteral("[老人欠费清单]")),
              QStringList{"1|010002|张三|男|一号楼|101|1|0.00|从2010年03月份至今0个月入住费"});
    // Age counts completed years: born 1935-03-20, the resident is still 74 on 2010-03-10, though
    // the difference of the years is 75.
    EXPECT_EQ(tableRows(database, QStringLiteral("[生日提醒]")), QStringList{"010001|老人|张三|男|74|03-20"});
}

TEST_F(LogInHousekeeping, WithArrearsOnlyTheReminderOpensOnTheArrearsPage)
{
    setReminder(true);
    addArrears();
    start();
    const std::optional<Shown> shown = logIn();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->page, 1);
    EXPECT_EQ(shown->birthdays, 0);
    EXPECT_EQ(shown->arrears, 1);
}

TEST_F(LogInHousekeeping, WithNothingToTellNoReminderIsShown)
{
    setReminder(true);
    addBirthday(); // without a birth date
    // A stale row. Its disappearance shows that the lists are rebuilt first and only then decide
    // whether the window opens.
    database.exec(QStringLiteral("insert into [老人欠费清单] ([序号],[说明]) values (1,'旧行')"));
    start();
    EXPECT_FALSE(logIn());
    EXPECT_TRUE(revoked(database, enquiry));
    EXPECT_EQ(database.count(QStringLiteral("[老人欠费清单]")), 0);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(LogInHousekeeping, WithTheReminderOffOnlyReservationsExpire)
{
    setReminder(false);
    // Someone who would be listed if the arrears were rebuilt, so the unchanged old rows below
    // show that neither list was touched.
    addArrears();
    database.exec(QStringLiteral("insert into [生日提醒] values ('009999','老人','旧行','男',1,'03-01')"));
    database.exec(QStringLiteral("insert into [老人欠费清单] ([序号],[说明]) values (1,'旧行')"));
    start();

    EXPECT_FALSE(logIn());

    EXPECT_TRUE(revoked(database, enquiry));
    EXPECT_EQ(bed(database, QStringLiteral("101")), QStringLiteral("空闲/"));
    EXPECT_EQ(tableRows(database, QStringLiteral("[生日提醒]")), QStringList{"009999|老人|旧行|男|1|03-01"});
    EXPECT_EQ(tableRows(database, QStringLiteral("[老人欠费清单]")), QStringList{"1|||||||0.00|旧行"});
    EXPECT_TRUE(script.shown.isEmpty());
}

} // namespace
