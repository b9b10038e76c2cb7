/*
 * Drives the incident list, its editor and its report through their own widgets and checks what
 * reaches the screen, the table and the print preview. Rows enter either straight through SQL or
 * through the editor's save, and are read back from the list's dataset or by a fresh query. Stored
 * rows have to be in place before the list is opened, because opening runs its query. The global
 * forms and the script, which answers dialogs and records messages, are shared by the steps of a
 * test, so handlers and answers are set before the click that needs them.
 */
#include "mainwin/main.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/lrsgreport.h"
#include "residents/sgjl.h"
#include "residents/sgjls.h"
#include "tests/residents/records_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

class Incidents : public RecordWindowsTest {
protected:
    void SetUp() override
    {
        RecordWindowsTest::SetUp();
        // Both pick lists, in the list window and in the editor, are expected to offer the kinds
        // in this insertion order.
        database.exec("insert into [事故类别] ([内容]) values ('摔倒'), ('烫伤'), ('走失')");
    }
    // Writes the row directly, past the editor's checks, so a test can also store a kind the
    // dictionary does not hold. `when` is one text, date and time parted by a space, as the editor
    // stores it.
    void addIncident(const char* contract, const char* name, const char* person, const char* when, const char* kind,
                     const char* cause = "地滑")
    {
        database.exec("insert into [老人事故] ([合同号],[老人],[责任人],[时间],[事故类型],[事故原因]) values"
                      " (:h,:x,:r,:t,:k,:c)",
                      {{"h", contract},
                       {"x", QString::fromUtf8(name)},
                       {"r", QString::fromUtf8(person)},
                       {"t", when},
                       {"k", QString::fromUtf8(kind)},
                       {"c", QString::fromUtf8(cause)}});
    }
    QStringList listedTimes() { return listed(wexarDMForm->ADOQ_lrsgqk, "时间"); }
    static QStringList items(const ui::PickList* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->itemText(i));
        return out;
    }
};

TEST_F(Incidents, TheMenuCommandFillsTheKindsAndListsWholeDays)
{
    // The rows sit on the edges of the range 2024-05-01 to 2024-05-17. One second before the first
    // day and midnight after the last day fall outside, while 23:30 on the last day counts
    // although the clock stands at 09:30.
    addIncident("010001", "张三", "李护理", "2024-04-30 23:59:59", "摔倒");
    addIncident("010001", "张三", "李护理", "2024-05-01 00:00:00", "摔倒");
    addIncident("010002", "李四", "王护理", "2024-05-17 23:30:00", "烫伤");
    addIncident("010002", "李四", "王护理", "2024-05-18 00:00:00", "烫伤");
    logInWith("小王", {"事故记录"});
    // Ends the modal list at once without touching it. Its dataset stays open afterwards, which
    // the checks below depend on, since a closed one would read as no rows.
    script.onModal = [](QDialog*) { return 0; };
    mainForm->PictureButton(48)->click();

    EXPECT_EQ(script.shown, QStringList{"sgjlForm"});
    EXPECT_EQ(listedTimes(), QStringList({"2024-05-01 00:00:00", "2024-05-17 23:30:00"}));
    EXPECT_EQ(items(sgjlForm->FilterList("ComboBox1")), QStringList({"所有类型", "摔倒", "烫伤", "走失"}));
    EXPECT_EQ(sgjlForm->NamedButton("SpeedButton4")->text(), "事故");
    // A width of 0 stands for a hidden column, so those are tested for being hidden and their
    // width is not compared.
    const int widths[] = {0, 0, 90, 90, 130, 90, 401};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(sgjlForm->DBGrid1->isColumnHidden(column), widths[column] == 0) << column;
        if (widths[column]) {
            EXPECT_EQ(sgjlForm->DBGrid1->columnWidth(column), widths[column]) << column;
        }
    }

    // A query over the same range keeps both ends of the days.
    sgjlForm->QueryButton->click();
    EXPECT_EQ(listedTimes(), QStringList({"2024-05-01 00:00:00", "2024-05-17 23:30:00"}));

    logInWith("小李", {});
    mainForm->MenuItem("N21")->trigger();
    // Exactly one text also shows that the permitted opening and query above raised no message.
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行事故记录操作！"});
}

