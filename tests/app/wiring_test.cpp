/*
 * Starts the whole program on a test database and checks that a signal sent by one window has its
 * effect in another through the connections of wiring::ConnectWindows. Each test emits the signal
 * by hand, then looks at what it left behind: a reminder shown, a status text or an emptied label.
 * The clock and the rows are set before start(), so the log-in's housekeeping meets the same state
 * on every run.
 */
#include "app/wiring.h"

#include "admin/login.h"
#include "admin/mrtx.h"
#include "admin/restore.h"
#include "admin/userinfo.h"
#include "app/registry.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "platform/system/clock.h"
#include "tests/admin/program_fixture.h"

#include <QLabel>

namespace {

// The whole program on 15 March 2024, the daily reminder on and one resident
// born in March: the log-in's housekeeping shows the reminder window.
class Wiring : public ProgramTest {
protected:
    void SetUp() override
    {
        sys::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
        database.exec(QStringLiteral("update [系统参数] set [每日提醒]=1,[退费天数]=5"));
        database.exec(QStringLiteral("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[性别],[出生日期],[最后缴费时间]) "
                                     "values ('010001','入住',2,'张三','男','1935-03-20','2099-01-01')"));
    }
    void TearDown() override
    {
        // The program goes down while the clock is still fixed; only then is the date cleared, so
        // that later tests don't inherit it.
        ProgramTest::TearDown();
        sys::setFixedNow({});
    }

    // How often the log-in's housekeeping showed the reminder.
    int remindersShown() const { return int(script.shown.count(QStringLiteral("mrtxForm"))); }
};

TEST_F(Wiring, AProgramCreatedAgainConnectsOnlyItsOwnWindowsOnce)
{
    start();
    program.reset();
    start();
    emit LoginForm->LoggedIn(true, 5);
    EXPECT_EQ(remindersShown(), 1);

    // Connecting again adds nothing.
    wiring::ConnectWindows();
    emit LoginForm->LoggedIn(true, 5);
    // The count runs on from 1, so a doubled connection would give 3 here.
    EXPECT_EQ(remindersShown(), 2);
}

TEST_F(Wiring, AWindowRecreatedAloneLeavesNoConnectionBehindAndIsConnectedAfresh)
{
    start();
    // Qt drops the connections of a destroyed receiver, so the next log-in has no reminder window
    // to reach.
    delete mrtxForm;
    mrtxForm = nullptr;
    emit LoginForm->LoggedIn(true, 5);
    EXPECT_EQ(remindersShown(), 0);

    mrtxForm = new TmrtxForm;
    wiring::ConnectWindows();
    emit LoginForm->LoggedIn(true, 5);
    EXPECT_EQ(remindersShown(), 1);
}

TEST_F(Wiring, AReceiverNotYetOpenedIsBuiltBeforeItsSlotRuns)
{
    start();
    // created() hands out the window without building it, so the check itself doesn't spoil the
    // condition.
    ASSERT_FALSE(mainForm.created()->isBuilt());
    emit userinfoForm.created()->FacilityNameChanged(QStringLiteral("松鹤园"));
    EXPECT_TRUE(mainForm.created()->isBuilt());
    EXPECT_EQ(mainForm->StatusPanels[2]->text(), QStringLiteral(" 本软件使用单位：松鹤园"));
}

TEST_F(Wiring, TheMainWindowAndTheResidentPageFollowTheOtherWindows)
{
    start();
    emit userinfoForm->FacilityNameChanged(QStringLiteral("松鹤园"));
    EXPECT_EQ(mainForm->StatusPanels[2]->text(), QStringLiteral(" 本软件使用单位：松鹤园"));

    // The label needs a text first, or its being empty afterwards would prove nothing.
    mainForm->ResidentPage->Label25->setText(QStringLiteral("010001"));
    emit restoreForm->DatabaseReplaced();
    EXPECT_TRUE(mainForm->ResidentPage->Label25->text().isEmpty());
}

} // namespace
