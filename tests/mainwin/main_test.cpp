/*
 * Drives the main window of a started program without a user and checks its menus, navigation,
 * delayed building and exit. Messages, questions and opened documents are recorded in script,
 * which also supplies the answers, so the tests act on a control and then read script, the window
 * or the database. Reaching the window through mainForm-> builds its controls on first use, which
 * is why the start-up test looks at it through created() first. The exit tests point HOME at a
 * temporary directory, where the backup then lands.
 */
#include "mainwin/main.h"

#include "admin/login.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/exitbackup.h"
#include "mainwin/residentpage.h"
#include "platform/system/clock.h"
#include "platform/widgets/dbgrid.h"
#include "tests/admin/program_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

namespace {

class MainWindow : public ProgramTest {
protected:
    void SetUp() override { start(); }

    // Sends a left press straight to the picture, in the picture's own coordinates. sendEvent
    // returns after the event is handled, so the page can be checked at once.
    void press(int x, int y)
    {
        const QPointF at(x, y);
        QMouseEvent event(QEvent::MouseButtonPress, at, mainForm->Image5->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(mainForm->Image5, &event);
    }
    // Compares the pixels, so it holds for any two labels showing equal images, whichever pixmap
    // object they hold.
    bool showsPicture(QLabel* picture) const { return mainForm->Image5->pixmap().toImage() == picture->pixmap().toImage(); }
};

TEST_F(MainWindow, MenuBarHoldsEveryItemInOrder)
{
    // Each line is a top-level title, a colon and its items, with a dash for a separator. An entry
    // without a menu of its own, such as the last, is its title alone.
    const QStringList expected{
        "接待管理: 咨询接待, 来访登记, -, 床位查询, 老人查询",
        "老人管理: 入住管理, 请假管理, 特殊服务, 办理退住, 护理记录, 事故记录, 生日提醒, 媒介渠道对比",
        "收费管理: 费用结算及续费, 备用金缴费, 入住缴费, 退住结款, 现金记账, 老人银行清单, 缴费明细查询, 老人欠费清单",
        "护理员管理: 员工管理, 员工请假, 员工奖惩, 生日提醒",
        "库存管理: 货品档案, 入库管理, 出库管理, 出入库统计",
        "系统维护: 操作权限, 数据备份, 数据恢复, 数据压缩, 数据清理",
        "帮助: 系统介绍",
        "输入法",
    };
    QStringList shown;
    for (QAction* top : mainForm->MainMenu1->actions()) {
        QString line = top->text();
        if (QMenu* menu = top->menu()) {
            QStringList items;
            for (QAction* item : menu->actions()) {
                items.append(item->isSeparator() ? QStringLiteral("-") : item->text());
                EXPECT_TRUE(item->shortcut().isEmpty());
            }
            line += QStringLiteral(": ") + items.join(QStringLiteral(", "));
        }
        shown.append(line);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(mainForm->MenuItem(QStringLiteral("N19"))->text(), QStringLiteral("办理退住"));
    // This text stands in two menus, so an item has to be looked up by its name and not by its
    // text.
    EXPECT_EQ(mainForm->MenuItem(QStringLiteral("N33"))->text(), QStringLiteral("生日提醒"));
}

TEST_F(MainWindow, StartsOnTheResidentPageWithBandOneLit)
{
    EXPECT_EQ(mainForm->PageControl2->count(), 5);
    EXPECT_EQ(mainForm->PageControl2->currentIndex(), 0);
    EXPECT_EQ(mainForm->Image5->pixmap().size(), QSize(186, 442));
    EXPECT_TRUE(showsPicture(mainForm->Image11));
    // Image12 must differ, otherwise the match with Image11 would prove nothing about which band
    // is lit.
    EXPECT_FALSE(showsPicture(mainForm->Image12));
}

TEST_F(MainWindow, NavigationSwitchesPageAndPicture)
{
    // Band N leads to page index N-1. The height 160 lies in band 2, which runs from 131 to 174,
    // so page 1 is shown.
    press(100, 160);
    EXPECT_EQ(mainForm->PageControl2->currentIndex(), 1);
    EXPECT_TRUE(showsPicture(mainForm->Image12));
    // A press outside the bands leaves both page and picture alone.
    press(100, 100); // between bands
    EXPECT_EQ(mainForm->PageControl2->currentIndex(), 1);
    // One pixel decides here: 177 is just right of the bands and changes nothing, while 176 is
    // their last column and 94 the last row of band 1.
    press(177, 94);
    EXPECT_EQ(mainForm->PageControl2->currentIndex(), 1);
    press(176, 94);
    EXPECT_EQ(mainForm->PageControl2->currentIndex(), 0);
    EXPECT_TRUE(showsPicture(mainForm->Image11));
    press(20, 400);
    EXPECT_EQ(mainForm->PageControl2->currentIndex(), 4);
    EXPECT_TRUE(showsPicture(mainForm->Image15));
}

TEST_F(MainWindow, PictureButtonsStandOnTheirPagesWithPictures)
{
    // The numbers stand on either side of each page change: 42 is still on page 1 and 43 is
    // already on page 2, 50 on page 2 and 51 on page 3. Page 0 has no entry here because it is the
    // resident page.
    const std::pair<int, int> pages[] = {{39, 1}, {42, 1}, {43, 2}, {50, 2}, {51, 3}, {58, 3}, {59, 4}, {66, 4}};
    for (const auto& [number, page] : pages) {
        QToolButton* button = mainForm->PictureButton(number);
        // Ends the test on a missing button, since the next lines use the pointer.
        ASSERT_NE(button, nullptr) << number;
        EXPECT_EQ(button->parentWidget(), mainForm->PageControl2->widget(page)) << number;
        EXPECT_EQ(button->size(), QSize(162, 50));
        EXPECT_FALSE(button->icon().isNull()) << number;
        EXPECT_TRUE(button->text().isEmpty());
    }
    EXPECT_EQ(mainForm->PictureButton(46)->toolTip(), QStringLiteral("办理退住"));
    // Buttons 43 and 44 share a row, and 45 starts a lower one.
    EXPECT_LT(mainForm->PictureButton(43)->y(), mainForm->PictureButton(45)->y());
    EXPECT_EQ(mainForm->PictureButton(43)->y(), mainForm->PictureButton(44)->y());
}

TEST_F(MainWindow, PictureButtonsStayCentredWhenThePanelChangesSize)
{
    // The window is shown and the events are processed after each resize, so that the layout has
    // given the panel its new width before it is read.
    mainForm->show();
    for (const QSize size : {QSize(900, 650), QSize(1200, 800), QSize(1000, 700)}) {
        mainForm->resize(size);
        QCoreApplication::processEvents();
        const int width = mainForm->Panel14->width();
        // The block is three button widths across: two columns with a gap of one button between
        // them. In a panel 800 wide it starts at (800 - 486) / 2 = 157, and the right column at
        // 157 + 324 = 481.
        const int left = (width - 3 * 162) / 2;
        EXPECT_EQ(mainForm->PictureButton(39)->x(), left) << width;
        EXPECT_EQ(mainForm->PictureButton(40)->x(), left + 2 * 162) << width;
        EXPECT_EQ(mainForm->PictureButton(52)->x(), left + 2 * 162) << width;
    }
    mainForm->hide();
}

TEST_F(MainWindow, MissingManualIsReported)
{
    // A manual beside the test program would be found by the click, and the message would never
    // come.
    ASSERT_FALSE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/readme.htm")));
    mainForm->SpeedButton29->click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("操作手册不存在！")});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
}

TEST_F(MainWindow, TheHelpCommandOpensTheManualBesideTheProgram)
{
    // The macro is a string literal, so the compiler joins it with the file name.
    const QString manual = QStringLiteral(WEXAR_PROGRAM_DIR "/readme.htm");
    OpenManual(QStringLiteral(WEXAR_PROGRAM_DIR));
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(script.opened, QStringList{manual});

    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // Every command of the menu bar has its place in the manual.
    for (QAction* top : mainForm->MainMenu1->actions()) {
        // A top-level entry without a menu is itself a command, so its own text has to be in the
        // manual too.
        const QList<QAction*> items = top->menu() ? top->menu()->actions() : QList<QAction*>{top};
        for (QAction* item : items) {
            if (!item->isSeparator()) {
                EXPECT_TRUE(text.contains(item->text())) << item->text().toStdString();
            }
        }
    }
}

// Start-up creates the main window and does what its creation does for the rest
// of the program: the most beds a room holds and an empty list of fees due. Its
// controls (some named below) are not there until its first use, and then hold
// what they held.
class MainWindowAtStartUp : public ProgramTest {
protected:
    // The fee row and the limit of 6 are set before start() on purpose. Start-up has to delete the
    // row and set the limit to 4, and without these values the test could not tell whether it had.
    void SetUp() override
    {
        database.exec(QStringLiteral("insert into [临时缴费明细1] ([序号],[类型],[金额]) values (1,'床位费',800)"));
        session::SetMaxBedsPerRoom(6);
        start();
    }
};

TEST_F(MainWindowAtStartUp, IsCreatedWithoutControlsAndBuiltAsBeforeOnFirstUse)
{
    // Pairs an object name with the check to run on that control once the window is built.
    struct Control {
        const char* name;
        std::function<void(QWidget*)> holds;
    };
    // Makes a check for the caption of a button of any class. The captured pointer stays valid
    // because the captions are string literals. A failed ASSERT leaves only the check itself, so
    // the controls after it are still tested.
    const auto text = [](const char* expected) {
        return [expected](QWidget* control) {
            auto* button = qobject_cast<QAbstractButton*>(control);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QString::fromUtf8(expected));
        };
    };
    // Makes a check that a record tab's grid is bound to that tab's query, and that the query is
    // open with its columns in place but without rows, as no resident is selected yet.
    const auto emptyRecordGrid = [](ResidentTab tab) {
        return [tab](QWidget* control) {
            auto* grid = qobject_cast<ui::DBGrid*>(control);
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->dataset(), &residentTabQuery(tab));
            EXPECT_TRUE(residentTabQuery(tab).isOpen());
            EXPECT_EQ(grid->model()->columnCount(), residentTabLayout(tab).columns.size());
            EXPECT_EQ(grid->model()->rowCount(), 0);
        };
    };
    // Some checks ignore the widget they are given and go through the members of mainForm. The
    // lookup by name is tested for them as well, in the loop at the end.
    const std::vector<Control> controls = {
        {"MainMenu1",
         [](QWidget*) {
             EXPECT_EQ(mainForm->MainMenu1->actions().size(), 8);
             EXPECT_EQ(mainForm->MenuItem(QStringLiteral("N22"))->text(), QStringLiteral("费用结算及续费"));
         }},
        {"SpeedButton26", text("生日提醒")},
        {"SpeedButton38", text("退出系统")},
        {"Image5", [](QWidget*) { EXPECT_EQ(mainForm->Image5->pixmap().toImage(), mainForm->Image11->pixmap().toImage()); }},
        {"Image15", [](QWidget* control) { EXPECT_TRUE(control->isHidden()); }},
        {"PageControl2", [](QWidget*) { EXPECT_EQ(mainForm->PageControl2->currentIndex(), 0); }},
        {"SpeedButton66", [](QWidget* control) { EXPECT_EQ(control->toolTip(), QStringLiteral("出入库统计")); }},
        {"ResidentPage", [](QWidget*) { EXPECT_EQ(mainForm->ResidentPage->PageControl1->currentIndex(), 0); }},
        {"Edit1", [](QWidget*) { EXPECT_TRUE(mainForm->ResidentPage->Edit1->text().isEmpty()); }},
        {"BitBtn1", text("浏览老人")},
        {"Label25", [](QWidget*) { EXPECT_TRUE(mainForm->ResidentPage->Label25->text().isEmpty()); }},
        {"Panel3", [](QWidget* control) { EXPECT_TRUE(control->isHidden()); }},
        {"DBGrid1", [](QWidget*) { EXPECT_EQ(mainForm->ResidentPage->DBGrid1->dataset(), &wexarDMForm->ADODS_listlrxx); }},
        {"DBGrid2",
         [](QWidget*) {
             EXPECT_EQ(mainForm->ResidentPage->DBGrid2->dataset(), &wexarDMForm->ADODS_tmpjfmx1);
             EXPECT_EQ(mainForm->ResidentPage->DBGrid2->model()->rowCount(), 0);
         }},
        {"SpeedButton1", text("备用金缴费")},
        {"DBGrid4", emptyRecordGrid(ResidentTab::Leave)},
        {"DBGrid10", emptyRecordGrid(ResidentTab::Bank)},
        {"Memo1", [](QWidget*) { EXPECT_TRUE(mainForm->ResidentPage->Memo1->toPlainText().isEmpty()); }},
        {"StatusBar1",
         [](QWidget*) {
             EXPECT_EQ(mainForm->StatusPanels[0]->text(), QStringLiteral(" 澄岳养老院管理系统  以老人为中心，以业务为主线"));
             EXPECT_EQ(mainForm->StatusPanels[1]->text(), QStringLiteral(" 操作人员："));
             EXPECT_EQ(mainForm->StatusPanels[2]->text(), QStringLiteral("本软件使用单位："));
         }},
    };

    // created() returns the window without building it. Everything up to the call of operator->
    // has to use this pointer, because a single mainForm-> would create the controls.
    TmainForm* created = mainForm.created();
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->isBuilt());
    EXPECT_EQ(created->objectName(), QStringLiteral("mainForm"));
    EXPECT_EQ(created->windowTitle(), QStringLiteral("澄岳养老院管理系统"));
    // These effects have to be there while the window is still unbuilt.
    EXPECT_EQ(session::MaxBedsPerRoom(), 4);
    EXPECT_EQ(database.count(QStringLiteral("[临时缴费明细1]")), 0);
    EXPECT_TRUE(wexarDMForm->ADODS_tmpjfmx1.isOpen());
    for (const Control& c : controls)
        EXPECT_EQ(created->findChild<QWidget*>(QLatin1String(c.name)), nullptr) << c.name;

    // The log-in reaches it through mainForm before it shows it.
    EXPECT_EQ(mainForm.operator->(), created);
    EXPECT_TRUE(created->isBuilt());
    EXPECT_TRUE(created->isMaximized());
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        // findChild searches all levels, so controls inside the resident page are found from the
        // window as well.
        QWidget* control = created->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr);
        c.holds(control);
    }
}

