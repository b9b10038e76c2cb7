/*
 * Runs the cash book inside the program: its list, the editor for manual entries and the report
 * over the shown rows. SetUp seeds the entries and installs a modal handler that acts for the
 * user: the cash book runs body, the editor runs inEditor, and the resident picker selects 010001.
 * The editor opens from within body, so these calls nest. Results are checked partly inside them
 * and partly in the database after open() returns.
 */
#include "fees/xjjz.h"

#include "common/xzlr.h"
#include "fees/xjjzreport.h"
#include "fees/xjjzs.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/report/preview_control.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "tests/admin/program_fixture.h"
#include "tests/fees/fee_fixtures.h"
#include "tests/residents/report_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using feefixtures::tableRows;

// One seeded entry. paid is stored as both the amount due and the amount received, and the four
// ways of payment add up to it, for example 600 + 400 = 1000.
struct Row {
    const char* kind;
    const char* date;
    const char* resident;
    const char* receiver;
    const char* item;
    double paid, cash, card, bank, transfer;
};

// Today is 2024-05-17; the last row lies before the month.
const Row kRows[] = {
    {"月结缴费", "2024-05-03", "张三", "王会计", "月结缴费", 1000, 600, 400, 0, 0},
    {"现金记账", "2024-05-05", "张三", "超级用户", "支出-水电费", -50, -50, 0, 0, 0},
    {"老人银行", "2024-05-06", "李四", "王会计", "老人银行", 300, 0, 0, 0, 300},
    {"出院结算", "2024-05-07", "李四", "王会计", "出院结款", 200.5, 0, 0, 200.5, 0},
    {"现金记账", "2024-04-30", "张三", "王会计", "收入-捐款", 9, 9, 0, 0, 0},
};

