/*
 * Runs a Dataset over a table of three rows, a, b and c, through edges such as an emptied row set,
 * a filter that hides the edited row, and writes that fail. The fixture creates and opens the
 * database and gives the ordered select to the dataset but leaves it closed, so a test can set
 * batch mode before opening. Results are checked from two sides: what the dataset shows, and what
 * the table holds when read straight through the connection. Failures come from temporary triggers
 * that raise an abort, so the error arises inside the database while the statement runs.
 */
#include "platform/db/dataset.h"
#include "platform/db/error.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using db::Connection;
using db::Dataset;
using db::DbError;
using db::Filter;

namespace {

// Members are destroyed in reverse order: the dataset goes before the connection it points to, and
// the connection before the temporary directory that holds its file. Keep the declarations in this
// order.
class DatasetEdges : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.path() + QStringLiteral("/e.db");
        Connection::create(path, "k");
        c.open(path, "k");
        // Rows inserted one after the other get 编号 1, 2 and 3, so row index and key differ by one.
        // Amounts start at 0, so a later sum shows just what the test wrote.
        c.executeScript(QStringLiteral(
            "create table [人] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [姓名] TEXT NOT NULL DEFAULT '',"
            " [金额] REAL NOT NULL DEFAULT 0);"));
        for (const char* name : {"a", "b", "c"})
            c.execute(QStringLiteral("insert into [人] ([姓名]) values (:xm)"), {{"xm", QString::fromUtf8(name)}});
        ds.setSql(QStringLiteral("select * from [人] order by [编号]"));
    }
    int rows() { return c.scalar(QStringLiteral("select count(*) from [人]")).toInt(); }
    // The name is pasted unescaped into both the trigger's name and its condition, so pass a plain
    // word such as "a"; the trigger is then called no_a. The condition looks at the old name, so
    // an update that renames the row is stopped as well.
    void failUpdatesOf(const char* name)
    {
        c.executeScript(QStringLiteral("create temp trigger no_%1 before update on [人] when old.[姓名]='%1'"
                                       " begin select raise(abort, '写入失败'); end;")
                            .arg(QString::fromUtf8(name)));
    }

    QTemporaryDir dir;
    Connection c;
    Dataset ds{&c};
};

TEST_F(DatasetEdges, RemovingTheLastRowMovesToTheNewLastAndThenToNone)
{
    ds.open();
    // Index 2 is the last row. Removing it leaves a and b, so the position falls back to 1; two
    // more removals empty the set and the position becomes -1.
    ds.last();
    ds.remove();
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.text("姓名"), "b");
    ds.remove();
    ds.remove();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.recNo(), -1);
    EXPECT_TRUE(ds.eof());
    EXPECT_FALSE(ds.value("姓名").isValid());
    ds.remove(); // nothing left: no error
    EXPECT_EQ(rows(), 0);
}

TEST_F(DatasetEdges, PostAfterTheFilterChangedWritesTheEditedRow)
{
    ds.open();
    ds.locate("姓名", "b");
    ds.edit();
    ds.setValue("金额", 5);
    // The new filter hides row b while its edit is still open, leaving c as the one visible row.
    // The post has to reach the row that was edited, not whichever row now stands at the current
    // position.
    ds.setFilter(Filter::equals("姓名", "c"));
    ds.setFiltered(true);
    ds.post();
    EXPECT_EQ(c.scalar(QStringLiteral("select [金额] from [人] where [姓名]='b'")).toInt(), 5);
    // A sum of 5 over the whole table proves that neither a nor c received the amount.
    EXPECT_EQ(c.scalar(QStringLiteral("select sum([金额]) from [人]")).toInt(), 5);
    ds.setFiltered(false);
    ASSERT_TRUE(ds.locate("姓名", "b"));
    EXPECT_EQ(ds.value("金额").toInt(), 5);
}

TEST_F(DatasetEdges, AFilterOnAMissingFieldLeavesTheRowsReadable)
{
    ds.open();
    ds.last();
    // Both calls sit in one block, so the test requires an error without fixing which of the two
    // raises it.
    EXPECT_THROW(
        {
            ds.setFilter(Filter::equals("无此字段", 1));
            ds.setFiltered(true);
        },
        DbError);
    // The position must still point at an existing row after the error, because value() and
    // remove() below work on the current row.
    ASSERT_GE(ds.recNo(), 0);
    ASSERT_LT(ds.recNo(), ds.recordCount());
    EXPECT_NO_THROW(ds.value("姓名"));
    EXPECT_EQ(ds.recordCount(), 3);
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(rows(), 2);
}

TEST_F(DatasetEdges, FailedPostKeepsTheEditAndCancelRestoresTheRow)
{
    failUpdatesOf("a");
    ds.open();
    // There is no edit() call first: setValue on a browsed row starts the edit itself, as the
    // state check below confirms.
    ds.setValue("金额", 7);
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    ds.cancel();
    EXPECT_EQ(ds.value("金额").toInt(), 0);
    // The cached update statement runs again after its failure.
    ds.next();
    // The current row is now b, which the trigger lets through, so the same kind of update
    // succeeds right after one was aborted.
    ds.setValue("金额", 3);
    ds.post();
    EXPECT_EQ(c.scalar(QStringLiteral("select [金额] from [人] where [姓名]='b'")).toInt(), 3);
}

