/*
 * Drives the leave windows against a seeded database: the list, the editor behind its add and
 * modify buttons, the resident picker, the report, and the main window's resident page. A leave
 * touches several tables at once, so the tests compare the leave row with the resident's state and
 * the state of his bed, read through text, residentState and bed. Dialogs are answered by
 * script.onModal, which whileEditorShown installs before a button is clicked. addFromList and
 * returnFromList build on it to start and end a leave, and the last tests follow the result into
 * the fee calculation and the printout.
 */
#include "common/xzlr.h"
#include "fees/feeinputs.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "residents/lrqj.h"
#include "residents/lrqjreport.h"
#include "residents/lrqjs.h"
#include "tests/common/recordlist_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// Today is 2024-05-10. 张三 lives in bed 3 of room 101, 王五 is away on leave from
// bed 1, 李四 is on trial.
class LeaveWindows : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Set after the base set-up, so that this date is the one in force when the tests run.
        sys::setFixedNow(QDateTime(QDate(2024, 5, 10), QTime(9, 30, 0)));
        // The order number goes with the state: 试住 has 1, 入住 has 2 and 请假 has 3. Tests expect both
        // to change together.
        resident("010001", "入住", 2, "张三", "3");
        resident("010002", "试住", 1, "李四", "2");
        resident("010003", "请假", 3, "王五", "1");
        // The refund test calculates with the monthly fee of 1000 and the bed fee of 300.
        database.exec("update [老人信息] set [月费用]=1000,[床位费]=300,[日费用]=33.33,[最后缴费时间]='2024-06-01'"
                      " where [合同号]='010001'");
        // Each bed has a state column and a contract column, and both must agree with the
        // residents above: bed 1 belongs to 010003, bed 2 to 010002 and bed 3 to 010001.
        database.exec("insert into [房间信息] ([房间],[1床],[2床],[3床],[合同1],[合同2],[合同3],[床位数]) values"
                      " ('101','请假','试住','使用','010003','010002','010001',3)");
        // An open leave has no return date, an empty text in [天数] and 0 in [天数1]; ending the leave
        // fills all three.
        database.exec("insert into [老人请假] ([合同号],[老人],[状态],[楼宇],[房间],[报假日期],[天数],[天数1],[办理人])"
                      " values ('010003','王五','请假','一号楼','101','2024-05-03','',0,'小李')");
    }

    void resident(const char* contract, const char* state, int order, const char* name, const char* bed)
    {
        database.exec(
            "insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[楼宇],[房间],[床位])"
            " values (:h,:z,:s,:x,'一号楼','101',:c)",
            {{"h", contract}, {"z", QString::fromUtf8(state)}, {"s", order}, {"x", QString::fromUtf8(name)}, {"c", bed}});
    }
    QString text(const QString& sql) { return database.scalar(sql).toString(); }
    QString residentState(const char* contract)
    {
        return text(
            QStringLiteral("select [状态]||'/'||[顺序] from [老人信息] where [合同号]='%1'").arg(QLatin1String(contract)));
    }
    // arg puts n into both places, so bed(3) reads [3床] and [合同3] and gives, for example,
    // 使用/010001. No condition is needed because SetUp creates a single room.
    QString bed(int n) { return text(QStringLiteral("select [%1床]||'/'||[合同%1] from [房间信息]").arg(n)); }
    // Returns one field of the list's rows in their displayed order, or nothing while the dataset
    // is closed.
    QStringList listed(const char* field = "老人")
    {
        QStringList out;
        const db::Dataset& ds = wexarDMForm->ADOQ_lrqj;
        for (int row = 0; ds.isOpen() && row < ds.recordCount(); ++row)
            out.append(ds.valueAt(row, QString::fromUtf8(field)).toString());
        return out;
    }

    // Runs `inEditor` while the leave editor is on show; the picker, when opened
    // from it, picks the resident named `pick`.
    void whileEditorShown(const std::function<void(TlrqjsForm&)>& inEditor, const QString& pick = {})
    {
        // The picker opens while the editor is still on show, so one handler serves both and tells
        // them apart by pointer. It holds its own copies of inEditor and pick because it stays
        // installed after this function returns. Whatever inEditor captures by reference must
        // therefore outlive the dialogs it serves. The dialog's own result is passed back, so the
        // caller sees the accept or refusal that the clicks produced.
        script.onModal = [this, inEditor, pick](QDialog* dialog) {
            if (dialog == xzlrForm) {
                wexarDMForm->ADODS_xzlr.setFiltered(false);
                if (wexarDMForm->ADODS_xzlr.locate(QStringLiteral("姓名"), pick))
                    xzlrForm->DBGrid1DblClick();
            } else if (dialog == lrqjsForm) {
                inEditor(*lrqjsForm);
            }
            return dialog->result();
        };
    }
    // The list's "请假" for 张三, leaving on `from`.
    void addFromList(const QString& from)
    {
        // The handler has to be in place before the click below. SpeedButton1 opens the picker,
        // which chooses 张三, and BitBtn1 saves.
        whileEditorShown(
            [&](TlrqjsForm& editor) {
                editor.SpeedButton1->click();
                editor.DateEdit1->setText(from);
                editor.BitBtn1->click();
            },
            QStringLiteral("张三"));
        lrqjForm->NamedButton("SpeedButton4")->click();
    }
    // The list's "修改" on the leave that began on `from`, with the return date given.
    void returnFromList(const QString& from, const QString& to)
    {
        // The leave is found by its start date alone, so that date must be in the range the list
        // shows and belong to one row. A failed ASSERT leaves this helper but not the calling
        // test.
        ASSERT_TRUE(wexarDMForm->ADOQ_lrqj.locate(QStringLiteral("报假日期"), from));
        whileEditorShown([&](TlrqjsForm& editor) {
            editor.DateEdit2->setText(to);
            editor.BitBtn1->click();
        });
        lrqjForm->NamedButton("SpeedButton5")->click();
    }
    // Brings a resident onto the main window's page. An unknown contract number gives nullptr
    // before the button is clicked, so callers check the result.
    TResidentPage* showOnPage(const QString& contractNo)
    {
        TResidentPage* page = mainForm->ResidentPage;
        page->Edit1->setText(contractNo);
        if (!wexarDMForm->ADODS_listlrxx.locate(QStringLiteral("合同号"), contractNo))
            return nullptr;
        page->BitBtn14->click();
        return page;
    }
};

