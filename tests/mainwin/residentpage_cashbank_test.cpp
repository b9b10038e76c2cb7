/*
 * Works the cash and bank tabs of the resident page through their buttons and checks the dialogs,
 * the printed pages and the stored rows. A modal dialog does not wait for a user: script.onModal
 * hands it to inEditor or inBank, which a test sets beforehand to inspect the dialog and fill it
 * in. A test selects a resident, clicks, and then reads the database or the tab's dataset.
 */
#include "fees/lryh.h"
#include "fees/lryhqdreport.h"
#include "fees/xjjzreport.h"
#include "fees/xjjzs.h"
#include "platform/report/preview_control.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "tests/mainwin/residentpage_fixture.h"
#include "tests/residents/report_fixture.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

class CashAndBankTabs : public ResidentPageTest {
protected:
    void SetUp() override
    {
        ResidentPageTest::SetUp();
        addResident("010001", "入住",
                    {{"姓名", "张三"}, {"楼宇", "一号楼"}, {"房间", "101"}, {"床位", "2"}, {"老人余额", 200.0}});
        addResident("010002", "入住", {{"姓名", "李四"}});
        database.exec("insert into [现金记账项目] ([内容]) values ('收入-捐款'),('支出-水电费')");
        database.exec("insert into [老人亲属] ([合同号],[姓名],[关系]) values ('010001','张小','儿子')");
        // Of these three rows only the first belongs on the cash tab of 010001: the second is not
        // a manual entry and the third is another resident's.
        database.exec("insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[老人],[项目],[实收金额],[现金付款]) "
                      "values ('010001','2403010001','现金记账','2024-03-01','张三','支出-水电费',-40,-40),"
                      "('010001','2403020001','月结缴费','2024-03-02','张三','月结缴费',1000,1000),"
                      "('010002','2403030001','现金记账','2024-03-03','李四','收入-捐款',5,5)");
        // The deposits of 010001 add up to 150.50. The row of 010002 would show up in the totals
        // if the filter failed.
        database.exec("insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[操作时间]) values "
                      "('010001','张三','存款',100,'2024-03-01 08:00:00'),('010001','张三','存款',50.5,'2024-03-02 08:00:00'),"
                      "('010002','李四','取款',9,'2024-03-03 08:00:00')");
        // The handlers are looked up when a dialog opens, so a test may set them after SetUp. A
        // dialog that is neither of the two is rejected at once.
        script.onModal = [this](QDialog* dialog) {
            if (dialog == xjjzsForm)
                inEditor();
            else if (dialog == lryhForm)
                inBank();
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        closePreviews();
        ResidentPageTest::TearDown();
    }
    int tabRows() const { return wexarDMForm->ADOQ_mainxjjz.recordCount(); }
    // Returns the texts of the first page and closes the preview, so that the next print again
    // finds exactly one open. With none or several open it returns an empty list, and the checks
    // for expected texts fail.
    QStringList previewTexts()
    {
        const auto previews = openPreviews();
        if (previews.size() != 1)
            return {};
        const QStringList texts = previews.first()->QRPreview1->pages()->page(0).texts();
        closePreviews();
        return texts;
    }

    std::function<void()> inEditor = [] {};
    std::function<void()> inBank = [] {};
};

TEST_F(CashAndBankTabs, EveryButtonNeedsAResidentAndEditingNeedsItsPermission)
{
    // No resident is selected yet, and that is reported before any permission is looked at.
    for (int number : {22, 23, 24, 25, 7, 19}) {
        script.messages.clear();
        button(number)->click();
        EXPECT_EQ(script.texts(), QStringList{"请首先选择老人！"}) << number;
    }
    EXPECT_TRUE(script.shown.isEmpty());

    // This operator is added with a name only and so has no permissions.
    database.exec("insert into [操作人员] ([操作人员]) values ('王会计')");
    session::SetCurrentOperator("王会计");
    select("010001");
    // Buttons 25 and 19 are left out, as they only print.
    const std::pair<int, const char*> refusals[] = {
        {22, "对不起，您无权进行增加现金记账！"}, {23, "对不起，您无权进行修改现金记账！"},
        {24, "对不起，您无权进行删除现金记账！"}, {7, "对不起，您无权进行老人银行操作！"}};
    for (const auto& [number, refusal] : refusals) {
        script.messages.clear();
        button(number)->click();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(refusal)});
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    }
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(CashAndBankTabs, TheTabAddsAnEntryForItsResidentAndShowsIt)
{
    select("010001");
    // The resident has two rows, but the monthly payment is not a manual entry.
    ASSERT_EQ(tabRows(), 1) << "manual entries only";
    inEditor = [&] {
        EXPECT_EQ(xjjzsForm->Edit1->text(), "张三");
        EXPECT_EQ(xjjzsForm->ContractNo, "010001");
        EXPECT_EQ(xjjzsForm->CallerCode, 2);
        EXPECT_FALSE(xjjzsForm->SpeedButton1->isEnabled());
        EXPECT_TRUE(xjjzsForm->DateEdit1->isEnabled());
        xjjzsForm->ComboBox1->setCurrentIndex(xjjzsForm->ComboBox1->findText("收入-捐款"));
        // The sign follows the item and not what was typed: -30 for an income item is stored as
        // 30.00.
        xjjzsForm->CurrencyEdit1->setMoney(Money::fromYuan(-30));
        xjjzsForm->BitBtn1->click();
    };
    button(22)->click();
    EXPECT_EQ(tabRows(), 2);
    // The number is the day, 240315, followed by 0001 for the first entry of that day.
    EXPECT_EQ(rows("select [合同号],[单号],[老人],[实收金额] from [老人现金记账] where [收款日期]='2024-03-15'"),
              QStringList{"010001|2403150001|张三|30.00"});
}

