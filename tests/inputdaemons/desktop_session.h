#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

// A desktop of its own for a test: a private session bus, a virtual X display and an
// input-method daemon, with a home folder (and so a profile) of its own. It ends exactly
// the processes it started. When something cannot start, failure() says why.
class DesktopSession {
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Each returns false and sets failure() when it cannot.
    bool startBus();
    bool startDisplay();
    // Fcitx 5 with one group of `methods`, the first being the plain keyboard.
    bool startFcitx5(const QStringList& methods);
    // IBus with its preload-engines setting (an empty list leaves it unset).
    bool startIbus(const QStringList& preloadEngines);

    // Names the framework in the session's input-method settings ("fcitx", "ibus"); each
    // start of a daemon names its own.
    void nameInputFramework(const QString& module);

    QString failure() const { return failure_; }
    QString home() const { return home_.path(); }
    QString busAddress() const { return busAddress_; }
    QString display() const { return display_; }
    // For a program of this desktop: its home, bus, display and input-method settings.
    QProcessEnvironment environment() const { return environment_; }

    // Runs a short program of this desktop to its end; its standard output.
    QString run(const QString& program, const QStringList& arguments, bool* succeeded = nullptr) const;
    // Whether a short program of this desktop ends with success.
    bool runs(const QString& program, const QStringList& arguments) const;
    // Runs `program` in the background, ended with the session.
    QProcess* start(const QString& program, const QStringList& arguments);

private:
    bool fail(const QString& why);
    bool waitForOutputLine(QProcess& process, QString* line);
    // Whether `name` has an owner on `bus` ("--session" or "--bus=<address>").
    bool hasOwner(const QString& bus, const QString& name) const;

    QTemporaryDir home_;
    QProcessEnvironment environment_;
    std::vector<std::unique_ptr<QProcess>> processes_; // in starting order
    QString busAddress_;
    QString display_;
    QString failure_;
};

// Whether `condition` comes true within `timeoutMs`, checked every few milliseconds while
// Qt's events are processed.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
