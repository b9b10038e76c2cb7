#pragma once

#include "app/registry.h"
#include "platform/system/fileops.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <future>
#include <memory>

class QApplication;
class QWidget;

// A started program: the session lock on its database file, held until the end,
// and the program-wide objects.
struct RunningProgram {
    std::unique_ptr<sys::SessionLock> session;
    ProgramObjects objects;
};

// What start-up begins as soon as the program runs, before the application
// object: the session lock on `databasePath` and, when it is taken, the opening
// of the file with the password that `password` gives (its key derivation is the
// longest step of start-up); and the reading of the desktop's font configuration.
struct OpeningStarted {
    QString databasePath;
    std::unique_ptr<sys::SessionLock> session;
    QString refusal;                            // why the program cannot start on the file; empty when it can
    std::function<QByteArray()> password;       // the password read, or throws what reading it threw
    std::shared_future<void> fontConfiguration; // read on a thread of its own
};
OpeningStarted startOpening(const QString& databasePath, const std::function<QByteArray()>& password);

// Start-up up to the message loop, in the system's order: title, splash window,
// session lock, data module, connection to `databasePath` with the password
// that `password` gives, every window, then the input method of the INI file.
// The lock and the opening behind the connection are those `opening` began.
// When the database cannot be opened, or another copy of the program works on
// it, the reason is shown over the splash window and the result is null, with
// no window created and no database file made.
std::unique_ptr<RunningProgram> startProgram(QApplication& app, OpeningStarted opening);
std::unique_ptr<RunningProgram> startProgram(QApplication& app, const QString& databasePath,
                                             const std::function<QByteArray()>& password);

// The refusal of a second copy of the program on the same database file.
QString secondCopyMessage(const QString& databasePath);

// Calls `quit` when `window` is closed (a close it accepts, or a dialog rejected);
// hiding it does not count.
void quitWhenClosed(QWidget* window, std::function<void()> quit);

// Start-up on the opening started, then the message loop until the first window
// closes; returns the program's exit code.
int runProgram(QApplication& app, OpeningStarted opening);
