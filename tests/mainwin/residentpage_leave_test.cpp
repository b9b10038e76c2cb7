/*
 * Exercises the leave tab of the resident page: adding, changing, ending, deleting and printing a
 * leave. One leave touches three tables, because the leave record, the resident's state and his
 * bed's state have to change together. The tests therefore read all three after an action, along
 * with the page's label and buttons. Buttons 8 to 11 add, modify, delete and print, and the editor
 * they open is filled in by a function stored through whileEditorShown() before the click.
 */
#include "platform/widgets/dateedit.h"
#include "residents/lrqj.h"
#include "residents/lrqjreport.h"
#include "residents/lrqjs.h"
#include "tests/mainwin/residentpage_fixture.h"
#include "tests/residents/report_fixture.h"

namespace {

// 张三 (010001) lives in bed 2 of room 101 of 一号楼; today is 2024-03-15.
class LeaveTab : public ResidentPageTest {
protected:
    // Bed 1 belongs to another contract, 010009, so the room has a second occupied bed next to the
    // one the leave must change.
    void SetUp() override
    {
        ResidentPageTest::SetUp();
        addResident("010001", "入住",
                    {{"姓名", "张三"}, {"楼宇", "一号楼"}, {"房间", "101"}, {"床位", "2"}, {"初始费", 1},
                     {"最后缴费时间", "2024-04-01"}});
        database.exec("insert into [房间信息] ([房间],[1床],[2床],[合同1],[合同2],[床位数])"
                      " values ('101','使用','使用','010009','010001',2)");
    }
    // Previews are closed while the program still exists; the base class then takes the program
    // down.
    void TearDown() override
    {
        closePreviews();
        ResidentPageTest::TearDown();
    }

