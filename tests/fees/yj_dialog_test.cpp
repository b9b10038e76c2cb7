/*
 * Drives the settlement dialog yjForm against a throwaway database and checks what it shows, what
 * it books and what it leaves untouched. A test writes working lines into 临时缴费明细, passes a
 * SettlementHandover to HandOver, and acts as the user inside the onModal hook, which runs in
 * place of a real modal loop. Results are then read from the form, the wexarDMForm datasets, the
 * tables and the text of the previewed receipt. The form, the datasets, the session and the clock
 * are program-wide state, so the fixture sets them up before a test and takes them down after it.
 */
#include "admin/login.h"
#include "admin/userinfo.h"
#include "app/registry.h"
#include "fees/feeactions.h"
#include "fees/sfreport.h"
#include "fees/yj.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/report/pdf.h"
#include "platform/report/preview_control.h"
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "tests/fees/yj_fixtures.h"
#include "tests/platform/report_pdftext.h"
#include "tests/residents/report_fixture.h"
#include "tests/support/scripted_interaction.h"

#include <QAbstractItemDelegate>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace yjtest;

// The scripted seam, with a hook run while a receipt preview is on show.
class PreviewProbe final : public ui::Interaction {
public:
    // Registers the probe itself rather than the script, so that waitUntilClosed can be
    // intercepted; the other calls go straight through. The destructor unregisters it, so two
    // probes must not overlap in time.
    PreviewProbe() { ui::setInteraction(this); }
    ~PreviewProbe() override { ui::setInteraction(nullptr); }
    void message(const QString& text, ui::Icon icon) override { script.message(text, icon); }
    bool question(const QString& text, const QString& title) override { return script.question(text, title); }
    int showModal(QDialog* dialog) override { return script.showModal(dialog); }
    void waitUntilClosed(QWidget* window) override
    {
        // The script goes first so that the wait is already recorded when the hook runs. The hook
        // runs before this call returns, which means the dialog's save handler is still in
        // progress at that moment.
        script.waitUntilClosed(window);
        if (duringPreview)
            duringPreview();
    }
    QString openFileName(const QString& a, const QString& b, const QString& c) override { return script.openFileName(a, b, c); }
    QString existingFolder(const QString& a, const QString& b) override { return script.existingFolder(a, b); }

    ScriptedInteraction script;
    // May stay empty; the call is then skipped and the preview counts as closed at once.
    std::function<void()> duringPreview;
};

// Gives a test a fresh database, program objects built on it, and scripted user answers. Tests set
// probe.script.onModal before calling HandOver or OpenFeeDialog when they need to act while the
// dialog is up.
class SettlementDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Receipt numbers and dates follow this clock: 2024-03-20 gives the receipt number
        // 2403200001 and the printed date 2024年3月20日 expected further down.
        sys::setFixedNow(QDateTime(QDate(2024, 3, 20), QTime(10, 30)));
        program = std::make_unique<ProgramObjects>(t.path(), TestDatabase::kKey);
        session::SetCurrentOperator(QStringLiteral("王会计"));
        session::SetFacilityName(QStringLiteral("澄岳养老院"));
    }
    void TearDown() override
    {
        // Previews are closed while the program objects still exist; only then are those
        // destroyed. The null QDateTime at the end takes the fixed time away again, so it does not
        // leak into other tests.
        closePreviews();
        program.reset();
        sys::setFixedNow(QDateTime());
    }

    // Builds the handover by hand, without reading the database. The total is not derived from the
    // working lines, so a caller must pass the sum of what it gave writeLines, for example 1020
    // for lines of 1000 and 20. The balance of 500 and the monthly fee of 1000 are the figures
    // later expectations are worked out from.
    SettlementHandover handover(int mode, double total) const
    {
        SettlementHandover h;
        h.feeMode = mode;
        h.contractNo = "010001";
        h.residentName = "张三";
        h.total = Money::fromDouble(total);
        h.bankBalance = Money::fromYuan(500);
        h.monthlyFee = Money::fromYuan(1000);
        h.settleDate = "2024-03-31";
        h.lastPayTime = "2024-04-01";
        return h;
    }

    // Hands over and keeps the dialog as it was when it showed.
    void open(const SettlementHandover& h, std::function<void()> whileShown = {})
    {
        // Returns Rejected without pressing a button of the form. The handlers of save and back
        // therefore do not run, the datasets stay open, and a test can go on editing the form
        // after open() has returned.
        probe.script.onModal = [whileShown](QDialog*) {
            if (whileShown)
                whileShown();
            return int(QDialog::Rejected);
        };
        yjForm->HandOver(h);
    }

    // Edits through the grid's model, so the form reacts as it does to a change in the grid. Row
    // counts from 0 whereas 序号 in the table counts from 1: row 1 is the line with 序号 2.
    void setLineState(int row, const QString& state)
    {
        QAbstractItemModel* model = yjForm->DBGrid1->model();
        model->setData(model->index(row, 2), state, Qt::EditRole);
    }

    // Renders the previewed pages to a PDF in the temporary directory and reads the text back.
    // Unless exactly one preview is open it returns an empty string, so that a missing or doubled
    // receipt fails the caller's text checks.
    QString previewedText()
    {
        const auto previews = openPreviews();
        if (previews.size() != 1)
            return QString();
        const QString file = dir.path() + QStringLiteral("/receipt.pdf");
        rep::writePdf(*previews.first()->QRPreview1->pages(), file);
        return pdfText(file);
    }

    // Declared first and so destroyed last: program works on the file at t.path(), and the probe
    // has to be registered before SetUp builds the program objects.
    TestDatabase t;
    PreviewProbe probe;
    std::unique_ptr<ProgramObjects> program;
    QTemporaryDir dir;
};

