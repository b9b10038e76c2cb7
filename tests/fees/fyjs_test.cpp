/*
 * Drives the monthly settlement window through its filter controls and buttons and compares the
 * contract numbers it then lists. SetUp stores five residents in three states and opens the window
 * from the menu, so a test begins with the default list already loaded. Tests that settle a
 * resident first call whenDialogShows, which fixes how the dialog will end, and then read what it
 * displayed from shown. Clearing the conditions and running the query are separate steps
 * throughout.
 */
#include "fees/fyjs.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "tests/fees/feelist_fixtures.h"

#include <QLineEdit>
#include <functional>

namespace {

// Residents in the home, on leave and elsewhere, with the values the conditions look at.
class MonthlySettlementList : public FeeListTest {
protected:
    // The window is opened last, after the rows for its pick lists and its first query are in
    // place.
    void SetUp() override
    {
        FeeListTest::SetUp();
        database.exec("insert into [护理级别信息] ([护理级别]) values ('一级'),('二级')");
        database.exec("insert into [本人成分] ([内容]) values ('干部'),('工人')");
        database.exec("insert into [员工信息] ([姓名]) values ('小王'),('小李')");
        addFeeResident("010001", "入住",
                       {{"护理级别", "一级"}, {"成分", "干部"}, {"护理员", "小王"}, {"老人亲属", "张小三 "},
                        {"户籍", "北京"}, {"入住日期", "2023-05-01"}});
        addFeeResident("010002", "请假",
                       {{"姓名", "李四"}, {"性别", "女"}, {"护理级别", "二级"}, {"最后缴费时间", "2024-02-01"}});
        addFeeResident("010003", "入住",
                       {{"姓名", "O'Brien"}, {"性别", "女"}, {"护理级别", "二级"}, {"成分", "工人"}, {"护理员", "小李"},
                        {"老人亲属", "李大 "}, {"房间", "201"}, {"户籍", "上海"}, {"入住日期", "2024-01-10"}});
        // The one resident given a discharge date here, which is what the test of the lower
        // discharge bound relies on. The late admission keeps 010004 out under the upper admission
        // bound.
        addFeeResident("010004", "入住", {{"姓名", "王五"}, {"入住日期", "2024-02-20"}, {"出院日期", "2023-12-31"}});
        addFeeResident("010005", "结算", {{"姓名", "赵六"}});
        fyjsForm->OpenFromMenu();
    }

