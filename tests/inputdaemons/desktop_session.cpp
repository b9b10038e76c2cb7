/*
 * Starts and ends the processes that make up a test's private desktop. The constructor prepares a
 * temporary home and an environment cut off from the developer's own desktop. Each start method
 * then launches a program with a copy of that environment, waits until it answers, and adds what
 * later programs need, such as the bus address or the display. The bus has to come before the
 * daemons, whose readiness is asked for over D-Bus. Failures return false and leave their first
 * reason in failure_, and the destructor ends what is still running.
 */
#include "tests/inputdaemons/desktop_session.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// Limit for one program to start, to print its first line or, in run(), to finish.
const int kStartMs = 15000;

bool writeFile(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// A Fcitx 5 profile with one group, "默认", holding `methods` in order.
QString fcitx5Profile(const QStringList& methods)
{
    // value(0) gives an empty string for an empty list, where an index would be out of range. With
    // "keyboard-us" and "pinyin" the default is keyboard-us, and the two follow as Items/0 and
    // Items/1.
    QString profile = QStringLiteral("[Groups/0]\nName=默认\nDefault Layout=us\nDefaultIM=%1\n\n").arg(methods.value(0));
    for (qsizetype i = 0; i < methods.size(); ++i)
        profile += QStringLiteral("[Groups/0/Items/%1]\nName=%2\nLayout=\n\n").arg(i).arg(methods[i]);
    return profile + QStringLiteral("[GroupOrder]\n0=默认\n");
}

} // namespace

// The condition is tested before the deadline, so it runs at least once, and once more after the
// last sleep. The limit is not checked while it runs: one that calls run() can take longer than
// timeoutMs.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the sleep keeps the loop from
        // spinning.
        QThread::msleep(20);
    }
    return true;
}

DesktopSession::DesktopSession()
{
    const QString home = home_.path();
    QDir(home).mkpath(QStringLiteral("run"));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment_ = QProcessEnvironment::systemEnvironment();
    // Inherited values would lead programs to the developer's own bus, display or input method.
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "IBUS_ADDRESS", "QT_IM_MODULE",
                             "GTK_IM_MODULE", "XMODIFIERS", "XDG_CONFIG_DIRS", "QT_QPA_PLATFORM"})
        environment_.remove(QString::fromLatin1(name));
    environment_.insert(QStringLiteral("HOME"), home);
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment_.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment_.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
}

DesktopSession::~DesktopSession()
{
    // Last started first: the daemons before the display and the bus they use.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        QProcess& process = **it;
        if (process.state() == QProcess::NotRunning)
            continue;
        process.terminate();
        // Waiting gives this process its time before the next one is ended. A stubborn one can
        // take 6 seconds, 3 after each signal.
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
}

void DesktopSession::nameInputFramework(const QString& module)
{
    // start() copies the environment, so this reaches programs started later, not those already
    // running.
    environment_.insert(QStringLiteral("QT_IM_MODULE"), module);
    environment_.insert(QStringLiteral("XMODIFIERS"), QStringLiteral("@im=") + module);
}

bool DesktopSession::fail(const QString& why)
{
    // The first reason is the closest to the cause: when start() has said that a program did not
    // start, the caller's broader message is dropped.
    if (failure_.isEmpty())
        failure_ = why;
    return false;
}

QProcess* DesktopSession::start(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment_);
    process->setWorkingDirectory(home());
    // Keeps error text out of the standard output, from which the bus address and display number
    // are read.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(program, arguments);
    if (!process->waitForStarted(kStartMs)) {
        fail(QStringLiteral("%1 did not start: %2").arg(program, process->errorString()));
        return nullptr;
    }
    processes_.push_back(std::move(process));
    // The session keeps ownership. The vector holds pointers, so the returned one stays valid when
    // more processes are added.
    return processes_.back().get();
}

QString DesktopSession::run(const QString& program, const QStringList& arguments, bool* succeeded) const
{
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    if (!process.waitForFinished(kStartMs)) {
        process.kill();
        process.waitForFinished();
    }
    if (succeeded)
        *succeeded = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // What was printed comes back even when the program failed or was stopped, so hasOwner, for
    // one, judges by the text.
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool DesktopSession::runs(const QString& program, const QStringList& arguments) const
{
    bool succeeded = false;
    run(program, arguments, &succeeded);
    return succeeded;
}

bool DesktopSession::waitForOutputLine(QProcess& process, QString* line)
{
    QDeadlineTimer deadline(kStartMs);
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        process.waitForReadyRead(200);
    }
    *line = QString::fromUtf8(process.readLine()).trimmed();
    return true;
}