TEST_F(LeaveWindows, TheMenuCommandAndItsPictureButtonNeedTheRight)
{
    logInWith("小王", {});
    mainForm->MenuItem("N17")->trigger();
    mainForm->PictureButton(44)->click();
    EXPECT_EQ(script.texts(), QStringList({"对不起，您无权进行请假管理操作！", "对不起，您无权进行请假管理操作！"}));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(LeaveWindows, TheMenuCommandShowsTheMonthUnfilteredWithTheLayout)
{
    // One leave starts on the last day of April and one on the first of May; the second alone
    // belongs to the range from the first of the month to today.
    database.exec("insert into [老人请假] ([合同号],[老人],[状态],[报假日期]) values"
                  " ('010001','张三','已结算','2024-04-30'), ('010001','张三','已销假','2024-05-01')");
    logInWith("小王", {"请假管理"});
    // Leftover filters from earlier use: opening through the command must clear them, otherwise 王五
    // would be missing from the rows checked below.
    lrqjForm->FilterEdit("Edit1")->setText("张");
    lrqjForm->FilterList("ComboBox1")->setCurrentIndex(2);
    script.onModal = [this](QDialog* dialog) {
        EXPECT_EQ(dialog, lrqjForm);
        EXPECT_EQ(listed(), QStringList({"张三", "王五"}));
        EXPECT_FALSE(wexarDMForm->ADOQ_lrqj.filtered());
        return 0;
    };
    mainForm->PictureButton(44)->click();
    EXPECT_EQ(script.shown, QStringList{"lrqjForm"});

    EXPECT_EQ(lrqjForm->windowTitle(), "请假管理");
    EXPECT_EQ(lrqjForm->DateEdit1->text(), "2024-05-01");
    EXPECT_EQ(lrqjForm->DateEdit2->text(), "2024-05-10");
    EXPECT_TRUE(lrqjForm->FilterEdit("Edit1")->text().isEmpty());
    const ui::PickList* states = lrqjForm->FilterList("ComboBox1");
    EXPECT_EQ(states->currentIndex(), 0);
    QStringList items;
    for (int i = 0; i < states->count(); ++i)
        items.append(states->itemText(i));
    EXPECT_EQ(items, QStringList({"所有状态", "请假", "已销假", "已结算"}));
    QStringList captions;
    for (const char* name : {"SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton1", "SpeedButton3"})
        captions.append(lrqjForm->NamedButton(QLatin1String(name))->text());
    EXPECT_EQ(captions, QStringList({"请假", "修改", "删除", "打印", "退出"}));
    // A width of 0 stands for a hidden column.
    const int widths[] = {0, 0, 70, 50, 70, 70, 70, 70, 50, 0, 150, 70, 70, 70, 70};
    for (int column = 0; column < 15; ++column) {
        EXPECT_EQ(lrqjForm->DBGrid1->isColumnHidden(column), widths[column] == 0) << column;
        if (widths[column] > 0) {
            EXPECT_EQ(lrqjForm->DBGrid1->columnWidth(column), widths[column]) << column;
        }
    }
    bool dateCaption = false;
    for (const QLabel* label : lrqjForm->findChildren<QLabel*>())
        dateCaption = dateCaption || label->text() == "请假日期：";
    EXPECT_TRUE(dateCaption);
}

TEST_F(LeaveWindows, TheStateListFiltersAtOnce)
{
    database.exec("insert into [老人请假] ([合同号],[老人],[状态],[报假日期]) values ('010001','张三','已销假','2024-05-01')");
    lrqjForm->OpenFromMenu();
    ui::PickList* states = lrqjForm->FilterList("ComboBox1");
    states->setCurrentIndex(2);
    // The signal is emitted by hand in place of a user's choice. QueryButton is not clicked, so
    // the changed rows show that choosing a state runs the filter by itself.
    emit states->activated(2);
    EXPECT_EQ(listed("状态"), QStringList{"已销假"});
    states->setCurrentIndex(0);
    emit states->activated(0);
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(LeaveWindows, ANewLeaveFromTheListPicksAResidentInResidenceAndSendsHimAway)
{
    lrqjForm->OpenFromMenu();
    whileEditorShown(
        [&](TlrqjsForm& editor) {
            EXPECT_EQ(editor.windowTitle(), "老人请假");
            EXPECT_TRUE(editor.Edit1->text().isEmpty());
            EXPECT_EQ(editor.Edit2->text(), "请假");
            EXPECT_TRUE(editor.Edit3->text().isEmpty());
            EXPECT_EQ(editor.DateEdit1->text(), "2024-05-10");
            EXPECT_TRUE(editor.DateEdit2->text().isEmpty());
            EXPECT_FALSE(editor.DateEdit2->isEnabled());
            EXPECT_TRUE(editor.SpeedButton1->isEnabled());
            EXPECT_TRUE(editor.BitBtn1->isEnabled());
            EXPECT_TRUE(editor.AddMode);
            EXPECT_EQ(editor.RecordId, 0);
            EXPECT_EQ(editor.CallerCode, 1);
            EXPECT_TRUE(editor.ContractNo.isEmpty());

            editor.SpeedButton1->click();
            // The picker is told who opened it: 2 for this editor, while the editor itself has 1
            // when opened from the list.
            EXPECT_EQ(xzlrForm->CallerCode, 2);
            EXPECT_EQ(editor.Edit1->text(), "张三");
            EXPECT_EQ(editor.ContractNo, "010001");
            EXPECT_EQ(editor.Building, "一号楼");
            EXPECT_EQ(editor.Room, "101");

            // Two days back, so the stored row can be told apart from its entry date: [报假日期]
            // becomes 2024-05-08 while [操作日期] stays today, 2024-05-10. The blanks around the note
            // are dropped on saving.
            editor.DateEdit1->setText("2024-05-08");
            editor.Edit3->setText(" 回家探亲 ");
            editor.BitBtn1->click();
            EXPECT_EQ(editor.result(), QDialog::Accepted);
        },
        QStringLiteral("张三"));
    lrqjForm->NamedButton("SpeedButton4")->click();

    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(text("select [合同号]||'|'||[老人]||'|'||[状态]||'|'||[楼宇]||'|'||[房间]||'|'||[报假日期]||'|'||"
                   "ifnull([销假日期],'Null')||'|'||[天数]||'|'||[天数1]||'|'||[说明]||'|'||[办理人]||'|'||[操作日期]"
                   " from [老人请假] where [合同号]='010001'"),
              "010001|张三|请假|一号楼|101|2024-05-08|Null||0|回家探亲|超级用户|2024-05-10");
    EXPECT_EQ(residentState("010001"), "请假/3");
    EXPECT_EQ(bed(3), "请假/010001");
    // Sorted by start date: 王五 left on 3 May and 张三 on 8 May.
    EXPECT_EQ(listed(), QStringList({"王五", "张三"}));
}

TEST_F(LeaveWindows, ThePickerOffersOnlyResidentsInResidence)
{
    lrqjForm->OpenFromMenu();
    whileEditorShown([&](TlrqjsForm& editor) {
        // Of the three residents only 张三 is in residence; 李四 is on trial and 王五 already away.
        // Returning 0 closes the picker without a choice, so the editor's name stays empty.
        script.onModal = [](QDialog* picker) {
            EXPECT_EQ(picker, xzlrForm);
            EXPECT_EQ(xzlrForm->ComboBox1->count(), 1);
            EXPECT_EQ(xzlrForm->ComboBox1->itemText(0), "入住");
            EXPECT_EQ(wexarDMForm->ADODS_xzlr.recordCount(), 1);
            return 0;
        };
        editor.SpeedButton1->click();
        EXPECT_TRUE(editor.Edit1->text().isEmpty());
    });
    lrqjForm->NamedButton("SpeedButton4")->click();
}

TEST_F(LeaveWindows, ARefusedSaveNamesTheFieldAndWritesNothing)
{
    struct Case {
        const char* from;
        const char* pick;
        const char* message;
        const char* focus;
    };
    // Each case breaks one rule, counted from 2024-05-10. 2024-06-10 is 31 days ahead, one more
    // than the 30 allowed, and 2024-03-10 is 61 days back, one more than the 60 allowed. The first
    // case has a valid date but no resident. The focus must land on the field that the message is
    // about.
    for (const Case c :
         {Case{"2024-05-12", "", "请选择请假老人！", "Edit1"}, Case{"2024-06-10", "张三", "只能在30天之内预请假！", "DateEdit1"},
          Case{"2024-03-10", "张三", "只能在60天之内补假！", "DateEdit1"},
          Case{"", "张三", "请输入正确的报假日期！", "DateEdit1"}}) {
        script.messages.clear();
        lrqjForm->OpenFromMenu();
        whileEditorShown(
            [&](TlrqjsForm& editor) {
                if (*c.pick)
                    editor.SpeedButton1->click();
                editor.DateEdit1->setText(c.from);
                editor.BitBtn1->click();
                EXPECT_NE(editor.result(), QDialog::Accepted);
                ASSERT_TRUE(editor.focusWidget());
                EXPECT_EQ(editor.focusWidget()->objectName(), QString::fromUtf8(c.focus));
            },
            QString::fromUtf8(c.pick));
        lrqjForm->NamedButton("SpeedButton4")->click();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
        EXPECT_EQ(database.count("[老人请假]"), 1);
        EXPECT_EQ(residentState("010001"), "入住/2");
    }
}

TEST_F(LeaveWindows, TheReturnFromTheListCountsTheDaysAndBringsTheResidentBack)
{
    lrqjForm->OpenFromMenu();
    ASSERT_TRUE(wexarDMForm->ADOQ_lrqj.locate(QStringLiteral("老人"), QStringLiteral("王五")));
    whileEditorShown([&](TlrqjsForm& editor) {
        EXPECT_EQ(editor.Edit1->text(), "王五");
        EXPECT_EQ(editor.Edit2->text(), "请假");
        EXPECT_EQ(editor.DateEdit1->text(), "2024-05-03");
        EXPECT_TRUE(editor.DateEdit2->text().isEmpty());
        EXPECT_TRUE(editor.DateEdit2->isEnabled());
        EXPECT_FALSE(editor.SpeedButton1->isEnabled());
        EXPECT_TRUE(editor.BitBtn1->isEnabled());
        EXPECT_FALSE(editor.AddMode);
        EXPECT_EQ(editor.ContractNo, "010003");
        EXPECT_EQ(editor.Building, "一号楼");
        EXPECT_EQ(editor.Room, "101");

        // One day before the start is refused and the editor stays open, so the second date is
        // entered in the same window.
        editor.DateEdit2->setText("2024-05-02");
        editor.BitBtn1->click();
        EXPECT_EQ(script.lastText(), "销假日期不能小于请假日期！");
        editor.DateEdit2->setText("2024-05-09");
        editor.BitBtn1->click();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    });
    lrqjForm->NamedButton("SpeedButton5")->click();

    // Both the first and the last day count: 3 May to 9 May gives 9 − 3 + 1 = 7. The number lands
    // in the text and the numeric column, and 小李, who registered the leave, stays on record.
    EXPECT_EQ(text("select [状态]||'|'||[销假日期]||'|'||[天数]||'|'||[天数1]||'|'||[办理人] from [老人请假]"),
              "已销假|2024-05-09|7|7|小李");
    EXPECT_EQ(residentState("010003"), "入住/2");
    EXPECT_EQ(bed(1), "使用/010003");
    EXPECT_EQ(listed("状态"), QStringList{"已销假"});
}

TEST_F(LeaveWindows, ASettledLeaveCanBeReadButNeitherSavedNorDeleted)
{
    database.exec("update [老人请假] set [状态]='已结算',[销假日期]='2024-05-05'");
    lrqjForm->OpenFromMenu();
    whileEditorShown([&](TlrqjsForm& editor) {
        EXPECT_EQ(editor.Edit2->text(), "已结算");
        EXPECT_EQ(editor.DateEdit2->text(), "2024-05-05");
        EXPECT_FALSE(editor.BitBtn1->isEnabled());
    });
    // A double-click opens the same editor as the modify button, here with saving disabled.
    lrqjForm->DBGrid1DblClick();
    EXPECT_EQ(script.shown, QStringList{"lrqjsForm"});

    // The refusal comes before the question, so nothing is asked.
    lrqjForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.texts(), QStringList{"已结算的请假记录不允许删除！"});
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count("[老人请假]"), 1);
}

