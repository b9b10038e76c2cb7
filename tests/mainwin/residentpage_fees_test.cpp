/*
 * Checks which unpaid fees the resident page lists and how the page follows changes made by other
 * forms. The tests write residents straight into the database, pick one with select(), then
 * compare the temporary fee table, the total in Label50 and the enabled buttons. Other forms reach
 * the page through signals that carry a contract number, or as dialogs opened from it. A dialog is
 * driven by a function stored in onShow under the form's name, so it has to be stored before the
 * call that opens the form. The expected months and days depend on the fixture's fixed clock.
 */
#include "admin/restore.h"
#include "fees/yj.h"
#include "homedata/session.h"
#include "platform/widgets/picklist.h"
#include "residents/bltzs.h"
#include "residents/qsxx.h"
#include "residents/xzfj.h"
#include "tests/mainwin/residentpage_fixture.h"

namespace {

class PendingFeeList : public ResidentPageTest {
protected:
    // In the home since January, monthly fee 1000, paid up to the first of March 2024.
    void addResidentInTheHome(const QString& contractNo, const QString& paidUp = "2024-03-01")
    {
        // 最后缴费时间 is where the unpaid time starts: with the clock at 15 March, 2024-03-01 gives one
        // monthly line and 2024-01-01 gives three.
        addResident(contractNo, "入住",
                    {{"入住日期", "2024-01-01"},
                     {"月费用", 1000.0},
                     {"日费用", 33.33},
                     {"床位费", 300.0},
                     {"最后缴费时间", paidUp},
                     {"初始费", 1}});
    }
};

TEST_F(PendingFeeList, AResidentPaidUpToTheFirstOfThisMonthOwesThisMonth)
{
    addResidentInTheHome("010001");
    select("010001");

    // rows() prints doubles with two decimals, hence 1000.00, while the line number stays a plain
    // 1.
    EXPECT_EQ(rows("select [序号],[类型],[金额],[说明] from [临时缴费明细1]"), QStringList{"1|入住费|1000.00|2024年3月份入住费"});
    EXPECT_EQ(page->Label50->text(), "金额合计：1000.00");
    EXPECT_EQ(page->DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(wexarDMForm->ADODS_tmpjfmx1.recNo(), 0);
    // Of the grid's seven columns the last two, 5 and 6, are hidden.
    EXPECT_TRUE(page->DBGrid2->isColumnHidden(5));
    EXPECT_TRUE(page->DBGrid2->isColumnHidden(6));
    EXPECT_EQ(page->DBGrid2->columnWidth(4), 380);
}

TEST_F(PendingFeeList, SelectingAnotherResidentReplacesTheLinesAndNumbersThemFromOne)
{
    addResidentInTheHome("010001", "2024-01-01");
    addResidentInTheHome("010002");
    select("010001");
    // January, February and March are unpaid. The assertion makes sure there are several old lines
    // for the next selection to replace.
    ASSERT_EQ(database.count("[临时缴费明细1]"), 3);

    select("010002");

    EXPECT_EQ(rows("select [序号],[说明] from [临时缴费明细1]"), QStringList{"1|2024年3月份入住费"});
    EXPECT_EQ(page->DBGrid2->model()->rowCount(), 1);
}

TEST_F(PendingFeeList, AResidentWhoHasLeftOwesNothing)
{
    // The first resident leaves three fee lines behind, so the zero below shows that they were
    // removed and not merely that nothing was added.
    addResidentInTheHome("010001", "2024-01-01");
    select("010001");
    addResident("010002", "退住", {{"最后缴费时间", "2024-01-01"}});

    select("010002");

    EXPECT_EQ(database.count("[临时缴费明细1]"), 0);
    // With a resident selected, an empty list still shows a total of 0.00; the label is blank only
    // when the page has been cleared.
    EXPECT_EQ(page->Label50->text(), "金额合计：0.00");
}

TEST_F(PendingFeeList, ADatabaseReplacementClearsThePage)
{
    addResidentInTheHome("010001");
    select("010001");

    // The signal alone has to clear the page. The resident's row is still in the database, so a
    // page that merely reloaded him would fail here.
    emit restoreForm->DatabaseReplaced();

    EXPECT_TRUE(page->Label25->text().isEmpty());
    EXPECT_EQ(database.count("[临时缴费明细1]"), 0);
    EXPECT_EQ(enabledAmong(kSwitched), kSwitched);
}

TEST_F(PendingFeeList, ADischargeOfTheShownResidentShowsHimSettling)
{
    addResidentInTheHome("010001");
    select("010001");
    // The update needs no where clause because the table holds a single resident. It bypasses the
    // page, which goes on showing the old state until a signal makes it read the row again.
    database.exec("update [老人信息] set [状态]='结算',[顺序]=4,[出院日期]='2024-03-10'");

    // A discharge of another contract must not cause a reload. The stored state is already 结算, so
    // a reload would show up in Label28.
    emit bltzsForm->ResidentDischarged("010002");
    EXPECT_EQ(page->Label28->text(), "入住");

    emit bltzsForm->ResidentDischarged("010001");
    EXPECT_EQ(page->Label28->text(), "结算");
    EXPECT_EQ(enabledAmong(kSwitched), QList<int>{6});
    // Paid up to the first, out on the tenth: the ten days as of the discharge date.
    EXPECT_EQ(rows("select [说明] from [临时缴费明细1]"), QStringList{"2024年3月1日到10日入住费"});
    // Ten days at 33.33 make 333.30, yet the expected total is 333.00: the amount charged is in
    // whole yuan.
    EXPECT_EQ(page->Label50->text(), "金额合计：333.00");
}

TEST_F(PendingFeeList, AnAdmissionPaymentShowsTheResidentInTheHome)
{
    addResident(
        "010001", "试住",
        {{"入住日期", "2024-03-15"}, {"最后缴费时间", "2024-03-15"}, {"月费用", 1000.0}, {"日费用", 33.33}, {"初始费", 1}});
    select("010001");
    // On trial with the initial fees already paid, button 1 is off and the payment button 5 is on.
    ASSERT_EQ(enabledAmong({1, 2, 3, 5, 6}), (QList<int>{2, 5}));
    // The click has to be stored first, since it runs while the dialog opened by OpenFeeDialog is
    // on show.
    onShow["yjForm"] = [] { yjForm->BitBtn1->click(); };

    OpenFeeDialog(6, page->Label25->text(), page->Label26->text());

    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(page->Label28->text(), "入住");
    // The full set for 入住: buttons 1, 2 and 6 are off, 3 and the leave buttons 8 to 11 are on. The
    // list follows the order of kSwitched because enabledAmong() keeps the order it is given.
    EXPECT_EQ(enabledAmong(kSwitched),
              (QList<int>{3, 5, 34, 35, 36, 37, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(page->Label50->text(), "金额合计：0.00");
    EXPECT_GT(page->DBGrid8->model()->rowCount(), 0); // the payment on the payments tab
}

TEST_F(PendingFeeList, APaymentOfAnotherResidentLeavesThePageAlone)
{
    addResidentInTheHome("010001");
    select("010001");

    // The signal carries the state 退住, so a page that took it over without comparing contract
    // numbers would no longer show 入住.
    emit yjForm->PaymentSaved({7, "010002", "退住", true, Money::fromYuan(5)});

    EXPECT_EQ(page->Label28->text(), "入住");
    EXPECT_EQ(page->Label50->text(), "金额合计：1000.00");
}

// Drives the resident editor lrxxForm from the page's buttons, with just enough master data to
// admit one person: a building, a floor, a room and a nursing level.
class ResidentEditorFromThePage : public ResidentPageTest {
protected:
    void SetUp() override
    {
        ResidentPageTest::SetUp();
        database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('01','东楼')");
        database.exec("insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称]) values ('01','0101','一层')");
        // The room has a single free bed, so the admission below can only end in 101-1.
        database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[床位数]) values ('01','一层','101','空闲',1)");
        database.exec("insert into [护理级别信息] ([护理级别],[床位费],[合计]) values ('一级',500,1000)");
    }
    // Adds a relative through the editor's own button. lrxxForm must be on show, so this is called
    // from inside its onShow function.
    void addRelative(const QString& name)
    {
        // The name is captured by value because the stored function can outlive this call and its
        // reference parameter.
        onShow["qsxxForm"] = [=] {
            qsxxForm->Edit1->setText(name);
            qsxxForm->Edit2->setText("139");
            qsxxForm->BitBtn1Click();
        };
        lrxxForm->BitBtn4Click();
    }
};

TEST_F(ResidentEditorFromThePage, AnAdmissionThroughTheButtonPutsTheNewResidentOnThePage)
{
    // The resident shown first has a remark and a relative, so anything left over from him on the
    // page is noticed after the admission.
    addResident("010001", "入住", {{"姓名", "李奶奶"}, {"备注", "她的备注"}});
    database.exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001','李家人')");
    select("010001");
    // The dialogs nest: this function runs inside the editor and stores the functions for the
    // relative and room forms just before opening them. BitBtn1Click saves and therefore comes
    // last.
    onShow["lrxxForm"] = [this] {
        lrxxForm->Edit2->setText("王大爷");
        lrxxForm->ComboBox9->setCurrentIndex(0);
        lrxxForm->ComboBox9Change();
        addRelative("张一");
        onShow["xzfjForm"] = [] { xzfjForm->DBGrid1CellClick(0, 5); };
        lrxxForm->BitBtn2Click();
        lrxxForm->BitBtn1Click();
    };

    page->BitBtn2->click();

    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    // The new contract number follows the highest one stored, 010001.
    EXPECT_EQ(page->Label25->text(), "010002");
    EXPECT_EQ(page->Label26->text(), "王大爷");
    EXPECT_EQ(page->Label28->text(), "试住");
    EXPECT_EQ(page->Label46->text(), "东楼 101-1床");
    EXPECT_TRUE(page->Memo1->toPlainText().isEmpty());
    // Button 1 is on because the new trial resident has not paid his initial fees; the leave
    // button 8 stays off.
    EXPECT_EQ(enabledAmong({1, 2, 3, 5, 6, 8}), (QList<int>{1, 2, 5}));
    // The tabs show the new resident's own records, not the last one's.
    ASSERT_EQ(page->DBGrid9->model()->rowCount(), 1);
    EXPECT_EQ(wexarDMForm->ADOQ_mainlrqs.valueAt(0, "姓名").toString(), "张一");
    EXPECT_TRUE(page->Label50->text().startsWith("金额合计："));
    EXPECT_EQ(database.scalar("select count(*) from [临时缴费明细1] where [说明] like '%3月%'").toInt(), 1);
}

TEST_F(ResidentEditorFromThePage, AModificationThroughTheButtonShowsTheChangedRecord)
{
    addResident("010001", "入住",
                {{"姓名", "李奶奶"},
                 {"手机", "137"},
                 {"入住日期", "2024-01-02"},
                 {"楼宇", "东楼"},
                 {"房间", "101"},
                 {"床位", "1"},
                 {"护理级别", "一级"}});
    // The bed is marked as his own, matching the room and bed in his row, before the editor opens
    // on him.
    database.exec("update [房间信息] set [1床]='使用',[合同1]='010001'");
    database.exec("insert into [老人亲属] ([合同号],[姓名],[联系电话]) values ('010001','李家人','139')");
    select("010001");
    onShow["lrxxForm"] = [] {
        lrxxForm->Edit5->setText("13800000000");
        lrxxForm->BitBtn1Click();
    };

    page->BitBtn3->click();

    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(page->Label29->text(), "13800000000");
    EXPECT_EQ(page->Label25->text(), "010001");
}

TEST_F(ResidentEditorFromThePage, ModifyingWithoutASelectedResidentIsRefused)
{
    page->BitBtn3->click();

    // The refusal comes before the editor is opened, which the empty list of shown forms confirms.
    EXPECT_EQ(script.texts(), QStringList{"请首先选择老人！"});
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(ResidentEditorFromThePage, TheEditorsOwnPermissionCheckIsTheOnlyOne)
{
    addPlainOperator("张三", "1");
    session::SetCurrentOperator("张三");

    page->BitBtn2->click();

    // Exactly one message is expected. If the page checked the right as well, the text would
    // appear twice.
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行增加老人信息！"});
    EXPECT_TRUE(script.shown.isEmpty());
}

} // namespace
