#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "tests/support/failure_message.h"
#include "tests/support/second_copy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

const QByteArray kKey = "Ahead-key 1";

// A database file with one row in it, in a folder of its own.
class AheadFile {
public:
    explicit AheadFile(const QString& name = QStringLiteral("home.db"), const QString& text = QStringLiteral("张三"))
        : path_(dir_.filePath(name))
    {
        db::Connection::create(path_, kKey);
        db::Connection connection;
        connection.open(path_, kKey);
        connection.executeScript(QStringLiteral("create table t(x)"));
        connection.execute(QStringLiteral("insert into t values(:x)"), {{QStringLiteral("x"), text}});
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

void refuseEveryFile(db::Connection&) { throw db::DbError(QStringLiteral("数据表不全")); }

std::atomic<int> checksRun{0};
void countCheck(db::Connection& connection)
{
    EXPECT_EQ(connection.scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
    ++checksRun;
}

TEST(OpeningAhead, TheOpenThatTakesItReadsAndWritesTheFile)
{
    const AheadFile file;
    db::Connection::openAhead(file.path(), kKey);
    db::Connection connection;
    connection.open(file.path(), kKey);
    EXPECT_EQ(connection.scalar(QStringLiteral("select x from t")).toString(), QStringLiteral("张三"));
    connection.execute(QStringLiteral("insert into t values('李四')"));
    connection.close();

    db::Connection again;
    again.open(file.path(), kKey);
    EXPECT_EQ(again.scalar(QStringLiteral("select count(*) from t")).toInt(), 2);
}

// What the opening ahead met is what the open says, word for word.
TEST(OpeningAhead, ItsFailureIsTheOpensOwn)
{
    struct Case {
        const char* what;
        QByteArray key;
        QByteArray content; // replaces the file's bytes when not empty
        db::Connection::Check check;
    };
    const Case cases[] = {{"wrong password", "Ahead-key 2", {}, nullptr},
                          {"not a database", kKey, QByteArray(4096, 'x'), nullptr},
                          {"check failed", kKey, {}, refuseEveryFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AheadFile file;
        if (!c.content.isEmpty()) {
            QFile out(file.path());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(c.content);
        }
        db::Connection connection;
        const QString direct = failureOf<db::DbError>([&] { connection.open(file.path(), c.key, c.check); });
        ASSERT_FALSE(direct.isEmpty());
        EXPECT_FALSE(connection.isOpen());

        db::Connection::openAhead(file.path(), c.key, c.check);
        EXPECT_EQ(failureOf<db::DbError>([&] { connection.open(file.path(), c.key, c.check); }), direct);
        EXPECT_FALSE(connection.isOpen());
    }
}

// The check runs once on the connection the open gives, whether the opening was
// ahead or not; an opening ahead with another check is not taken.
TEST(OpeningAhead, TheCheckRunsOnceOnTheConnectionOpened)
{
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "ahead" : "at once");
        const AheadFile file;
        checksRun = 0;
        if (ahead)
            db::Connection::openAhead(file.path(), kKey, countCheck);
        db::Connection connection;
        connection.open(file.path(), kKey, countCheck);
        EXPECT_EQ(checksRun, 1);
        EXPECT_EQ(connection.scalar(QStringLiteral("select x from t")).toString(), QStringLiteral("张三"));
    }
    const AheadFile file;
    db::Connection::openAhead(file.path(), kKey, refuseEveryFile);
    db::Connection connection;
    checksRun = 0;
    ASSERT_NO_THROW(connection.open(file.path(), kKey, countCheck));
    EXPECT_EQ(checksRun, 1);
}

// An opening ahead for another key or file is not taken: the open opens what it is asked.
TEST(OpeningAhead, AnOpenOfAnotherFileOrKeyOpensItsOwn)
{
    const AheadFile first(QStringLiteral("first.db"), QStringLiteral("第一"));
    const AheadFile second(QStringLiteral("second.db"), QStringLiteral("第二"));

    db::Connection::openAhead(first.path(), "Ahead-key 2");
    db::Connection connection;
    ASSERT_NO_THROW(connection.open(first.path(), kKey));
    EXPECT_EQ(connection.scalar(QStringLiteral("select x from t")).toString(), QStringLiteral("第一"));

    db::Connection::openAhead(first.path(), kKey);
    connection.open(second.path(), kKey);
    EXPECT_EQ(connection.scalar(QStringLiteral("select x from t")).toString(), QStringLiteral("第二"));
    // The first file still opens after its opening ahead was passed over.
    connection.open(first.path(), kKey);
    EXPECT_EQ(connection.scalar(QStringLiteral("select x from t")).toString(), QStringLiteral("第一"));
}

// A program may end before it takes the opening it started: here the opening still
// waits for a lock that another connection holds when the program ends.
TEST(OpeningAhead, AProgramThatEndsBeforeTakingItEndsCleanly)
{
    const AheadFile file;
    db::Connection holder;
    holder.open(file.path(), kKey);
    holder.executeScript(QStringLiteral("BEGIN EXCLUSIVE"));
    SecondCopy program;
    ASSERT_TRUE(program.startOpeningAhead(file.path(), kKey));
    // Each long enough for the opening to reach the lock, then for the program its end.
    QThread::msleep(300);
    program.closeInput();
    QThread::msleep(300);
    holder.executeScript(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(program.endedCleanly(10000));
}

} // namespace
