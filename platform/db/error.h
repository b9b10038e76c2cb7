#pragma once

#include <QString>
#include <stdexcept>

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

} // namespace db
