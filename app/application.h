#pragma once

#include <QApplication>
#include <functional>

// Runs one piece of event handling; a database or setting error escaping it is
// shown to the operator instead of ending the program. Returns what `handle` did,
// false after an error.
bool RunGuarded(const std::function<bool()>& handle);

// Numbers, dates and names in the locale of China, whatever the desktop's
// language. Qt's default locale may not change while another thread reads it
// (resources and texts do): start-up sets it before its first thread.
void useChineseLocale();

// Qt's own texts (print dialog, edit menus, standard buttons, calendars) in
// Simplified Chinese and the locale of China, whatever the desktop's language.
void installChinese(QApplication& app);

// The program's application object: every event is delivered through RunGuarded.
class ProgramApplication : public QApplication {
public:
    ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
