/*
 * Drives the resident bank dialog inside the running program, then checks that the fee dialogs
 * build their controls only on first use. The bank dialog is modal, so a test hands its steps to
 * the fixture as a function, which is called while the dialog is up. The screen is checked in that
 * function, the database mostly after the opening click has returned. The last test starts the
 * program and compares each dialog before and after its first use.
 */
#include "fees/lryh.h"

#include "common/xzlr.h"
#include "fees/lryhmx.h"
#include "fees/lryhreport.h"
#include "fees/xjjzs.h"
#include "fees/yj.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "platform/report/preview_control.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/deferred_window.h"
#include "tests/admin/program_fixture.h"
#include "tests/fees/fee_fixtures.h"
#include "tests/residents/report_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using feefixtures::tableRows;

class ResidentBankDialog : public ProgramTest {
protected:
    void SetUp() override
    {
        feefixtures::Resident r;
        feefixtures::addResident(database, r);
        // There is no where clause, so this must run before the second resident is added: 张三 has
        // 500 and 赵六 stays at 0, which lets a test see that a booking changes one balance only.
        database.exec("update [老人信息] set [老人余额]=500");
        feefixtures::Resident other;
        other.contractNo = "010002";
        other.name = "赵六";
        other.room = "102";
        feefixtures::addResident(database, other);
        database.exec("insert into [老人亲属] ([合同号],[姓名],[关系]) values ('010001','李四','儿子'),('010001','王五','女婿')");
        database.exec("insert into [与老人关系] ([内容]) values ('儿子'),('女儿')");
        database.exec("update [用户信息] set [联系地址]='和平路1号',[联系电话]='8888'");
        setPermission("王会计", "老人银行", true);
        start();
        session::SetCurrentOperator("王会计");
        // One hook serves all the dialogs and is entered again from within: whileShown clicks
        // SpeedButton1, that comes back here with xzlrForm, and pick acts before the click
        // returns. The answer is Rejected each time, so a resident is chosen by the double click
        // in pick, not by this result.
        script.onModal = [this](QDialog* dialog) {
            if (dialog == lryhForm) {
                ++shownTimes;
                whileShown();
            } else if (dialog == xzlrForm)
                pick();
            else if (dialog == lryhmxForm)
                viewerShown();
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        closePreviews();
        ProgramTest::TearDown();
    }

    // Chooses pickedContract in the resident picker.
    void pick()
    {
        db::Dataset& residents = wexarDMForm->ADODS_xzlr;
        // locate makes the wanted resident the current row, which the double click then takes. A
        // failed ASSERT leaves only pick, so the picker is then answered without a choice.
        ASSERT_TRUE(residents.locate("合同号", pickedContract));
        xzlrForm->DBGrid1DblClick();
    }
    // The voucher's lines as its preview shows them.
    QStringList voucher()
    {
        const auto previews = openPreviews();
        // Any number of previews but one gives an empty list. The lines are copied out before the
        // previews are closed, and the next call counts from none.
        if (previews.size() != 1)
            return {};
        const QStringList lines = previews.first()->QRPreview1->pages()->page(0).texts();
        closePreviews();
        return lines;
    }
    // Clicks the button instead of calling its handler, so a disabled button does nothing, as it
    // would for the user.
    void save() { lryhForm->BitBtn1->click(); }
    // The tool bar's "老人银行", the dialog acted on while it is shown.
    void openFromToolBar()
    {
        mainForm->SpeedButton27->click();
        // Without this count a dialog that never opened would go unnoticed, as the checks in
        // whileShown would not run. The counter is not reset, so a test calls this once.
        EXPECT_EQ(shownTimes, 1);
    }

    feefixtures::FixedToday today{"2024-05-17"};
    QString pickedContract = "010001";
    int shownTimes = 0;
    std::function<void()> whileShown = [] {};
    std::function<void()> viewerShown = [] {};
};

TEST_F(ResidentBankDialog, FromTheToolBarItOpensEmptyAndRefusesASaveWithoutAResident)
{
    whileShown = [&] {
        EXPECT_EQ(lryhForm->windowTitle(), "老人银行");
        EXPECT_EQ(lryhForm->CallerCode, 1);
        EXPECT_TRUE(lryhForm->Edit1->text().isEmpty());
        EXPECT_TRUE(lryhForm->Edit2->text().isEmpty());
        EXPECT_EQ(lryhForm->Edit4->text(), "王会计");
        EXPECT_EQ(lryhForm->DateEdit1->text(), "2024-05-17");
        EXPECT_TRUE(lryhForm->RadioButton1->isChecked());
        EXPECT_TRUE(lryhForm->RadioButton3->isChecked());
        EXPECT_TRUE(lryhForm->SpeedButton1->isEnabled());
        EXPECT_TRUE(lryhForm->BitBtn1->isEnabled());
        EXPECT_EQ(lryhForm->ComboBox2->count(), 2);
        EXPECT_TRUE(lryhForm->ComboBox2->currentText().isEmpty());
        lryhForm->CurrencyEdit1->setMoney(Money::fromYuan(100));
        save();
        EXPECT_EQ(script.lastText(), "请首先选择老人！");
        EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
        lryhForm->BitBtn2->click();
        EXPECT_EQ(script.messages.size(), 2);
        EXPECT_EQ(script.lastText(), "请首先选择老人！");
    };
    openFromToolBar();
    EXPECT_EQ(database.count("[老人银行明细]"), 0);
    EXPECT_EQ(database.count("[缴费单号]"), 0);
}

TEST_F(ResidentBankDialog, APickShowsTheResidentAndTheBalanceFollowsAmountAndDirection)
{
    whileShown = [&] {
        // The 30 is entered before the pick to show that picking a resident sets the amount back
        // to zero and the balance to the stored 500.
        lryhForm->CurrencyEdit1->setMoney(Money::fromYuan(30));
        lryhForm->SpeedButton1->click();
        EXPECT_EQ(lryhForm->Edit1->text(), "张三");
        EXPECT_EQ(lryhForm->Edit2->text(), "010001");
        EXPECT_EQ(lryhForm->Edit3->text(), "一号楼 101-1床");
        EXPECT_EQ(lryhForm->ComboBox1->currentText(), "李四");
        EXPECT_EQ(lryhForm->ComboBox1->count(), 2);
        EXPECT_EQ(lryhForm->CurrencyEdit1->money(), Money());
        EXPECT_EQ(lryhForm->CurrencyEdit2->money(), Money::fromYuan(500));
        EXPECT_EQ(lryhForm->BalanceBefore, Money::fromYuan(500));

        lryhForm->CurrencyEdit1->setMoney(Money::fromCents(12050));
        // As a deposit 500 + 120.50 = 620.50, as a withdrawal 500 - 120.50 = 379.50. Each switch
        // of direction has to start from the stored balance and not from the one shown, or going
        // back would not give 620.50 again.
        EXPECT_EQ(lryhForm->CurrencyEdit2->text(), "620.50");
        lryhForm->RadioButton2->click();
        EXPECT_EQ(lryhForm->CurrencyEdit2->text(), "379.50");
        EXPECT_EQ(lryhForm->Label4->text(), "取款人：");
        EXPECT_EQ(lryhForm->Label7->text(), "取款金额：");
        lryhForm->RadioButton1->click();
        EXPECT_EQ(lryhForm->CurrencyEdit2->text(), "620.50");
        EXPECT_EQ(lryhForm->Label4->text(), "存款人：");
        EXPECT_EQ(lryhForm->Label7->text(), "存款金额：");
    };
    openFromToolBar();
}

TEST_F(ResidentBankDialog, AWithdrawalIsBookedOnceAndItsVoucherPreviewed)
{
    whileShown = [&] {
        lryhForm->SpeedButton1->click();
        lryhForm->RadioButton2->click();
        lryhForm->ComboBox2->setEditText(" 儿子 ");
        // 50001 cents are 500.01, one cent more than the balance of 500, so this is the smallest
        // amount that must be refused.
        lryhForm->CurrencyEdit1->setMoney(Money::fromCents(50001));
        save();
        EXPECT_EQ(script.lastText(), "老人银行余额为：500，余额不足不能支取！");
        EXPECT_EQ(database.count("[老人银行明细]"), 0);

        lryhForm->CurrencyEdit1->setMoney(Money::fromYuan(100));
        save();
        EXPECT_FALSE(lryhForm->BitBtn1->isEnabled()) << "booked once";
        EXPECT_EQ(lryhForm->CurrencyEdit2->text(), "400.00");
        const QStringList lines = voucher();
        ASSERT_EQ(lines.size(), 12);
        EXPECT_EQ(lines[0], "澄岳养老院");
        EXPECT_EQ(lines[1], "取款单据");
        EXPECT_EQ(lines[5], "取 款 人:李四(儿子)");
        EXPECT_EQ(lines[6], "取款金额:￥100.00(现金)");
        EXPECT_EQ(lines[7], "现在余额:￥400.00");
        EXPECT_EQ(lines[8], "取款时间:24-05-17 09:30");
        EXPECT_EQ(lines[9], "收 款 人:王会计");
        EXPECT_EQ(lines[10], "地址:和平路1号");
        EXPECT_EQ(lines[11], "电话:8888");
        // The button is disabled by now, so this click books nothing; the single row expected
        // below depends on that.
        save();
    };
    openFromToolBar();
    // The withdrawal stands as a positive 100.00 marked 取款 in the bank rows but as -100 in the
    // cash book. The relation was typed with blanks around it and is stored trimmed.
    EXPECT_EQ(tableRows(database, "[老人银行明细]"),
              QStringList{"1|010001|张三|取款|100.00|400.00|现金|李四|儿子|2024-05-17|王会计|2024-05-17 09:30:00"});
    EXPECT_EQ(database.scalar("select [实收金额] from [老人现金记账] where [类型]='老人银行'").toDouble(), -100);
    EXPECT_EQ(database.scalar("select [老人余额] from [老人信息] where [合同号]='010001'").toDouble(), 400);
    EXPECT_EQ(database.scalar("select [老人余额] from [老人信息] where [合同号]='010002'").toDouble(), 0);
}

TEST_F(ResidentBankDialog, WithNoWayChosenTheMovementIsATransferOfTheDateInTheDialog)
{
    // The counter already stands at 0002 for 2024-05-16. The dialog is set to that day while today
    // is the 17th, so the next number must be 2405160003: the day comes from the dialog and the
    // last part is 2 + 1.
    database.exec("insert into [缴费单号] values ('2024-05-16','2405160002')");
    whileShown = [&] {
        lryhForm->SpeedButton1->click();
        lryhForm->ComboBox1->setEditText("陌生人");
        for (QRadioButton* way : {lryhForm->RadioButton3, lryhForm->RadioButton4, lryhForm->RadioButton5}) {
            // Qt does not let the checked button of an exclusive group be unchecked by itself, so
            // the exclusiveness goes off first. With no way checked the movement is booked as 转账.
            way->setAutoExclusive(false);
            way->setChecked(false);
        }
        lryhForm->DateEdit1->setText("2024-05-16");
        lryhForm->CurrencyEdit1->setMoney(Money::fromYuan(60));
        save();
        EXPECT_EQ(voucher().value(5), "存 款 人:陌生人");
    };
    openFromToolBar();
    EXPECT_EQ(database.scalar("select [结算方式] from [老人银行明细]").toString(), "转账");
    EXPECT_EQ(tableRows(database, "[老人现金记账]"),
              QStringList{"1|010001|2405160003|老人银行|2024-05-16||张三|王会计|老人银行|60.00|0.00|60.00|0.00|0.00|"
                          "0.00|60.00|"});
}

TEST_F(ResidentBankDialog, AFailedSaveWritesNothingAndLeavesTheDialogAsItWas)
{
    whileShown = [&] {
        lryhForm->SpeedButton1->click();
        lryhForm->CurrencyEdit1->setMoney(Money::fromYuan(80));
        // The balance update is the step made to fail. No bank row, cash row or receipt number may
        // remain, so they have to be undone with it. The dialog keeps its button enabled and still
        // shows 500 + 80 = 580.00, ready for another try.
        failOn("create temp trigger fail_balance before update of [老人余额] on [老人信息] "
               "begin select raise(abort, '磁盘已满'); end");
        save();
        EXPECT_EQ(script.lastText(), "磁盘已满");
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
        EXPECT_TRUE(lryhForm->BitBtn1->isEnabled());
        EXPECT_EQ(lryhForm->CurrencyEdit2->text(), "580.00");
        EXPECT_TRUE(openPreviews().isEmpty());
    };
    openFromToolBar();
    EXPECT_EQ(database.count("[老人银行明细]"), 0);
    EXPECT_EQ(database.count("[老人现金记账]"), 0);
    EXPECT_EQ(database.count("[缴费单号]"), 0);
}

TEST_F(ResidentBankDialog, ADepositThatWouldTakeTheBalanceOutOfRangeIsRefusedAndTheBalanceStays)
{
    whileShown = [&] {
        lryhForm->SpeedButton1->click();
        // The amount alone is below the limit of 1000000000000.00; only the sum with the 500 on
        // account, 1000000000499.99, goes past it. The check therefore has to look at the
        // resulting balance.
        lryhForm->CurrencyEdit1->setText("999999999999.99");
        save();
        EXPECT_EQ(script.lastText(),
                  "存取后的余额1000000000499.99超出金额范围，余额的绝对值不能超过1000000000000.00元，不能存取！");
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
        EXPECT_TRUE(lryhForm->BitBtn1->isEnabled());
        EXPECT_TRUE(openPreviews().isEmpty());
    };
    openFromToolBar();
    EXPECT_EQ(database.count("[老人银行明细]"), 0);
    EXPECT_EQ(database.count("[老人现金记账]"), 0);
    EXPECT_EQ(database.count("[缴费单号]"), 0);
    EXPECT_EQ(database.scalar("select [老人余额] from [老人信息] where [合同号]='010001'").toDouble(), 500);
}

TEST_F(ResidentBankDialog, ANegativeOrZeroAmountIsRefusedAsAnError)
{
    whileShown = [&] {
        lryhForm->SpeedButton1->click();
        // The pick has set the amount to 0, so this save meets the zero check; -20 then meets the
        // sign check, and 20 without a date the date check. A refused save must not use up a
        // receipt number.
        save();
        EXPECT_EQ(script.lastText(), "存取金额不能是0！");
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
        lryhForm->CurrencyEdit1->setMoney(Money::fromYuan(-20));
        save();
        EXPECT_EQ(script.lastText(), "存取金额不能小于0！");
        lryhForm->CurrencyEdit1->setMoney(Money::fromYuan(20));
        lryhForm->DateEdit1->clear();
        save();
        EXPECT_EQ(script.lastText(), "请输入正确的存取日期！");
        // A widget in a window that is not visible cannot hold the focus, so focus is demanded
        // only when the dialog is on screen.
        EXPECT_TRUE(lryhForm->DateEdit1->hasFocus() || !lryhForm->isVisible());
    };
    openFromToolBar();
    EXPECT_EQ(database.count("[缴费单号]"), 0);
    EXPECT_EQ(database.count("[老人银行明细]"), 0);
}

TEST_F(ResidentBankDialog, TheViewerShowsTheResidentsRowsNewestFirstAndClosesItsQuery)
{
    // The row of 赵六 lies in time between the two of 张三. The viewer must therefore select by
    // resident to show 2 rows, and the withdrawal of 05-03 must come before the deposit of 05-01.
    database.exec("insert into [老人银行明细] ([合同号],[老人],[清单类型],[发生金额],[操作时间]) values "
                  "('010001','张三','存款',10,'2024-05-01 08:00:00'),('010002','赵六','存款',20,'2024-05-02 08:00:00'),"
                  "('010001','张三','取款',5,'2024-05-03 08:00:00')");
    bool viewed = false;
    viewerShown = [&] {
        viewed = true;
        const db::Dataset& rows = wexarDMForm->ADOQ_lryhmx;
        ASSERT_EQ(rows.recordCount(), 2);
        EXPECT_EQ(rows.valueAt(0, "清单类型").toString(), "取款");
        EXPECT_EQ(lryhmxForm->windowTitle(), "查看老人银行明细");
        EXPECT_TRUE(lryhmxForm->DBGrid1->isColumnHidden(0));
        EXPECT_TRUE(lryhmxForm->DBGrid1->isColumnHidden(1));
        EXPECT_EQ(lryhmxForm->DBGrid1->columnWidth(11), 120);
        lryhmxForm->reject();
    };
    whileShown = [&] {
        lryhForm->SpeedButton1->click();
        lryhForm->BitBtn2->click();
    };
    openFromToolBar();
    EXPECT_TRUE(viewed);
    EXPECT_FALSE(wexarDMForm->ADOQ_lryhmx.isOpen());
}

// Start-up creates the fee dialogs with their names, captions and sizes only; the
// first use through the instance, or showing, builds the controls as they were.
class FeeDialogsAtStartUp : public ProgramTest {};

TEST_F(FeeDialogsAtStartUp, TheirControlsAreBuiltOnFirstUseAsBefore)
{
    start();
    const auto labels = [](QWidget* window) {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts.append(label->text());
        return texts.join(QLatin1Char('|'));
    };
    const auto grids = [](QWidget* window) {
        QStringList bound;
        for (const ui::DBGrid* grid : window->findChildren<ui::DBGrid*>())
            bound.append(grid->objectName() + QLatin1Char('=') + grid->dataset()->objectName());
        // Sorted, so that the expected text does not depend on the order in which the grids were
        // created.
        bound.sort();
        return bound.join(QLatin1Char('|'));
    };
    const auto tabs = [](QWidget* window) {
        const auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QStringList texts;
        for (int i = 0; i < pages->count(); ++i)
            texts.append(pages->tabText(i));
        return texts.join(QLatin1Char('|'));
    };
    const auto boxes = [](QWidget* window) {
        QStringList titles;
        for (const QGroupBox* box : window->findChildren<QGroupBox*>())
            titles.append(box->title());
        return titles.join(QLatin1Char('|'));
    };
    // created gives the window without building it, and use is the step that builds it. control
    // names a child that exists only once the window is built, and held turns the contents into
    // one string to compare with expected. A default QSize is not valid, so such a case skips the
    // size checks.
    struct Case {
        const char* window;
        std::function<QWidget*()> created; // as start-up left it
        std::function<QWidget*()> use;     // the first use
        const char* caption;
        QSize size; // a fixed size, or none
        const char* control;
        std::function<QString(QWidget*)> held;
        const char* expected;
    };
    const Case cases[] = {
        {"yjForm", [] { return yjForm.created(); }, [] { return static_cast<QWidget*>(yjForm); }, "费用结算", QSize(626, 402),
         "CurrencyEdit5", labels, "合同号：|老人：|应收：|优惠：|实收：|找零：|老人银行余额：|    注：只显示已销假的记录"},
        {"yjForm", [] { return yjForm.created(); }, [] { return static_cast<QWidget*>(yjForm); }, "费用结算", QSize(626, 402),
         "DBGrid1", grids, "DBGrid1=ADODS_tmpjfmx|DBGrid2=ADOQ_lrjffw|DBGrid3=ADOQ_lrjfqj"},
        {"yjForm", [] { return yjForm.created(); }, [] { return static_cast<QWidget*>(yjForm); }, "费用结算", QSize(626, 402),
         "PageControl1", tabs, "缴费明细|特殊费用明细|请假情况"},
        {"lryhForm", [] { return lryhForm.created(); }, [] { return static_cast<QWidget*>(lryhForm); }, "老人银行", QSize(),
         "RadioButton5", boxes, "存/取款|支付方式"},
        {"lryhForm", [] { return lryhForm.created(); }, [] { return static_cast<QWidget*>(lryhForm); }, "老人银行", QSize(),
         "Label4", labels, "存款人：|存款金额：|老人姓名：|合同号：|房间位置：|日  期：|与老人关系：|操作员：|余  额："},
        {"lryhmxForm", [] { return lryhmxForm.created(); },
         [] {
             // This case takes the other way in, by showing the window, and uses created
             // throughout so that access through the instance does not build it first.
             lryhmxForm.created()->show();
             lryhmxForm.created()->hide();
             return static_cast<QWidget*>(lryhmxForm.created());
         },
         "查看老人银行明细", QSize(740, 360), "DBGrid1", grids, "DBGrid1=ADOQ_lryhmx"},
        {"xjjzsForm", [] { return xjjzsForm.created(); }, [] { return static_cast<QWidget*>(xjjzsForm); }, "现金记账",
         QSize(360, 250), "SpeedButton1", labels, "提示：支出项目将自动保存为负值|老人姓名：|日期：|项目内容：|金额：|说明："},
    };
    // All cases are checked unbuilt before any dialog is used. yjForm and lryhForm appear in
    // several cases, so with a single pass the first case would have built the window before the
    // next one looked.
    for (const Case& c : cases) {
        QWidget* window = c.created();
        ASSERT_NE(window, nullptr) << c.window;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(c.window));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption)) << c.window;
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size) << c.window;
        }
        // The cast goes sideways from QWidget to another base class, so a window in this table
        // must derive from both.
        EXPECT_FALSE(dynamic_cast<ui::DeferredBuild*>(window)->isBuilt()) << c.window;
        EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(c.control)), nullptr) << c.window;
    }
    for (const Case& c : cases) {
        QWidget* window = c.use();
        // The pointer must be the one from start-up: building fills the existing window and does
        // not replace it.
        EXPECT_EQ(window, c.created()) << c.window;
        EXPECT_TRUE(dynamic_cast<ui::DeferredBuild*>(window)->isBuilt()) << c.window;
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(c.control)), nullptr) << c.window << "." << c.control;
        EXPECT_EQ(c.held(window), QString::fromUtf8(c.expected)) << c.window << "." << c.control;
        if (c.size.isValid()) {
            EXPECT_EQ(window->size(), c.size) << c.window;
        }
    }
}

} // namespace