// Modes 5 to 8 expect the same appearance as 1 to 4. The eight cases run on one form in turn, so
// whatever a mode hides or moves must be restored by the next.
TEST_F(SettlementDialog, HandOverSetsTheDialogByMode)
{
    struct Case {
        int mode;
        const char* caption;
        bool detailTabs;
        bool addMonths;
        int saveAt;
        int backAt;
        QStringList states;
    };
    const QStringList all{"交款", "挂账", "免除"};
    // With three buttons the left edges are 50, 170 and 290, a step of 120. Without the add-months
    // button the remaining two move to 90 and 250.
    const Case cases[] = {
        {1, "入住初始费用", false, false, 90, 250, all}, {2, "入住交款", false, true, 50, 290, all},
        {3, "费用结算", true, true, 50, 290, all},       {4, "退住结款", true, false, 90, 250, {"交款", "免除"}},
        {5, "入住初始费用", false, false, 90, 250, all}, {6, "入住交款", false, true, 50, 290, all},
        {7, "费用结算", true, true, 50, 290, all},       {8, "退住结款", true, false, 90, 250, {"交款", "免除"}},
    };
    // One special service and one leave for the contract, so that the two detail lists have
    // exactly one record in the modes that show their tabs.
    insertRow(t, "老人特殊服务", {{"合同号", "010001"}, {"状态", "新增"}, {"服务项目", "理发"}, {"金额", 20.0}});
    insertRow(t, "老人请假", {{"合同号", "010001"}, {"状态", "已销假"}, {"天数", "10"}});
    for (const Case& c : cases) {
        writeLines(t, {{"入住费", "交款", 1000, "2024年3月份入住费"}, {"特殊服务费", "交款", 20, "理发 "}});
        // Leaves the form dirty on purpose: last tab, third way of paying, a discount of 5. The
        // checks for tab 0, RadioButton1 and 0.00 below would prove nothing on a form still in its
        // initial state.
        yjForm->PageControl1->setCurrentIndex(2);
        yjForm->RadioButton3->setChecked(true);
        yjForm->CurrencyEdit2->setText("5");
        open(handover(c.mode, 1020));
        EXPECT_EQ(probe.script.shown.last(), "yjForm");
        EXPECT_EQ(yjForm->windowTitle(), QString::fromUtf8(c.caption)) << c.mode;
        EXPECT_EQ(yjForm->FeeMode, c.mode);
        EXPECT_EQ(yjForm->PageControl1->isTabVisible(1), c.detailTabs) << c.mode;
        EXPECT_EQ(yjForm->PageControl1->isTabVisible(2), c.detailTabs) << c.mode;
        EXPECT_EQ(yjForm->PageControl1->currentIndex(), 0);
        // Asks for visibility relative to the form, because the scripted modal call need not put
        // the window on screen and isVisible() would then be false for its children.
        EXPECT_EQ(yjForm->BitBtn2->isVisibleTo(yjForm), c.addMonths) << c.mode;
        // Forces the pending layout pass; without it the buttons could still report the positions
        // of the previous mode.
        yjForm->layout()->activate();
        EXPECT_EQ(yjForm->BitBtn1->mapTo(yjForm, QPoint(0, 0)).x(), c.saveAt) << c.mode;
        EXPECT_EQ(yjForm->BitBtn3->mapTo(yjForm, QPoint(0, 0)).x(), c.backAt) << c.mode;
        if (c.addMonths) {
            EXPECT_EQ(yjForm->BitBtn2->mapTo(yjForm, QPoint(0, 0)).x(), 170);
        }
        EXPECT_EQ(yjForm->LineStates(), c.states) << c.mode;
        EXPECT_EQ(yjForm->Edit1->text(), "010001");
        EXPECT_EQ(yjForm->Edit2->text(), "张三");
        EXPECT_EQ(yjForm->CurrencyEdit1->text(), "1020.00");
        EXPECT_EQ(yjForm->CurrencyEdit2->text(), "0.00");
        EXPECT_EQ(yjForm->CurrencyEdit3->text(), "1020.00");
        EXPECT_EQ(yjForm->CurrencyEdit4->text(), "0.00");
        EXPECT_EQ(yjForm->CurrencyEdit5->text(), "500.00");
        EXPECT_TRUE(yjForm->RadioButton1->isChecked());
        EXPECT_FALSE(yjForm->RadioButton3->isChecked());
        EXPECT_EQ(yjForm->SettleDate, "2024-03-31");
        EXPECT_EQ(yjForm->LastPayTime, "2024-04-01");
        EXPECT_EQ(yjForm->MonthlyFee, Money::fromYuan(1000));
        EXPECT_EQ(yjForm->BankBalance, Money::fromYuan(500));
        EXPECT_EQ(wexarDMForm->ADODS_tmpjfmx.recordCount(), 2);
        EXPECT_EQ(wexarDMForm->ADODS_tmpjfmx.recNo(), 0);
        if (c.detailTabs) {
            EXPECT_EQ(wexarDMForm->ADOQ_lrjffw.recordCount(), 1);
            EXPECT_EQ(wexarDMForm->ADOQ_lrjfqj.recordCount(), 1);
        }
    }
}

