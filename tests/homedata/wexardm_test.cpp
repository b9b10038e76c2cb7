/*
 * Runs the datasets of the data module against a newly made database file. The module works
 * through its own connection, mainADOC, while the tests insert and check rows through a second one
 * held by TestDatabase, so they see what has really reached the file. Some tests walk dm.members()
 * and treat an empty statement as text to be set later; the others open single datasets by name.
 */
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "tests/support/test_database.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Members whose text each use sets.
const QStringList kRunTimeText = {"ADOQ_change", "ADODS_list", "ADOQ_findgzqx", "ADODS_lcxx", "ADODS_fjxx"};
// Members that aggregate: one row, Null when there is nothing to aggregate.
const QStringList kAggregates = {"ADODS_maxhth", "ADODS_yxcsfy", "ADOQ_maxjfdh", "ADODS_maxzxbh"};

class DataModule : public ::testing::Test {
protected:
    void SetUp() override { dm.mainADOC.open(database.path(), TestDatabase::kKey); }

    // Declared before dm, so dm and its connection are destroyed first.
    TestDatabase database;
    TwexarDMForm dm;
};

TEST_F(DataModule, EveryFixedStatementPreparesOnAFreshDatabase)
{
    QStringList runTime;
    for (db::Dataset* member : dm.members()) {
        const QString name = member->objectName();
        if (member->sql().isEmpty()) {
            runTime.append(name);
            continue;
        }
        try {
            member->prepare();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.message().toStdString();
        }
    }
    // The order counts too: the names must come in the order of members().
    EXPECT_EQ(runTime, kRunTimeText);
}

TEST_F(DataModule, PerResidentMembersOpenEmptyForThePlaceholderContract)
{
    // The rows belong to a resident with a real number, so an empty result below comes from the
    // filter and not from empty tables.
    database.exec("insert into [老人信息] ([合同号],[姓名],[状态],[顺序]) values ('010001','张三','入住',2)");
    database.exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001','张明')");
    database.exec("insert into [老人缴费明细] ([合同号],[状态],[费用名称]) values ('010001','挂账','')");

    for (db::Dataset* member : dm.members()) {
        const QString name = member->objectName();
        if (member->sql().isEmpty())
            continue;
        const QStringList params = member->parameterNames();
        for (const QString& param : params)
            member->setParam(param, param == "hth" ? QStringLiteral("XXXYYYZZZ") : QString());
        try {
            member->open();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.message().toStdString();
            continue;
        }
        // Members without this parameter may return rows, so only the filtered ones are counted.
        if (params.contains("hth")) {
            EXPECT_EQ(member->recordCount(), 0) << name.toStdString();
        }
        member->close();
    }
    // The same members do find the resident by the real number.
    dm.ADOQ_lrxxhth.setParam("hth", "010001");
    dm.ADOQ_lrxxhth.open();
    EXPECT_EQ(dm.ADOQ_lrxxhth.text("姓名"), "张三");
}

TEST_F(DataModule, AggregatesGiveOneEmptyRowWhenThereIsNothingToAggregate)
{
    for (const QString& name : kAggregates) {
        auto* member = dm.findChild<db::Dataset*>(name);
        ASSERT_NE(member, nullptr) << name.toStdString();
        for (const QString& param : member->parameterNames())
            member->setParam(param, "2024-01-01");
        member->open();
        // An aggregate without grouping gives one row even over no rows, so callers must test the
        // value for Null, not the record count for zero.
        ASSERT_EQ(member->recordCount(), 1) << name.toStdString();
        EXPECT_TRUE(member->value(0).isNull()) << name.toStdString();
    }
}

TEST_F(DataModule, SelectStarMembersKeepTheTableColumnOrder)
{
    dm.ADODS_tmpjfmx.open();
    EXPECT_EQ(dm.ADODS_tmpjfmx.fieldNames(), QStringList({"序号", "类型", "状态", "金额", "说明", "原编号", "费用名称"}));
}

TEST_F(DataModule, PermissionEditsWaitForTheBatchUpdate)
{
    database.exec("insert into [工作人员操作权限] values ('张三','系统','楼宇设置',0)");
    dm.ADOQ_czqx.setParam("czry", "张三");
    dm.ADOQ_czqx.open();
    dm.ADOQ_czqx.edit();
    dm.ADOQ_czqx.setValue("操作权限", 1);
    dm.ADOQ_czqx.post();
    // post() keeps the change in the dataset; the other connection still reads 0 until
    // applyUpdates() writes it.
    EXPECT_EQ(database.scalar("select [操作权限] from [工作人员操作权限]").toInt(), 0);
    dm.ADOQ_czqx.applyUpdates();
    EXPECT_EQ(database.scalar("select [操作权限] from [工作人员操作权限]").toInt(), 1);
}

} // namespace
