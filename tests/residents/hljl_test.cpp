/*
 * Drives the nursing record windows from end to end: the list hljlForm, its editor hljlsForm and
 * the report hljlreportForm. Records come either from addRecord, which writes straight to [老人护理],
 * or from the editor, and the tests then compare the table, the list and the previewed text. Since
 * the editor runs inside a button or double click of the list, its steps are handed to whileShown
 * beforehand and the outcome is checked after the click returns.
 */
#include "mainwin/main.h"
#include "platform/widgets/dateedit.h"
#include "residents/hljl.h"
#include "residents/hljlreport.h"
#include "residents/hljls.h"
#include "tests/residents/records_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

class NursingRecords : public RecordWindowsTest {
protected:
    void addRecord(const char* contract, const char* name, const char* day, const char* health, const char* care)
    {
        database.exec("insert into [老人护理] ([合同号],[日期],[老人],[健康情况],[护理及用药情况]) values (:h,:d,:x,:j,:c)",
                      {{"h", contract},
                       {"d", day},
                       {"x", QString::fromUtf8(name)},
                       {"j", QString::fromUtf8(health)},
                       {"c", QString::fromUtf8(care)}});
    }
    // Delivers the key press synchronously, so its effect on text and focus can be checked on the
    // next line. Return carries "\r" as its text, as a real key press does.
    static void press(QWidget* widget, Qt::Key key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "");
        QApplication::sendEvent(widget, &down);
    }
};

TEST_F(NursingRecords, TheMenuCommandOpensTheMonthWithItsLayout)
{
    // The April record is there to be left out: the list opened from the menu is expected to hold
    // just the May one.
    addRecord("010001", "张三", "2024-04-30", "良好", "散步");
    addRecord("010001", "张三", "2024-05-17", "良好", "散步");
    logInWith("小王", {"护理记录"});
    // Closes the window at once with result 0, so that click() returns and the checks below can
    // run.
    script.onModal = [](QDialog*) { return 0; };
    mainForm->PictureButton(47)->click();

    EXPECT_EQ(script.shown, QStringList{"hljlForm"});
    EXPECT_EQ(listed(wexarDMForm->ADOQ_lrhlqk, "日期"), QStringList{"2024-05-17"});
    EXPECT_EQ(hljlForm->windowTitle(), "护理记录");
    EXPECT_EQ(hljlForm->NamedButton("SpeedButton4")->text(), "护理");
    EXPECT_EQ(hljlForm->FilterList("ComboBox1"), nullptr);
    // A width of 0 stands for a hidden column, so the first two columns are checked for being
    // hidden and the other four for their exact width.
    const int widths[] = {0, 0, 90, 90, 222, 360};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(hljlForm->DBGrid1->isColumnHidden(column), widths[column] == 0) << column;
        if (widths[column]) {
            EXPECT_EQ(hljlForm->DBGrid1->columnWidth(column), widths[column]) << column;
        }
    }

    // The user now has no permissions. The same command, reached through the menu this time, must
    // answer with the refusal.
    logInWith("小李", {});
    mainForm->MenuItem("N20")->trigger();
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行护理记录操作！"});
}

TEST_F(NursingRecords, TheChecksComeInOrderAndRefuseWhitespace)
{
    struct Case {
        const char* name;
        const char* health;
        const char* care;
        const char* day;
        const char* message;
        const char* focus;
    };
    // Each row spoils one field and keeps the others valid, so the message and the focused input
    // identify the check that refused. Blanks and line breaks alone count as empty, both in the
    // one-line field and in the memo.
    const Case cases[] = {
        {"", "良好", "散步", "2024-05-17", "请选择护理老人！", "Edit1"},
        {"张三", "  ", "散步", "2024-05-17", "请输入健康情况！", "Edit2"},
        {"张三", "良好", " \n \n", "2024-05-17", "请输入护理及用药情况！", "Memo1"},
        {"张三", "良好", "散步", "", "请输入正确的护理日期！", "DateEdit1"},
    };
    for (const Case& c : cases) {
        // Messages pile up across the loop; without clearing them, the comparison with a single
        // expected text would fail from the second case on.
        script.messages.clear();
        hljlsForm->OpenForAdd(c.name[0] ? "010001" : "", QString::fromUtf8(c.name), RecordEditor::FromList);
        hljlsForm->show();
        // Qt reports a focus widget only for the active window, so without this the focus check
        // below would have nothing to compare.
        QApplication::setActiveWindow(hljlsForm);
        hljlsForm->Edit2->setText(QString::fromUtf8(c.health));
        hljlsForm->Memo1->setPlainText(QString::fromUtf8(c.care));
        hljlsForm->DateEdit1->setText(c.day);
        hljlsForm->BitBtn1->click();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus) << c.message;
        hljlsForm->hide();
    }
    // None of the four refused saves may have written a row.
    EXPECT_EQ(database.count("[老人护理]"), 0);
}