TEST_F(LeaveWindows, DeletingAnOpenLeaveFromTheListBringsTheResidentBackAfterTheQuestion)
{
    lrqjForm->OpenFromMenu();
    // One answer is queued for the first click, which declines. The second click finds none left
    // and goes through, so the leave is gone and both resident and bed return to their states in
    // residence.
    script.answers = {false};
    lrqjForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.questions, QStringList{"确定删除该请假记录吗？"});
    EXPECT_EQ(database.count("[老人请假]"), 1);

    lrqjForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(database.count("[老人请假]"), 0);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(residentState("010003"), "入住/2");
    EXPECT_EQ(bed(1), "使用/010003");
}

TEST_F(LeaveWindows, TheListPermissionsGuardEveryButton)
{
    // The right to open the list does not cover its buttons: adding, modifying and deleting each
    // ask for a right of their own and are refused before an editor appears.
    logInWith("小王", {"请假管理"});
    lrqjForm->OpenFromMenu();
    lrqjForm->NamedButton("SpeedButton4")->click();
    lrqjForm->NamedButton("SpeedButton5")->click();
    lrqjForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.texts(), QStringList({"对不起，您无权进行增加请假记录！", "对不起，您无权进行修改请假记录！",
                                           "对不起，您无权进行删除请假记录！"}));
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(database.count("[老人请假]"), 1);
}

