/*
 * Exercises the data layer from SQL parameters up to editing, filtering, transactions and the
 * encrypted file. The fixture makes a fresh database per test; rows go in through the connection,
 * a Dataset selects them, and written changes are read back with scalar queries that bypass the
 * dataset. A dataset is used in a fixed order: set the SQL, set its parameters, open, then
 * navigate, filter or edit. The last test works without the fixture because it needs to control
 * when connections open and close.
 */
#include "platform/db/dataset.h"
#include "platform/db/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using db::Connection;
using db::Dataset;
using db::DbError;
using db::Filter;

namespace {

// A small database of its own, so the data layer is tested apart from the schema.
class DatasetTest : public ::testing::Test {
protected:
    // In 人 the column 时间 is the one besides the key without NOT NULL, so it serves for null tests.
    // 床 has a column name that begins with a digit, to exercise parameter names of that form.
    void SetUp() override
    {
        path = dir.path() + QStringLiteral("/t.db");
        Connection::create(path, "k1");
        c.open(path, "k1");
        c.executeScript(
            QStringLiteral("create table [人] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [姓名] TEXT NOT NULL DEFAULT '',"
                           " [时间] TEXT, [金额] REAL NOT NULL DEFAULT 0, [在职] INTEGER NOT NULL DEFAULT 0);"
                           "create table [床] ([1c] TEXT NOT NULL DEFAULT '', [ht1] TEXT NOT NULL DEFAULT '');"));
    }
    // An invalid QVariant as time, also written {} by the callers, is stored as NULL. 编号 counts up
    // from 1 in the order of the calls, which tests below rely on.
    void addPerson(const QString& name, const QVariant& time, double amount)
    {
        c.execute(QStringLiteral("insert into [人] ([姓名],[时间],[金额]) values (:xm,:sj,:je)"),
                  {{"xm", name}, {"sj", time}, {"je", amount}});
    }

    // The directory is declared before the connection, so the connection is destroyed first and
    // the file is no longer in use when the directory is removed.
    QTemporaryDir dir;
    QString path;
    Connection c;
};

TEST_F(DatasetTest, NamedParametersRepeatAndStartWithDigits)
{
    // :1c occurs twice but is bound once, and both places get the value: ht1 becomes 空闲 followed
    // by x.
    c.execute(QStringLiteral("insert into [床] ([1c],[ht1]) values (:1c,:1c || :ht1)"), {{"1c", "空闲"}, {"ht1", "x"}});
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [床] where [1c]=:1c and [ht1]=:1c || 'x'"));
    // A repeated parameter is listed once.
    EXPECT_EQ(ds.parameterNames(), QStringList{"1c"});
    ds.setParam("1c", "空闲");
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.text("ht1"), "空闲x");
}

TEST_F(DatasetTest, UnknownOrUnboundParameterIsAnError)
{
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人] where [姓名]=:xm"));
    // Three mistakes, three moments: an unknown name fails in setParam, a parameter left without a
    // value fails at open, and a surplus value fails in execute instead of being ignored.
    EXPECT_THROW(ds.setParam("hth", "1"), DbError);
    EXPECT_THROW(ds.open(), DbError);
    EXPECT_THROW(c.execute(QStringLiteral("delete from [人] where [姓名]=:xm"), {{"xm", "a"}, {"zz", 1}}), DbError);
}

TEST_F(DatasetTest, ColonsInsideQuotesAreNotParameters)
{
    addPerson("a", "2024-05-01 10:11:12", 1);
    Dataset ds(&c);
    // If the quoted text were scanned for parameters, :11 and :12 would be taken for names, and
    // open() would fail because they have no value.
    ds.setSql(QStringLiteral("select * from [人] where [时间]='2024-05-01 10:11:12'"));
    EXPECT_TRUE(ds.parameterNames().isEmpty());
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_F(DatasetTest, FieldsByNameAndPositionNullApartFromEmpty)
{
    addPerson("", QVariant(), 2.5);
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人]"));
    ds.open();
    ASSERT_EQ(ds.fieldCount(), 5);
    EXPECT_EQ(ds.fieldNames(), (QStringList{"编号", "姓名", "时间", "金额", "在职"}));
    // An empty name must come back as empty text and an absent time as null; code that tells the
    // two apart depends on this.
    EXPECT_FALSE(ds.value("姓名").isNull());
    EXPECT_EQ(ds.text("姓名"), "");
    EXPECT_TRUE(ds.value("时间").isNull());
    // Positions count from 0, so 3 is 金额.
    EXPECT_DOUBLE_EQ(ds.value(3).toDouble(), 2.5);
    EXPECT_THROW(ds.value("没有"), DbError);
}

