/*
 * Proves that settling from a fee list and settling from the resident page come to the same
 * result. For each case it creates two matching residents, settles 010001 through the list and
 * 010002 through the page, and saves both. It then compares what the dialog showed each time and
 * what was written to the tables. The dialog contents arrive through the fixture's `shown`, which
 * is cleared before each settlement and copied after it. Everything that must differ between the
 * two, such as contract and bed, is kept out of the comparison.
 */
#include "fees/byjjf.h"
#include "fees/fyjs.h"
#include "fees/rzjf.h"
#include "fees/tzjk.h"
#include "tests/fees/feelist_fixtures.h"

#include <functional>

namespace {

// Two residents alike in everything but their contract and bed: one settled from
// his fee list (modes 1 to 4), the other from the resident page (modes 5 to 8).
class ListAndPage : public FeeListTest {
protected:
    // `records` is called once per contract, so whatever it inserts exists alike for both
    // residents.
    void twins(const QString& state, const QVariantMap& columns, const std::function<void(const QString&)>& records)
    {
        addFeeResident("010001", state, columns);
        // Working on a copy keeps the first resident's columns as they are; just the bed is
        // overridden.
        QVariantMap second = columns;
        second["床位"] = "2";
        addFeeResident("010002", state, second);
        // Both beds start as 试住 whatever the residents' state, so a later difference can only come
        // from the settlement.
        database.exec("insert into [房间信息] ([房间],[1床],[合同1],[2床],[合同2]) values ('101','试住','010001','试住','010002')");
        for (const QString& contract : {QStringLiteral("010001"), QStringLiteral("010002")})
            records(contract);
    }

