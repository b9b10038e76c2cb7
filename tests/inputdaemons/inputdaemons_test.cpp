// The input methods against the real daemons: each test has a desktop of its own (a
// session bus, an X display, Fcitx 5 or IBus with its own profile) and a real window in a
// process of its own, whose keys come through the X server.
#include "tests/inputdaemons/desktop_session.h"
#include "tests/inputdaemons/x_keyboard.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The test window (window_main.cpp), driven one command at a time.
class TestWindow {
public:
    TestWindow(DesktopSession& session, const QString& method)
    {
        process_ = session.start(QStringLiteral(WEXAR_IM_WINDOW), {method});
    }
    bool started() const { return process_ != nullptr; }
    // The window's answer; a null string when it gives none.
    QString ask(const QString& command)
    {
        if (!process_)
            return {};
        process_->write((command + QLatin1Char('\n')).toUtf8());
        QDeadlineTimer deadline(10000);
        while (!process_->canReadLine()) {
            if (process_->state() == QProcess::NotRunning || deadline.hasExpired())
                return {};
            process_->waitForReadyRead(100);
        }
        return QString::fromUtf8(process_->readLine()).chopped(1);
    }
    QStringList names() { return ask(QStringLiteral("names")).split(QLatin1Char('\t'), Qt::SkipEmptyParts); }

private:
    QProcess* process_ = nullptr;
};

// What the daemon itself reports as the active input method.
class Observer {
public:
    virtual ~Observer() = default;
    virtual QString current() = 0;
    // Whether the daemon serves the window that has the focus, the last of `windows` opened.
    virtual bool servesTheWindow(int windows) = 0;
};

class Fcitx5Observer final : public Observer {
public:
    explicit Fcitx5Observer(const QString& address) : bus_(QDBusConnection::connectToBus(address, QStringLiteral("observer"))) {}
    ~Fcitx5Observer() override { QDBusConnection::disconnectFromBus(QStringLiteral("observer")); }
    QString current() override
    {
        const QDBusMessage reply = bus_.call(
            QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                           QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("CurrentInputMethod")));
        return reply.arguments().value(0).toString();
    }
    // Fcitx 5 lists an input context for each window, with its capabilities once
    // the window has set it up. A window that has just opened over another gets
    // its own a little after it is active; a switch asked for before goes to the other's.
    bool servesTheWindow(int windows) override
    {
        const QString contexts =
            bus_.call(QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                                     QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("DebugInfo")))
                .arguments()
                .value(0)
                .toString();
        return contexts.count(QStringLiteral("  IC [")) == windows && !contexts.contains(QStringLiteral(" cap:0 "));
    }

private:
    QDBusConnection bus_;
};

class IbusObserver final : public Observer {
public:
    explicit IbusObserver(const DesktopSession& session) : session_(session) {}
    // The ibus program's own word, whatever its exit status.
    QString current() override { return session_.run(QStringLiteral("ibus"), {QStringLiteral("engine")}).trimmed(); }
    // Its one engine serves every window.
    bool servesTheWindow(int) override { return true; }

private:
    const DesktopSession& session_;
};

class DaemonDesktop : public ::testing::Test {
protected:
    void startDesktop()
    {
        if (!session.startBus() || !session.startDisplay())
            GTEST_SKIP() << session.failure().toStdString();
    }

    // The switch on entering the named field, Chinese from "nihao" and a space there, the
    // switch back on leaving it, plain letters in the next field, and the switch again on
    // coming back. `inASecondWindow`: in a window that opens over the first, as a dialog
    // over the main window, with an input context of its own at the daemon.
    void typeIntoBothFields(Observer& daemon, const QString& method, const QString& plain, bool inASecondWindow = false)
    {
        TestWindow window(session, method);
        ASSERT_TRUE(window.started()) << session.failure().toStdString();
        XKeyboard keyboard(session.display());
        ASSERT_TRUE(keyboard.opened());
        ASSERT_TRUE(waitUntil([&] { return window.ask(QStringLiteral("active")) == QLatin1String("yes"); }));
        ASSERT_TRUE(waitUntil([&] { return daemon.servesTheWindow(1); }));
        if (inASecondWindow) {
            ASSERT_EQ(window.ask(QStringLiteral("open")), QStringLiteral("ok"));
            ASSERT_TRUE(waitUntil([&] { return window.ask(QStringLiteral("active")) == QLatin1String("yes"); }));
            ASSERT_TRUE(waitUntil([&] { return daemon.servesTheWindow(2); }));
        }
        ASSERT_EQ(window.ask(QStringLiteral("focus 1")), QStringLiteral("ok"));

        EXPECT_TRUE(waitUntil([&] { return daemon.current() == method; })) << daemon.current().toStdString();
        keyboard.type(QStringLiteral("nihao "));
        EXPECT_TRUE(waitUntil([&] { return window.ask(QStringLiteral("text 1")) == QStringLiteral("你好"); }))
            << window.ask(QStringLiteral("text 1")).toStdString();

        ASSERT_EQ(window.ask(QStringLiteral("focus 2")), QStringLiteral("ok"));
        EXPECT_TRUE(waitUntil([&] { return daemon.current() == plain; })) << daemon.current().toStdString();
        keyboard.type(QStringLiteral("ab"));
        EXPECT_TRUE(waitUntil([&] { return window.ask(QStringLiteral("text 2")) == QLatin1String("ab"); }))
            << window.ask(QStringLiteral("text 2")).toStdString();
        EXPECT_EQ(window.ask(QStringLiteral("text 1")), QStringLiteral("你好"));

        ASSERT_EQ(window.ask(QStringLiteral("focus 1")), QStringLiteral("ok"));
        EXPECT_TRUE(waitUntil([&] { return daemon.current() == method; })) << daemon.current().toStdString();
    }