bool DesktopSession::hasOwner(const QString& bus, const QString& name) const
{
    // Asks the bus itself. A bus that can't be reached gives no "boolean true" either, so
    // waitUntil can poll this while a daemon is starting.
    return run(QStringLiteral("dbus-send"),
               {bus, QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                QStringLiteral("string:") + name})
        .contains(QLatin1String("boolean true"));
}

bool DesktopSession::startBus()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty())
        return fail(QStringLiteral("dbus-daemon is not installed"));
    // --nofork keeps the daemon this session's own child, so the destructor can end it.
    QProcess* bus = start(program,
                          {QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--address=unix:dir=%1/run").arg(home()), QStringLiteral("--print-address=1")});
    if (!bus || !waitForOutputLine(*bus, &busAddress_) || busAddress_.isEmpty())
        return fail(QStringLiteral("the session bus did not start: %1")
                        .arg(QString::fromUtf8(bus ? bus->readAllStandardError() : QByteArray())));
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress_);
    return true;
}

bool DesktopSession::startDisplay()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return fail(QStringLiteral("Xvfb is not installed"));
    // -displayfd picks a free display and prints its number.
    QProcess* server = start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                       QStringLiteral("800x600x24")});
    QString number;
    if (!server || !waitForOutputLine(*server, &number) || number.isEmpty())
        return fail(QStringLiteral("Xvfb did not start: %1")
                        .arg(QString::fromUtf8(server ? server->readAllStandardError() : QByteArray())));
    display_ = QLatin1Char(':') + number;
    environment_.insert(QStringLiteral("DISPLAY"), display_);
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return true;
}

bool DesktopSession::startFcitx5(const QStringList& methods)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("fcitx5"));
    if (program.isEmpty())
        return fail(QStringLiteral("fcitx5 is not installed"));
    // Fcitx 5 reads the profile as it starts, so it must be there first.
    if (!writeFile(home() + QStringLiteral("/.config/fcitx5/profile"), fcitx5Profile(methods)))
        return fail(QStringLiteral("the Fcitx 5 profile cannot be written"));
    nameInputFramework(QStringLiteral("fcitx"));
    // Only what the tests use: no panel, no tray, no other front ends.
    if (!start(program, {QStringLiteral("-D"), QStringLiteral("--disable=all"),
                         QStringLiteral("--enable=dbus,dbusfrontend,xcb,keyboard,pinyin,punctuation")}))
        return false;
    // A started process is not yet ready; owning its name on the bus shows that it can be called.
    if (!waitUntil([&] { return hasOwner(QStringLiteral("--session"), QStringLiteral("org.fcitx.Fcitx5")); }))
        return fail(QStringLiteral("Fcitx 5 did not come onto the bus"));
    return true;
}

bool DesktopSession::startIbus(const QStringList& preloadEngines)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ibus-daemon"));
    if (program.isEmpty())
        return fail(QStringLiteral("ibus-daemon is not installed"));
    if (!preloadEngines.isEmpty()) {
        QStringList quoted;
        for (const QString& engine : preloadEngines)
            quoted.append(QLatin1Char('\'') + engine + QLatin1Char('\''));
        // gsettings takes a list in this text form: libpinyin and xkb:us::eng become ['libpinyin',
        // 'xkb:us::eng'].
        const QString value = QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
        // A backend that keeps settings in memory accepts the value and loses it when gsettings
        // ends, so a second run reads it back.
        if (!runs(QStringLiteral("gsettings"), {QStringLiteral("set"), QStringLiteral("org.freedesktop.ibus.general"),
                                                QStringLiteral("preload-engines"), value})
            || !run(QStringLiteral("gsettings"),
                    {QStringLiteral("get"), QStringLiteral("org.freedesktop.ibus.general"), QStringLiteral("preload-engines")})
                    .contains(preloadEngines.constFirst()))
            return fail(QStringLiteral("the IBus setting cannot be written (gsettings with the dconf backend)"));
    }
    nameInputFramework(QStringLiteral("ibus"));
    if (!start(program, {QStringLiteral("--panel=disable"), QStringLiteral("--emoji-extension=disable")}))
        return false;
    const QString ibus = QStandardPaths::findExecutable(QStringLiteral("ibus"));
    if (ibus.isEmpty())
        return fail(QStringLiteral("the ibus program is not installed"));
    // "ibus address" answers once the daemon has written where its bus is; its settings
    // come from a component that it starts after that.
    QString address;
    if (!waitUntil([&] {
            address = run(ibus, {QStringLiteral("address")}).trimmed();
            // IBus has a bus of its own, so the name is looked up there and not on the session
            // bus. The prefix test comes first so that no lookup is tried without an address.
            return address.startsWith(QLatin1String("unix:"))
                   && hasOwner(QStringLiteral("--bus=") + address, QStringLiteral("org.freedesktop.IBus.Config"));
        }))
        return fail(QStringLiteral("IBus did not start"));
    return true;
}
