/*
 * Follows a program start from the splash window through opening the database to the creation of
 * the windows, and the end of a running program. startProgram returns an owner of everything
 * created, or null after a message when the database cannot be used. The INI file, the input
 * methods and the user interaction are replaced, so choices and messages can be read back. Splash,
 * forms and session are shared by the whole process, so each test has to release them before the
 * next one starts.
 */
#include "app/registry.h"
#include "app/splash.h"
#include "app/srf.h"
#include "app/startup.h"
#include "homedata/settings.h"
#include "homedata/wexardm.h"
#include "platform/widgets/input_focus.h"
#include "tests/app/app_fixtures.h"
#include "tests/support/file_bytes.h"
#include "tests/support/file_systems.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/second_copy.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QApplication& application() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

// Wraps a fixed password as the function that startProgram expects. The value is captured by copy
// because the function may be called after the argument has gone.
std::function<QByteArray()> key(const QByteArray& value)
{
    return [value] { return value; };
}

// Records each message and whether the splash window was on screen when it came.
class SplashWatchingInteraction final : public ui::Interaction {
public:
    // Registers itself as the receiver of messages; the destructor withdraws it, so no message can
    // reach a dead object.
    SplashWatchingInteraction() { ui::setInteraction(this); }
    ~SplashWatchingInteraction() override { ui::setInteraction(nullptr); }

    void message(const QString& text, ui::Icon icon) override
    {
        // The visibility has to be taken at this moment, since the splash is gone by the time a
        // failed start returns. The null test comes first because the pointer may be empty.
        messages.append({text, icon, splashForm && splashForm->isVisible()});
    }
    // This and the following answers are refusals that return at once, so no test waits for a
    // user.
    bool question(const QString&, const QString&) override { return false; }
    int showModal(QDialog*) override { return QDialog::Rejected; }
    void waitUntilClosed(QWidget*) override {}
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }

    struct Message {
        QString text;
        ui::Icon icon;
        bool overSplash;
    };
    QList<Message> messages;
};

// Sends the event straight to the control, so no real keyboard focus or active window is needed.
// Queued reactions are handled before it returns.
void focus(QWidget* control, QEvent::Type type)
{
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(control, &event);
    QCoreApplication::processEvents();
}

// A window of the input-method list standing in for the main window.
struct StandInWindow {
    // Takes the object name of the main window so that the input-method list applies to it. Edit3
    // is given as well to have a control that the list does not name.
    StandInWindow()
    {
        window.setObjectName("mainForm");
        for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
            auto* edit = new QLineEdit(&window);
            edit->setObjectName(name);
        }
        auto* memo = new QPlainTextEdit(&window);
        memo->setObjectName("Memo1");
    }
    QWidget* control(const char* name) { return window.findChild<QWidget*>(name); }
    QWidget window;
};

class StartUp : public ::testing::Test {
protected:
    // A successful start leaves the splash on screen, so it is freed here.
    ~StartUp() override { FreeSplash(); }

    std::unique_ptr<RunningProgram> start() { return startProgram(application(), database.path(), key(TestDatabase::kKey)); }

    TemporaryIniFile ini;
    RecordingInputMethods inputMethods;
    TestDatabase database;
    StandInWindow stand;
};

// The password is a function and not a value because fetching it can itself fail, as one of the
// cases does.
struct FailingStart {
    const char* what;
    std::function<QString(const TestDatabase&)> path;
    std::function<QByteArray()> password;
    bool lockedByAnother = false;
};