TEST_F(Incidents, TheKindListFiltersAtOnceAndDropsTheNameConditions)
{
    addIncident("010001", "张三", "李护理", "2024-05-02 08:00:00", "摔倒");
    addIncident("010002", "李四", "王护理", "2024-05-03 08:00:00", "摔倒");
    addIncident("010002", "李四", "王护理", "2024-05-04 08:00:00", "烫伤");
    sgjlForm->OpenFromMenu();
    sgjlForm->FilterEdit("Edit1")->setText("李四");
    sgjlForm->FilterEdit("Edit2")->setText("王");
    // Part of a name is enough: 王 finds 王护理. Both conditions fit 李四's two rows, one of each kind.
    sgjlForm->QueryButton->click();
    EXPECT_EQ(listed(wexarDMForm->ADOQ_lrsgqk, "事故类型"), QStringList({"摔倒", "烫伤"}));

    ui::PickList* kinds = sgjlForm->FilterList("ComboBox1");
    kinds->setCurrentIndex(1);
    // Stands in for the user's pick, as the list reacts to the signal and the test does not count
    // on setting the index to raise it.
    emit kinds->activated(1);
    // 张三 comes back although the edits still hold 李四 and 王, so a pick by kind leaves their text
    // out of account.
    EXPECT_EQ(listed(wexarDMForm->ADOQ_lrsgqk, "老人"), QStringList({"张三", "李四"}));

    // The query button joins kind and names again: of 李四's two rows just the 摔倒 one is left.
    sgjlForm->QueryButton->click();
    EXPECT_EQ(listed(wexarDMForm->ADOQ_lrsgqk, "老人"), QStringList{"李四"});
}

TEST_F(Incidents, TheChecksComeInOrderEachFocusingItsField)
{
    struct Case {
        const char* kind;
        const char* name;
        const char* person;
        const char* cause;
        const char* day;
        const char* time;
        const char* message;
        const char* focus;
    };
    // Each case spoils one field and keeps the others valid, so the message and the focus can come
    // from that check alone. A blank or a bare line break counts as empty, and a time fails both
    // when incomplete (08:3) and when out of range (25:00:00).
    const Case cases[] = {
        {"", "张三", "李护理", "地滑", "2024-05-17", "08:00:00", "请选择事故类型！", "ComboBox1"},
        {"摔倒", "", "李护理", "地滑", "2024-05-17", "08:00:00", "请选择事故老人！", "Edit1"},
        {"摔倒", "张三", " ", "地滑", "2024-05-17", "08:00:00", "请输入责任人！", "Edit2"},
        {"摔倒", "张三", "李护理", "\n", "2024-05-17", "08:00:00", "请输入事故原因！", "Memo1"},
        {"摔倒", "张三", "李护理", "地滑", "", "08:00:00", "请输入正确的事故日期！", "DateEdit1"},
        {"摔倒", "张三", "李护理", "地滑", "2024-05-17", "08:3", "请输入正确的事故时间（时:分:秒）！", "MaskEdit1"},
        {"摔倒", "张三", "李护理", "地滑", "2024-05-17", "25:00:00", "请输入正确的事故时间（时:分:秒）！", "MaskEdit1"},
    };
    for (const Case& c : cases) {
        script.messages.clear();
        sgjlsForm->OpenForAdd(c.name[0] ? "010001" : "", QString::fromUtf8(c.name), QString::fromUtf8(c.person),
                              RecordEditor::FromList);
        sgjlsForm->show();
        // Qt reports a focus widget only within an active window, so the editor is shown and
        // activated before the click that moves the focus.
        QApplication::setActiveWindow(sgjlsForm);
        sgjlsForm->ComboBox1->selectText(QString::fromUtf8(c.kind));
        sgjlsForm->Memo1->setPlainText(QString::fromUtf8(c.cause));
        sgjlsForm->DateEdit1->setText(c.day);
        sgjlsForm->MaskEdit1->setText(c.time);
        sgjlsForm->BitBtn1->click();
        // The messages were cleared at the top of the loop; a single text means checking stopped
        // at the first failure.
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)}) << c.message;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus) << c.message;
        sgjlsForm->hide();
    }
    EXPECT_EQ(database.count("[老人事故]"), 0);
}