// CurrencyEdit3 is the due amount less the discount, and CurrencyEdit4 the change. A discount of
// 100 on 1500 gives 1400 to pay; typing 2000 as received gives 600 back and must alter neither the
// due amount nor the discount.
TEST_F(SettlementDialog, TheAmountsFollowEachOther)
{
    writeLines(t, {{"入住费", "交款", 1500, "2024年3月份入住费"}});
    open(handover(7, 1500));
    yjForm->CurrencyEdit2->setText("100");
    EXPECT_EQ(yjForm->CurrencyEdit3->text(), "1400.00");
    EXPECT_EQ(yjForm->CurrencyEdit4->text(), "0.00");
    yjForm->CurrencyEdit3->setText("2000");
    EXPECT_EQ(yjForm->CurrencyEdit4->text(), "600.00");
    EXPECT_EQ(yjForm->CurrencyEdit1->text(), "1500.00");
    // The discount still reads as typed, without decimals: recalculating the other fields must not
    // rewrite the text the user entered.
    EXPECT_EQ(yjForm->CurrencyEdit2->text(), "100");
}

TEST_F(SettlementDialog, ALineOnAccountOrWaivedLeavesTheAmountDue)
{
    // The lines add up to 1000 + 200 - 233 = 967. Putting the 200 on account leaves 767; waiving
    // the refund of -233 as well raises the amount due to 1000.
    writeLines(t, {{"入住费", "交款", 1000, "2024年3月份入住费"},
                   {"特殊服务费", "交款", 200, "理发 "},
                   {"请假退款", "交款", -233, "请假退入住费"}});
    open(handover(7, 967));
    yjForm->CurrencyEdit2->setText("50");
    setLineState(1, "挂账");
    EXPECT_EQ(yjForm->CurrencyEdit1->text(), "767.00");
    // A change of state discards the discount of 50 entered above, and the amount to pay starts
    // again from the new amount due.
    EXPECT_EQ(yjForm->CurrencyEdit2->text(), "0.00");
    EXPECT_EQ(yjForm->CurrencyEdit3->text(), "767.00");
    EXPECT_EQ(yjForm->CurrencyEdit4->text(), "0.00");
    setLineState(2, "免除");
    EXPECT_EQ(yjForm->CurrencyEdit1->text(), "1000.00");
    // Read from the table itself, to show that the edit was stored and not merely displayed.
    EXPECT_EQ(t.scalar("select [状态] from [临时缴费明细] where [序号]=2").toString(), "挂账");

    // The state's colour: on account blue, waived red, paid black.
    const auto colour = [](int row) { return yjForm->DBGrid1->cellStyle(row, 2).value_or(ui::CellStyle{}).text; };
    EXPECT_EQ(colour(0), QColor(Qt::black));
    EXPECT_EQ(colour(1), QColor(Qt::blue));
    EXPECT_EQ(colour(2), QColor(Qt::red));
}