TEST_F(LeaveWindows, ChangesFromTheListShowOnTheResidentPageOfThatResident)
{
    TResidentPage* page = showOnPage("010001");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Label28->text(), "入住");
    lrqjForm->OpenFromMenu();

    // The page already shows 张三, so it has to refresh itself when the list saves: the state label
    // changes, two of its buttons are locked and its own leave rows are read again.
    addFromList("2024-05-10");
    EXPECT_EQ(page->Label28->text(), "请假");
    EXPECT_FALSE(page->SpeedButton8->isEnabled());
    EXPECT_FALSE(page->SpeedButton5->isEnabled());
    EXPECT_EQ(wexarDMForm->ADOQ_mainlrqj.recordCount(), 1);

    // Leaving and returning on the same day counts as one day.
    returnFromList("2024-05-10", "2024-05-10");
    EXPECT_EQ(page->Label28->text(), "入住");
    EXPECT_TRUE(page->SpeedButton8->isEnabled());
    EXPECT_TRUE(page->SpeedButton5->isEnabled());
    EXPECT_EQ(wexarDMForm->ADOQ_mainlrqj.text("天数"), "1");

    // Another resident's leave leaves the page as it is.
    returnFromList("2024-05-03", "2024-05-10");
    EXPECT_EQ(page->Label25->text(), "010001");
    EXPECT_EQ(page->Label28->text(), "入住");

    // Deleting this second leave must bring the page back to 入住, while the finished leave of 10
    // May remains as its one row.
    addFromList("2024-05-09");
    ASSERT_EQ(page->Label28->text(), "请假");
    ASSERT_TRUE(wexarDMForm->ADOQ_lrqj.locate(QStringLiteral("报假日期"), QStringLiteral("2024-05-09")));
    lrqjForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(page->Label28->text(), "入住");
    EXPECT_TRUE(page->SpeedButton8->isEnabled());
    EXPECT_EQ(wexarDMForm->ADOQ_mainlrqj.recordCount(), 1);
}

