/*
 * Wraps one SQLite statement for use with named parameters. The constructor rewrites ":name" to
 * numbered parameters and prepares the result; bindAll() turns names back into those numbers
 * through the list the rewriting left behind. Then step() is called until it returns false, and
 * the column readers serve the row it stands on. SQLite failures are thrown as DbError with the
 * connection's message.
 */
#include "platform/db/statement.h"

#include "platform/db/error.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

namespace db {
namespace {

// isLetterOrNumber() covers Unicode, so a name may be written in Chinese characters.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

// Copies the text character by character and replaces names outside quotes: "a = :x or b = :y or c
// = :x" becomes "a = ?1 or b = ?2 or c = ?1" with the names x, y.
ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    QChar quote; // inside '...', "..." or [...] when set
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out.text += c;
            // A doubled quote, as in 'it''s', closes here and reopens at the next character, so
            // the text still comes out unchanged.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out.text += c;
            continue;
        }
        if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
            out.text += c;
            continue;
        }
        // A colon with no name character after it falls through and is copied as it stands.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && isNameChar(sql.at(i + 1))) {
            int end = i + 1;
            while (end < sql.size() && isNameChar(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            int index = out.names.indexOf(name);
            if (index < 0) {
                out.names.append(name);
                index = out.names.size() - 1;
            }
            out.text += QLatin1Char('?') + QString::number(index + 1);
            // The loop's own ++i then lands on the first character after the name.
            i = end - 1;
            continue;
        }
        out.text += c;
    }
    return out;
}

Statement::Statement(sqlite3* db, const QString& sql)
    : db_(db), sql_(sql), parsed_(parseNamedParameters(sql))
{
    const QByteArray utf8 = parsed_.text.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    // Throwing here skips the destructor, but nothing leaks: SQLite leaves stmt_ null when
    // preparing fails.
    if (rc != SQLITE_OK)
        throw DbError(describeFailure(db_, rc));
    // Blank or comment-only text prepares without an error but yields no statement.
    if (!stmt_)
        throw DbError(QStringLiteral("空的SQL语句"));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// The message is the connection's latest one, so call this before any other SQLite call on db_.
void Statement::fail(const QString& what) const
{
    QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    if (!what.isEmpty())
        message = what + QStringLiteral("：") + message;
    throw DbError(message);
}

void Statement::bindAll(const QVariantMap& values)
{
    // SQLite refuses to bind while a statement is still partway through its rows, so the reset
    // comes first.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // Checked before anything is bound, so a misspelt name is reported as unknown rather than
        // as a missing value.
        if (!parsed_.names.contains(it.key()))
            throw DbError(QStringLiteral("语句中没有参数 :%1").arg(it.key()));
    }
    for (int i = 0; i < parsed_.names.size(); ++i) {
        const auto it = values.constFind(parsed_.names.at(i));
        // A null value that is present in the map passes and binds NULL; only an absent name is an
        // error.
        if (it == values.constEnd())
            throw DbError(QStringLiteral("参数 :%1 没有值").arg(parsed_.names.at(i)));
        bind(i + 1, it.value());
    }
}

void Statement::bind(int index, const QVariant& given)
{
    // Dates travel as the texts they are stored as.
    QVariant value = given;
    // An invalid date becomes an empty variant and so binds NULL.
    if (given.typeId() == QMetaType::QDate)
        value = given.toDate().isValid() ? QVariant(given.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
    else if (given.typeId() == QMetaType::QDateTime)
        value = given.toDateTime().isValid()
                    ? QVariant(given.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                    : QVariant();
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy, since `bytes` is gone before the
            // statement runs; the text below needs the same.
            rc = sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(QStringLiteral("参数绑定失败"));
}

bool Statement::step()
{
    // Reaching the end does not reset the statement; reset() or bindAll() does that.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message belongs to the step; reset so the statement can run again.
    const QString message = describeFailure(db_, rc);
    sqlite3_reset(stmt_);
    throw DbError(message);
}

void Statement::reset() { sqlite3_reset(stmt_); }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

int Statement::columnIndex(const QString& name) const
{
    // Filled at the first lookup and kept across resets. Names match case-sensitively.
    if (columns_.isEmpty()) {
        for (int i = 0; i < columnCount(); ++i)
            columns_.insert(columnName(i), i);
    }
    return columns_.value(name, -1);
}

// Types follow the stored value, not the one bound: a bool comes back as an integer, a date as
// text and NULL as an invalid variant.
QVariant Statement::columnValue(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
    default:
        return QVariant();
    }
}

} // namespace db