TEST_F(DatasetTest, AggregateOfNothingIsNull)
{
    Dataset ds(&c);
    // A sum over no rows still yields one row, whose value is null rather than 0. Callers of
    // scalar() meet the same null when the table is empty.
    ds.setSql(QStringLiteral("select sum([金额]) from [人] where [在职]<>0"));
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_TRUE(ds.value(0).isNull());
    EXPECT_TRUE(c.scalar(QStringLiteral("select max([姓名]) from [人]")).isNull());
}

TEST_F(DatasetTest, NoMatchOpensEmptyWithColumnTitles)
{
    addPerson("a", {}, 0);
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人] where [姓名]=:xm"));
    ds.setParam("xm", "XXXYYYZZZ");
    ds.open();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
    // Column titles come from the statement and not from a fetched row, so a grid can show its
    // headings with no data.
    EXPECT_EQ(ds.fieldCount(), 5);
    EXPECT_EQ(ds.fieldName(1), "姓名");
}

TEST_F(DatasetTest, NavigationWalksEveryRowOnce)
{
    for (const char* n : {"a", "b", "c"})
        addPerson(n, {}, 0);
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人] order by [编号]"));
    ds.open();
    QStringList seen;
    ds.first();
    // eof() turns true when next() is called on the last row, not on arriving there; otherwise c
    // would be missing from the list.
    while (!ds.eof()) {
        seen << ds.text("姓名");
        ds.next();
    }
    EXPECT_EQ(seen, (QStringList{"a", "b", "c"}));
    // locate moves the current row to the match: b is at index 1.
    EXPECT_TRUE(ds.locate("姓名", "b"));
    EXPECT_EQ(ds.recNo(), 1);
}

TEST_F(DatasetTest, EditAppendDeleteWriteThrough)
{
    addPerson("a", {}, 1);
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人] order by [编号]"));
    ds.open();
    ASSERT_TRUE(ds.canModify());
    ds.edit();
    ds.setValue("姓名", "甲");
    ds.post();
    EXPECT_EQ(c.scalar(QStringLiteral("select [姓名] from [人]")).toString(), "甲");

    ds.append();
    ds.setValue("金额", 9.5);
    // Posting a new row reads it back: the generated key 2 and the default name appear in the
    // dataset though neither was set here.
    ds.post();
    EXPECT_EQ(ds.lastInsertRowId(), 2);
    EXPECT_EQ(ds.value("编号").toLongLong(), 2);
    EXPECT_EQ(ds.text("姓名"), ""); // the column's default came back
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [人]")).toInt(), 2);

    ds.first();
    // Removes the first row, 甲, from the table and the dataset alike, leaving the appended one in
    // both.
    ds.remove();
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [人]")).toInt(), 1);
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_F(DatasetTest, ComputedSelectIsReadOnly)
{
    Dataset ds(&c);
    // The computed column has no table column to write to, and its presence makes the whole result
    // read-only, including the plain 姓名 column.
    ds.setSql(QStringLiteral("select [姓名],([金额]*2) as [双] from [人]"));
    ds.open();
    EXPECT_FALSE(ds.canModify());
    EXPECT_THROW(ds.append(), DbError);
}

TEST_F(DatasetTest, BatchUpdatesWaitForApply)
{
    addPerson("a", {}, 0);
    addPerson("b", {}, 0);
    Dataset ds(&c);
    // The key 编号 is not selected, yet the dataset must still find the right rows when the updates
    // are applied.
    ds.setSql(QStringLiteral("select [姓名],[在职] from [人] order by [姓名]"));
    ds.setBatchUpdates(true);
    ds.open();
    ds.setValue("在职", 1);
    // In batch mode post() closes the edit and queues it. The sum in the table therefore stays 0
    // until applyUpdates() and is 2 after it.
    ds.post();
    ds.next();
    ds.setValue("在职", 1);
    ds.post();
    EXPECT_TRUE(ds.hasPendingUpdates());
    EXPECT_EQ(c.scalar(QStringLiteral("select sum([在职]) from [人]")).toInt(), 0);
    ds.applyUpdates();
    EXPECT_FALSE(ds.hasPendingUpdates());
    EXPECT_EQ(c.scalar(QStringLiteral("select sum([在职]) from [人]")).toInt(), 2);
}

