/*
 * Drives the special-services, nursing and incidents tabs through their buttons and grid
 * double-clicks, then checks both the stored rows and what the tabs show. Records that must
 * already exist are put in by SQL before select(), so the page reads them when the resident is
 * chosen. Dialogs are scripted: a handler in onShow or script.onModal checks and fills the form
 * and clicks its buttons while the click that opened it is still running. The script object also
 * collects messages, questions, shown dialogs and previews, which the tests compare as lists.
 */
#include "common/xzlr.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/hljl.h"
#include "residents/hljlreport.h"
#include "residents/hljls.h"
#include "residents/lrsgreport.h"
#include "residents/sgjls.h"
#include "residents/tsfw.h"
#include "residents/tsfwreport.h"
#include "residents/tsfws.h"
#include "tests/mainwin/residentpage_fixture.h"
#include "tests/residents/report_fixture.h"

#include <QAbstractItemModel>

namespace {

// The special-services, nursing and incidents tabs of the resident page.
class ServiceTabs : public ResidentPageTest {
protected:
    void SetUp() override
    {
        ResidentPageTest::SetUp();
        // The incident dialog later proposes the 护理员 given here as the responsible person.
        addResident("010001", "入住", {{"姓名", "张三"}, {"护理员", "李护理"}, {"入住日期", "2024-01-01"}});
        // The dialog's list has this service at index 0, and its price of 30 is the amount the add
        // test expects back as 30.00.
        database.exec("insert into [特殊费用信息] ([编码],[项目],[价格],[说明]) values ('01','理发',30,'x')");
        // Gives the incident dialog the entry that selectText("摔倒") picks.
        database.exec("insert into [事故类别] ([内容]) values ('摔倒')");
    }
    void TearDown() override
    {
        closePreviews();
        ResidentPageTest::TearDown();
    }

