/*
 * Reads and writes single text entries of one INI file, found beside the program unless a path was
 * set. Reading and writing both check the names first, then open the file anew, so a changed path
 * counts from the next call.
 */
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

// The settings join section and key with "/" and read "\" as "/" too, dropping
// empty parts, so only names without them keep every pair apart.
bool separate(const QString& name)
{
    // Without this, section "a/b" with key "c" and section "a" with key "b/c" would both become
    // "a/b/c".
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

} // namespace

QString iniFilePath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // Only the last suffix goes: "app.v2.exe" gives "app.v2.INI".
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".INI");
}

void setIniFilePath(const QString& path) { overridePath() = path; }

QString readIniText(const QString& section, const QString& key, const QString& defaultValue)
{
    if (!separate(section) || !separate(key))
        return defaultValue;
    const QSettings ini(iniFilePath(), QSettings::IniFormat);
    return ini.value(keyPath(section, key), defaultValue).toString();
}

bool writeIniText(const QString& section, const QString& key, const QString& value)
{
    if (!separate(section) || !separate(key))
        return false;
    QSettings ini(iniFilePath(), QSettings::IniFormat);
    ini.setValue(keyPath(section, key), value);
    // setValue only changes memory; sync writes the file, so the status below covers the write.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace sys
