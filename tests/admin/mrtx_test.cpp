/*
 * These tests cover the daily reminder window, which lists birthdays and unpaid fees on two pages
 * and lets the user switch the reminder off. The fixture gives it a database and a data module of
 * its own; a test inserts rows, opens both datasets as the log-in would, and then shows the window
 * through a scripted modal call. The checks cover which page opens, what each way of closing
 * writes, how the picture blinks before and after the controls are built, and the housekeeping
 * that the window runs when the log-in signal arrives.
 */
#include "admin/mrtx.h"

#include "admin/login.h"
#include "app/wiring.h"
#include "homedata/wexardm.h"
#include "platform/widgets/dbgrid.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"
#include "tests/support/window_globals.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each column's width, 0 for a hidden one.
QList<int> shownWidths(const ui::DBGrid* grid)
{
    QList<int> widths;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        widths.append(grid->isColumnHidden(c) ? 0 : grid->columnWidth(c));
    return widths;
}

// The reminder window over a data module of its own, both lists as the log-in leaves them.
class ReminderWindow : public ::testing::Test {
protected:
    ReminderWindow()
    {
        // The data module is connected and made known through the global before the window is
        // created, because the grids attach to the module's datasets.
        dm.mainADOC.open(database.path(), TestDatabase::kKey);
        windows.point(wexarDMForm, &dm);
        form = std::make_unique<TmrtxForm>();
        form->ensureBuilt();
    }
    ~ReminderWindow() override
    {
        // The window is destroyed while the global still points to the data module; only then are
        // the globals cleared.
        form.reset();
        windows.clear();
    }

    void addBirthday(const QString& name)
    {
        database.exec(QStringLiteral("insert into [生日提醒] values ('010001','老人',:xm,'女',80,'03-20')"), {{"xm", name}});
    }
    void addArrears(const QString& text)
    {
        database.exec(QStringLiteral("insert into [老人欠费清单] values (1,'010001','张三','男','一号楼','101','1',1000,:sm)"),
                      {{"sm", text}});
    }
    void openLists()
    {
        dm.ADODS_srtx.open();
        dm.ADODS_lrqfqd.open();
    }
    bool reminderOn() { return database.scalar(QStringLiteral("select [每日提醒] from [系统参数]")).toBool(); }

    // Shows the window as the log-in does; what it shows, or -1 for the page when it is not shown.
    struct Shown {
        int page = -1;
        bool ticked = false;
    };
    // If the window doesn't open, the callback never runs and the result keeps its starting
    // values, page -1 and not ticked.
    Shown show()
    {
        Shown shown;
        script.onModal = [&](QDialog*) {
            shown = {form->PageControl1->currentIndex(), form->CheckBox1->isChecked()};
            // Ends the modal call as rejected without pressing a button, so nothing is chosen on
            // the window.
            return int(QDialog::Rejected);
        };
        // The box is cleared first, so finding it ticked proves that ShowReminder ticked it.
        form->CheckBox1->setChecked(false);
        form->ShowReminder();
        return shown;
    }

    TestDatabase database;
    TwexarDMForm dm;
    WindowGlobals windows;
    ScriptedInteraction script;
    std::unique_ptr<TmrtxForm> form;
};

TEST_F(ReminderWindow, ItsPagesGridsAndControls)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("mrtxForm"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("每日提醒"));
    ASSERT_EQ(form->PageControl1->count(), 2);
    EXPECT_EQ(form->PageControl1->widget(0), form->TabSheet1);
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("老人生日提醒"));
    EXPECT_EQ(form->PageControl1->tabText(1), QStringLiteral("老人欠费提醒"));
    EXPECT_TRUE(form->TabSheet1->isAncestorOf(form->DBGrid1));
    EXPECT_TRUE(form->TabSheet2->isAncestorOf(form->DBGrid2));
    EXPECT_EQ(form->DBGrid1->dataset(), &dm.ADODS_srtx);
    EXPECT_EQ(form->DBGrid2->dataset(), &dm.ADODS_lrqfqd);
    EXPECT_EQ(form->CheckBox1->text(), QStringLiteral("软件启动显示提醒窗口"));
    EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("关闭"));
    EXPECT_EQ(form->Panel1->property("tag").toInt(), 99);
    EXPECT_FALSE(form->Image1->pixmap().isNull());
    EXPECT_EQ(form->Timer1->interval(), 600);
    EXPECT_TRUE(form->Timer1->isActive());
}

