#pragma once

#include <QString>
#include <stdexcept>

struct sqlite3;

namespace db {

// Every failure of the data layer: the message is what the operator is shown.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The operator's text for a failed call on the connection: what happened and
// what to do for a lock, a full disk, a read-only or damaged file; the
// database's own text for everything else (constraints, SQL errors).
QString describeFailure(sqlite3* db, int rc);

} // namespace db
