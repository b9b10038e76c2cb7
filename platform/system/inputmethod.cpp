#include "platform/system/inputmethod.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace sys {
namespace {

const char* const kNameProperty = "inputMethodName";
const int kTimeoutMs = 2000;

InputMethods* replacement = nullptr;

// Switches on focus in; switches back once the focus has settled on a control
// without a name (or outside the program), so moving between named fields
// switches nothing.
class FocusSwitcher final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const QString name = watched->property(kNameProperty).toString();
            if (!name.isEmpty())
                inputMethods().switchTo(name);
        } else if (event->type() == QEvent::FocusOut && !watched->property(kNameProperty).toString().isEmpty()) {
            QMetaObject::invokeMethod(this, &FocusSwitcher::switchBackUnlessNamed, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void switchBackUnlessNamed()
    {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || inputMethodName(focus).isEmpty())
            inputMethods().switchBack();
    }
};

FocusSwitcher* focusSwitcher()
{
    static FocusSwitcher* switcher = new FocusSwitcher; // lives as long as the program
    return switcher;
}

} // namespace

IbusInputMethods::IbusInputMethods(const QString& program)
    : program_(program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ibus")) : program)
{
}

bool IbusInputMethods::run(const QStringList& arguments, QString* output) const
{
    if (program_.isEmpty())
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program_, arguments);
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished(kTimeoutMs);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

QStringList IbusInputMethods::names()
{
    QString output;
    if (run({QStringLiteral("list-engine"), QStringLiteral("--name-only")}, &output)
        || run({QStringLiteral("list-engine")}, &output))
        return parseEngineList(output);
    return {};
}

void IbusInputMethods::switchTo(const QString& name)
{
    if (program_.isEmpty() || name.isEmpty())
        return;
    if (!defaultRead_) {
        QString output;
        if (run({QStringLiteral("engine")}, &output))
            default_ = output.trimmed();
        defaultRead_ = true;
    }
    if (name != current_ && run({QStringLiteral("engine"), name}))
        current_ = name;
}

void IbusInputMethods::switchBack()
{
    if (current_.isEmpty() || default_.isEmpty())
        return;
    if (default_ != current_)
        run({QStringLiteral("engine"), default_});
    current_.clear();
}

QStringList IbusInputMethods::parseEngineList(const QString& output)
{
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The grouped form indents the engines under their (translated) language lines.
    bool grouped = false;
    for (const QString& line : lines)
        grouped = grouped || (!line.isEmpty() && line.front().isSpace());
    QStringList names;
    for (const QString& line : lines) {
        if (grouped && !line.front().isSpace())
            continue;
        const QString name = line.section(QStringLiteral(" - "), 0, 0).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

InputMethods& inputMethods()
{
    static IbusInputMethods ibus;
    return replacement ? *replacement : ibus;
}

void setInputMethods(InputMethods* methods) { replacement = methods; }

void setInputMethodName(QWidget* control, const QString& name)
{
    control->setProperty(kNameProperty, name);
    control->installEventFilter(focusSwitcher());
}

QString inputMethodName(const QWidget* control) { return control->property(kNameProperty).toString(); }

} // namespace sys