// Each of the four causes must end alike: one error message while the splash is visible, a null
// result and no objects left over.
TEST(StartUpFailure, ADatabaseThatCannotBeOpenedEndsOverTheSplashWithoutAWindow)
{
    const FailingStart cases[] = {
        {"missing file", [](const TestDatabase& d) { return d.folder() + "data/none.pvd"; }, key(TestDatabase::kKey)},
        {"wrong password", [](const TestDatabase& d) { return d.path(); }, key("not-the-key")},
        {"no password setting", [](const TestDatabase& d) { return d.path(); },
         []() -> QByteArray { throw settings::SettingError("没有设置数据库密码。"); }},
        {"held by another program", [](const TestDatabase& d) { return d.path(); }, key(TestDatabase::kKey), true},
    };
    for (const FailingStart& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase database;
        // An open exclusive transaction on the test's own connection keeps the file locked against
        // the one that start-up opens.
        if (c.lockedByAnother)
            database.exec("begin exclusive");
        const QString path = c.path(database);
        // Taken before the start, so that the last check can show that a missing file is not
        // created and an existing one is not removed.
        const bool existed = QFileInfo::exists(path);
        SplashWatchingInteraction interaction;

        const std::unique_ptr<RunningProgram> program = startProgram(application(), path, c.password);

        EXPECT_EQ(program, nullptr);
        // Stops the test here when there is no message, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(interaction.messages.size(), 1);
        EXPECT_EQ(interaction.messages.first().icon, ui::Icon::Error);
        EXPECT_FALSE(interaction.messages.first().text.isEmpty());
        EXPECT_TRUE(interaction.messages.first().overSplash);
        EXPECT_TRUE(registry::windows().isEmpty());
        EXPECT_EQ(srfForm, nullptr);
        EXPECT_EQ(wexarDMForm, nullptr);
        // On this failure start-up has freed the splash itself, so the test does not call
        // FreeSplash().
        EXPECT_EQ(splashForm, nullptr);
        EXPECT_EQ(QFileInfo::exists(path), existed);
    }
}