class CashBook : public ProgramTest {
protected:
    void SetUp() override
    {
        database.exec("insert into [操作人员] ([操作人员]) values ('王会计')");
        database.exec("insert into [现金记账项目] ([内容]) values ('收入-捐款'),('支出-水电费')");
        feefixtures::addResident(database, {});
        // The receipt numbers run from 2405000001 up, clear of the 240517 prefix that entries
        // added today receive.
        int n = 0;
        for (const Row& r : kRows)
            database.exec("insert into [老人现金记账] ([合同号],[单号],[类型],[收款日期],[老人],[收款人],[项目],[应收金额],"
                          "[实收金额],[现金付款],[刷卡付款],[老人银行],[转账付款]) "
                          "values ('010001',:dh,:lx,:rq,:lr,:skr,:xm,:ss,:ss,:xj,:sk,:yh,:zz)",
                          {{"dh", QStringLiteral("24050%1").arg(++n, 5, 10, QLatin1Char('0'))},
                           {"lx", QString::fromUtf8(r.kind)},
                           {"rq", r.date},
                           {"lr", QString::fromUtf8(r.resident)},
                           {"skr", QString::fromUtf8(r.receiver)},
                           {"xm", QString::fromUtf8(r.item)},
                           {"ss", r.paid},
                           {"xj", r.cash},
                           {"sk", r.card},
                           {"yh", r.bank},
                           {"zz", r.transfer}});
        start();
        session::SetCurrentOperator("超级用户");
        // Every dialog is answered with Rejected, so whatever is saved or deleted comes from the
        // calls made inside the handler.
        script.onModal = [this](QDialog* dialog) {
            if (dialog == xjjzForm)
                whileShown();
            else if (dialog == xjjzsForm)
                inEditor();
            else if (dialog == xzlrForm) {
                // The editor's resident button leads here; the double-click hands the located
                // resident back to it.
                EXPECT_TRUE(wexarDMForm->ADODS_xzlr.locate("合同号", "010001"));
                xzlrForm->DBGrid1DblClick();
            }
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        closePreviews();
        ProgramTest::TearDown();
    }

    void open()
    {
        mainForm->MenuItem("N26")->trigger();
        EXPECT_TRUE(ran) << "the cash book was shown";
    }
    QAbstractButton* button(const char* name) const { return xjjzForm->NamedButton(QString::fromLatin1(name)); }
    // Moves to the row of that type and clicks it, as the operator does.
    void clickRow(int row)
    {
        // A real click moves the current row and fires the handler. Here both are done by hand,
        // the move first, so that the handler sees the new row.
        wexarDMForm->ADOQ_lrxjjz.seek(row);
        xjjzForm->DBGrid1CellClick();
    }
    QStringList shownTypes() const
    {
        QStringList out;
        const db::Dataset& list = wexarDMForm->ADOQ_lrxjjz;
        for (int r = 0; r < list.recordCount(); ++r)
            out.append(list.valueAt(r, "类型").toString());
        return out;
    }
    void choose(ui::PickList* list, const char* item) { list->setCurrentIndex(list->findText(QString::fromUtf8(item))); }

    feefixtures::FixedToday today{"2024-05-17"};
    bool ran = false;
    std::function<void()> body = [] {};
    // ran is set before body starts, so a fatal check that leaves body early does not also look
    // like a dialog that was not shown.
    std::function<void()> whileShown = [this] {
        ran = true;
        body();
    };
    std::function<void()> inEditor = [] {};
};

TEST_F(CashBook, OpensOnTheMonthWithEditingOnlyOnManualEntries)
{
    body = [&] {
        EXPECT_EQ(xjjzForm->windowTitle(), "现金记账");
        // The entry of 30 April is left out, and the others come in date order.
        EXPECT_EQ(shownTypes(), (QStringList{"月结缴费", "现金记账", "老人银行", "出院结算"}));
        for (int c : {0, 1, 2})
            EXPECT_TRUE(xjjzForm->DBGrid1->isColumnHidden(c));
        EXPECT_FALSE(xjjzForm->DBGrid1->isColumnHidden(3));
        EXPECT_EQ(xjjzForm->FilterList("ComboBox1")->itemText(5), "现金记账");
        ui::PickList* receivers = xjjzForm->FilterList("ComboBox2");
        EXPECT_EQ(receivers->itemText(0), "所有人员");
        // findText gives -1 for a missing text, and 0 is the entry for everyone, so a real name
        // stands at 1 or later.
        EXPECT_GE(receivers->findText("王会计"), 1);
        for (const char* name : {"SpeedButton1", "SpeedButton4", "SpeedButton5"})
            EXPECT_TRUE(button(name)->isEnabled()) << name;
        EXPECT_EQ(button("SpeedButton2")->text(), "修改");
        EXPECT_EQ(button("SpeedButton3")->text(), "删除");

        const std::pair<int, bool> rows[] = {{0, false}, {1, true}, {2, false}, {3, false}};
        for (const auto& [row, editable] : rows) {
            clickRow(row);
            EXPECT_EQ(button("SpeedButton2")->isEnabled(), editable) << row;
            EXPECT_EQ(button("SpeedButton3")->isEnabled(), editable) << row;
        }

        // Filtered to the bank's rows, the rule follows the new current row.
        clickRow(1);
        // The manual row just clicked has both buttons enabled. No click follows the query, so the
        // disabled state checked below has to come from the query itself.
        choose(xjjzForm->FilterList("ComboBox1"), "老人银行");
        xjjzForm->QueryButton->click();
        EXPECT_EQ(shownTypes(), QStringList{"老人银行"});
        EXPECT_FALSE(button("SpeedButton2")->isEnabled());
    };
    open();
}

TEST_F(CashBook, ASettlementRowIsNeitherDeletedNorSavedFromHere)
{
    bool edited = false;
    inEditor = [&] {
        edited = true;
        EXPECT_FALSE(xjjzsForm->BitBtn1->isEnabled());
    };
    body = [&] {
        clickRow(0);
        // Called directly, since a disabled button passes no click on. The handler has to refuse
        // by itself, with a warning and without asking for confirmation.
        xjjzForm->DeleteClick();
        EXPECT_EQ(script.texts(), QStringList{"非现金记账类记录不能删除！"});
        EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
        EXPECT_TRUE(script.questions.isEmpty());
        // The double-click respects the disabled 修改 button. ModifyClick called directly still
        // opens the editor, where the save button is disabled instead.
        xjjzForm->DBGrid1DblClick();
        EXPECT_FALSE(edited) << "a double-click needs 修改 enabled";
        xjjzForm->ModifyClick();
        EXPECT_TRUE(edited);

        clickRow(1);
        script.answers = {true};
        xjjzForm->DeleteClick();
        EXPECT_EQ(script.questions, QStringList{"确定删除该记账记录吗？"});
    };
    open();
    // The manual entry that remains is the one of 30 April; the one of 5 May is gone.
    EXPECT_EQ(database.scalar("select count(*) from [老人现金记账] where [类型]='现金记账'").toInt(), 1);
    EXPECT_EQ(database.count("[老人现金记账]"), 4);
}

TEST_F(CashBook, AnAddedExpenseIsStoredNegativeWithoutThePreviousResident)
{
    int opened = 0;
    inEditor = [&] {
        // The checks that follow run at both openings. The first entry picks a resident and an
        // item, so the second opening shows that neither is carried over.
        ++opened;
        EXPECT_TRUE(xjjzsForm->Edit1->text().isEmpty());
        EXPECT_EQ(xjjzsForm->ContractNo, QString());
        EXPECT_EQ(xjjzsForm->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(xjjzsForm->ComboBox1->count(), 2);
        EXPECT_EQ(xjjzsForm->DateEdit1->text(), "2024-05-17");
        EXPECT_TRUE(xjjzsForm->DateEdit1->isEnabled());
        EXPECT_TRUE(xjjzsForm->SpeedButton1->isEnabled());
        EXPECT_EQ(xjjzsForm->findChild<QLabel*>("Label6")->text(), "提示：支出项目将自动保存为负值");
        if (opened == 1) {
            // Saving without an item only brings the message, and the same editor is then filled
            // in and saved.
            xjjzsForm->BitBtn1->click();
            EXPECT_EQ(script.lastText(), "请选择记账项目！");
            xjjzsForm->SpeedButton1->click();
            EXPECT_EQ(xjjzsForm->Edit1->text(), "张三");
            choose(xjjzsForm->ComboBox1, "支出-水电费");
            xjjzsForm->CurrencyEdit1->setMoney(Money::fromYuan(50));
            // The blanks around the remark are not stored.
            xjjzsForm->Edit2->setText(" 五月 ");
            xjjzsForm->BitBtn1->click();
        } else {
            choose(xjjzsForm->ComboBox1, "收入-捐款");
            // The sign follows the item and not the input: 50 under an expense is stored as
            // -50.00, and -50 under an income as 50.00.
            xjjzsForm->CurrencyEdit1->setMoney(Money::fromYuan(-50));
            xjjzsForm->BitBtn1->click();
        }
    };
    body = [&] {
        button("SpeedButton1")->click();
        button("SpeedButton1")->click();
        // The four rows of the month plus the two new ones.
        EXPECT_EQ(wexarDMForm->ADOQ_lrxjjz.recordCount(), 6) << "the list is read again";
    };
    open();
    EXPECT_EQ(opened, 2);
    // The first entry holds the contract number and name of the picked resident, the second leaves
    // both empty. The receiver is the current operator.
    EXPECT_EQ(tableRows(database, "[老人现金记账] where [收款日期]='2024-05-17'"),
              (QStringList{"6|010001|2405170001|现金记账|2024-05-17||张三|超级用户|支出-水电费|-50.00|0.00|-50.00|-50.00|"
                           "0.00|0.00|0.00|五月",
                           "7||2405170002|现金记账|2024-05-17|||超级用户|收入-捐款|50.00|0.00|50.00|50.00|0.00|0.00|0.00|"}));
}

TEST_F(CashBook, AModifiedEntryKeepsItsDateAndReceiptNumberAndItsSign)
{
    inEditor = [&] {
        EXPECT_EQ(xjjzsForm->CurrencyEdit1->text(), "50.00") << "shown without its sign";
        EXPECT_EQ(xjjzsForm->DateEdit1->text(), "2024-05-05");
        EXPECT_FALSE(xjjzsForm->DateEdit1->isEnabled());
        EXPECT_EQ(xjjzsForm->ComboBox1->text(), "支出-水电费");
        EXPECT_TRUE(xjjzsForm->BitBtn1->isEnabled());
        // Entered without a sign, 80 is stored as -80.00, since the item is still an expense.
        xjjzsForm->CurrencyEdit1->setMoney(Money::fromYuan(80));
        xjjzsForm->BitBtn1->click();
    };
    body = [&] {
        clickRow(1);
        button("SpeedButton2")->click();
        // Read again, the list stands on its first row, a settlement.
        EXPECT_EQ(wexarDMForm->ADOQ_lrxjjz.recNo(), 0);
        EXPECT_FALSE(button("SpeedButton2")->isEnabled()) << "the rule applied after the save";
    };
    open();
    // The date and the number 2405000002 stay as seeded; a number issued anew would begin with
    // 240517.
    EXPECT_EQ(tableRows(database, "[老人现金记账] where [编号]=2"),
              QStringList{"2|010001|2405000002|现金记账|2024-05-05||张三|超级用户|支出-水电费|-80.00|0.00|-80.00|-80.00|"
                          "0.00|0.00|0.00|"});
}

TEST_F(CashBook, TheReportSumsTheFiveAmountsOverTheShownRows)
{
    // Declared outside body because a fatal check in the lambda leaves only the lambda. The list
    // then stays empty, and the check on count stops the test.
    QStringList texts;
    body = [&] {
        xjjzForm->FilterEdit("Edit1")->setText("李四");
        xjjzForm->QueryButton->click();
        button("SpeedButton4")->click();
        const auto previews = openPreviews();
        ASSERT_EQ(previews.size(), 1u);
        texts = previews.first()->QRPreview1->pages()->page(0).texts();
    };
    open();
    EXPECT_TRUE(texts.contains("现金记账报表"));
    EXPECT_TRUE(texts.contains("统计日期：2024-05-01 至 2024-05-17"));
    // 李四 has two rows in the month, 300 by transfer and 200.50 from the bank, which make the
    // 500.50 below.
    EXPECT_TRUE(texts.contains("记录数：2"));
    const int count = int(texts.indexOf("记录数：2"));
    // indexOf gives -1 for a missing text, and the offsets below would then point at unrelated
    // texts.
    ASSERT_GE(count, 0);
    // After the count: the dashes, then 实收, 现金, 刷卡, 老人银行, 转账.
    EXPECT_EQ(texts.mid(count + 2, 5), (QStringList{"500.50", "0.00", "0.00", "200.50", "300.00"}));
    EXPECT_FALSE(texts.contains("张三"));
}

} // namespace