TEST_F(NursingRecords, ACareTextOfSeveralLinesIsSavedWithItsLineBreaks)
{
    hljlForm->OpenFromMenu();
    // Must be set up before the click on SpeedButton4 further down, which opens the editor. The
    // name given last is the resident the record ends up with: SpeedButton1 sets contract 010002,
    // and the saved row reads 李四.
    whileShown(
        hljlsForm,
        [&] {
            EXPECT_TRUE(hljlsForm->Edit1->text().isEmpty());
            EXPECT_EQ(hljlsForm->DateEdit1->text(), "2024-05-17");
            EXPECT_TRUE(hljlsForm->Memo1->toPlainText().isEmpty());
            hljlsForm->SpeedButton1->click();
            EXPECT_EQ(xzlrForm->CallerCode, 5);
            EXPECT_EQ(hljlsForm->ContractNo, "010002");
            // The surrounding blanks are deliberate: the stored value is expected without them.
            hljlsForm->Edit2->setText(" 血压偏高 ");
            // Enter in the memo starts a new line; in a one-line field it moves on.
            hljlsForm->show();
            QApplication::setActiveWindow(hljlsForm);
            // The memo needs the focus before Return is sent, because the check afterwards is that
            // the focus has not moved on to another field.
            hljlsForm->Memo1->setFocus();
            hljlsForm->Memo1->insertPlainText("早上服药");
            press(hljlsForm->Memo1, Qt::Key_Return);
            hljlsForm->Memo1->insertPlainText("下午散步");
            EXPECT_EQ(QApplication::focusWidget(), hljlsForm->Memo1);
            hljlsForm->BitBtn1->click();
            hljlsForm->hide();
        },
        "李四");
    hljlForm->NamedButton("SpeedButton4")->click();

    EXPECT_EQ(rows("select [合同号],[日期],[老人],[健康情况] from [老人护理]"), QStringList{"010002|2024-05-17|李四|血压偏高"});
    // The Return pressed between the two insertions is stored as "\n".
    EXPECT_EQ(database.scalar("select [护理及用药情况] from [老人护理]").toString(), "早上服药\n下午散步");
    EXPECT_EQ(listed(wexarDMForm->ADOQ_lrhlqk, "老人"), QStringList{"李四"});
}

TEST_F(NursingRecords, AModifiedRecordMayMoveToAnotherResident)
{
    addRecord("010001", "张三", "2024-05-10", "良好", "散步");
    hljlForm->OpenFromMenu();
    whileShown(
        hljlsForm,
        [&] {
            EXPECT_FALSE(hljlsForm->AddMode);
            EXPECT_EQ(hljlsForm->Edit1->text(), "张三");
            EXPECT_EQ(hljlsForm->Edit2->text(), "良好");
            EXPECT_EQ(hljlsForm->Memo1->toPlainText(), "散步");
            EXPECT_EQ(hljlsForm->DateEdit1->text(), "2024-05-10");
            // Picks another resident for an existing record. The contract number and the name have
            // to change together, while date, health and care text stay as they were.
            hljlsForm->SpeedButton1->click();
            hljlsForm->BitBtn1->click();
        },
        "李四");
    hljlForm->DBGrid1DblClick();

    // Comparing the complete set of rows also shows that the record was updated in place and not
    // added a second time.
    EXPECT_EQ(rows("select [合同号],[日期],[老人],[健康情况],[护理及用药情况] from [老人护理]"),
              QStringList{"010002|2024-05-10|李四|良好|散步"});
}

TEST_F(NursingRecords, DeleteAsksOnlyTheConfirmation)
{
    addRecord("010001", "张三", "2024-05-10", "良好", "散步");
    hljlForm->OpenFromMenu();
    // The question is answered by the script. The row is gone afterwards, so the answer was yes,
    // and no further message may follow.
    hljlForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.questions, QStringList{"确定删除该护理记录吗？"});
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(database.count("[老人护理]"), 0);

    logInWith("小王", {});
    hljlForm->NamedButton("SpeedButton4")->click();
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行增加护理记录！"});
}

TEST_F(NursingRecords, TheReportPrintsEachRecordOnOneLine)
{
    // The first care text has two lines, to show what the report makes of a line break.
    addRecord("010001", "张三", "2024-05-10", "良好", "早上服药\n下午散步");
    addRecord("010002", "李四", "2024-05-11", "平稳", "睡眠");
    hljlForm->OpenFromMenu();
    hljlForm->NamedButton("SpeedButton1")->click();

    EXPECT_EQ(hljlreportForm->caption(), "老人护理记录");
    EXPECT_EQ(hljlreportForm->QRLabel8->text(), "记录数：2");
    const QString text = previewedText();
    EXPECT_TRUE(text.contains("老人护理报表"));
    for (const char* caption : {"日期", "老人姓名", "健康情况", "护理及用药情况"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // The stored line break is printed as one blank, which keeps the record on a single line. The
    // \\s+ leaves the gaps between columns open, so the layout may shift without breaking the
    // test.
    EXPECT_TRUE(text.contains(QRegularExpression("2024-05-10\\s+张三\\s+良好\\s+早上服药 下午散步")));
    EXPECT_TRUE(text.contains(QRegularExpression("2024-05-11\\s+李四\\s+平稳\\s+睡眠")));
    EXPECT_TRUE(text.contains("记录数：2"));
}

} // namespace
