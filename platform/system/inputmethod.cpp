#include "platform/system/inputmethod.h"

#include <QProcess>
#include <QStandardPaths>

namespace sys {
namespace {

const int kTimeoutMs = 2000;

InputMethods* replacement = nullptr;

} // namespace

IbusInputMethods::IbusInputMethods(const QString& program)
    : program_(program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("ibus")) : program)
{}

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

} // namespace sys
