// A window of the program's kind on a test's desktop: two line edits, the first with
// the input-method name given as the argument. It answers one line per command read
// from its standard input and ends when that closes.
//   names      the desktop's input methods, separated by tabs
//   focus N    moves the focus into edit N (1 or 2); "ok" once the focus has settled
//   text N     the text of edit N
//   active     "yes" once the window has the keyboard focus
#include "platform/system/inputmethod.h"
#include "platform/widgets/input_focus.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

void answer(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString method = app.arguments().value(1);

    QWidget window;
    window.setObjectName(QStringLiteral("testForm"));
    auto* edit1 = new QLineEdit(&window);
    edit1->setObjectName(QStringLiteral("Edit1"));
    auto* edit2 = new QLineEdit(&window);
    edit2->setObjectName(QStringLiteral("Edit2"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit1);
    layout->addWidget(edit2);
    ui::setInputMethodName(edit1, method);
    window.setGeometry(0, 0, 400, 120);
    (app.arguments().value(2) == QLatin1String("1") ? edit1 : edit2)->setFocus();
    window.show();
    window.activateWindow();

    auto edit = [&](const std::string& number) { return number == "1" ? edit1 : edit2; };
    auto run = [&](const std::string& command) {
        if (command == "names") {
            answer(sys::inputMethods().names().join(QLatin1Char('\t')));
        } else if (command.rfind("focus ", 0) == 0) {
            window.activateWindow();
            edit(command.substr(6))->setFocus();
            // After the queued work of the focus change.
            QMetaObject::invokeMethod(
                &app, [] { answer(QStringLiteral("ok")); }, Qt::QueuedConnection);
        } else if (command.rfind("text ", 0) == 0) {
            answer(edit(command.substr(5))->text());
        } else if (command == "active") {
            answer(QApplication::activeWindow() == &window ? QStringLiteral("yes") : QStringLiteral("no"));
        } else {
            answer(QStringLiteral("?"));
        }
    };
    std::thread([&] {
        std::string line;
        while (std::getline(std::cin, line))
            QMetaObject::invokeMethod(
                &app, [&run, line] { run(line); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
    }).detach();
    return app.exec();
}