TEST_F(DatasetEdges, FailedApplyUpdatesWritesNothingAndCanBeRetried)
{
    failUpdatesOf("c");
    ds.setBatchUpdates(true);
    ds.open();
    // Three changes are queued: delete a, insert d, update c. The trigger stops the update of c,
    // so a must be back and d absent in the table afterwards.
    ds.remove(); // a
    ds.append();
    ds.setValue("姓名", "d");
    ds.post();
    ds.locate("姓名", "c");
    ds.setValue("金额", 1);
    ds.post();
    EXPECT_THROW(ds.applyUpdates(), DbError);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [人] where [姓名]='a'")).toInt(), 1);
    EXPECT_TRUE(ds.hasPendingUpdates());
    // The dataset still shows its own view, b, c and d, while the table holds a, b and c; the two
    // counts of 3 stand for different rows.
    EXPECT_EQ(ds.recordCount(), 3);

    c.executeScript(QStringLiteral("drop trigger no_c"));
    ds.applyUpdates();
    EXPECT_FALSE(ds.hasPendingUpdates());
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [人] where [姓名]='d'")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select [金额] from [人] where [姓名]='c'")).toInt(), 1);
}

TEST_F(DatasetEdges, AStatementFailingInTheMiddleOfItsRowsRunsAgain)
{
    c.executeScript(QStringLiteral("create temp table [限] ([n] INTEGER);"));
    const QString sql = QStringLiteral("insert into [限] select [编号] from [人] where [编号]>=:n");
    c.executeScript(QStringLiteral("create temp trigger no_three before insert on [限] when new.[n]=3"
                                   " begin select raise(abort, '写入失败'); end;"));
    // Rows 1 and 2 go in before row 3 aborts. The abort undoes the whole statement, hence the
    // count of 0, and the same SQL text must then start again from its first row.
    EXPECT_THROW(c.execute(sql, {{"n", 1}}), DbError);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [限]")).toInt(), 0);
    c.executeScript(QStringLiteral("drop trigger no_three"));
    // execute returns the number of rows written: 编号 1, 2 and 3.
    EXPECT_EQ(c.execute(sql, {{"n", 1}}), 3);
}

} // namespace

namespace {

TEST_F(DatasetEdges, MovingOffAnEditedRowPostsItFirst)
{
    ds.open();
    ds.setValue("金额", 4);
    // Row a has an open edit with 4. next() writes it before moving, and b then shows its own 0,
    // so the edited value does not travel along.
    ASSERT_TRUE(ds.next());
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(ds.text("姓名"), "b");
    EXPECT_EQ(ds.value("金额").toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select [金额] from [人] where [姓名]='a'")).toInt(), 4);

    ds.setValue("金额", 6);
    // seek() must post like next() does: 6 lands in b, the row being left, and c at index 2 stays
    // at 0.
    ASSERT_TRUE(ds.seek(2));
    EXPECT_EQ(c.scalar(QStringLiteral("select [金额] from [人] where [姓名]='b'")).toInt(), 6);
    EXPECT_EQ(c.scalar(QStringLiteral("select [金额] from [人] where [姓名]='c'")).toInt(), 0);
}

} // namespace

namespace {

// Reads by index through valueAt, so the dataset's current row does not move.
QStringList shownNames(const Dataset& ds)
{
    QStringList names;
    for (int i = 0; i < ds.recordCount(); ++i)
        names.append(ds.valueAt(i, QStringLiteral("姓名")).toString());
    return names;
}

TEST_F(DatasetEdges, FilterByShowsTheMatchingRowsAndAnEmptyFilterShowsAll)
{
    ds.open();
    // The custom part drops b and 编号 up to 3 admits all three rows, so the conjunction leaves a
    // and c.
    ds.filterBy(Filter::custom([](const Filter::FieldLookup& row) { return row("姓名").toString() != "b"; }) &&
                Filter::atMost("编号", 3));
    EXPECT_EQ(shownNames(ds), (QStringList{"a", "c"}));
    // An upper-case B finds b because contains ignores case.
    ds.filterBy(Filter::contains("姓名", "B") || Filter::equals("姓名", "c"));
    EXPECT_EQ(shownNames(ds), (QStringList{"b", "c"}));
    ds.filterBy(Filter());
    EXPECT_FALSE(ds.filtered());
    EXPECT_EQ(shownNames(ds), (QStringList{"a", "b", "c"}));
}

TEST_F(DatasetEdges, AMissingFieldFailsOnlyWhenARowReachesIt)
{
    ds.open();
    // Every amount is 0, so the left side holds for each row and the missing field on the right is
    // never looked up.
    ds.filterBy(Filter::atLeast("金额", 0) || Filter::equals("无此字段", 1));
    EXPECT_EQ(ds.recordCount(), 3);
    // Row a does not match on the left, so the right side is evaluated and the lookup of the
    // missing field throws.
    EXPECT_THROW(ds.filterBy(Filter::equals("姓名", "b") || Filter::equals("无此字段", 1)), DbError);
    // The lookup handed to a custom filter throws for an unknown field too, rather than giving a
    // null that isNull() would accept.
    EXPECT_THROW(ds.filterBy(Filter::custom([](const Filter::FieldLookup& row) { return row("无此字段").isNull(); })),
                 DbError);
    // The failing filters left the one before them in force.
    EXPECT_TRUE(ds.filtered());
    EXPECT_EQ(ds.recordCount(), 3);
    ds.filterBy(Filter::equals("姓名", "c"));
    EXPECT_EQ(shownNames(ds), QStringList{"c"});
}

} // namespace