// Starts the program with a temporary home directory and a fixed clock, so that the backup made on
// leaving has a known path and the real home is not touched.
class LeavingTheProgram : public MainWindow {
protected:
    void SetUp() override
    {
        savedHome = qgetenv("HOME");
        // HOME is replaced before the program starts, so nothing it does can see the real one.
        qputenv("HOME", home.path().toUtf8());
        MainWindow::SetUp();
        sys::setFixedNow(QDateTime(QDate(2011, 3, 5), QTime(17, 30)));
        mainForm->show();
    }
    void TearDown() override
    {
        // The clock and HOME belong to the whole process, and later tests would inherit them if
        // they were not put back.
        sys::setFixedNow({});
        qputenv("HOME", savedHome);
        MainWindow::TearDown();
    }
    QString backup() const { return home.path() + QStringLiteral("/kzbak/wex110305.pvb"); }
    // Gives an empty array for a file that cannot be opened, so two missing files would compare as
    // equal. A test has to check that one side has content.
    QByteArray bytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir home;
    QByteArray savedHome;
};

TEST_F(LeavingTheProgram, CancelKeepsEverything)
{
    // One refusal for closing the window and one for the exit button, which ask the same question.
    script.answers = {false, false};
    mainForm->close();
    mainForm->SpeedButton38->click();
    EXPECT_EQ(script.questions, (QStringList{QStringLiteral("您确定退出本系统吗？"), QStringLiteral("您确定退出本系统吗？")}));
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_TRUE(wexarDMForm->mainADOC.isOpen());
    // Without the folder it is certain that no backup was even begun.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/kzbak")));
}