    // These three find a control by its name and differ in the type they return, so the name has
    // to match the kind of control.
    QLineEdit* edit(const char* name) const { return fyjsForm->FilterEdit(QLatin1String(name)); }
    ui::PickList* list(const char* name) const { return fyjsForm->FilterList(QLatin1String(name)); }
    ui::DateEdit* date(const char* name) const { return fyjsForm->FilterDate(QLatin1String(name)); }
};

TEST_F(MonthlySettlementList, OpensOnTheResidentsInTheHomeWithItsListsFilled)
{
    // 010002 is on leave and 010005 is in settlement, so the opening condition leaves both out.
    EXPECT_EQ(listed(fyjsForm), (QStringList{"010001", "010003", "010004"}));
    EXPECT_EQ(list("ComboBox1")->text(), "入住");
    EXPECT_EQ(list("ComboBox1")->count(), 2);
    // The first entry, 所有, is selected in these lists and sets no condition. The state list has no
    // such entry: it offers two states and one of them applies.
    const std::pair<const char*, QStringList> filled[] = {
        {"ComboBox2", {"所有", "男", "女"}},
        {"ComboBox3", {"所有", "一级", "二级"}},
        {"ComboBox4", {"所有", "干部", "工人"}},
        {"ComboBox5", {"所有", "小王", "小李"}},
    };
    for (const auto& [name, items] : filled) {
        QStringList texts;
        for (int i = 0; i < list(name)->count(); ++i)
            texts.append(list(name)->itemText(i));
        EXPECT_EQ(texts, items) << name;
        EXPECT_EQ(list(name)->currentIndex(), 0) << name;
    }
    EXPECT_EQ(fyjsForm->ClearButton->text(), "清除条件");
    EXPECT_EQ(fyjsForm->QueryButton->text(), "条件查询");
}

TEST_F(MonthlySettlementList, TheConditionsNarrowTheList)
{
    struct Case {
        const char* what;
        std::function<void()> set;
        QStringList contracts;
    };
    // Text conditions match a part of the value, ignore spaces around the input and take quotes
    // and wildcards literally: a lone quote finds O'Brien, an asterisk finds nobody. A date bound
    // left empty sets no limit.
    const Case cases[] = {
        {"nothing", [] {}, {"010001", "010003", "010004"}},
        {"on leave", [this] { list("ComboBox1")->selectText("请假"); }, {"010002"}},
        {"a name with a quote", [this] { edit("Edit1")->setText(" O'Brien "); }, {"010003"}},
        {"a lone quote", [this] { edit("Edit1")->setText("'"); }, {"010003"}},
        {"a wildcard is literal", [this] { edit("Edit1")->setText("*"); }, {}},
        {"a relative", [this] { edit("Edit2")->setText("小三"); }, {"010001"}},
        {"part of a contract", [this] { edit("Edit3")->setText("04"); }, {"010004"}},
        {"the household", [this] { edit("Edit5")->setText("上海"); }, {"010003"}},
        {"only the upper admission bound", [this] { date("DateEdit2")->setText("2024-01-31"); }, {"010001", "010003"}},
        {"only the lower discharge bound", [this] { date("DateEdit3")->setText("2023-01-01"); }, {"010004"}},
        {"five conditions",
         [this] {
             // Conditions add up. 010002 is also a woman at level 二级 but is on leave, so 010003
             // alone remains.
             list("ComboBox2")->selectText("女");
             list("ComboBox3")->selectText("二级");
             list("ComboBox4")->selectText("工人");
             list("ComboBox5")->selectText("小李");
             edit("Edit4")->setText("20");
         },
         {"010003"}},
        {"a level nobody has in the home", [this] { list("ComboBox3")->selectText("二级"); list("ComboBox4")->selectText("干部"); }, {}},
    };
    for (const Case& c : cases) {
        // Without this a case would inherit the conditions of the one before. Clearing does not
        // reload the list, hence the query after setting the new ones.
        fyjsForm->ClearClick();
        c.set();
        fyjsForm->QueryClick();
        EXPECT_EQ(listed(fyjsForm), c.contracts) << c.what;
    }
    EXPECT_TRUE(script.messages.isEmpty());

    // Nobody listed: "月结" does nothing.
    whenDialogShows(false);
    // This relies on the last case of the table having left the list empty. A case added at the
    // end must do so too.
    fyjsForm->NamedButton("BitBtn3")->click();
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(MonthlySettlementList, ClearingTheConditionsAloneKeepsTheFilter)
{
    list("ComboBox1")->selectText("请假");
    edit("Edit1")->setText("李");
    fyjsForm->QueryClick();
    ASSERT_EQ(listed(fyjsForm), QStringList{"010002"});

    fyjsForm->ClearButton->click();
    EXPECT_EQ(list("ComboBox1")->text(), "入住");
    EXPECT_TRUE(edit("Edit1")->text().isEmpty());
    // The controls are back at their defaults while the list still shows the earlier result, until
    // the next query.
    EXPECT_EQ(listed(fyjsForm), QStringList{"010002"});

    fyjsForm->QueryButton->click();
    EXPECT_EQ(listed(fyjsForm), (QStringList{"010001", "010003", "010004"}));
}

TEST_F(MonthlySettlementList, PaidUpToTheFirstOfThisMonthOneMonthIsDue)
{
    // Set before the click, because the dialog opens and closes within it. With false it ends
    // without a payment.
    whenDialogShows(false);
    fyjsForm->NamedButton("BitBtn3")->click();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->caption, "费用结算");
    EXPECT_EQ(shown->lines, QStringList{"入住费|交款|1000.00|2024年3月份入住费|2024年3月份入住费"});
    // The new paid-up date is the first day not covered, and the settlement date is the day before
    // it.
    EXPECT_EQ(shown->lastPayTime, "2024-04-01");
    EXPECT_EQ(shown->settleDate, "2024-03-31");
    EXPECT_EQ(shown->states, (QStringList{"交款", "挂账", "免除"}));
    EXPECT_TRUE(shown->detailTabs);
    EXPECT_TRUE(shown->addMonths);
}

TEST_F(MonthlySettlementList, PaidBeyondTodayNoMonthIsDue)
{
    database.exec("update [老人信息] set [最后缴费时间]='2024-04-01' where [合同号]='010001'");
    // Loads the changed date into the list before the double click, which opens the same dialog as
    // the button.
    fyjsForm->QueryClick();
    whenDialogShows(false);
    fyjsForm->DBGrid1DblClick();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->lines.isEmpty());
    EXPECT_EQ(shown->due, "0.00");
    EXPECT_EQ(shown->lastPayTime, "2024-04-01");
    EXPECT_EQ(shown->settleDate, "2024-03-31");
}

TEST_F(MonthlySettlementList, AfterAPaymentTheListKeepsItsConditions)
{
    // 010002 is paid up to 2024-02-01, so on 2024-03-14 February and March are due, 2000.00
    // together.
    list("ComboBox1")->selectText("请假");
    fyjsForm->QueryClick();
    whenDialogShows(true);
    fyjsForm->NamedButton("BitBtn3")->click();
    ASSERT_TRUE(shown.has_value());
    // Settled like a resident in the home.
    EXPECT_EQ(shown->lines, (QStringList{"入住费|交款|1000.00|2024年2月份入住费|2024年2月份入住费",
                                         "入住费|交款|1000.00|2024年3月份入住费|2024年3月份入住费"}));

    EXPECT_EQ(listed(fyjsForm), QStringList{"010002"});
    // The new date shows that the list was read again after the payment, and the single contract
    // above shows that the condition on the state survived. The column width must survive it as
    // well.
    EXPECT_EQ(fyjsForm->Dataset().text("最后缴费时间"), "2024-04-01");
    EXPECT_EQ(rows("select [类型],[应收金额],[结算日期] from [老人现金记账]"), QStringList{"月结缴费|2000.00|2024-03-14"});
    EXPECT_EQ(fyjsForm->DBGrid1->columnWidth(21), 150);
}

} // namespace