TEST_F(SettlementDialog, ADischargeOffersOnlyPayingAndWaiving)
{
    for (int mode : {4, 8}) {
        writeLines(t, {{"入住费", "交款", 333, "2024年3月1日到10日入住费"}});
        open(handover(mode, 333));
        const QModelIndex state = yjForm->DBGrid1->model()->index(0, 2);
        // Creates the cell's editor directly through the delegate, which gives access to the
        // choices without opening an edit in the grid. The unique_ptr deletes the editor at the
        // end of the pass, although the viewport is its parent.
        QAbstractItemDelegate* delegate = yjForm->DBGrid1->itemDelegateForIndex(state);
        std::unique_ptr<QWidget> editor(delegate->createEditor(yjForm->DBGrid1->viewport(), {}, state));
        auto* list = qobject_cast<ui::PickList*>(editor.get());
        ASSERT_NE(list, nullptr);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, (QStringList{"交款", "免除"}));
        // Bypasses the pick list: the model has to turn down a state that is not on offer, so the
        // stored state stays 交款 and the amount stays 333.
        setLineState(0, "挂账");
        EXPECT_EQ(t.scalar("select [状态] from [临时缴费明细]").toString(), "交款");
        EXPECT_EQ(yjForm->CurrencyEdit1->text(), "333.00");
    }
    // Only the state can be changed.
    EXPECT_FALSE(yjForm->DBGrid1->model()->flags(yjForm->DBGrid1->model()->index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_TRUE(yjForm->DBGrid1->model()->flags(yjForm->DBGrid1->model()->index(0, 2)) & Qt::ItemIsEditable);
}

TEST_F(SettlementDialog, AddingMonthsOfFees)
{
    struct Case {
        int mode;
        const char* lastPayTime;
        QStringList added;
        const char* after;
    };
    // The starting date is read in two ways. In modes 2 and 6 the month after LastPayTime is
    // added, and LastPayTime becomes the first of the added month: 2024-12-20 adds January and
    // gives 2025-01-01. In modes 3 and 7 LastPayTime's own month is added, and the date moves to
    // the first of the month after: 2024-12-01 adds December and gives 2025-01-01.
    const Case cases[] = {
        {2, "2024-03-15", {"2024年4月份入住费", "2024年5月份入住费"}, "2024-05-01"},
        {6, "2024-03-15", {"2024年4月份入住费", "2024年5月份入住费"}, "2024-05-01"},
        {6, "2024-12-20", {"2025年1月份入住费"}, "2025-01-01"},
        {3, "2024-12-01", {"2024年12月份入住费"}, "2025-01-01"},
        {7, "2024-12-01", {"2024年12月份入住费", "2025年1月份入住费"}, "2025-02-01"},
    };
    for (const Case& c : cases) {
        writeLines(t, {{"入住费", "交款", 566, "2024年3月份剩余17天入住费", 0, "入住费"}});
        SettlementHandover h = handover(c.mode, 566);
        h.lastPayTime = QString::fromUtf8(c.lastPayTime);
        open(h, [] {});
        for (int i = 0; i < c.added.size(); ++i)
            yjForm->BitBtn2->click();
        EXPECT_EQ(yjForm->LastPayTime, QString::fromUtf8(c.after)) << c.mode << " " << c.lastPayTime;
        QStringList rows;
        // The line written above has number 1, so the added ones start at 2. Joining the columns
        // into one string compares a whole row at once.
        for (int n = 2; n <= c.added.size() + 1; ++n)
            rows << t.scalar("select [序号] || '|' || [类型] || '|' || [状态] || '|' || [金额] || '|' || [说明] || '|' || "
                             "[原编号] || '|' || [费用名称] from [临时缴费明细] where [序号]=:xh",
                             {{"xh", n}})
                        .toString();
        QStringList expected;
        // The second arg() fills both %2 places, as description and fee name of an added month are
        // the same text. The amount reads 1000.0 because it is stored as a real number.
        for (int i = 0; i < c.added.size(); ++i)
            expected << QStringLiteral("%1|入住费|交款|1000.0|%2|0|%2").arg(i + 2).arg(c.added[i]);
        EXPECT_EQ(rows, expected) << c.mode;
        // Each click adds the handover's monthly fee to the amount due: two clicks on 566 give
        // 2566.
        EXPECT_EQ(yjForm->CurrencyEdit1->money(), Money::fromYuan(566 + 1000 * c.added.size()));
    }
}

TEST_F(SettlementDialog, AMonthlySettlementIsBookedAndItsReceiptShown)
{
    insertResident(t, {});
    insertRow(t, "老人特殊服务", {{"合同号", "010001"}, {"状态", "新增"}, {"服务项目", "理发"}, {"金额", 20.0}});
    writeLines(t, {{"入住费", "交款", 1000, "2024年3月份入住费"},
                   {"特殊服务费", "交款", 500, "理发 "},
                   {"请假退款", "交款", -233, "请假退入住费(2024.02.01 - 2024.02.10)", 0, "请假退入住费"}});
    // Starts at -1 so that a hook which did not run cannot be mistaken for a count of bookings.
    int bookedDuringPreview = -1;
    probe.duringPreview = [&] {
        // A second press while the receipt is on show books nothing.
        EXPECT_FALSE(yjForm->BitBtn1->isEnabled());
        EXPECT_FALSE(yjForm->BitBtn2->isEnabled());
        EXPECT_FALSE(yjForm->BitBtn3->isEnabled());
        // Calls the handler directly, since click() does nothing on a disabled button. The handler
        // has to hold off a second run by itself, and the count must still be 1.
        yjForm->BitBtn1Click();
        bookedDuringPreview = t.count("[老人现金记账]");
    };
    int result = -1;
    probe.script.onModal = [&](QDialog*) {
        // The state must be changed before the discount is entered, because a state change sets
        // the discount back to zero. With the -233 on account 1500 is due, and a discount of 100
        // leaves 1400.
        setLineState(2, "挂账");
        yjForm->CurrencyEdit2->setText("100");
        yjForm->BitBtn1->click();
        result = yjForm->result();
        return result;
    };
    yjForm->HandOver(handover(7, 1267));

    EXPECT_EQ(probe.script.questions, QStringList{"老人确定缴费吗？"});
    EXPECT_EQ(bookedDuringPreview, 1);
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(probe.script.waited, QStringList{"QuixPreview"});
    // The line on account is booked along with the paid ones, under the same receipt number, hence
    // 3 and not 2.
    EXPECT_EQ(t.scalar("select count(*) from [老人缴费明细] where [缴费单号]='2403200001' and [操作员]='王会计'").toInt(), 3);
    EXPECT_EQ(t.scalar("select [状态] from [老人缴费明细] where [金额]=-233").toString(), "挂账");
    // Due, discount, received and settlement date in one string. The date expected is the day
    // before the fixed clock, not the settleDate of 2024-03-31 in the handover.
    EXPECT_EQ(t.scalar("select [应收金额] || '/' || [优惠金额] || '/' || [实收金额] || '/' || [结算日期] from [老人现金记账]")
                  .toString(),
              "1500.0/100.0/1400.0/2024-03-19");
    EXPECT_EQ(t.scalar("select [缴款单号] from [老人特殊服务]").toString(), "2403200001");
    EXPECT_EQ(residentValue(t, "最后缴费时间").toString(), "2024-04-01");
    // The pending list shows the carried line to be paid next time.
    const qint64 carried = t.scalar("select [编号] from [老人缴费明细] where [状态]='挂账'").toLongLong();
    EXPECT_EQ(t.count("[临时缴费明细1]"), 1);
    // In the pending list the line is back to 交款, while 原编号 holds the 编号 of the booked line it
    // came from. That number is the link between the two.
    EXPECT_EQ(t.scalar("select [状态] || '|' || [金额] || '|' || [原编号] from [临时缴费明细1]").toString(),
              QStringLiteral("交款|-233.0|%1").arg(carried));
    EXPECT_EQ(wexarDMForm->ADODS_tmpjfmx1.recordCount(), 1);
    EXPECT_FALSE(wexarDMForm->ADODS_tmpjfmx.isOpen());
    EXPECT_FALSE(wexarDMForm->ADOQ_lrjffw.isOpen());

    // The receipt lists the line on account too, so its total is 1000 + 500 - 233 = 1267.00, while
    // the amount received is 1400.00. The receipt number is booked but must not be printed.
    const QString text = previewedText();
    for (const char* expected : {"澄岳养老院专用收据", "楼宇名称：一号楼", "老人姓名：张三", "房间号：101", "合同号：010001",
                                 "序号", "收费项目", "2024年3月份入住费", "请假退入住费", "挂账", "1000.00", "-233.00", "1267.00",
                                 "实收：￥1400.00（壹仟肆佰元整）", "交款人：", "收款人：王会计", "收款日期：2024年3月20日"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("2403200001"));
    const auto previews = openPreviews();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews.first()->QRPreview1->pages()->paperSize(), QSizeF(210, 93));
}

TEST_F(SettlementDialog, RefusalsWriteNothingAndKeepTheDialog)
{
    struct Case {
        int way; // radio button 1..4
        const char* discount;
        bool answer;
        const char* message; // empty: the question is asked
    };
    // The due amount is 520. Way 3 fails against a balance of 500, a discount of 600 exceeds the
    // due amount, and -1 is below zero. The last case passes the checks and is stopped by
    // answering no to the question.
    const Case cases[] = {
        {3, "0", true, "老人银行余额不足，请选择其它方式付款！"},
        {1, "600", true, "优惠金额不能小于0或大于应收金额！"},
        {1, "-1", true, "优惠金额不能小于0或大于应收金额！"},
        {1, "0", false, ""},
    };
    insertResident(t, {{"老人余额", 500.0}});
    QRadioButton* const ways[] = {yjForm->RadioButton1, yjForm->RadioButton2, yjForm->RadioButton3, yjForm->RadioButton4};
    for (const Case& c : cases) {
        writeLines(t, {{"入住费", "交款", 520, "2024年3月份入住费"}});
        // The script gathers messages and questions over the whole test; without clearing them a
        // case would also see those of the case before.
        probe.script.messages.clear();
        probe.script.questions.clear();
        probe.script.answers = {c.answer};
        probe.script.onModal = [&](QDialog*) {
            ways[c.way - 1]->setChecked(true);
            yjForm->CurrencyEdit2->setText(QString::fromUtf8(c.discount));
            yjForm->BitBtn1->click();
            return yjForm->result();
        };
        yjForm->HandOver(handover(7, 520));
        if (*c.message) {
            EXPECT_EQ(probe.script.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(probe.script.lastIcon(), ui::Icon::Warning);
            EXPECT_TRUE(probe.script.questions.isEmpty());
        } else {
            EXPECT_EQ(probe.script.questions, QStringList{"老人确定缴费吗？"});
        }
        EXPECT_NE(yjForm->result(), int(QDialog::Accepted));
        // The list is still open after a refusal, so the user can correct the entry and press save
        // again.
        EXPECT_TRUE(wexarDMForm->ADODS_tmpjfmx.isOpen());
        for (const char* table : {"[缴费单号]", "[老人缴费明细]", "[老人现金记账]", "[老人银行明细]"})
            EXPECT_EQ(t.count(QString::fromUtf8(table)), 0) << table;
        EXPECT_EQ(residentValue(t, "老人余额").toDouble(), 500);
    }
}

TEST_F(SettlementDialog, AmountsThatAreNoMoneyAreRefusedAndNothingIsStored)
{
    const QString notANumber = QStringLiteral("当前输入内容不是金额，请重新输入！");
    const QString outOfRange = QStringLiteral("金额超出范围：绝对值不能超过 1000000000000.00 元，请重新输入！");
    // The first input is a plain number beyond the limit of 1000000000000.00 and gets the range
    // message. The exponent form and the words nan and inf are not accepted as amounts at all.
    const std::pair<const char*, QString> inputs[] = {
        {"99999999999999999", outOfRange}, {"1e20", notANumber}, {"nan", notANumber}, {"inf", notANumber}};
    insertResident(t, {});
    for (const auto& [text, message] : inputs) {
        for (const char* field : {"CurrencyEdit2", "CurrencyEdit3"}) {
            SCOPED_TRACE(std::string(text) + " in " + field);
            writeLines(t, {{"入住费", "交款", 520, "2024年3月份入住费"}});
            probe.script.messages.clear();
            probe.script.questions.clear();
            probe.script.onModal = [&](QDialog*) {
                // Entering the text and pressing save must together give exactly one message,
                // whichever of the two fields holds the bad amount.
                yjForm->findChild<ui::CurrencyEdit*>(QString::fromUtf8(field))->setText(QString::fromUtf8(text));
                yjForm->BitBtn1->click();
                return yjForm->result();
            };
            yjForm->HandOver(handover(7, 520));
            EXPECT_EQ(probe.script.texts(), QStringList{message});
            EXPECT_TRUE(probe.script.questions.isEmpty());
            EXPECT_NE(yjForm->result(), int(QDialog::Accepted));
            for (const char* table : {"[缴费单号]", "[老人缴费明细]", "[老人现金记账]", "[老人银行明细]"})
                EXPECT_EQ(t.count(QString::fromUtf8(table)), 0) << table;
        }
    }
}

TEST_F(SettlementDialog, AFailedSaveShowsTheDatabaseMessageAndKeepsTheDialog)
{
    insertResident(t, {});
    writeLines(t, {{"入住费", "交款", 1000, "2024年3月份入住费"}});
    // Makes the save fail inside the database, when the resident's last payment date is updated.
    // The number, the lines and the cash entry must then be absent as well: a save is stored whole
    // or not at all.
    t.exec("create trigger fail_last before update of [最后缴费时间] on [老人信息] begin select raise(abort,'写入失败'); end");
    probe.script.onModal = [&](QDialog*) {
        yjForm->BitBtn1->click();
        return yjForm->result();
    };
    yjForm->HandOver(handover(7, 1000));
    ASSERT_EQ(probe.script.messages.size(), 1);
    EXPECT_TRUE(probe.script.lastText().contains("写入失败"));
    EXPECT_EQ(probe.script.lastIcon(), ui::Icon::Error);
    // No receipt may be previewed for a failed save, and the save button must be usable again for
    // another attempt.
    EXPECT_TRUE(probe.script.waited.isEmpty());
    EXPECT_TRUE(yjForm->BitBtn1->isEnabled());
    for (const char* table : {"[缴费单号]", "[老人缴费明细]", "[老人现金记账]"})
        EXPECT_EQ(t.count(QString::fromUtf8(table)), 0) << table;
    EXPECT_EQ(residentValue(t, "最后缴费时间").toString(), "2024-03-01");
}

TEST_F(SettlementDialog, ADischargeOnHolidayLeavesNoRoomOnTheReceipt)
{
    insertResident(t, {{"状态", "结算"}, {"顺序", 4}, {"出院日期", "2024-03-10"}, {"最后缴费时间", "2024-03-01"}});
    insertRow(t, "办理退住", {{"合同号", "010001"}, {"退住类型", "休假"}});
    t.exec("insert into [临时缴费明细1] values (1,'入住费','交款',333,'x',0,'x')");
    // Unlike most tests here, this one takes the handover from PrepareSettlement instead of
    // building it by hand. The 333 booked below is the pending line inserted above.
    const std::optional<SettlementHandover> h = PrepareSettlement(wexarDMForm->mainADOC, "010001", 8);
    ASSERT_TRUE(h.has_value());
    probe.script.onModal = [&](QDialog*) {
        yjForm->BitBtn1->click();
        return yjForm->result();
    };
    yjForm->HandOver(*h);

    // The discharge type 休假 becomes the resident's state, with 7 as its 顺序, and the room is
    // emptied. The last payment date stays as it was, since a discharge pays for no further month.
    EXPECT_EQ(residentValue(t, "状态").toString(), "休假");
    EXPECT_EQ(residentValue(t, "顺序").toInt(), 7);
    EXPECT_EQ(residentValue(t, "房间").toString(), "");
    EXPECT_EQ(residentValue(t, "最后缴费时间").toString(), "2024-03-01");
    EXPECT_EQ(t.count("[办理退住]"), 0);
    EXPECT_EQ(t.count("[临时缴费明细1]"), 0);
    EXPECT_EQ(t.scalar("select [类型] || '/' || [项目] || '/' || [实收金额] from [老人现金记账]").toString(),
              "出院结算/出院结款/333.0");
    const QString text = previewedText();
    // Nothing but white space may stand between the building label and the resident's name. The
    // receipt is thus made out from the data after the place was cleared.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("楼宇名称：\\s+老人姓名：张三"))));
    EXPECT_TRUE(text.contains(QStringLiteral("实收：￥333.00（叁佰叁拾叁元整）")));
}

TEST_F(SettlementDialog, AbandoningWritesNothing)
{
    writeLines(t, {{"入住费", "交款", 1000, "2024年3月份入住费"}});
    probe.script.onModal = [&](QDialog*) {
        yjForm->BitBtn3->click();
        return yjForm->result();
    };
    yjForm->HandOver(handover(7, 1000));
    EXPECT_EQ(yjForm->result(), int(QDialog::Rejected));
    // The back button closes the three lists, which open() leaves open. The working line itself
    // stays in its table.
    EXPECT_FALSE(wexarDMForm->ADODS_tmpjfmx.isOpen());
    EXPECT_FALSE(wexarDMForm->ADOQ_lrjffw.isOpen());
    EXPECT_FALSE(wexarDMForm->ADOQ_lrjfqj.isOpen());
    EXPECT_EQ(t.count("[临时缴费明细]"), 1);
    EXPECT_EQ(t.count("[缴费单号]"), 0);
}

TEST_F(SettlementDialog, TheFeeButtonsCheckPermissionAndResident)
{
    insertResident(t, {});
    t.exec("insert into [临时缴费明细] values (1,'入住费','交款',10,'旧行',0,'入住费')");
    struct Case {
        int mode;
        const char* contract;
        bool granted;
        const char* message; // empty: the dialog is shown
    };
    // Permission is looked at per mode, the contract after that. 010009 belongs to no resident,
    // and there the call is expected to end quietly, with neither a message nor a dialog.
    const Case cases[] = {
        {5, "010001", false, "对不起，您无权进行备用金缴费！"},
        {6, "010001", false, "对不起，您无权进行入住缴费！"},
        {7, "010001", false, "对不起，您无权进行费用结算！"},
        {8, "010001", false, "对不起，您无权进行退住结款！"},
        {7, "", true, "请首先选择老人！"},
        {7, "010009", true, ""},
    };
    const char* functions[] = {"备用金缴费", "入住缴费", "费用结算及续费", "退住结款"};
    for (const Case& c : cases) {
        // Removes the previous case's grant. The index mode - 5 picks the function name that
        // belongs to modes 5 to 8.
        t.exec("delete from [工作人员操作权限]");
        if (c.granted)
            insertRow(t, "工作人员操作权限",
                      {{"操作人员", "王会计"}, {"系统功能名称", QString::fromUtf8(functions[c.mode - 5])}, {"操作权限", 1}});
        probe.script.messages.clear();
        probe.script.shown.clear();
        OpenFeeDialog(c.mode, QString::fromUtf8(c.contract), "张三");
        EXPECT_EQ(probe.script.texts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.mode;
        if (*c.message) {
            // A missing permission is reported as an error, a missing choice of resident as a
            // warning.
            EXPECT_EQ(probe.script.lastIcon(), c.granted ? ui::Icon::Warning : ui::Icon::Error);
        }
        EXPECT_TRUE(probe.script.shown.isEmpty()) << c.mode;
        // The old line must survive: a call that ends early may not have cleared or rebuilt the
        // working lines.
        EXPECT_EQ(t.scalar("select [说明] from [临时缴费明细]").toString(), "旧行") << c.mode;
    }
}

TEST_F(SettlementDialog, TheFeeButtonsOpenTheDialogOnTheResidentsLines)
{
    // This operator gets through although no permission row is inserted for the test.
    session::SetCurrentOperator(QStringLiteral("超级用户"));
    insertResident(t, {{"最后缴费时间", "2024-02-01"}, {"老人余额", 66.0}});
    OpenFeeDialog(7, "010001", "张三丰");
    EXPECT_EQ(probe.script.shown, QStringList{"yjForm"});
    EXPECT_EQ(yjForm->windowTitle(), "费用结算");
    EXPECT_EQ(yjForm->Edit2->text(), "张三丰");
    // Paid up to 2024-02-01 and settled to 2024-03-31 makes February and March, two lines of 1000.
    // The name on the form is the one passed in, not the 张三 stored for the resident.
    EXPECT_EQ(yjForm->CurrencyEdit1->text(), "2000.00");
    EXPECT_EQ(yjForm->CurrencyEdit5->text(), "66.00");
    EXPECT_EQ(yjForm->LastPayTime, "2024-04-01");
    EXPECT_EQ(yjForm->SettleDate, "2024-03-31");
    EXPECT_EQ(t.count("[临时缴费明细]"), 2);
}

TEST_F(SettlementDialog, ASavedPaymentIsShownOnTheResidentPage)
{
    session::SetCurrentOperator(QStringLiteral("超级用户"));
    insertResident(t, {{"状态", "试住"}, {"顺序", 1}, {"入住日期", "2024-03-15"}, {"最后缴费时间", "2024-03-15"}});
    std::optional<ResidentPageUpdate> shown;
    // Sender and receiver are the same object, so the slot runs during the emit and shown is
    // filled by the time OpenFeeDialog returns. It stays empty if the signal is not sent, which
    // the first assertion catches.
    QObject::connect(yjForm, &TyjForm::PaymentSaved, yjForm, [&](const ResidentPageUpdate& update) { shown = update; });
    probe.script.onModal = [&](QDialog*) {
        yjForm->BitBtn1->click();
        return yjForm->result();
    };
    OpenFeeDialog(6, "010001", "张三");

    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->feeMode, 6);
    EXPECT_EQ(shown->contractNo, "010001");
    // Paying in mode 6 turns the trial state 试住 into 入住. No room or bed is given up, so
    // placeCleared stays false.
    EXPECT_EQ(shown->state, "入住");
    EXPECT_FALSE(shown->placeCleared);
    // Paid up to 2024-04-01 now: April is what the resident owes next.
    EXPECT_EQ(residentValue(t, "最后缴费时间").toString(), "2024-04-01");
    EXPECT_EQ(t.count("[临时缴费明细1]"), 0);
    EXPECT_TRUE(shown->pendingTotal.isZero());
    EXPECT_TRUE(wexarDMForm->ADODS_tmpjfmx1.isOpen());
}

} // namespace
