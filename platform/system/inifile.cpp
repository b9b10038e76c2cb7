#include "platform/system/inifile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace sys {
namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

} // namespace

QString iniFilePath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".INI");
}

void setIniFilePath(const QString& path) { overridePath() = path; }

QString readIniText(const QString& section, const QString& key, const QString& defaultValue)
{
    const QSettings ini(iniFilePath(), QSettings::IniFormat);
    return ini.value(keyPath(section, key), defaultValue).toString();
}

bool writeIniText(const QString& section, const QString& key, const QString& value)
{
    QSettings ini(iniFilePath(), QSettings::IniFormat);
    ini.setValue(keyPath(section, key), value);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace sys
