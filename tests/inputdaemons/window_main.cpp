// Windows of the program's kind on a test's desktop, each with two line edits, the first
// with the input-method name given as the argument. Each opens with the focus in edit 2.
// It answers one line per command read from its standard input, about the
// window opened last, and ends when that input closes.
//   names      the desktop's input methods, separated by tabs
//   open       opens another window over the others, as a dialog, the focus in its edit 2
//   focus N    moves the focus into edit N; "ok" once the queued work of the change has run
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
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

void answer(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class TestForm {
public:
    TestForm(const QString& method, int offset)
    {
        window.setObjectName(QStringLiteral("testForm"));
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit*& edit : edits) {
            edit = new QLineEdit(&window);
            layout->addWidget(edit);
        }
        edits[0]->setObjectName(QStringLiteral("Edit1"));
        edits[1]->setObjectName(QStringLiteral("Edit2"));
        ui::setInputMethodName(edits[0], method);
        window.setGeometry(offset, offset, 400, 120);
        edits[1]->setFocus();
        window.show();
        window.activateWindow();
    }
    QLineEdit* edit(int number) { return edits[number == 1 ? 0 : 1]; }

    QWidget window;
    QLineEdit* edits[2] = {};
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString method = app.arguments().value(1);
    std::vector<std::unique_ptr<TestForm>> forms;
    forms.push_back(std::make_unique<TestForm>(method, 0));

    auto run = [&](const std::string& command) {
        TestForm& form = *forms.back();
        const int number = command.empty() ? 0 : command.back() - '0';
        if (command == "names") {
            answer(sys::inputMethods().names().join(QLatin1Char('\t')));
        } else if (command == "open") {
            forms.push_back(std::make_unique<TestForm>(method, 40 * int(forms.size())));
            answer(QStringLiteral("ok"));
        } else if (command.rfind("focus ", 0) == 0) {
            form.window.activateWindow();
            form.edit(number)->setFocus();
            QMetaObject::invokeMethod(
                &app, [] { answer(QStringLiteral("ok")); }, Qt::QueuedConnection);
        } else if (command.rfind("text ", 0) == 0) {
            answer(form.edit(number)->text());
        } else if (command == "active") {
            answer(QApplication::activeWindow() == &form.window ? QStringLiteral("yes") : QStringLiteral("no"));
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
