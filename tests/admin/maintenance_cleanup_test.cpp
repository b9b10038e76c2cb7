/*
 * Checks that the clean-up empties the record tables and frees the beds while leaving master data
 * alone, and that a failure changes nothing. The fixture fills both kinds of table first, since an
 * empty table could not show whether it had been cleared or spared. The list in
 * maintenance::recordTables() draws the line between the two kinds, and tables outside it are
 * found through the schema.
 */
#include "admin/maintenance.h"
#include "platform/db/error.h"
#include "residents/contractnumber.h"
#include "tests/support/test_database.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Every test starts from two occupied rooms and a filled database on a single connection, which
// the clean-up also uses.
class CleanUp : public ::testing::Test {
protected:
    CleanUp()
    {
        addRoom(QStringLiteral("101"), {QStringLiteral("使用"), QStringLiteral("预约"), QStringLiteral("空闲")},
                {QStringLiteral("010001"), QStringLiteral("Z0001"), QString()});
        addRoom(QStringLiteral("102"), {QStringLiteral("请假"), QStringLiteral("试住")},
                {QStringLiteral("010002"), QStringLiteral("010003")});
        // One row of defaults per record table. 老人信息 gets a second one below, which is why the
        // rollback test expects 2 residents.
        for (const QString& table : maintenance::recordTables())
            db.exec(QStringLiteral("insert into [%1] default values").arg(table));
        db.exec(QStringLiteral("insert into [老人信息] ([合同号],[姓名]) values ('010007','张三')"));
        db.exec(QStringLiteral("insert into [员工信息] ([姓名]) values ('李护工')"));
        // These tables are meant to survive. The stock of 12.5 makes a reset quantity noticeable,
        // which a row count would miss.
        db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[库存数量]) values ('S01',12.5)"));
        db.exec(QStringLiteral("insert into [生日提醒] ([姓名]) values ('张三')"));
        db.exec(QStringLiteral("insert into [老人欠费清单] ([老人]) values ('张三')"));
    }

    // Builds the statement to fit the number of beds. Two beds give the columns
    // [1床],[合同1],[2床],[合同2] with the values :c1,:h1,:c2,:h2. Contracts must have at least as many
    // entries as beds, because both are read by the same index.
    void addRoom(const QString& room, const QStringList& beds, const QStringList& contracts)
    {
        db::Params values = {{QStringLiteral("fj"), room}, {QStringLiteral("cws"), beds.size()}};
        QString columns = QStringLiteral("[楼宇编号],[房间],[床位数]");
        QString names = QStringLiteral("'01',:fj,:cws");
        for (int i = 0; i < beds.size(); ++i) {
            columns += QStringLiteral(",[%1床],[合同%1]").arg(i + 1);
            names += QStringLiteral(",:c%1,:h%1").arg(i + 1);
            values.insert(QStringLiteral("c%1").arg(i + 1), beds[i]);
            values.insert(QStringLiteral("h%1").arg(i + 1), contracts[i]);
        }
        db.exec(QStringLiteral("insert into [房间信息] (%1) values (%2)").arg(columns, names), values);
    }

    // Beds and occupants of a room, slot by slot.
    QStringList slotsOf(const QString& room)
    {
        // Reads all eight slots, including those beyond the room's bed count. An unused slot reads
        // "/", as both of its columns are empty texts.
        QStringList out;
        for (int i = 1; i <= 8; ++i)
            out.append(db.scalar(QStringLiteral("select [%1床]||'/'||[合同%1] from [房间信息] where [房间]=:fj").arg(i),
                                 {{QStringLiteral("fj"), room}})
                           .toString());
        return out;
    }

    // Row counts of every table the clean-up must leave alone.
    QMap<QString, int> keptTables()
    {
        QMap<QString, int> counts;
        // Taking the names from the schema brings a newly added table under the check by itself.
        // SQLite's own tables are left out, as their contents may change along with the deletions.
        db::Statement& st = db.connection.statement(
            QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%'"));
        QStringList names;
        while (st.step())
            names.append(st.columnValue(0).toString());
        // The names are collected and the statement is reset before the counting starts, so no
        // read is still open while the other queries run.
        st.reset();
        for (const QString& name : names)
            if (!maintenance::recordTables().contains(name))
                counts.insert(name, db.count(QStringLiteral("[%1]").arg(name)));
        return counts;
    }

    TestDatabase db;
};

TEST_F(CleanUp, EmptiesTheRecordTablesAndFreesEveryBed)
{
    const QMap<QString, int> keptBefore = keptTables();

    maintenance::cleanUpDatabase(db.connection);

    // Fixes the length of the list, so adding or dropping a record table has to be a deliberate
    // change here as well.
    EXPECT_EQ(maintenance::recordTables().size(), 17);
    for (const QString& table : maintenance::recordTables())
        EXPECT_EQ(db.count(QStringLiteral("[%1]").arg(table)), 0) << table.toStdString();
    const QString free = QStringLiteral("空闲/");
    const QString none = QStringLiteral("/");
    // Only slots with a bed become free: room 101 has three, so slots 4 to 8 stay blank and are
    // not turned into beds.
    EXPECT_EQ(slotsOf(QStringLiteral("101")), (QStringList{free, free, free, none, none, none, none, none}));
    EXPECT_EQ(slotsOf(QStringLiteral("102")), (QStringList{free, free, none, none, none, none, none, none}));
    // This compares row counts only; the checks that follow look at contents.
    EXPECT_EQ(keptTables(), keptBefore);
    EXPECT_EQ(db.scalar(QStringLiteral("select [库存数量] from [商品信息] where [商品编号]='S01'")).toDouble(), 12.5);
    EXPECT_EQ(db.scalar(QStringLiteral("select [姓名] from [员工信息]")).toString(), QStringLiteral("李护工"));
    EXPECT_EQ(db.count(QStringLiteral("[生日提醒]")), 1);
    EXPECT_EQ(db.count(QStringLiteral("[老人欠费清单]")), 1);
}

TEST_F(CleanUp, NumberingStartsAgain)
{
    maintenance::cleanUpDatabase(db.connection);

    // The fixture held contract 010007. With the residents gone, counting does not go on from
    // there but starts at the first number.
    EXPECT_EQ(NextContractNumber(db.connection), QStringLiteral("010001"));
    // The receipt register is empty, so every day's count starts at 0001 again.
    EXPECT_EQ(db.count(QStringLiteral("[缴费单号]")), 0);
}

TEST_F(CleanUp, AFailingStatementLeavesEverythingAsItWas)
{
    // The clean-up runs on this same connection, so the temporary trigger applies to it and stops
    // it at one of the tables in the middle of its work.
    db.exec(QStringLiteral("create temp trigger [stop] before delete on [咨询接待] "
                           "begin select raise(abort,'磁盘已满'); end"));
    const QStringList roomBefore = slotsOf(QStringLiteral("101"));

    try {
        maintenance::cleanUpDatabase(db.connection);
        // Reached only if nothing was thrown; the failure is recorded and the test ends there.
        FAIL() << "the clean-up went through";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("磁盘已满"))) << e.message().toStdString();
    }

    EXPECT_EQ(slotsOf(QStringLiteral("101")), roomBefore);
    EXPECT_EQ(db.count(QStringLiteral("[老人信息]")), 2);
    EXPECT_EQ(db.count(QStringLiteral("[办理退住]")), 1);
    // The failed run has closed its transaction, so the connection is not left inside one.
    EXPECT_EQ(db.connection.transactionDepth(), 0);
}

} // namespace
