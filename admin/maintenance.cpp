#include "admin/maintenance.h"

#include "homedata/database_file.h"
#include "homedata/settings.h"
#include "homedata/wexardm.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/system/fileops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace maintenance {
namespace {

namespace fs = std::filesystem;

const QString kNotABackup = QStringLiteral("所选文件不是本系统的备份文件，或密码不符，不能恢复！");
const QString kCompactionFailed = QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");

Failure backupFailed(const QString& reason) { return Failure(QStringLiteral("数据备份失败：") + reason); }
Failure restoreFailed(const QString& reason) { return Failure(QStringLiteral("数据恢复失败：") + reason); }

fs::path nativePath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }
QString describe(const std::error_code& error) { return QString::fromLocal8Bit(error.message().c_str()); }

void requireIdle(const db::Connection& connection)
{
    if (!connection.isOpen())
        throw Failure(QStringLiteral("数据库没有连接。"));
    if (connection.transactionDepth() > 0)
        throw Failure(QStringLiteral("数据库正在写入数据，请稍后再试。"));
}

// A file left behind by an earlier run must go before a new one takes its name.
void removeLeftover(const QString& path)
{
    std::error_code error;
    fs::remove(nativePath(path), error);
    if (error)
        throw Failure(QStringLiteral("无法删除旧的临时文件“%1”（%2）。").arg(path, describe(error)));
}

void discard(const QString& path)
{
    std::error_code ignored;
    fs::remove(nativePath(path), ignored);
}

// The file opens with the key, every page of it reads back whole, and it holds
// every table of the system with its columns.
bool isSystemDatabase(const QString& path, const QByteArray& key)
{
    try {
        db::Connection probe;
        probe.open(path, key);
        db::Statement& check = probe.statement(QStringLiteral("PRAGMA integrity_check"));
        check.bindAll({});
        const bool whole = check.step() && check.columnValue(0).toString() == QLatin1String("ok") && !check.step();
        check.reset();
        return whole && schemaShortfall(probe).isEmpty();
    } catch (const db::DbError&) {
        return false;
    }
}

// Another copy of the program would go on with the file it has open, and its
// writes would be lost; this copy's own session is no obstacle.
bool anotherCopyWorksOn(const QString& databaseFile)
{
    return sys::sessionHolder(databaseFile) == sys::SessionHolder::AnotherProcess;
}

QString anotherCopyMessage(const QString& databaseFile, const QString& what)
{
    return QStringLiteral("数据库文件“%1”正由本系统的另一份程序使用，不能%2。请先退出另一份程序，然后再试。")
        .arg(QDir::toNativeSeparators(databaseFile), what);
}

// Reconnects to the original file after a failed swap. The failure carries the
// reason, and the reconnect's own error when that fails too.
Failure reconnectAfter(const Link& link, const QString& reason)
{
    try {
        link.reconnect();
        return Failure(reason);
    } catch (const db::DbError& e) {
        return Failure(reason + QLatin1Char('\n') + e.message());
    }
}

// Puts the prepared file in place of the database file while the program has let
// go of it. The old file is kept under a second name until the reconnect to the
// new one succeeds; on any failure it is back in place and reconnected.
void swapIn(const Link& link, const QString& prepared)
{
    const QString live = link.connection.path();
    const QString safety = live + QStringLiteral(".old");
    removeLeftover(safety);
    link.release();

    std::error_code error;
    fs::create_hard_link(nativePath(live), nativePath(safety), error);
    if (error && !QFile::copy(live, safety))
        throw reconnectAfter(link, QStringLiteral("无法保留原数据库文件（%1）。").arg(describe(error)));

    fs::rename(nativePath(prepared), nativePath(live), error);
    if (error) {
        discard(safety);
        throw reconnectAfter(link, QStringLiteral("无法替换数据库文件（%1）。").arg(describe(error)));
    }

    try {
        link.reconnect();
    } catch (const db::DbError& e) {
        fs::rename(nativePath(safety), nativePath(live), error);
        if (error)
            throw Failure(e.message() + QStringLiteral("\n原数据库文件保存在“%1”。").arg(safety));
        throw reconnectAfter(link, e.message());
    }
    discard(safety);
}

// SQLCipher's export writes every table, index and trigger afresh into an attached
// file encrypted with the same key, which leaves the free pages behind.
void exportInto(db::Connection& connection, const QString& target)
{
    // An attached file opens like the main one, which may not create files.
    db::Connection::create(target, connection.key());
    connection.execute(QStringLiteral("ATTACH DATABASE :file AS [compacted] KEY :key"),
                       {{QStringLiteral("file"), target}, {QStringLiteral("key"), connection.key()}});
    const auto detach = [&connection] { connection.execute(QStringLiteral("DETACH DATABASE [compacted]")); };
    try {
        // The exclusive lock is refused while another program reads or writes the
        // file, and keeps it out until the copy is complete.
        connection.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            connection.scalar(QStringLiteral("SELECT sqlcipher_export('compacted')"));
            connection.executeScript(QStringLiteral("COMMIT"));
        } catch (const db::DbError&) {
            connection.executeScript(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const db::DbError&) {
        detach();
        throw;
    }
    detach();
}

} // namespace

Link directLink(db::Connection& connection)
{
    const QString path = connection.path();
    const QByteArray key = connection.key();
    return {connection, [&connection] { connection.close(); }, [&connection, path, key] { connection.open(path, key); }};
}

QString backupFilePath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("wex.pvb")); }

QString compactionFilePath(const QString& databaseFile)
{
    return QFileInfo(databaseFile).dir().filePath(QStringLiteral("wex1.pvd"));
}