TEST_F(DatasetTest, FilterTextIsLiteral)
{
    // Each special character has a near miss: with wildcards, % and * would match every row and _
    // would too, whereas as plain text each is found in one name. O'N also shows that a quote
    // needs no escaping by the caller.
    for (const char* n : {"O'Neil", "Oneil", "50%", "5*0", "a_b", "axb"})
        addPerson(QString::fromUtf8(n), {}, 0);
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人]"));
    ds.open();
    struct Case {
        const char* typed;
        int expected;
    };
    // ONEIL matches Oneil but not O'Neil, where the quote interrupts the text. Empty text matches
    // all six rows.
    for (const Case& k : {Case{"O'N", 1}, Case{"%", 1}, Case{"*", 1}, Case{"_", 1}, Case{"ONEIL", 1}, Case{"", 6}}) {
        ds.setFilter(Filter::contains("姓名", QString::fromUtf8(k.typed)));
        ds.setFiltered(true);
        EXPECT_EQ(ds.recordCount(), k.expected) << k.typed;
    }
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 6);
}

// Typed text matches whatever the case of either side, Chinese and digits alike.
TEST_F(DatasetTest, FilterTextIgnoresCase)
{
    // The times stay null, so adding 时间 to the search further down must not change any count.
    for (const char* n : {"张三ABC", "李四abc", "王五 010203", "Ⅻ号楼", "ⅻ号楼", "Straße", "ΣΊΣΥΦΟΣ", "（备用）", "老老人老人01"})
        addPerson(QString::fromUtf8(n), {}, 0);
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人]"));
    ds.open();
    struct Case {
        const char* typed;
        int expected;
    };
    // Case is compared letter by letter: ß does not expand to ss, so STRASSE finds nothing while
    // STRAßE finds Straße. 老人老人01 begins at the second character of 老老人老人01, so a search that
    // fails partway must try again from the next character. 01 occurs in two names, 王五 010203 and
    // that one.
    for (const Case& k : {Case{"abc", 2}, Case{"张三a", 1}, Case{"0102", 1}, Case{"五 01", 1}, Case{"ⅻ", 2}, Case{"Ⅻ号", 2},
                          Case{"STRASSE", 0}, Case{"straSSe", 0}, Case{"STRAßE", 1}, Case{"σίσ", 1}, Case{"号楼", 2},
                          Case{"（备", 1}, Case{"备用）", 1}, Case{"赵", 0}, Case{"老人01", 1}, Case{"老人老人01", 1},
                          Case{"老人老人012", 0}, Case{"老老人老人01，", 0}, Case{"01", 2}}) {
        ds.setFilter(Filter::contains("姓名", QString::fromUtf8(k.typed)));
        ds.setFiltered(true);
        EXPECT_EQ(ds.recordCount(), k.expected) << k.typed;
        // Filtering is already on, so the new filter takes effect with setFilter alone.
        ds.setFilter(Filter::contains("姓名", QString::fromUtf8(k.typed))
                     || Filter::contains("时间", QString::fromUtf8(k.typed)));
        EXPECT_EQ(ds.recordCount(), k.expected) << k.typed << " (either field)";
    }
}