    // Goes past the dialog so that a test can choose the state: a record in 新增 can be deleted, one
    // in 已结算 can only be viewed.
    void addService(const char* day, const char* state)
    {
        database.exec("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态],[服务项目],[金额],[缴款单号])"
                      " values ('010001',:d,'张三',:z,'理发',30,'')",
                      {{"d", day}, {"z", QString::fromUtf8(state)}});
    }
    void addNursing(const char* day)
    {
        database.exec("insert into [老人护理] ([合同号],[日期],[老人],[健康情况],[护理及用药情况]) values"
                      " ('010001',:d,'张三','良好','散步')",
                      {{"d", day}});
    }
    // Takes a day with a time, such as 2024-03-03 10:00:00, where the other two helpers take a day
    // alone.
    void addIncident(const char* when)
    {
        database.exec("insert into [老人事故] ([合同号],[老人],[责任人],[时间],[事故类型],[事故原因]) values"
                      " ('010001','张三','李护理',:t,'摔倒','地滑')",
                      {{"t", when}});
    }
    // Counts the rows of the grid's model, not of the table, so a tab that was not refreshed after
    // a save or delete is noticed.
    int tabRows(ResidentTab tab) const { return page->TabGrid(tab)->model()->rowCount(); }
};

// Each add, modify and delete button with its function name.
struct Guarded {
    int button;
    // The exact words that the refusal puts between 对不起，您无权进行 and the closing mark.
    const char* function;
};
// The print buttons 37, 15 and 21 are not in this list; the test without a resident covers them.
const Guarded kGuarded[] = {
    {34, "增加特殊服务"}, {35, "修改特殊服务"}, {36, "删除特殊服务"}, {12, "增加护理记录"}, {13, "修改护理记录"},
    {14, "删除护理记录"}, {16, "增加事故记录"}, {17, "修改事故记录"}, {20, "删除事故记录"},
};

// The tabs are empty here, and modify and delete on an empty tab are silent for an operator with
// rights. That they complain in this test shows that the right is checked before the current
// record.
TEST_F(ServiceTabs, EachButtonNeedsItsRightFirst)
{
    select("010001");
    session::SetCurrentOperator("小王");
    for (const Guarded& g : kGuarded) {
        // Cleared before each click, so the list compared below holds the messages of this button
        // alone.
        script.messages.clear();
        button(g.button)->click();
        EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行" + QString::fromUtf8(g.function) + "！"}) << g.button;
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    }
    EXPECT_TRUE(script.shown.isEmpty());
}

// No select() call is made, so the page has no resident. The warning must come before a dialog is
// shown or a preview is waited for.
TEST_F(ServiceTabs, WithoutAResidentEveryButtonAsksForOne)
{
    for (int number : {34, 35, 36, 37, 12, 13, 14, 15, 16, 17, 20, 21}) {
        script.messages.clear();
        button(number)->click();
        EXPECT_EQ(script.texts(), QStringList{"请首先选择老人！"}) << number;
        EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    }
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_TRUE(script.waited.isEmpty());
}

// The resident is chosen and the operator keeps his rights, so only the record is missing. The add
// buttons 34, 12 and 16 are left out because they need no record.
TEST_F(ServiceTabs, ModifyAndDeleteOnAnEmptyTabDoNothing)
{
    select("010001");
    for (int number : {35, 36, 13, 14, 17, 20})
        button(number)->click();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(ServiceTabs, AServiceAddedFromTheTabIsForThePagesResidentAndShowsAtOnce)
{
    select("010001");
    // Checks what the dialog proposes before touching it, then chooses a service and saves.
    onShow["tsfwsForm"] = [this] {
        EXPECT_EQ(tsfwsForm->Edit1->text(), "张三");
        EXPECT_EQ(tsfwsForm->DateEdit1->text(), "2024-03-15");
        EXPECT_EQ(tsfwsForm->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(tsfwsForm->CurrencyEdit1->text(), "0.00");
        EXPECT_FALSE(tsfwsForm->SpeedButton1->isEnabled());
        EXPECT_TRUE(tsfwsForm->BitBtn1->isEnabled());
        EXPECT_EQ(tsfwsForm->ContractNo, "010001");
        EXPECT_EQ(tsfwsForm->CallerCode, 2);
        tsfwsForm->ComboBox1->setCurrentIndex(0);
        // Qt emits activated only when a user makes the choice, not on setCurrentIndex, so the
        // signal is sent by hand to run whatever is connected to it.
        emit tsfwsForm->ComboBox1->activated(0);
        tsfwsForm->BitBtn1->click();
    };
    button(34)->click();

    // The handler chose nothing but the service; contract number, day, name, state and price were
    // filled in by the program.
    EXPECT_EQ(rows("select [合同号],[服务日期],[老人],[状态],[服务项目],[金额] from [老人特殊服务]"),
              QStringList{"010001|2024-03-15|张三|新增|理发|30.00"});
    EXPECT_EQ(tabRows(ResidentTab::SpecialServices), 1);
    EXPECT_EQ(page->DBGrid3->columnWidth(5), 120); // the tab keeps its own layout
}

// A settled record still opens, with its text filled in but the save button off. Deleting it is
// refused before any question is asked, so the row stays.
TEST_F(ServiceTabs, ASettledServiceOpensForViewingAndIsNotDeleted)
{
    addService("2024-03-01", "已结算");
    select("010001");
    onShow["tsfwsForm"] = [] {
        EXPECT_FALSE(tsfwsForm->BitBtn1->isEnabled());
        EXPECT_FALSE(tsfwsForm->SpeedButton1->isEnabled());
        EXPECT_EQ(tsfwsForm->ComboBox1->text(), "理发");
        EXPECT_EQ(tsfwsForm->CallerCode, 2);
    };
    page->DBGrid3DblClick();
    EXPECT_EQ(script.shown, QStringList{"tsfwsForm"});

    button(36)->click();
    EXPECT_EQ(script.texts(), QStringList{"已结算的服务记录不允许删除！"});
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count("[老人特殊服务]"), 1);
}

// The first round answers no three times and all three rows stay. The second round queues no
// answers and the rows go, so a question without a queued answer counts as yes.
TEST_F(ServiceTabs, DeleteAsksAndTakesTheRowOffTheTab)
{
    addService("2024-03-01", "新增");
    addNursing("2024-03-02");
    addIncident("2024-03-03 10:00:00");
    select("010001");
    script.answers = {false, false, false};
    for (int number : {36, 14, 20})
        button(number)->click();
    EXPECT_EQ(script.questions, QStringList({"确定删除该服务记录吗？", "确定删除该护理记录吗？", "确定删除该事故记录吗？"}));
    // One row was put in each table, so 3 means that none was deleted.
    EXPECT_EQ(database.count("[老人特殊服务]") + database.count("[老人护理]") + database.count("[老人事故]"), 3);

    for (int number : {36, 14, 20})
        button(number)->click();
    EXPECT_EQ(database.count("[老人特殊服务]") + database.count("[老人护理]") + database.count("[老人事故]"), 0);
    for (ResidentTab tab : {ResidentTab::SpecialServices, ResidentTab::Nursing, ResidentTab::Incidents})
        EXPECT_EQ(tabRows(tab), 0);
}

// Adds a record through the dialog, then changes that same record by a double-click. Two rows at
// the end, with the one of 2024-03-01 untouched, show that the change updated its row and did not
// add a third.
TEST_F(ServiceTabs, ANursingRecordFromTheTabIsForThePagesResident)
{
    addNursing("2024-03-01");
    select("010001");
    onShow["hljlsForm"] = [] {
        EXPECT_EQ(hljlsForm->Edit1->text(), "张三");
        EXPECT_EQ(hljlsForm->DateEdit1->text(), "2024-03-15");
        EXPECT_TRUE(hljlsForm->Edit2->text().isEmpty());
        // This button opens the resident picker when the dialog comes from the list window. From
        // the tab it is off, so the record stays with the page's resident.
        EXPECT_FALSE(hljlsForm->SpeedButton1->isEnabled());
        hljlsForm->Edit2->setText("良好");
        hljlsForm->Memo1->setPlainText("按时服药");
        hljlsForm->BitBtn1->click();
    };
    button(12)->click();
    EXPECT_EQ(tabRows(ResidentTab::Nursing), 2);

    // The double-click opens the record under this data set's cursor, so the cursor is placed
    // first.
    wexarDMForm->ADOQ_mainlrhl.first(); // the newest, today's
    onShow["hljlsForm"] = [] {
        EXPECT_EQ(hljlsForm->Memo1->toPlainText(), "按时服药");
        EXPECT_FALSE(hljlsForm->AddMode);
        hljlsForm->Edit2->setText("平稳");
        hljlsForm->BitBtn1->click();
    };
    page->DBGrid5DblClick();
    EXPECT_EQ(rows("select [日期],[健康情况] from [老人护理] order by [日期]"),
              QStringList({"2024-03-01|良好", "2024-03-15|平稳"}));
}

// The dialog shows day and time in two boxes, 2024-03-15 and 10:00:00, and the save joins them
// into the one stored text 2024-03-15 10:00:00.
TEST_F(ServiceTabs, AnIncidentFromTheTabProposesThePagesNurseAndTheTimeNow)
{
    select("010001");
    onShow["sgjlsForm"] = [] {
        EXPECT_EQ(sgjlsForm->Edit1->text(), "张三");
        EXPECT_EQ(sgjlsForm->Edit2->text(), "李护理");
        EXPECT_EQ(sgjlsForm->DateEdit1->text(), "2024-03-15");
        EXPECT_EQ(sgjlsForm->MaskEdit1->text(), "10:00:00");
        EXPECT_EQ(sgjlsForm->ComboBox1->currentIndex(), -1);
        EXPECT_FALSE(sgjlsForm->SpeedButton1->isEnabled());
        sgjlsForm->ComboBox1->selectText("摔倒");
        sgjlsForm->Memo1->setPlainText("地滑");
        sgjlsForm->BitBtn1->click();
    };
    button(16)->click();

    EXPECT_EQ(rows("select [合同号],[老人],[责任人],[时间],[事故类型] from [老人事故]"),
              QStringList{"010001|张三|李护理|2024-03-15 10:00:00|摔倒"});
    EXPECT_EQ(tabRows(ResidentTab::Incidents), 1);

    onShow["sgjlsForm"] = [] { EXPECT_EQ(sgjlsForm->ComboBox1->text(), "摔倒"); };
    page->DBGrid6DblClick();
    EXPECT_EQ(script.shown, QStringList({"sgjlsForm", "sgjlsForm"}));
}

// The save is made outside the page, and the resident is not selected again, so the tab must be
// refreshed by the save itself.
TEST_F(ServiceTabs, ASaveFromTheListWindowShowsOnTheTabOfThePagesResident)
{
    addNursing("2024-03-01");
    select("010001");
    hljlForm->OpenFromMenu();
    onShow["hljlsForm"] = [] {
        hljlsForm->Edit2->setText("发烧");
        hljlsForm->BitBtn1->click();
    };
    hljlForm->NamedButton("SpeedButton5")->click();

    // Column 4 shows the health text, which was 良好 when the row was inserted.
    EXPECT_EQ(page->DBGrid5->model()->index(0, 4).data().toString(), "发烧");
}

TEST_F(ServiceTabs, ARecordMovedToAnotherResidentLeavesTheTabOfThePagesResident)
{
    addResident("010002", "入住", {{"姓名", "李四"}});
    addNursing("2024-03-01");
    select("010001");
    ASSERT_EQ(tabRows(ResidentTab::Nursing), 1);
    hljlForm->OpenFromMenu();
    // Runs nested: the SpeedButton1 click in the hljlsForm branch opens xzlrForm, which calls this
    // handler again. The double-click there picks 李四, and only then does the outer call go on to
    // save.
    script.onModal = [](QDialog* dialog) {
        if (dialog == xzlrForm) {
            // The filter is lifted so that locate can find 李四 whatever the picker lists at first.
            wexarDMForm->ADODS_xzlr.setFiltered(false);
            if (wexarDMForm->ADODS_xzlr.locate(QStringLiteral("姓名"), QStringLiteral("李四")))
                xzlrForm->DBGrid1DblClick();
        } else if (dialog == hljlsForm) {
            hljlsForm->SpeedButton1->click();
            hljlsForm->BitBtn1->click();
        }
        return dialog->result();
    };
    hljlForm->NamedButton("SpeedButton5")->click();

    EXPECT_EQ(rows("select [合同号],[老人] from [老人护理]"), QStringList{"010002|李四"});
    EXPECT_EQ(tabRows(ResidentTab::Nursing), 0);
}

// The tab and the list window print through the same report object, so each must set the heading
// and the rows anew; the last part checks this for the list window.
TEST_F(ServiceTabs, PrintingATabListsItsRowsUnderTheResident)
{
    addService("2024-03-01", "新增");
    addService("2024-03-02", "已结算");
    addNursing("2024-03-02");
    select("010001");

    button(37)->click();
    EXPECT_EQ(tsfwreportForm->label("QRLabel2")->text(), "合同号：010001  老人：张三");
    EXPECT_EQ(tsfwreportForm->label("QRLabel3")->text(), "打印时间：2024-03-15 10:00");
    EXPECT_EQ(tsfwreportForm->QRLabel12->text(), "记录数：2");
    button(15)->click();
    EXPECT_EQ(hljlreportForm->QRLabel8->text(), "记录数：1");
    button(21)->click();
    EXPECT_EQ(lrsgreportForm->label("QRLabel2")->text(), "合同号：010001  老人：张三");
    // No incident was added: an empty list is still previewed, with a count of 0 and no message.
    EXPECT_EQ(lrsgreportForm->QRLabel9->text(), "记录数：0");
    EXPECT_EQ(script.waited, QStringList({"QuixPreview", "QuixPreview", "QuixPreview"}));
    EXPECT_TRUE(script.messages.isEmpty());

    // The list window binds the report to its own rows again.
    tsfwForm->OpenFromMenu();
    tsfwForm->NamedButton("SpeedButton1")->click();
    EXPECT_EQ(tsfwreportForm->label("QRLabel2")->text(), "统计日期：2024-03-01 至 2024-03-15");
    // Both services, of 1 and 2 March, lie within the period in the heading.
    EXPECT_EQ(tsfwreportForm->QRLabel12->text(), "记录数：2");
}

} // namespace
