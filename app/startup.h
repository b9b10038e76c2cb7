#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QApplication;
class QWidget;
class ProgramObjects;

// Start-up up to the message loop, in the system's order: title, splash window,
// data module, connection to `databasePath` with the password that `password`
// gives, every window, then the input method of the INI file. When the database
// cannot be opened the reason is shown over the splash window and the result is
// null, with no window created and no file made.
std::unique_ptr<ProgramObjects> startProgram(QApplication& app, const QString& databasePath,
                                             const std::function<QByteArray()>& password);

// Calls `quit` when `window` is closed (a close it accepts, or a dialog rejected);
// hiding it does not count.
void quitWhenClosed(QWidget* window, std::function<void()> quit);

// Start-up with the settings, then the message loop until the first window
// closes; returns the program's exit code.
int runProgram(QApplication& app);