// A search over several fields finds the text inside one field's value, never
// across two of them, whichever field of the row holds it.
TEST_F(DatasetTest, ASearchOverSeveralFieldsLooksIntoEachFieldApart)
{
    // Row 1 would read 张老人01 if its fields were joined, and would then wrongly match 老人 and 张老人.
    // Row 4 is the same trap for 五2012.
    addPerson(QStringLiteral("张老"), QStringLiteral("人01"), 0);
    // The null string has to arrive as empty text, since 姓名 does not accept NULL.
    addPerson(QString(), QStringLiteral("老人01"), 0);
    addPerson(QStringLiteral("老人01"), {}, 0);
    addPerson(QStringLiteral("王五"), QStringLiteral("2012-01-01"), 0);
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人] order by [编号]"));
    ds.open();
    const auto found = [&](const Filter& filter) {
        ds.filterBy(filter);
        QList<qlonglong> ids;
        for (int i = 0; i < ds.recordCount(); ++i)
            ids.append(ds.valueAt(i, QStringLiteral("编号")).toLongLong());
        return ids;
    };
    struct Case {
        const char* typed;
        QList<qlonglong> ids;
    };
    // 01 finds all four rows: in 时间 for rows 1, 2 and 4 and in 姓名 for row 3.
    for (const Case& k : {Case{"老人", {2, 3}}, Case{"老人01", {2, 3}}, Case{"01", {1, 2, 3, 4}}, Case{"张老人", {}},
                          Case{"五2012", {}}, Case{"老", {1, 2, 3}}, Case{"1", {1, 2, 3, 4}}, Case{"王五", {4}}}) {
        const QString text = QString::fromUtf8(k.typed);
        EXPECT_EQ(found(Filter::contains("姓名", text) || Filter::contains("时间", text)), k.ids) << k.typed;
    }
    // Each field has its own text here. Row 3 stays out because its 01 is in 姓名, while 时间 is the
    // field searched for it.
    EXPECT_EQ(found(Filter::contains("姓名", QStringLiteral("张")) || Filter::contains("时间", QStringLiteral("01"))),
              (QList<qlonglong>{1, 2, 4}));
}

// A search over several fields sees every change of the rows made since the
// last search: an edit, a new row, a deletion, batch updates and a reopening.
TEST_F(DatasetTest, ASearchSeesTheRowsAsTheyAreNow)
{
    for (const char* n : {"张三", "李四", "王五"})
        addPerson(QString::fromUtf8(n), {}, 0);
    Dataset ds(&c);
    ds.setSql(QStringLiteral("select * from [人] order by [编号]"));
    ds.open();
    // The filter is switched off again before returning, so the seek() calls between searches
    // count over all rows and not over the last result.
    const auto search = [&](const char* typed) {
        const QString text = QString::fromUtf8(typed);
        ds.setFilter(Filter::contains("姓名", text) || Filter::contains("时间", text) || Filter::contains("金额", text));
        ds.setFiltered(true);
        QStringList names;
        for (int i = 0; i < ds.recordCount(); ++i)
            names.append(ds.valueAt(i, QStringLiteral("姓名")).toString());
        ds.setFiltered(false);
        return names;
    };
    EXPECT_EQ(search("李"), QStringList{"李四"});

    // Index 1 is 李四. After the post the old name must be gone from the search and the new one
    // found, so text kept from an earlier search may not be reused.
    ds.seek(1);
    ds.setValue("姓名", QStringLiteral("赵六"));
    ds.post();
    EXPECT_EQ(search("李"), QStringList());
    EXPECT_EQ(search("赵"), QStringList{"赵六"});

    ds.append();
    ds.setValue("姓名", QStringLiteral("赵七"));
    ds.setValue("金额", 250.5);
    ds.post();
    EXPECT_EQ(search("赵"), (QStringList{"赵六", "赵七"}));
    // A number is searched by its text, so 250.5 finds the amount of the appended row.
    EXPECT_EQ(search("250.5"), QStringList{"赵七"});

    // 张三 goes and the rows behind it move up one place. 五 must still lead to 王五, which would fail
    // if remembered text stayed tied to the old indexes.
    ds.seek(0);
    ds.remove();
    EXPECT_EQ(search("张"), QStringList());
    EXPECT_EQ(search("五"), QStringList{"王五"});

    ds.setBatchUpdates(true);
    // The last row is 赵七, appended above. Its new name must be found while still queued, and again
    // once it is applied.
    ds.seek(ds.recordCount() - 1);
    ds.setValue("姓名", QStringLiteral("钱八"));
    ds.post();
    EXPECT_EQ(search("钱"), QStringList{"钱八"});
    ds.applyUpdates();
    EXPECT_EQ(search("钱"), QStringList{"钱八"});
    // Leave batch mode after applyUpdates(), when no change is waiting.
    ds.setBatchUpdates(false);

    // This update goes past the dataset, which learns of it by open(). Calling open() on a dataset
    // that is already open reads the rows again.
    c.execute(QStringLiteral("update [人] set [姓名]='孙九' where [姓名]='王五'"));
    ds.open();
    EXPECT_EQ(search("五"), QStringList());
    EXPECT_EQ(search("孙"), QStringList{"孙九"});
    ds.close();
    ds.open();
    EXPECT_EQ(search("孙"), QStringList{"孙九"});
}