TEST_F(Incidents, ANewIncidentProposesTheNurseAndStoresTheDateAndTime)
{
    sgjlForm->OpenFromMenu();
    // The handler has to be in place before the click on the list's button, since that click does
    // not return until the editor closes. It serves the nested picker as well.
    whileShown(
        sgjlsForm,
        [&] {
            EXPECT_EQ(sgjlsForm->ComboBox1->currentIndex(), -1);
            EXPECT_EQ(items(sgjlsForm->ComboBox1), QStringList({"摔倒", "烫伤", "走失"}));
            EXPECT_EQ(sgjlsForm->DateEdit1->text(), "2024-05-17");
            EXPECT_EQ(sgjlsForm->MaskEdit1->text(), "09:30:00");
            sgjlsForm->SpeedButton1->click();
            // The service editor opens this same picker with code 1.
            EXPECT_EQ(xzlrForm->CallerCode, 6);
            EXPECT_EQ(sgjlsForm->Edit1->text(), "李四");
            EXPECT_EQ(sgjlsForm->Edit2->text(), "王护理");
            // The nurse is a proposal: what is typed after the pick is what gets stored.
            sgjlsForm->Edit2->setText("值班员");
            sgjlsForm->ComboBox1->selectText("烫伤");
            sgjlsForm->MaskEdit1->setText("07:05:09");
            // Blanks at both ends are cut on saving, while the line break inside the text stays.
            sgjlsForm->Memo1->setPlainText(" 热水\n太烫 ");
            sgjlsForm->BitBtn1->click();
        },
        "李四");
    sgjlForm->NamedButton("SpeedButton4")->click();

    EXPECT_TRUE(script.messages.isEmpty());
    // The editor's separate day and time end up in one column: 2024-05-17 and 07:05:09 give
    // 2024-05-17 07:05:09.
    EXPECT_EQ(rows("select [合同号],[老人],[责任人],[时间],[事故类型],[事故原因] from [老人事故]"),
              QStringList{"010002|李四|值班员|2024-05-17 07:05:09|烫伤|热水\n太烫"});
    EXPECT_EQ(listedTimes(), QStringList{"2024-05-17 07:05:09"});
}

TEST_F(Incidents, AKindRemovedFromTheDictionaryMustBeChosenAgain)
{
    // 跌伤 is not among the seeded kinds, so the editor opens with nothing chosen although the row
    // has a kind.
    addIncident("010001", "张三", "李护理", "2024-05-02 08:15:30", "跌伤");
    sgjlForm->OpenFromMenu();
    whileShown(sgjlsForm, [&] {
        EXPECT_EQ(sgjlsForm->ComboBox1->currentIndex(), -1);
        EXPECT_EQ(sgjlsForm->DateEdit1->text(), "2024-05-02");
        EXPECT_EQ(sgjlsForm->MaskEdit1->text(), "08:15:30");
        EXPECT_EQ(sgjlsForm->Edit2->text(), "李护理");
        sgjlsForm->BitBtn1->click();
        // The refusal leaves the same editor usable, and the save is tried again below without
        // reopening it.
        EXPECT_EQ(script.texts(), QStringList{"请选择事故类型！"});
        sgjlsForm->ComboBox1->selectText("摔倒");
        sgjlsForm->DateEdit1->setText("2024-05-03");
        sgjlsForm->BitBtn1->click();
    });
    sgjlForm->DBGrid1DblClick();

    // Changing the day alone keeps the stored time down to the second.
    EXPECT_EQ(rows("select [合同号],[时间],[事故类型] from [老人事故]"), QStringList{"010001|2024-05-03 08:15:30|摔倒"});
}

TEST_F(Incidents, DeleteAsksOnlyTheConfirmation)
{
    addIncident("010001", "张三", "李护理", "2024-05-02 08:00:00", "摔倒");
    sgjlForm->OpenFromMenu();
    // The first question alone gets a scripted answer, a refusal. The second click is expected to
    // delete with no answer queued.
    script.answers = {false};
    sgjlForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.questions, QStringList{"确定删除该事故记录吗？"});
    EXPECT_EQ(database.count("[老人事故]"), 1);
    sgjlForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(database.count("[老人事故]"), 0);
}

TEST_F(Incidents, TheReportHasFiveColumns)
{
    addIncident("010001", "张三", "李护理", "2024-05-02 08:00:00", "摔倒", "地面湿滑");
    sgjlForm->OpenFromMenu();
    sgjlForm->NamedButton("SpeedButton1")->click();

    EXPECT_EQ(lrsgreportForm->caption(), "老人事故报表");
    EXPECT_EQ(lrsgreportForm->QRLabel9->text(), "记录数：1");
    const QString text = previewedText();
    EXPECT_TRUE(text.contains("老人事故报表"));
    for (const char* caption : {"老人姓名", "责任人", "事故类型", "事故原因"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // The caption may be padded between its two characters, so any run of blanks is accepted
    // there, as between the cells of the row below.
    EXPECT_TRUE(text.contains(QRegularExpression("时\\s+间")));
    EXPECT_TRUE(text.contains(QRegularExpression("张三\\s+李护理\\s+2024-05-02 08:00:00\\s+摔倒\\s+地面湿滑")));
    EXPECT_TRUE(text.contains("统计日期：2024-05-01 至 2024-05-17"));
}

} // namespace