TEST_F(ReminderWindow, TheGridsHideTheKeysAndSizeTheRest)
{
    addBirthday(QStringLiteral("甲"));
    addArrears(QStringLiteral("从2010年03月份至今0个月入住费"));
    openLists();
    EXPECT_EQ(shownWidths(form->DBGrid1), (QList<int>{0, 80, 80, 75, 75, 80}));
    // The zeros are hidden columns: the first, second and fourth of the arrears list.
    EXPECT_EQ(shownWidths(form->DBGrid2), (QList<int>{0, 0, 70, 0, 70, 60, 50, 70, 310}));
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 1);
    // The amount was stored as 1000; the two decimals come from the display format.
    EXPECT_EQ(form->DBGrid2->datasetModel()->displayText(0, 7), QStringLiteral("1000.00"));
}

TEST_F(ReminderWindow, OpensOnTheBirthdaysUnlessThereAreNone)
{
    struct Case {
        const char* name;
        bool birthdays;
        bool arrears;
        int page; // -1: not shown
    };
    // Birthdays win when both lists have rows, arrears open the second page only when there are no
    // birthdays, and two empty lists show no window at all.
    const Case cases[] = {
        {"both lists", true, true, 0},
        {"birthdays only", true, false, 0},
        {"arrears only", false, true, 1},
        {"nothing", false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so that each case holds just the rows it asks for.
        database.exec(QStringLiteral("delete from [生日提醒]"));
        database.exec(QStringLiteral("delete from [老人欠费清单]"));
        if (c.birthdays)
            addBirthday(QStringLiteral("甲"));
        if (c.arrears)
            addArrears(QStringLiteral("欠费"));
        openLists();
        script.shown.clear();

        const Shown shown = show();

        EXPECT_EQ(shown.page, c.page);
        EXPECT_EQ(shown.ticked, c.page >= 0);
        EXPECT_EQ(script.shown, c.page >= 0 ? QStringList{"mrtxForm"} : QStringList{});
    }
}

TEST_F(ReminderWindow, CloseWritesTheChoiceAndClosesBothLists)
{
    // Unticked comes first, so the second pass has to turn the stored setting from off back to on.
    // Both values are thus seen to be written, not just left as they were.
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        addBirthday(QStringLiteral("甲"));
        // Closing the window closes both datasets, so they are opened again in each pass.
        openLists();
        script.onModal = [&](QDialog*) {
            form->CheckBox1->setChecked(ticked);
            form->BitBtn1->click();
            return form->result();
        };
        form->ShowReminder();
        EXPECT_EQ(reminderOn(), ticked);
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_FALSE(dm.ADODS_srtx.isOpen());
        EXPECT_FALSE(dm.ADODS_lrqfqd.isOpen());
    }
}

TEST_F(ReminderWindow, TheCloseBoxLeavesTheReminderOnWhateverTheBoxShows)
{
    addArrears(QStringLiteral("欠费"));
    openLists();
    script.onModal = [&](QDialog*) {
        // The box is cleared but the window is closed without its button, so this choice must not
        // reach the database.
        form->CheckBox1->setChecked(false);
        // The window is really shown here, so that its being invisible afterwards is due to
        // close().
        form->show();
        form->close();
        return form->result();
    };
    form->ShowReminder();
    EXPECT_TRUE(reminderOn());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(dm.ADODS_srtx.isOpen());
    EXPECT_FALSE(dm.ADODS_lrqfqd.isOpen());
}