TEST_F(DatasetTest, OneDayDateTimeRange)
{
    addPerson("in", "2024-05-17 23:59:59", 0);
    addPerson("start", "2024-05-17 00:00:00", 0);
    addPerson("next", "2024-05-18 00:00:00", 0);
    addPerson("before", "2024-05-16 23:59:59", 0);
    Dataset ds(&c);
    // Times are stored as text with fixed-width parts, largest unit first, so comparing text also
    // compares time. Both limits are inclusive; the rows one second outside the day fall away.
    ds.setSql(QStringLiteral("select * from [人] where [时间]>=:time1 and [时间]<=:time2 order by [时间]"));
    ds.setParam("time1", "2024-05-17 00:00:00");
    ds.setParam("time2", "2024-05-17 23:59:59");
    ds.open();
    ASSERT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.valueAt(0, "姓名").toString(), "start");
    EXPECT_EQ(ds.valueAt(1, "姓名").toString(), "in");

    ds.setSql(QStringLiteral("select * from [人]"));
    ds.open();
    // The same range as a filter on the fetched rows must agree with the SQL condition: two rows.
    ds.setFilter(Filter::atLeast("时间", "2024-05-17 00:00:00") && Filter::atMost("时间", "2024-05-17 23:59:59"));
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(DatasetTest, FailedLastStatementLeavesNothing)
{
    // The trigger fires after the insert, so the failing row has already been written when the
    // abort undoes it.
    c.executeScript(QStringLiteral("create temp trigger fail_second after insert on [人] when new.[姓名]='boom'"
                                   " begin select raise(abort, '写入失败'); end;"));
    try {
        db::Transaction t(c);
        addPerson("first", {}, 0);
        // This call throws, so commit() is not reached. The transaction object is destroyed on the
        // way to the handler and rolls back, which also removes "first".
        addPerson("boom", {}, 0);
        t.commit();
        FAIL() << "the trigger should have failed the save";
    } catch (const DbError& e) {
        // The message is exactly the text raised by the trigger, with nothing added, so it can be
        // shown to the user.
        EXPECT_EQ(e.message(), "写入失败");
    }
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [人]")).toInt(), 0);
    // The connection is usable afterwards.
    addPerson("later", {}, 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [人]")).toInt(), 1);
}

TEST_F(DatasetTest, NestedTransactionRollsBackOnlyItself)
{
    db::Transaction outer(c);
    addPerson("kept", {}, 0);
    {
        // Leaving the block without commit() undoes the inner work alone; the outer transaction
        // stays open and can still commit "kept".
        db::Transaction inner(c);
        addPerson("dropped", {}, 0);
    }
    outer.commit();
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [人]")).toInt(), 1);
}

TEST(ConnectionFile, WrongPasswordMissingFileAndEncryption)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/e.db");
    Connection::create(path, "right");
    {
        // The block closes this connection before the file is opened with the wrong password and
        // read as raw bytes.
        Connection c;
        c.open(path, "right");
        c.executeScript(QStringLiteral("create table t (x TEXT); insert into t values ('澄岳');"));
    }
    Connection wrong;
    try {
        wrong.open(path, "wrong");
        FAIL() << "a wrong password must fail at open";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("密码不正确")) << e.message().toStdString();
    }
    // A failed open leaves the object closed, and the same object is used for the next attempt.
    EXPECT_FALSE(wrong.isOpen());

    const QString missing = dir.path() + QStringLiteral("/none.db");
    EXPECT_THROW(wrong.open(missing, "right"), DbError);
    // Opening a missing file must not create an empty one, as SQLite does by default.
    EXPECT_FALSE(QFile::exists(missing));

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // An unencrypted SQLite file starts with this text, and the stored string would appear in it
    // as UTF-8.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("澄岳").toUtf8()));

    // create() refuses a path that already has a file, even with the right password, so it cannot
    // overwrite a database.
    EXPECT_THROW(Connection::create(path, "right"), DbError);
}

} // namespace
