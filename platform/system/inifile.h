#pragma once

#include <QString>

namespace sys {

// The INI file next to the program: its full path with the extension replaced
// by ".INI" (same folder, same base name).
QString iniFilePath();
// Points the INI file elsewhere (tests); an empty path restores the default.
void setIniFilePath(const QString& path);

// A section or key that is empty or holds "/" or "\" names no entry: it reads as
// missing and is never written. A missing file, section or key gives `defaultValue`.
QString readIniText(const QString& section, const QString& key, const QString& defaultValue = {});
// Creates the file or the section when needed; false when the file cannot be
// written or the section or key names no entry.
bool writeIniText(const QString& section, const QString& key, const QString& value);

} // namespace sys
