#pragma once

#include <QString>

namespace sys {

// The INI file next to the program: its full path with the extension replaced
// by ".INI" (same folder, same base name).
QString iniFilePath();
// Points the INI file elsewhere (tests); an empty path restores the default.
void setIniFilePath(const QString& path);

// A missing file, section or key gives `defaultValue`.
QString readIniText(const QString& section, const QString& key, const QString& defaultValue = {});
// Creates the file or the section when needed; false when the file cannot be written.
bool writeIniText(const QString& section, const QString& key, const QString& value);

} // namespace sys
