#pragma once

#include "platform/db/statement.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <memory>

namespace db {

using Params = QVariantMap;

// The one connection to the encrypted database file. It opens only a file that
// exists, with its key, and checks the key at once.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Checks a connection just opened (its schema); throws DbError.
    using Check = void (*)(Connection&);

    // Throws DbError with a message fit for the operator: missing file, wrong
    // password, locked or damaged file, a file or folder it cannot write, or
    // what `check`, run once the file is open, found (the connection is then closed).
    void open(const QString& path, const QByteArray& key, Check check = nullptr);
    // Starts opening the file on a thread of its own: deriving its key, the
    // first read, which proves the key, and `check`. The next open() of the same
    // file with the same key and check takes that opening, or the error it met,
    // instead of opening again; any other open() drops it.
    static void openAhead(const QString& path, const QByteArray& key, Check check = nullptr);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    const QByteArray& key() const { return key_; }

    // Creates a new encrypted database file, readable by its owner only;
    // refuses one that exists.
    static void create(const QString& path, const QByteArray& key);

    // Runs a statement that returns no rows; returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    // First column of the first row, Null when there is none.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Several statements without parameters (schema scripts).
    void executeScript(const QString& sql);

    // A prepared statement kept for reuse until the connection closes.
    Statement& statement(const QString& sql);

    qint64 lastInsertRowId() const;
    int transactionDepth() const { return transactionDepth_; }
    sqlite3* handle() const { return db_; }

private:
    friend class Transaction;
    void requireOpen() const;
    void openNow(const QString& path, const QByteArray& key, Check check);
    void takeOver(Connection& other);

    sqlite3* db_ = nullptr;
    QString path_;
    QByteArray key_;
    QHash<QString, std::shared_ptr<Statement>> statements_;
    int transactionDepth_ = 0;
};

// All or nothing: the statements between construction and commit() are kept
// only if commit() is reached. Nested transactions are savepoints. A failed
// commit of the outermost one rolls everything back, so the connection is
// never left inside a transaction.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    void end();

    Connection& connection_;
    QString name_;
    bool outermost_ = false; // began the connection's transaction
    bool done_ = false;
};

} // namespace db