TEST_F(LeaveWindows, ALongEnoughLeaveIsRefundedAtTheNextSettlement)
{
    database.exec("update [系统参数] set [退费天数]=7");
    lrqjForm->OpenFromMenu();
    // The list opens from the first of May, so the range is widened for returnFromList to find the
    // leave of 20 April.
    lrqjForm->DateEdit1->setText("2024-04-01");
    lrqjForm->QueryButton->click();
    addFromList("2024-04-20");
    returnFromList("2024-04-20", "2024-04-25");
    addFromList("2024-05-01");
    returnFromList("2024-05-01", "2024-05-10");
    // Six days stay below the threshold; ten days pass it.
    const fees::FeesDue due = fees::ComputeFeesDue(wexarDMForm->mainADOC, "010001", "入住");
    QStringList refunds;
    for (const fees::FeeLine& line : due.lines)
        if (line.kind == "请假退款")
            refunds.append(line.amount.text() + QLatin1Char(' ') + line.description);
    // (1000.00 − 300.00) × 10 / 30, truncated.
    ASSERT_EQ(refunds.size(), 1);
    EXPECT_TRUE(refunds.first().startsWith("-233.00 请假退入住费")) << refunds.first().toStdString();
    EXPECT_TRUE(refunds.first().contains("2024.05.10")) << refunds.first().toStdString();
}