    DesktopSession session;
};

class Fcitx5Desktop : public DaemonDesktop {
protected:
    void SetUp() override
    {
        startDesktop();
        if (!IsSkipped() && !session.startFcitx5({"keyboard-us", "shuangpin", "pinyin"}))
            GTEST_SKIP() << session.failure().toStdString();
    }
};

TEST_F(Fcitx5Desktop, ListsTheCurrentGroupInItsOrder)
{
    TestWindow window(session, QStringLiteral("pinyin"));
    EXPECT_EQ(window.names(), QStringList({"keyboard-us", "shuangpin", "pinyin"}));
}

TEST_F(Fcitx5Desktop, TheNamedFieldTypesPinyinAndTheNextOnePlainLetters)
{
    Fcitx5Observer daemon(session.busAddress());
    typeIntoBothFields(daemon, QStringLiteral("pinyin"), QStringLiteral("keyboard-us"));
}

TEST_F(Fcitx5Desktop, InADialogOverAnotherWindowTheNamedFieldSwitchesToo)
{
    Fcitx5Observer daemon(session.busAddress());
    typeIntoBothFields(daemon, QStringLiteral("pinyin"), QStringLiteral("keyboard-us"), true);
}

class IbusDesktop : public DaemonDesktop {
protected:
    void start(const QStringList& preloadEngines)
    {
        startDesktop();
        if (!IsSkipped() && !session.startIbus(preloadEngines))
            GTEST_SKIP() << session.failure().toStdString();
    }
};

TEST_F(IbusDesktop, ListsThePreloadEnginesInTheirOrder)
{
    start({"libpinyin", "xkb:us::eng"});
    if (IsSkipped())
        return;
    TestWindow window(session, QStringLiteral("libpinyin"));
    EXPECT_EQ(window.names(), QStringList({"libpinyin", "xkb:us::eng"}));
}

TEST_F(IbusDesktop, WithoutPreloadEnginesListsEveryEngine)
{
    start({});
    if (IsSkipped())
        return;
    TestWindow window(session, QStringLiteral("libpinyin"));
    const QStringList names = window.names();
    EXPECT_GT(names.size(), 100);
    EXPECT_TRUE(names.contains("libpinyin"));
    EXPECT_TRUE(names.contains("xkb:us::eng"));
}

TEST_F(IbusDesktop, TheNamedFieldTypesPinyinAndTheNextOnePlainLetters)
{
    start({"xkb:us::eng", "libpinyin"});
    if (IsSkipped())
        return;
    IbusObserver daemon(session);
    typeIntoBothFields(daemon, QStringLiteral("libpinyin"), QStringLiteral("xkb:us::eng"));
}

TEST_F(DaemonDesktop, WithBothDaemonsTheOneThatTheSessionNamesWins)
{
    startDesktop();
    if (IsSkipped())
        return;
    if (!session.startIbus({"libpinyin", "xkb:us::eng"}) || !session.startFcitx5({"keyboard-us", "pinyin"}))
        GTEST_SKIP() << session.failure().toStdString();
    session.nameInputFramework(QStringLiteral("fcitx"));
    TestWindow onFcitx5(session, QStringLiteral("pinyin"));
    EXPECT_EQ(onFcitx5.names(), QStringList({"keyboard-us", "pinyin"}));
    session.nameInputFramework(QStringLiteral("ibus"));
    TestWindow onIbus(session, QStringLiteral("libpinyin"));
    EXPECT_EQ(onIbus.names(), QStringList({"libpinyin", "xkb:us::eng"}));
}

TEST_F(DaemonDesktop, WithoutADaemonNothingIsListedAndTheFieldsTypeLetters)
{
    startDesktop();
    if (IsSkipped())
        return;
    TestWindow window(session, QStringLiteral("pinyin"));
    XKeyboard keyboard(session.display());
    ASSERT_TRUE(keyboard.opened());
    ASSERT_TRUE(waitUntil([&] { return window.ask(QStringLiteral("active")) == QLatin1String("yes"); }));
    EXPECT_TRUE(window.names().isEmpty());
    ASSERT_EQ(window.ask(QStringLiteral("focus 1")), QStringLiteral("ok"));
    keyboard.type(QStringLiteral("nihao"));
    EXPECT_TRUE(waitUntil([&] { return window.ask(QStringLiteral("text 1")) == QLatin1String("nihao"); }));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