TEST_F(LeavingTheProgram, OkBacksUpTheDatabaseAndEnds)
{
    // The log-in window is shown as well, to see that leaving closes it along with the main
    // window.
    LoginForm->show();
    script.answers = {true};
    mainForm->close();
    EXPECT_EQ(script.questions.size(), 1);
    EXPECT_FALSE(mainForm->isVisible());
    EXPECT_FALSE(LoginForm->isVisible());
    EXPECT_FALSE(wexarDMForm->mainADOC.isOpen());
    // Rules out a match between two empty results in the next line.
    EXPECT_FALSE(bytes(database.path()).isEmpty());
    EXPECT_EQ(bytes(backup()), bytes(database.path()));
}

TEST_F(LeavingTheProgram, ToolBarExitAsksOnceAndBacksUp)
{
    // An earlier backup of the same day is already in place, and leaving has to replace it and not
    // add a second file.
    QDir().mkpath(home.path() + QStringLiteral("/kzbak"));
    QFile old(backup());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier exit of the same day");
    old.close();

    mainForm->SpeedButton38->click();
    // The program has already been left by the button, so this close must not ask again or make
    // trouble over the closed database.
    mainForm->close();
    EXPECT_EQ(script.questions.size(), 1);
    EXPECT_FALSE(wexarDMForm->mainADOC.isOpen());
    EXPECT_EQ(bytes(backup()), bytes(database.path()));
    EXPECT_EQ(QDir(home.path() + QStringLiteral("/kzbak")).entryList(QDir::Files), QStringList{QStringLiteral("wex110305.pvb")});
}

} // namespace