TEST_F(ReminderWindow, AFailedWriteIsShownAndTheWindowStays)
{
    addBirthday(QStringLiteral("甲"));
    openLists();
    // The trigger makes each update of the settings fail, for this connection only, which stands
    // for a write error such as a full disk.
    dm.mainADOC.execute(QStringLiteral("create temp trigger [stop] before update on [系统参数] "
                                       "begin select raise(abort,'磁盘已满'); end"));
    form->CheckBox1->setChecked(false);
    form->show();
    // The handler is called directly, outside a modal call, so the window's visibility afterwards
    // depends on the handler alone.
    form->BitBtn1Click();
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("磁盘已满")));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dm.ADODS_srtx.isOpen());
    EXPECT_TRUE(reminderOn());
    form->hide();
}

TEST_F(ReminderWindow, EveryTickOfTheTimerShowsOrHidesThePicture)
{
    // isHidden() reports the picture's own state even while the window isn't shown; isVisible()
    // would be false in both cases.
    const bool hidden = form->Image1->isHidden();
    form->Timer1Timer();
    EXPECT_EQ(form->Image1->isHidden(), !hidden);
    form->Timer1Timer();
    EXPECT_EQ(form->Image1->isHidden(), hidden);
}

TEST_F(ReminderWindow, ThePictureBlinksFromTheStartWhetherItsControlsAreBuiltOrNot)
{
    // Zero to three ticks cover even and odd counts twice, so the picture starts both shown and
    // hidden.
    for (int ticks = 0; ticks < 4; ++ticks) {
        SCOPED_TRACE(ticks);
        TmrtxForm usedAtOnce;
        usedAtOnce.ensureBuilt();
        // This window gets its ticks before its controls exist, so it has to remember the blink
        // state and apply it when show() builds them.
        TmrtxForm usedLater;
        for (int i = 0; i < ticks; ++i) {
            usedAtOnce.Timer1Timer();
            usedLater.Timer1Timer();
        }
        // A tick must not build the controls itself, or the two windows would no longer differ and
        // the comparison would prove nothing.
        ASSERT_FALSE(usedLater.isBuilt());
        usedLater.show();
        usedAtOnce.show();
        EXPECT_EQ(usedLater.Image1->isHidden(), usedAtOnce.Image1->isHidden());
        EXPECT_EQ(usedLater.Image1->isVisible(), usedAtOnce.Image1->isVisible());
        // One more tick after building checks that both windows carry on in the same phase.
        usedLater.Timer1Timer();
        usedAtOnce.Timer1Timer();
        EXPECT_EQ(usedLater.Image1->isVisible(), usedAtOnce.Image1->isVisible());
        usedLater.hide();
        usedAtOnce.hide();
    }
}

TEST_F(ReminderWindow, ItRunsTheLogInsHousekeepingAndTakesItAlong)
{
    TLoginForm login;
    // Both globals must be set before ConnectWindows() is called, since it takes no arguments and
    // links the windows through them.
    LoginForm = &login;
    mrtxForm = form.get();
    wiring::ConnectWindows();
    const auto birthdayRows = [&] { return database.scalar(QStringLiteral("select count(*) from [生日提醒]")).toInt(); };

    // No resident has a birthday: the housekeeping empties the old list.
    addBirthday(QStringLiteral("旧行"));
    emit login.LoggedIn(true, 5);
    EXPECT_EQ(birthdayRows(), 0);

    addBirthday(QStringLiteral("旧行"));
    // Destroying the window must also end its link to the log-in signal. The second signal then
    // finds nobody to do the housekeeping, and the old row stays.
    form.reset();
    mrtxForm = nullptr;
    emit login.LoggedIn(true, 5);
    EXPECT_EQ(birthdayRows(), 1);
    LoginForm = nullptr;
}

} // namespace