TEST_F(LeaveWindows, TheReportPrintsTheRowsTheListShows)
{
    database.exec("update [老人请假] set [说明]='回家'");
    database.exec("insert into [老人请假] ([合同号],[老人],[状态],[楼宇],[房间],[报假日期],[销假日期],[天数],[天数1],[办理人])"
                  " values ('010001','张三','已销假','一号楼','101','2024-05-01','2024-05-04','4',4,'小王')");
    lrqjForm->OpenFromMenu();
    lrqjForm->NamedButton("SpeedButton1")->click();

    EXPECT_EQ(lrqjreportForm->caption(), "老人请假报表");
    EXPECT_EQ(lrqjreportForm->QRLabel2->text(), "统计日期：2024-05-01 至 2024-05-10");
    EXPECT_EQ(lrqjreportForm->QRLabel3->text(), "打印时间：2024-05-10 09:30");
    EXPECT_EQ(lrqjreportForm->QRLabel13->text(), "记录数：2");
    const QString printed = previewedText();
    EXPECT_TRUE(printed.contains("老人请假报表"));
    for (const char* caption : {"老人姓名", "状态", "楼宇", "房间", "报假日期", "销假日期", "天数", "办理人"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(caption))) << caption;
    // The caption is printed with blanks between its two characters, so a plain text search would
    // miss it.
    EXPECT_TRUE(printed.contains(QRegularExpression("说\\s+明")));
    // The patterns fix the order of the columns while allowing for any gap between them. 张三 has no
    // note, so 4 is followed directly by 小王; the open leave of 王五 has no return date and no days,
    // so 2024-05-03 is followed by 回家.
    EXPECT_TRUE(printed.contains(QRegularExpression("张三\\s+已销假\\s+一号楼\\s+101\\s+2024-05-01\\s+2024-05-04\\s+4\\s+小王")));
    EXPECT_TRUE(printed.contains(QRegularExpression("王五\\s+请假\\s+一号楼\\s+101\\s+2024-05-03\\s+回家\\s+小李")));
    EXPECT_TRUE(printed.contains("记录数：2"));
}

} // namespace