TEST_F(CashAndBankTabs, ADoubleClickModifiesTheTabsRowAndDeleteAsksFirst)
{
    select("010001");
    inEditor = [&] {
        // The stored amount is -40. The editor shows it without its sign, and saving puts the sign
        // back because the item is an expense.
        EXPECT_EQ(xjjzsForm->CurrencyEdit1->text(), "40.00");
        EXPECT_FALSE(xjjzsForm->DateEdit1->isEnabled());
        EXPECT_FALSE(xjjzsForm->SpeedButton1->isEnabled());
        xjjzsForm->Edit2->setText("改过");
        xjjzsForm->BitBtn1->click();
    };
    // Stands in for a double click on the first row of the grid.
    emit page->DBGrid11->cellDoubleClicked(0, 4);
    EXPECT_EQ(rows("select [收款日期],[单号],[实收金额],[说明] from [老人现金记账] where [编号]=1"),
              QStringList{"2024-03-01|2403010001|-40.00|改过"});

    script.answers = {false};
    button(24)->click();
    EXPECT_EQ(script.questions, QStringList{"确定删除该记账记录吗？"});
    EXPECT_EQ(tabRows(), 1);
    script.answers = {true};
    button(24)->click();
    EXPECT_EQ(tabRows(), 0);
    // The monthly payment and the other resident's entry remain.
    EXPECT_EQ(database.count("[老人现金记账]"), 2);
    script.questions.clear();
    button(24)->click();
    button(23)->click();
    EXPECT_TRUE(script.questions.isEmpty()) << "nothing to act on";
}

TEST_F(CashAndBankTabs, ThePrintsNameTheResidentAndTheBankTotalsAreHis)
{
    select("010001");
    button(25)->click();
    const QStringList book = previewTexts();
    EXPECT_TRUE(book.contains("合同号：010001  老人：张三"));
    EXPECT_TRUE(book.contains("记录数：1"));
    EXPECT_TRUE(book.contains("打印时间：2024-03-15 10:00"));
    // The print leaves out the same row as the tab does.
    EXPECT_FALSE(book.contains("月结缴费"));

    button(19)->click();
    const QStringList bank = previewTexts();
    EXPECT_TRUE(bank.contains("老人银行清单报表"));
    EXPECT_TRUE(bank.contains("合同号：010001  老人：张三"));
    EXPECT_TRUE(bank.contains("记录数：2"));
    // 100 + 50.5 makes 150.50, and the 9 withdrawn by the other resident is not counted.
    EXPECT_TRUE(bank.contains("存款合计：150.50    取款合计：0.00    消费合计：0.00"));
}

TEST_F(CashAndBankTabs, TheBankButtonOpensTheDialogForTheResidentShown)
{
    select("010001");
    // Shows that the dialog really opened. Otherwise the checks inside inBank would be skipped
    // without a failure.
    bool shown = false;
    inBank = [&] {
        shown = true;
        EXPECT_EQ(lryhForm->CallerCode, 2);
        EXPECT_EQ(lryhForm->Edit1->text(), "张三");
        EXPECT_EQ(lryhForm->Edit2->text(), "010001");
        EXPECT_EQ(lryhForm->Edit3->text(), page->Label46->text());
        // The name comes from the relative stored for this contract in SetUp.
        EXPECT_EQ(lryhForm->ComboBox1->currentText(), "张小");
        EXPECT_EQ(lryhForm->CurrencyEdit2->text(), "200.00");
        EXPECT_EQ(lryhForm->BalanceBefore, Money::fromYuan(200));
        EXPECT_FALSE(lryhForm->SpeedButton1->isEnabled());
        EXPECT_EQ(lryhForm->DateEdit1->text(), "2024-03-15");
        lryhForm->RadioButton2->click();
        // Takes out the whole balance, 200 of 200, which is still allowed and leaves exactly 0.
        lryhForm->CurrencyEdit1->setMoney(Money::fromYuan(200));
        lryhForm->BitBtn1->click();
        // Once saved, the button is disabled, so the same movement cannot be booked twice.
        EXPECT_FALSE(lryhForm->BitBtn1->isEnabled());
    };
    ASSERT_EQ(wexarDMForm->ADOQ_mainlryh.recordCount(), 2);
    button(7)->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(wexarDMForm->ADOQ_mainlryh.recordCount(), 3) << "the bank tab shows the movement";
    // The time is that of the test's clock, which picks out the new row among the earlier ones.
    EXPECT_EQ(rows("select [清单类型],[发生金额],[剩余金额] from [老人银行明细] where [操作时间]='2024-03-15 10:00:00'"),
              QStringList{"取款|200.00|0.00"});
    EXPECT_EQ(database.scalar("select [老人余额] from [老人信息] where [合同号]='010001'").toDouble(), 0);
}

} // namespace