void backupDatabase(db::Connection& connection, const QString& folder)
{
    if (folder.trimmed().isEmpty())
        throw backupFailed(QStringLiteral("没有指定备份路径。"));
    if (!QFileInfo(folder).isDir())
        throw backupFailed(QStringLiteral("备份路径“%1”不存在。").arg(folder));
    QString error;
    try {
        requireIdle(connection);
        // A read transaction keeps other programs from writing while the file is copied.
        db::Transaction reading(connection);
        connection.scalar(QStringLiteral("select count(*) from sqlite_master"));
        error = sys::copyFileAtomically(connection.path(), backupFilePath(folder));
        reading.commit();
    } catch (const Failure& f) {
        error = f.message();
    } catch (const db::DbError& e) {
        error = e.message();
    }
    if (!error.isEmpty())
        throw backupFailed(error);
}

void restoreDatabase(const Link& link, const QString& backupFile)
{
    const QString source = backupFile.trimmed();
    if (source.isEmpty())
        throw Failure(QStringLiteral("恢复文件名称不能为空！"));
    if (!QFileInfo(source).isFile())
        throw restoreFailed(QStringLiteral("恢复文件“%1”不存在。").arg(source));

    const QString prepared = link.connection.path() + QStringLiteral(".new");
    try {
        requireIdle(link.connection);
        if (anotherCopyWorksOn(link.connection.path()))
            throw Failure(anotherCopyMessage(link.connection.path(), QStringLiteral("恢复数据")));
        removeLeftover(prepared);
        const QString error = sys::copyFileAtomically(source, prepared);
        if (!error.isEmpty())
            throw Failure(error);
    } catch (const Failure& f) {
        discard(prepared);
        throw restoreFailed(f.message());
    }
    // What is checked is the copy that goes in, not a file that could still change.
    if (!isSystemDatabase(prepared, link.connection.key())) {
        discard(prepared);
        throw Failure(kNotABackup);
    }
    try {
        swapIn(link, prepared);
    } catch (const Failure& f) {
        discard(prepared);
        throw restoreFailed(f.message());
    }
}

void compactDatabase(const Link& link)
{
    db::Connection& connection = link.connection;
    const QString temporary = compactionFilePath(connection.path());
    // The operator is told the reason only when the program could not reconnect.
    const auto failed = [&](const QString& reason) {
        discard(temporary);
        return Failure(connection.isOpen() ? kCompactionFailed : kCompactionFailed + QLatin1Char('\n') + reason);
    };
    try {
        requireIdle(connection);
        if (anotherCopyWorksOn(connection.path()))
            throw Failure(anotherCopyMessage(connection.path(), QStringLiteral("压缩")));
        removeLeftover(temporary);
        exportInto(connection, temporary);
        if (!isSystemDatabase(temporary, connection.key()))
            throw Failure(QStringLiteral("压缩后的数据库文件无法打开。"));
        swapIn(link, temporary);
    } catch (const Failure& f) {
        throw failed(f.message());
    } catch (const db::DbError& e) {
        throw failed(e.message());
    }
}

const QStringList& recordTables()
{
    static const QStringList tables = {
        QStringLiteral("办理退住"),     QStringLiteral("缴费单号"),     QStringLiteral("来访登记"),
        QStringLiteral("老人初始费"),   QStringLiteral("老人护理"),     QStringLiteral("老人缴费明细"),
        QStringLiteral("老人亲属"),     QStringLiteral("老人请假"),     QStringLiteral("老人事故"),
        QStringLiteral("老人特殊服务"), QStringLiteral("老人现金记账"), QStringLiteral("老人信息"),
        QStringLiteral("老人银行明细"), QStringLiteral("商品进退单"),   QStringLiteral("员工奖惩"),
        QStringLiteral("员工请假"),     QStringLiteral("咨询接待"),
    };
    return tables;
}

void cleanUpDatabase(db::Connection& connection)
{
    if (anotherCopyWorksOn(connection.path()))
        throw Failure(QStringLiteral("数据清理没有进行：") + anotherCopyMessage(connection.path(), QStringLiteral("清理")));
    db::Transaction transaction(connection);
    db::Params noContracts;
    for (int slot = 1; slot <= 8; ++slot)
        noContracts.insert(QStringLiteral("ht%1").arg(slot), QString());
    connection.execute(QStringLiteral("update [房间信息] set [合同1]=:ht1,[合同2]=:ht2,[合同3]=:ht3,[合同4]=:ht4,"
                                      "[合同5]=:ht5,[合同6]=:ht6,[合同7]=:ht7,[合同8]=:ht8"),
                       noContracts);
    // A slot that holds any state is a bed and becomes free; an empty slot has no bed.
    const db::Params freeBed = {{QStringLiteral("zt1"), QStringLiteral("空闲")}, {QStringLiteral("zt2"), QString()}};
    for (int slot = 1; slot <= 8; ++slot)
        connection.execute(QStringLiteral("update [房间信息] set [%1床]=:zt1 where [%1床]<>:zt2").arg(slot), freeBed);
    for (const QString& table : recordTables())
        connection.execute(QStringLiteral("Delete From [%1]").arg(table));
    transaction.commit();
}

Link programLink(bool& released)
{
    db::Connection& connection = wexarDMForm->mainADOC;
    const QString path = connection.path();
    const QByteArray key = connection.key();
    return {connection,
            [&released] {
                released = true;
                for (db::Dataset* member : wexarDMForm->members())
                    member->close();
                wexarDMForm->mainADOC.close();
            },
            [path, key] { ConnectDatabase(path, key); }};
}

QString defaultBackupFolder() { return settings::backupFolder(); }

} // namespace maintenance