    // Runs `inEditor` while the leave editor is on show.
    void whileEditorShown(const std::function<void(TlrqjsForm&)>& inEditor)
    {
        // The editor function is copied into the hook, as it runs after this call has returned. A
        // later call replaces it.
        onShow["lrqjsForm"] = [inEditor] { inEditor(*lrqjsForm); };
    }
    // Expects a selected resident who is at home: while he is away button 8 is disabled, and
    // clicking a disabled button does nothing.
    void addLeave(const QString& from)
    {
        whileEditorShown([from](TlrqjsForm& editor) {
            editor.DateEdit1->setText(from);
            editor.BitBtn1->click();
        });
        button(8)->click();
    }
    void returnOn(const QString& to)
    {
        whileEditorShown([to](TlrqjsForm& editor) {
            editor.DateEdit2->setText(to);
            editor.BitBtn1->click();
        });
        button(9)->click();
    }
    QString text(const QString& sql) { return database.scalar(sql).toString(); }
    // State and sort number are read together, as in 入住/2, because both must change in step for
    // the resident list to sort correctly.
    QString residentState() { return text("select [状态]||'/'||[顺序] from [老人信息] where [合同号]='010001'"); }
    // Needs no where clause, since the fixture has one room, and reads the bed of 010001.
    QString bed() { return text("select [2床]||'/'||[合同2] from [房间信息]"); }
    int tabRows() { return page->DBGrid4->model()->rowCount(); }
};

TEST_F(LeaveTab, EveryButtonNeedsASelectedResident)
{
    for (int n : {8, 9, 10, 11})
        button(n)->click();
    // One identical warning for each of the four buttons.
    EXPECT_EQ(script.texts(), QStringList(4, "请首先选择老人！"));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(LeaveTab, AddModifyAndDeleteNeedTheirRights)
{
    select("010001");
    // The operator gets a name and no rights. He takes over after the selection, as without a
    // resident the buttons would stop at the selection warning.
    database.exec("insert into [操作人员] ([操作人员]) values ('小王')");
    session::SetCurrentOperator(QStringLiteral("小王"));
    for (int n : {8, 9, 10})
        button(n)->click();
    // A double click on the grid means modify, so it needs the same right as button 9. The tab is
    // empty here, which shows that rights are checked before the page looks for a record.
    page->DBGrid4DblClick();
    EXPECT_EQ(script.texts(), QStringList({"对不起，您无权进行增加请假记录！", "对不起，您无权进行修改请假记录！",
                                           "对不起，您无权进行删除请假记录！", "对不起，您无权进行修改请假记录！"}));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(LeaveTab, ANewLeaveSendsTheResidentAwayAndTheReturnBringsHimBack)
{
    select("010001");
    // Checks what a new leave starts with: the resident's name, today's date and a locked return
    // date, as a leave is opened first and ended later.
    whileEditorShown([](TlrqjsForm& editor) {
        EXPECT_EQ(editor.Edit1->text(), "张三");
        EXPECT_EQ(editor.Edit2->text(), "请假");
        EXPECT_EQ(editor.DateEdit1->text(), "2024-03-15");
        EXPECT_FALSE(editor.DateEdit2->isEnabled());
        EXPECT_FALSE(editor.SpeedButton1->isEnabled());
        EXPECT_TRUE(editor.AddMode);
        EXPECT_EQ(editor.CallerCode, 2);
        EXPECT_EQ(editor.ContractNo, "010001");
        EXPECT_EQ(editor.Building, "一号楼");
        EXPECT_EQ(editor.Room, "101");
        editor.DateEdit1->setText("2024-03-01");
        editor.BitBtn1->click();
    });
    button(8)->click();

    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    // In SQL a null operand makes the whole concatenation null, so ifnull keeps the line readable
    // and tells a missing return date from an empty text. Until the return, 天数 is empty and 天数1 is
    // 0.
    EXPECT_EQ(text("select [状态]||'|'||[楼宇]||'|'||[房间]||'|'||[报假日期]||'|'||ifnull([销假日期],'Null')||'|'||[天数]"
                   "||'|'||[天数1]||'|'||[办理人] from [老人请假]"),
              "请假|一号楼|101|2024-03-01|Null||0|超级用户");
    EXPECT_EQ(residentState(), "请假/3");
    // The bed keeps its contract number during the leave; only its state changes, so nobody else
    // is given the bed.
    EXPECT_EQ(bed(), "请假/010001");
    EXPECT_EQ(page->Label28->text(), "请假");
    // Going on leave switches off buttons 8 and 5: no second leave can be started and no ordinary
    // payment opened until he is back.
    EXPECT_EQ(enabledAmong({8, 5, 9, 10, 11, 3}), QList<int>({9, 10, 11, 3}));
    EXPECT_EQ(tabRows(), 1);

    // Replaces the first editor function, because the same form now opens to modify the leave and
    // the return date can be entered.
    whileEditorShown([](TlrqjsForm& editor) {
        EXPECT_FALSE(editor.AddMode);
        EXPECT_EQ(editor.CallerCode, 2);
        EXPECT_TRUE(editor.DateEdit2->isEnabled());
        EXPECT_FALSE(editor.SpeedButton1->isEnabled());
        editor.DateEdit2->setText("2024-03-10");
        editor.BitBtn1->click();
    });
    page->DBGrid4DblClick();

    // Both the first and the last day count: 1 to 10 March is 10 days, not 9.
    EXPECT_EQ(text("select [状态]||'|'||[销假日期]||'|'||[天数]||'|'||[天数1] from [老人请假]"), "已销假|2024-03-10|10|10");
    EXPECT_EQ(residentState(), "入住/2");
    EXPECT_EQ(bed(), "使用/010001");
    EXPECT_EQ(page->Label28->text(), "入住");
    EXPECT_EQ(enabledAmong({8, 5, 9, 10, 11, 3}), QList<int>({8, 5, 9, 10, 11, 3}));
    // The dataset behind the tab must have been read again too, not just the table updated.
    EXPECT_EQ(wexarDMForm->ADOQ_mainlrqj.text("天数"), "10");
}

TEST_F(LeaveTab, AFailedSaveWritesNothingAndLeavesThePageAsItWas)
{
    select("010001");
    // The trigger aborts the update of the bed, one of the three writes of a leave. The record and
    // the resident's state must then be undone as well, or a leave would exist for a bed still
    // marked 使用.
    failOn("create temp trigger fail before update on [房间信息] begin select raise(abort, '房间信息被锁定'); end");
    whileEditorShown([](TlrqjsForm& editor) {
        editor.BitBtn1->click();
        // Checked while the editor is open: after a failed save it must not count as accepted,
        // since the page would then act as if the leave existed.
        EXPECT_NE(editor.result(), QDialog::Accepted);
    });
    button(8)->click();

    EXPECT_TRUE(script.lastText().contains("房间信息被锁定")) << script.lastText().toStdString();
    EXPECT_EQ(database.count("[老人请假]"), 0);
    EXPECT_EQ(residentState(), "入住/2");
    EXPECT_EQ(page->Label28->text(), "入住");
    EXPECT_TRUE(button(8)->isEnabled());
}

// The super user has the rights and a resident is selected, so the missing record is the sole
// reason to stop. The page stops without a message, a question or an editor.
TEST_F(LeaveTab, ModifyAndDeleteOnAnEmptyTabDoNothing)
{
    select("010001");
    button(9)->click();
    button(10)->click();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(LeaveTab, DeletingAnOpenLeaveAsksThenBringsTheResidentBack)
{
    select("010001");
    addLeave("2024-03-14");
    ASSERT_EQ(page->Label28->text(), "请假");

    // One refusal is stored for the first question. The second click has no stored answer left and
    // goes through.
    script.answers = {false};
    button(10)->click();
    EXPECT_EQ(script.questions, QStringList{"确定删除该请假记录吗？"});
    EXPECT_EQ(database.count("[老人请假]"), 1);
    EXPECT_EQ(page->Label28->text(), "请假");

    button(10)->click();
    EXPECT_EQ(database.count("[老人请假]"), 0);
    EXPECT_EQ(tabRows(), 0);
    // Removing an open leave has to undo its effects, otherwise the resident and his bed would
    // stay 请假 with no leave left to end.
    EXPECT_EQ(residentState(), "入住/2");
    EXPECT_EQ(bed(), "使用/010001");
    EXPECT_EQ(page->Label28->text(), "入住");
    EXPECT_EQ(enabledAmong({8, 5}), QList<int>({8, 5}));
}

TEST_F(LeaveTab, ASettledLeaveOpensReadOnlyAndIsNotDeleted)
{
    database.exec("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数],[天数1])"
                  " values ('010001','张三','已结算','2024-02-01','2024-02-10','10',10)");
    select("010001");
    whileEditorShown([](TlrqjsForm& editor) {
        EXPECT_EQ(editor.Edit2->text(), "已结算");
        EXPECT_EQ(editor.DateEdit2->text(), "2024-02-10");
        EXPECT_FALSE(editor.BitBtn1->isEnabled());
    });
    button(9)->click();
    // Confirms that the editor was shown, and so that the expectations inside the function above
    // ran at all.
    EXPECT_EQ(script.shown, QStringList{"lrqjsForm"});

    button(10)->click();
    // The refusal replaces the question, and it is the sole message: opening the settled leave
    // gave none.
    EXPECT_EQ(script.texts(), QStringList{"已结算的请假记录不允许删除！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count("[老人请假]"), 1);
}

TEST_F(LeaveTab, PrintingShowsTheResidentsLeavesAndTheListPrintsItsOwnAgain)
{
    // Two leaves belong to 010001 and one to 010002, with one of the first two in February, so
    // that the page and the list print different records.
    database.exec("insert into [老人请假] ([合同号],[老人],[状态],[报假日期],[销假日期],[天数],[天数1]) values"
                  " ('010001','张三','已销假','2024-02-01','2024-02-10','10',10),"
                  " ('010001','张三','已销假','2024-03-01','2024-03-02','2',2),"
                  " ('010002','李四','请假','2024-03-05',null,'',0)");
    select("010001");
    button(11)->click();

    EXPECT_EQ(lrqjreportForm->QRLabel2->text(), "合同号：010001  老人：张三");
    EXPECT_EQ(lrqjreportForm->QRLabel3->text(), "打印时间：2024-03-15 10:00");
    EXPECT_EQ(lrqjreportForm->QRLabel13->text(), "记录数：2");
    // The page and the leave list share one report form, so each print has to set the dataset and
    // the headings again.
    EXPECT_EQ(lrqjreportForm->QuickRep1->dataset(), &wexarDMForm->ADOQ_mainlrqj);
    EXPECT_EQ(openPreviews().size(), 1);

    lrqjForm->OpenFromMenu();
    lrqjForm->NamedButton("SpeedButton1")->click();
    EXPECT_EQ(lrqjreportForm->QuickRep1->dataset(), &wexarDMForm->ADOQ_lrqj);
    EXPECT_EQ(lrqjreportForm->QRLabel2->text(), "统计日期：2024-03-01 至 2024-03-15");
    // Again two records, but others: the leaves of 1 and 5 March, from two residents. The February
    // leave lies outside the period.
    EXPECT_EQ(lrqjreportForm->QRLabel13->text(), "记录数：2");
}

} // namespace