    QStringList ledgerOf(const QString& contract)
    {
        // The receipt number itself isn't compared, just whether there is one. Sorting by [编号]
        // keeps the lines in a repeatable order.
        return rows(QStringLiteral("select [类型],[状态],[金额],[说明],[费用名称],[缴费单号] is not null from [老人缴费明细] "
                                   "where [合同号]='%1' order by [编号]").arg(contract));
    }
    QStringList cashBookOf(const QString& contract)
    {
        return rows(QStringLiteral("select [类型],[项目],[应收金额],[实收金额],[结算日期] from [老人现金记账] where [合同号]='%1'")
                        .arg(contract));
    }
    QStringList residentOf(const QString& contract)
    {
        // The bed is left out because it differs on purpose; the building stays in because a
        // settlement may change it.
        return rows(QStringLiteral("select [状态],[顺序],[初始费],[最后缴费时间],[楼宇] from [老人信息] where [合同号]='%1'")
                        .arg(contract));
    }
    QStringList recordsOf(const QString& contract)
    {
        // Service states come first and leave states after them in one list, so a change in either
        // table shows up.
        return rows(QStringLiteral("select [状态] from [老人特殊服务] where [合同号]='%1'").arg(contract))
               + rows(QStringLiteral("select [状态] from [老人请假] where [合同号]='%1'").arg(contract));
    }
};

void onAccount(TestDatabase& db, const QString& contract)
{
    db.exec(QStringLiteral("insert into [老人缴费明细] ([合同号],[缴费单号],[日期],[类型],[状态],[老人],[金额],[操作员],[说明],"
                           "[费用名称]) values (:hth,'2402010001','2024-02-01','特殊服务费','挂账','张三',45,'超级用户','洗衣',"
                           "'特殊服务费')"),
            {{"hth", contract}});
}

// The second item isn't valid, and of the valid ones just the first is marked as refundable, so
// all three kinds are covered.
void initialItems(TestDatabase& db, const QString& contract)
{
    db.exec(QStringLiteral("insert into [老人初始费] values (:hth,'01','押金',1,2000,1,'')"), {{"hth", contract}});
    db.exec(QStringLiteral("insert into [老人初始费] values (:hth,'02','床位押金',0,500,0,'')"), {{"hth", contract}});
    db.exec(QStringLiteral("insert into [老人初始费] values (:hth,'03','医疗备用金',0,800,1,'')"), {{"hth", contract}});
}

TEST_F(ListAndPage, GiveTheSameLinesTotalsAndPaidUpDates)
{
    // The leave in the mode 3 case lasts 10 days, longer than the 5 set here.
    database.exec("update [系统参数] set [退费天数]=5");
    database.exec("insert into [阶段费用信息] values ('J01','2024年3月护理费','2024-03-01','2024-03-31',310,'')");
    struct Case {
        // Picks the list window as well as naming the mode: the array of forms below is indexed
        // with listMode - 1.
        int listMode;
        const char* state;
        QVariantMap columns;
        std::function<void(const QString&)> records;
        const char* pageButton;
    };
    const Case cases[] = {
        {1, "试住", {{"入住日期", "2024-03-10"}, {"最后缴费时间", "2024-03-10"}},
         [this](const QString& c) { initialItems(database, c); }, "SpeedButton1"},
        {2, "试住", {{"入住日期", "2024-03-10"}, {"最后缴费时间", "2024-03-10"}},
         [this](const QString& c) {
             initialItems(database, c);
             onAccount(database, c);
         },
         "SpeedButton2"},
        {3, "入住", {{"最后缴费时间", "2024-01-01"}, {"初始费", 1}},
         [this](const QString& c) {
             onAccount(database, c);
             database.exec("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明]) "
                           "values (:hth,'2024-03-02','张三','新增','理发',35,'')",
                           {{"hth", c}});
             database.exec("insert into [老人请假] ([合同号],[状态],[报假日期],[销假日期],[天数],[天数1]) "
                           "values (:hth,'已销假','2024-02-01','2024-02-10','10',10)",
                           {{"hth", c}});
         },
         "SpeedButton3"},
        {4, "结算", {{"最后缴费时间", "2024-02-15"}, {"出院日期", "2024-03-10"}, {"初始费", 1}},
         [this](const QString& c) {
             initialItems(database, c);
             database.exec("insert into [办理退住] ([合同号],[姓名],[退住类型]) values (:hth,'张三','休假')", {{"hth", c}});
             database.exec("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明]) "
                           "values (:hth,'2024-03-02','张三','新增','理发',35,'')",
                           {{"hth", c}});
         },
         "SpeedButton6"},
        // Paid beyond the discharge: one refund line, and the paid-up date moves on the same way.
        {4, "结算", {{"最后缴费时间", "2024-04-01"}, {"出院日期", "2024-03-10"}},
         [this](const QString& c) {
             database.exec("insert into [办理退住] ([合同号],[姓名],[退住类型]) values (:hth,'张三','转院')", {{"hth", c}});
         },
         "SpeedButton6"},
    };
    for (const Case& c : cases) {
        // The same two contracts are inserted again for every case, so their rows must go first.
        // The refund days and the stage fee, set once above, aren't in this list and stay.
        for (const char* table : {"[老人信息]", "[房间信息]", "[老人初始费]", "[老人缴费明细]", "[老人现金记账]",
                                  "[老人特殊服务]", "[老人请假]", "[办理退住]"})
            database.exec(QStringLiteral("delete from ") + QString::fromUtf8(table));
        twins(QString::fromUtf8(c.state), c.columns, c.records);

        // The order has to follow modes 1 to 4.
        FeeListForm* lists[] = {byjjfForm, rzjfForm, fyjsForm, tzjkForm};
        FeeListForm* list = lists[c.listMode - 1];
        list->OpenFromMenu();
        // The pay button settles the current row, so the list must stand on the first twin before
        // it is pressed.
        ASSERT_TRUE(list->Dataset().locate("合同号", "010001")) << c.listMode;
        // The hook stays in place for both settlements of the case, and each is saved.
        whenDialogShows(true);
        // Without clearing, the values of the previous case would satisfy the check even if no
        // dialog appeared.
        shown.reset();
        // The window for mode 3 has its settle button under another name than the other three.
        list->NamedButton(c.listMode == 3 ? "BitBtn3" : "BitBtn1")->click();
        ASSERT_TRUE(shown.has_value()) << c.listMode;
        // Copied now, because the settlement from the page overwrites `shown`.
        const Shown fromList = *shown;
        list->ExitClick();

        select("010002");
        shown.reset();
        page->findChild<QToolButton*>(QLatin1String(c.pageButton))->click();
        ASSERT_TRUE(shown.has_value()) << c.listMode;
        const Shown fromPage = *shown;

        // Two empty lists would also be equal, so there must be lines for the comparison to mean
        // anything.
        EXPECT_FALSE(fromList.lines.isEmpty()) << c.listMode;
        EXPECT_EQ(fromList.caption, fromPage.caption) << c.listMode;
        EXPECT_EQ(fromList.lines, fromPage.lines) << c.listMode;
        EXPECT_EQ(fromList.due, fromPage.due) << c.listMode;
        EXPECT_EQ(fromList.settleDate, fromPage.settleDate) << c.listMode;
        EXPECT_EQ(fromList.lastPayTime, fromPage.lastPayTime) << c.listMode;
        EXPECT_EQ(fromList.states, fromPage.states) << c.listMode;
        EXPECT_EQ(fromList.detailTabs, fromPage.detailTabs) << c.listMode;
        EXPECT_EQ(fromList.addMonths, fromPage.addMonths) << c.listMode;

        // Both settlements have been saved by now, so from here on the stored rows are compared.
        EXPECT_EQ(residentOf("010001"), residentOf("010002")) << c.listMode;
        EXPECT_EQ(ledgerOf("010001"), ledgerOf("010002")) << c.listMode;
        EXPECT_EQ(cashBookOf("010001"), cashBookOf("010002")) << c.listMode;
        EXPECT_EQ(recordsOf("010001"), recordsOf("010002")) << c.listMode;
        // The first twin lies in bed 1 and the second in bed 2, so the two bed columns of the one
        // room row must agree.
        EXPECT_EQ(rows("select [1床] from [房间信息]"), rows("select [2床] from [房间信息]")) << c.listMode;
    }
    // Checked once after the loop: no case may have raised a message box.
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
}

} // namespace
