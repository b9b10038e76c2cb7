#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// Where the program keeps its files, and the database password setting.
namespace settings {

// A setting that cannot be read: the message is for the operator.
class SettingError : public std::runtime_error {
public:
    explicit SettingError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The folder of the running program, ending in '/'.
QString programFolder();
// data/wex.pvd below the program's folder.
QString databasePath();
// backup below the program's folder, where backup and restore start.
QString backupFolder();
// The key file in the user's configuration folder (~/.config/wexar/db.key).
QString keyFilePath();

// The database password: WEXAR_DB_PASSWORD, else the key file, which must be
// readable by its owner only. Both are taken as given, blanks included; only
// the key file's final line break is not part of it. Never logged or shown.
QByteArray databasePassword();
// As databasePassword(), but writes a new random 12-character password into the
// key file when neither is set (a new installation).
QByteArray ensureDatabasePassword();

// Blanks or line breaks before or after the password, which a new database refuses.
bool hasSurroundingBlanks(const QByteArray& password);

// A random password of `length` letters and digits.
QString randomPassword(int length);

} // namespace settings