TEST_F(StartUp, ShowsTheSplashThenOpensTheDatabaseAndCreatesTheWindows)
{
    ScriptedInteraction interaction;
    const std::unique_ptr<RunningProgram> program = start();

    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(interaction.messages.isEmpty());
    EXPECT_EQ(QCoreApplication::applicationName(), "澄岳养老院管理系统");
    ASSERT_NE(splashForm, nullptr);
    EXPECT_TRUE(splashForm->isVisible());
    EXPECT_EQ(splashForm->size(), QSize(500, 228));
    EXPECT_TRUE(splashForm->windowFlags() & Qt::FramelessWindowHint);
    const QImage picture(QStringLiteral(":/app/images/splash.jpg"));
    ASSERT_EQ(picture.size(), QSize(500, 228));
    // Both images are converted to one format, since images of different formats can count as
    // unequal although they look the same.
    EXPECT_EQ(splashForm->grab().toImage().convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(wexarDMForm->mainADOC.isOpen());
    // Each window that the registry names as built has been created, and none is shown yet,
    // srfForm included.
    EXPECT_EQ(registry::windows().size(), registry::builtWindows().size());
    ASSERT_NE(srfForm, nullptr);
    EXPECT_FALSE(srfForm->isVisible());
}

// With no setting, the names stay empty and moving the focus switches nothing.
TEST_F(StartUp, WithoutTheIniFileNoControlGetsAnInputMethod)
{
    const std::unique_ptr<RunningProgram> program = start();
    ASSERT_NE(program, nullptr);

    for (const char* name : {"Edit1", "Edit2", "Edit3", "Memo1"})
        EXPECT_EQ(ui::inputMethodName(stand.control(name)), "") << name;
    focus(stand.control("Edit1"), QEvent::FocusIn);
    focus(stand.control("Edit1"), QEvent::FocusOut);
    EXPECT_TRUE(inputMethods.switches.isEmpty());
    // Looking for a setting must not create the file.
    EXPECT_FALSE(QFileInfo::exists(ini.path()));
}

TEST_F(StartUp, TheListedControlsSwitchToTheInputMethodOfTheIniFile)
{
    ASSERT_TRUE(sys::writeIniText("wexar", "Input", "rime"));
    const std::unique_ptr<RunningProgram> program = start();
    ASSERT_NE(program, nullptr);

    for (const char* name : {"Edit1", "Edit2", "Memo1"})
        EXPECT_EQ(ui::inputMethodName(stand.control(name)), "rime") << name;
    // Edit3 is not in the list for this window and stays without a name.
    EXPECT_EQ(ui::inputMethodName(stand.control("Edit3")), "");

    focus(stand.control("Edit1"), QEvent::FocusIn);
    focus(stand.control("Edit1"), QEvent::FocusOut);
    // Entering an unlisted control adds no switch: the record holds just "rime" from entering
    // Edit1 and "<back>" from leaving it.
    focus(stand.control("Edit3"), QEvent::FocusIn);
    EXPECT_EQ(inputMethods.switches, QStringList({"rime", "<back>"}));
}

TEST_F(StartUp, AConfirmedChoiceWaitsForTheNextStart)
{
    // Set before the dialog is first used, because building it reads the names. Entry 1 is "
    // libpinyin ", which is stored trimmed.
    inputMethods.installed = {"xkb:us::eng", " libpinyin "};
    ASSERT_TRUE(sys::writeIniText("wexar", "Input", "rime"));
    const std::unique_ptr<RunningProgram> program = start();
    ASSERT_NE(program, nullptr);

    srfForm->ComboBox1->setCurrentIndex(1);
    srfForm->BitBtn1->click();

    EXPECT_EQ(sys::readIniText("wexar", "Input"), "libpinyin");
    // The file already says libpinyin, but the controls keep the rime that was read at start-up.
    EXPECT_EQ(ui::inputMethodName(stand.control("Edit1")), "rime");
}

// The operator's texts for files the program cannot work on, each from its real condition.
TEST(StartUpRefusal, NamesTheFileAndSaysWhatToDo)
{
    // spoil brings the database into the condition under test, and message gives the exact text
    // expected for its path.
    struct Case {
        const char* what;
        std::function<bool(const TestDatabase&)> spoil; // false: the condition cannot be made here
        std::function<QString(const QString& path)> message;
    };
    // Declared outside the cases because the condition has to last beyond the spoil call that sets
    // it up, until start-up has been tried.
    std::unique_ptr<SecondCopy> other;
    std::unique_ptr<ReadOnly> readOnly;
    const Case cases[] = {
        {"another copy of the program runs on it",
         [&](const TestDatabase& d) {
             // A second copy takes the session on the same file and keeps it until the reset at
             // the end of the pass.
             other = std::make_unique<SecondCopy>();
             EXPECT_TRUE(other->holdSession(d.path()));
             return true;
         },
         [](const QString& path) {
             return QStringLiteral("数据库文件“%1”正由本系统的另一份程序使用，本系统同一时间只能有一份在使用它。"
                                   "请先退出另一份程序（也可能在另一位用户的桌面上），然后再启动。")
                 .arg(path);
         }},
        {"a zero-byte file",
         [](const TestDatabase& d) {
             // An empty file opens without an error of its own, so it has to be recognised by its
             // lack of tables.
             writeFile(d.path(), QByteArray());
             return true;
         },
         [](const QString& path) {
             return QStringLiteral("数据库文件“%1”不是完整的本系统数据库（其中没有任何数据表）。"
                                   "请用备份恢复该文件，或用建库程序重新建立数据库。")
                 .arg(path);
         }},
        {"a read-only file",
         [&](const TestDatabase& d) {
             readOnly = std::make_unique<ReadOnly>(d.path());
             // Write protection may have no effect for the current user; the case is then skipped
             // and does not fail.
             return readOnly->held();
         },
         [](const QString& path) {
             return QStringLiteral("数据库文件“%1”无法以读写方式打开：文件或它所在的文件夹是只读的。"
                                   "请让当前用户对该文件和文件夹都有写入权限，然后重新启动本系统。")
                 .arg(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase database;
        // Closed so that start-up meets only the condition of the case and not a connection of the
        // test as well.
        database.connection.close();
        if (!c.spoil(database))
            continue;
        // Taken after the spoiling, so the later comparison shows what start-up did to the file
        // and not what the case did.
        const QByteArray before = readAll(database.path());
        ScriptedInteraction interaction;

        const std::unique_ptr<RunningProgram> program = startProgram(application(), database.path(), key(TestDatabase::kKey));

        EXPECT_EQ(program, nullptr);
        // Compares the whole list, so a second message would fail as well.
        EXPECT_EQ(interaction.texts(), QStringList{c.message(database.path())});
        EXPECT_TRUE(registry::windows().isEmpty());
        EXPECT_EQ(wexarDMForm, nullptr);
        EXPECT_EQ(readAll(database.path()), before);
        // Splash, second copy and write protection are all released before the next case, and
        // while the database's folder still exists.
        FreeSplash();
        other.reset();
        readOnly.reset();
    }
}

// The session on the file belongs to the returned object: this process holds it while the object
// lives, and nobody does once the inner block has ended.
TEST(StartUpSession, IsHeldUntilTheProgramEnds)
{
    TestDatabase database;
    database.connection.close();
    {
        ScriptedInteraction interaction;
        const std::unique_ptr<RunningProgram> program = startProgram(application(), database.path(), key(TestDatabase::kKey));
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(sys::sessionHolder(database.path()), sys::SessionHolder::ThisProcess);
        FreeSplash();
    }
    EXPECT_EQ(sys::sessionHolder(database.path()), sys::SessionHolder::Nobody);
}

// Qt takes the first thread that uses one of its objects for the program's main thread;
// once start-up has begun, another thread may use one before the application object is made.
TEST(StartUpThreads, TheApplicationObjectIsMadeOnTheMainThread)
{
    TestDatabase database;
    database.connection.close();
    // Needs a process of its own, because in this one the application object already exists and
    // its main thread is settled.
    QProcess run;
    run.start(QStringLiteral(WEXAR_EARLY_THREADS), {database.path(), QString::fromUtf8(TestDatabase::kKey)});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString warnings = QString::fromLocal8Bit(run.readAllStandardOutput());
    EXPECT_EQ(run.exitCode(), 0);
    // Qt prints a warning that mentions the main() thread when the application object is made on
    // another one; the helper passes such warnings to its output.
    EXPECT_FALSE(warnings.contains(QStringLiteral("main() thread"))) << warnings.toStdString();
}

// Qt's default locale may not change while another thread reads it, and start-up's
// threads read it (resources do) from their start.
TEST(StartUpThreads, FindTheLocaleOfChinaAlreadySet)
{
    TestDatabase database;
    database.connection.close();
    // Sets another locale first, otherwise one left by an earlier test could make the check pass.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    OpeningStarted opening = startOpening(database.path(), key(TestDatabase::kKey));
    // Checked as soon as startOpening returns and before startProgram is called, since the locale
    // has to be in place before any thread starts.
    EXPECT_EQ(QLocale(), QLocale(QLocale::Chinese, QLocale::China));

    // The opening already begun is moved in, so this overload continues it and needs neither path
    // nor password.
    const std::unique_ptr<RunningProgram> program = startProgram(application(), std::move(opening));
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(QLocale(), QLocale(QLocale::Chinese, QLocale::China));
    FreeSplash();
}

TEST(QuitWhenClosed, ClosingTheWindowEndsButHidingDoesNot)
{
    int quits = 0;
    QWidget window;
    quitWhenClosed(&window, [&quits] { ++quits; });
    window.show();
    // Hiding alone must not end the program, so the count is still 0 after the events have been
    // handled.
    window.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 0);
    window.show();
    window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 1);

    QDialog dialog;
    // A dialog can also end through reject(), which must count like closing a window: the same
    // counter goes from 1 to 2.
    quitWhenClosed(&dialog, [&quits] { ++quits; });
    dialog.show();
    dialog.reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(quits, 2);
}

} // namespace
