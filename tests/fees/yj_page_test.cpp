/*
 * Presses the fee buttons of the resident page and checks both the database and what the page
 * shows afterwards. A test stores a resident, selects the row, registers what the payment dialog
 * does when it appears, then clicks. The registration has to come before the click, because the
 * dialog opens, is filled in and saves within that click. The page then works out anew what is
 * still due, so the expected rows cover the ledger, the cash book and the pending lines together.
 * The clock stands at 2024-03-15 10:00, which the expected dates and receipt numbers depend on.
 */
#include "fees/dsfyreport.h"
#include "fees/yj.h"
#include "homedata/session.h"
#include "platform/widgets/currencyedit.h"
#include "tests/mainwin/residentpage_fixture.h"
#include "tests/residents/report_fixture.h"

#include <QAbstractItemModel>

namespace {

// The fee buttons of the resident page, from the press to the page after the save.
class FeeButtons : public ResidentPageTest {
protected:
    void TearDown() override
    {
        // Previews opened by a test are closed first, while everything the base fixture set up
        // still exists.
        closePreviews();
        ResidentPageTest::TearDown();
    }

    void addResidentAt(const QString& state, const QVariantMap& columns)
    {
        QVariantMap row{{"姓名", "张三"},   {"楼宇", "一号楼"}, {"房间", "101"},   {"床位", "1"}, {"入住日期", "2024-01-01"},
                        {"月费用", 1000.0}, {"日费用", 33.33},  {"床位费", 300.0}, {"初始费", 1}};
        // Given columns overwrite the defaults above, so a test names just the values it depends
        // on.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        addResident("010001", state, row);
        // The room row has to agree with the resident's place, room 101 and bed 1, because an
        // admission also changes the state of the bed. A resident on trial holds it as 试住, any
        // other as 使用.
        database.exec("insert into [房间信息] ([房间],[1床],[合同1]) values ('101',:zt,'010001')",
                      {{"zt", state == "试住" ? "试住" : "使用"}});
    }
    // Saves the payment when the dialog shows, after `adjust` has set its controls.
    void saveWhenShown(std::function<void()> adjust = {})
    {
        // `adjust` is captured by value because the dialog appears after this function has
        // returned. The click on BitBtn1 comes last, so expectations in `adjust` see the dialog
        // before anything is saved.
        onShow["yjForm"] = [adjust] {
            if (adjust)
                adjust();
            yjForm->BitBtn1->click();
        };
    }
    void setLineState(int row, const QString& state)
    {
        // Column 2, counted from 0, is the state of the line. The change goes through the grid's
        // model, so the dialog works with it like an edit: putting 35 on account lowers the sum
        // from 1035 to 1000.
        QAbstractItemModel* model = yjForm->DBGrid1->model();
        model->setData(model->index(row, 2), state, Qt::EditRole);
    }
};

TEST_F(FeeButtons, AMonthlySettlementLeavesTheCarriedLineToPayNextTime)
{
    addResidentAt("入住", {{"最后缴费时间", "2024-03-01"}});
    database.exec("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[说明]) "
                  "values ('010001','2024-03-02','张三','新增','理发',35,'')");
    select("010001");
    saveWhenShown([this] {
        EXPECT_EQ(yjForm->windowTitle(), "费用结算");
        EXPECT_EQ(yjForm->Edit2->text(), "张三");
        EXPECT_EQ(yjForm->CurrencyEdit1->text(), "1035.00");
        setLineState(0, "挂账");
    });

    page->SpeedButton3->click();

    EXPECT_EQ(script.questions, QStringList{"老人确定缴费吗？"});
    EXPECT_EQ(rows("select [状态],[金额],[说明] from [老人缴费明细] order by [编号]"),
              (QStringList{"挂账|35.00|理发 ", "交款|1000.00|2024年3月份入住费"}));
    EXPECT_EQ(rows("select [类型],[项目],[应收金额],[结算日期] from [老人现金记账]"),
              QStringList{"月结缴费|月结缴费|1000.00|2024-03-14"});
    // The service counts as settled although its 35 was not paid. From now on the debt lives in
    // the ledger row marked 挂账, and the pending lines offer it again as 交款.
    EXPECT_EQ(rows("select [状态],[缴款单号] from [老人特殊服务]"), QStringList{"已结算|2403150001"});
    EXPECT_EQ(rows("select [序号],[类型],[状态],[金额] from [临时缴费明细1]"), QStringList{"1|特殊服务费|交款|35.00"});
    EXPECT_EQ(page->Label50->text(), "金额合计：35.00");
    EXPECT_EQ(page->DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(page->TabGrid(ResidentTab::Payments)->model()->rowCount(), 2);
    EXPECT_EQ(script.waited, QStringList{"QuixPreview"});
}

TEST_F(FeeButtons, AnAdmissionPaymentMovesTheResidentIn)
{
    addResidentAt("试住", {{"入住日期", "2024-03-10"}, {"最后缴费时间", "2024-03-10"}});
    select("010001");
    saveWhenShown([] { EXPECT_EQ(yjForm->windowTitle(), "入住交款"); });

    page->SpeedButton2->click();

    EXPECT_EQ(page->Label28->text(), "入住");
    // Payment covers the rest of March, so the next one is due on 2024-04-01 and nothing is
    // pending now.
    EXPECT_EQ(rows("select [状态],[顺序],[最后缴费时间] from [老人信息]"), QStringList{"入住|2|2024-04-01"});
    EXPECT_EQ(rows("select [1床],[合同1] from [房间信息]"), QStringList{"使用|010001"});
    EXPECT_EQ(enabledAmong({1, 2, 3, 5, 6}), (QList<int>{3, 5}));
    EXPECT_EQ(page->Label50->text(), "金额合计：0.00");
}

TEST_F(FeeButtons, InitialFeesDisableTheirButton)
{
    addResidentAt("试住", {{"入住日期", "2024-03-10"}, {"最后缴费时间", "2024-03-10"}, {"初始费", 0}});
    database.exec("insert into [老人初始费] values ('010001','01','押金',1,2000,1,'')");
    select("010001");
    ASSERT_TRUE(page->SpeedButton1->isEnabled());
    saveWhenShown([] { EXPECT_EQ(yjForm->CurrencyEdit1->text(), "2000.00"); });

    page->SpeedButton1->click();

    // Paying initial fees sets the last payment to the day of the payment, not to the start of a
    // month.
    EXPECT_EQ(rows("select [初始费],[最后缴费时间] from [老人信息]"), QStringList{"1|2024-03-15"});
    EXPECT_FALSE(page->SpeedButton1->isEnabled());
    EXPECT_TRUE(page->SpeedButton2->isEnabled());
    // What is due now: the rest of March, no initial fee.
    EXPECT_EQ(rows("select [类型] from [临时缴费明细1]"), QStringList{"入住费"});
}

TEST_F(FeeButtons, ADischargeOnHolidayEmptiesThePlace)
{
    addResidentAt("结算", {{"最后缴费时间", "2024-03-01"}, {"出院日期", "2024-03-10"}});
    database.exec("insert into [办理退住] ([合同号],[姓名],[退住类型]) values ('010001','张三','休假')");
    select("010001");
    // Label46 must hold text before the click, or finding it empty afterwards would prove nothing.
    ASSERT_FALSE(page->Label46->text().isEmpty());
    saveWhenShown([] { EXPECT_EQ(yjForm->LineStates(), (QStringList{"交款", "免除"})); });

    page->SpeedButton6->click();

    EXPECT_EQ(page->Label28->text(), "休假");
    EXPECT_TRUE(page->Label46->text().isEmpty());
    EXPECT_FALSE(page->SpeedButton6->isEnabled());
    EXPECT_EQ(page->Label50->text(), "金额合计：0.00");
    EXPECT_EQ(database.count("[临时缴费明细1]"), 0);
    // Going on holiday gives up building, room and bed, hence the three empty values at the end.
    EXPECT_EQ(rows("select [状态],[顺序],[楼宇],[房间],[床位] from [老人信息]"), QStringList{"休假|7|||"});
    EXPECT_EQ(database.count("[办理退住]"), 0);
    EXPECT_EQ(rows("select [类型],[项目] from [老人现金记账]"), QStringList{"出院结算|出院结款"});
}

TEST_F(FeeButtons, RefusedOrWithoutAResidentNothingOpens)
{
    session::SetCurrentOperator(QStringLiteral("王会计"));
    for (QToolButton* b : {page->SpeedButton1, page->SpeedButton2, page->SpeedButton3, page->SpeedButton6})
        b->click();
    // One message per button, in the order of the clicks.
    EXPECT_EQ(script.texts(), (QStringList{"对不起，您无权进行备用金缴费！", "对不起，您无权进行入住缴费！",
                                           "对不起，您无权进行费用结算！", "对不起，您无权进行退住结款！"}));
    script.messages.clear();
    setPermission("王会计", "费用结算及续费", true);
    // With the permission granted the same click gets as far as the check for a selected resident,
    // so permission is tested first.
    page->SpeedButton3->click();
    EXPECT_EQ(script.texts(), QStringList{"请首先选择老人！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(FeeButtons, PrintingThePendingFees)
{
    page->SpeedButton4->click();
    EXPECT_EQ(script.texts(), QStringList{"请首先选择老人！"});
    EXPECT_TRUE(script.waited.isEmpty());

    addResidentAt("入住", {{"最后缴费时间", "2024-02-01"}});
    select("010001");
    page->SpeedButton4->click();
    EXPECT_EQ(dsfyreportForm->QRLabel2->text(), "合同号：010001  老人：张三");
    EXPECT_EQ(dsfyreportForm->QRLabel3->text(), "打印时间：2024-03-15 10:00");
    EXPECT_EQ(dsfyreportForm->QRLabel9->text(), "记录数：2");
    EXPECT_EQ(script.waited, QStringList{"QuixPreview"});
}

} // namespace
