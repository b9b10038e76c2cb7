/*
 * Checks the visitor register by clicking through its windows: the list with its date and name
 * filters, the editor for a new or changed visit, the resident picker opened from that editor, and
 * the printed report. A test typically seeds rows with visit, opens the list, clicks its buttons
 * and reads back what the list shows (ids) or what the table holds (visitText). Handlers in
 * script.onShow run while a window is on show, so they are set before the click that opens it.
 * Expected values take the clock to stand at 2024-05-17 09:30:00.
 */
#include "common/xzlr.h"
#include "mainwin/main.h"
#include "platform/widgets/dateedit.h"
#include "residents/lfdj.h"
#include "residents/lfdjreport.h"
#include "residents/lfdjs.h"
#include "tests/common/recordlist_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class VisitorLog : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        database.exec("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[楼宇],[房间],[床位]) values"
                      " ('010001','入住',2,'张三','东楼','101','1'), ('010002','试住',1,'李四','西楼','201','1')");
        database.exec("insert into [老人亲属] ([合同号],[姓名]) values ('010001','张大'), ('010001','张二')");
        // Plays the user in the resident picker: the filter is dropped so that a resident in
        // another state can be located too, then the found row is double-clicked. pick is read
        // when the picker opens, so a test may change it between two picks. A name that is not
        // found leaves the picker without a choice.
        script.onShow["xzlrForm"] = [this] {
            wexarDMForm->ADODS_xzlr.setFiltered(false);
            if (wexarDMForm->ADODS_xzlr.locate(QStringLiteral("姓名"), pick))
                xzlrForm->DBGrid1DblClick();
        };
    }
    // The contract number is 010001 whatever name is passed, so the name need not belong to a
    // resident on file. Without left the departure is stored as NULL. The operator 前台 differs from
    // the logged-in user, which shows whether a later save replaces it.
    void visit(int id, const char* resident, const char* visitor, const char* arrived, const QVariant& left = {})
    {
        database.exec(
            "insert into [来访登记] ([编号],[合同号],[受访老人],[来访人],[来访时间],[离开时间],[操作员])"
            " values (:bh,'010001',:sf,:lf,:sj,:lk,'前台')",
            {{"bh", id}, {"sf", QString::fromUtf8(resident)}, {"lf", QString::fromUtf8(visitor)}, {"sj", arrived}, {"lk", left}});
    }
    // Keeps the order of the list, so one comparison checks both filtering and sorting; a closed
    // dataset gives an empty result.
    QStringList ids() const
    {
        QStringList out;
        const db::Dataset& list = wexarDMForm->ADOQ_lfdj;
        for (int row = 0; list.isOpen() && row < list.recordCount(); ++row)
            out.append(list.valueAt(row, QStringLiteral("编号")).toString());
        return out;
    }
    // columns goes into the statement as an SQL expression, so one call can join several fields.
    // Joining NULL with || makes the whole result NULL, hence the ifnull around a departure that
    // may be missing.
    QString visitText(int id, const char* columns)
    {
        return database
            .scalar(QStringLiteral("select %1 from [来访登记] where [编号]=:bh").arg(QString::fromUtf8(columns)), {{"bh", id}})
            .toString();
    }
    // Runs `inEditor` while the editor is on show, opened by "来访" or by "修改" on the current row.
    void whileEditorShown(bool adding, const std::function<void()>& inEditor)
    {
        script.onShow["lfdjsForm"] = inEditor;
        lfdjForm->NamedButton(adding ? "SpeedButton4" : "SpeedButton5")->click();
    }
    static QStringList visitors()
    {
        QStringList out;
        for (int i = 0; i < lfdjsForm->ComboBox1->count(); ++i)
            out.append(lfdjsForm->ComboBox1->itemText(i));
        return out;
    }

    QString pick; // the resident the picker double-clicks
};

// The four arrivals sit on the edges of the default range: the last second of April, the first of
// May, the last second of today and the midnight after it. Getting 2 and 3 shows that both end
// dates count as whole days.
TEST_F(VisitorLog, TheCommandsOpenTheVisitsOfThisMonth)
{
    visit(1, "张三", "张大", "2024-04-30 23:59:59");
    visit(2, "张三", "张大", "2024-05-01 00:00:00");
    visit(3, "张三", "张大", "2024-05-17 23:59:59");
    visit(4, "张三", "张大", "2024-05-18 00:00:00");
    QStringList seen;
    script.onShow["lfdjForm"] = [&] {
        seen.append(ids().join(',') + "|" + lfdjForm->DateEdit1->text() + "|" + lfdjForm->DateEdit2->text());
    };
    mainForm->MenuItem("N11")->trigger();
    mainForm->PictureButton(40)->click();
    EXPECT_EQ(seen, QStringList(2, "2,3|2024-05-01|2024-05-17"));
    EXPECT_EQ(lfdjForm->windowTitle(), "来访登记");
    EXPECT_TRUE(lfdjForm->DBGrid1->isColumnHidden(0));
    EXPECT_TRUE(lfdjForm->DBGrid1->isColumnHidden(1));
    EXPECT_EQ(lfdjForm->DBGrid1->columnWidth(9), 98);
    EXPECT_EQ(lfdjForm->NamedButton("SpeedButton4")->text(), "来访");
}

// Rows come in order of arrival, so visit 3 of 2 May stands before visit 1 of 31 May. Visit 2
// arrives one second after visit 1 and already falls outside the range.
TEST_F(VisitorLog, TheRangeTakesInTheWholeLastDayAndTheNamesMatchLiterally)
{
    visit(1, "张三", "O'Neil", "2024-05-31 23:59:59");
    visit(2, "张三", "张大", "2024-06-01 00:00:00");
    visit(3, "李_四", "张大", "2024-05-02 08:00:00");
    lfdjForm->OpenFromMenu();
    lfdjForm->DateEdit2->setText("2024-05-31");
    lfdjForm->QueryButton->click();
    EXPECT_EQ(ids(), (QStringList{"3", "1"}));

    // The quote must reach the query as plain text, and the match ignores case: o'n finds O'Neil.
    lfdjForm->FilterEdit("Edit2")->setText("o'n");
    lfdjForm->QueryButton->click();
    EXPECT_EQ(ids(), QStringList{"1"});
    lfdjForm->FilterEdit("Edit2")->clear();
    // As an SQL wildcard, _ would also match 张三 and bring visit 1 back; taken literally it finds
    // 李_四 alone.
    lfdjForm->FilterEdit("Edit1")->setText("_");
    lfdjForm->QueryButton->click();
    EXPECT_EQ(ids(), QStringList{"3"});
}

TEST_F(VisitorLog, ANewVisitArrivesNowWithTheRelativesOfThePickedResidentOffered)
{
    lfdjForm->OpenFromMenu();
    pick = "张三";
    whileEditorShown(true, [this] {
        TlfdjsForm& f = *lfdjsForm;
        EXPECT_EQ(f.DateEdit1->text() + " " + f.MaskEdit1->text(), "2024-05-17 09:30:00");
        EXPECT_EQ(f.DateEdit2->text(), "");
        EXPECT_FALSE(f.DateEdit2->isEnabled());
        EXPECT_FALSE(f.MaskEdit2->isEnabled());
        EXPECT_TRUE(f.SpeedButton1->isEnabled());
        // Opens the picker from within the editor. The handler from SetUp picks 张三, after which
        // building, room and relatives are filled in and the first relative is preselected.
        f.SpeedButton1->click();
        EXPECT_EQ(f.Edit1->text() + "|" + f.Edit2->text() + "|" + f.Edit3->text(), "张三|东楼|101");
        EXPECT_EQ(visitors(), (QStringList{"张大", "张二"}));
        EXPECT_EQ(f.ComboBox1->currentText(), "张大");
        f.Edit6->setText(" 2 ");
        f.Memo1->setPlainText("带了水果");
        f.BitBtn1->click();
    });
    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(visitText(1, "[合同号]||'|'||[受访老人]||'|'||[楼宇名称]||[房间号]||'|'||[来访人]||'|'||[来访人数]||'|'||"
                           "[来访时间]||'|'||ifnull([离开时间],'null')||'|'||[备注]||'|'||[操作员]"),
              "010001|张三|东楼101|张大|2|2024-05-17 09:30:00|null|带了水果|超级用户");
    EXPECT_EQ(ids(), QStringList{"1"});
}

// Two picks in one editor show that the second clears what the first offered: 张大 and 张二 must not
// remain as visitors for 李四. The stored contract number 010002 confirms that the record follows
// the second pick.
TEST_F(VisitorLog, AResidentWithoutRelativesLeavesTheVisitorListEmptyAndATypedNameSaves)
{
    lfdjForm->OpenFromMenu();
    whileEditorShown(true, [this] {
        pick = "张三";
        lfdjsForm->SpeedButton1->click();
        pick = "李四";
        lfdjsForm->SpeedButton1->click();
        EXPECT_TRUE(visitors().isEmpty());
        EXPECT_EQ(lfdjsForm->ComboBox1->currentText(), "");
        lfdjsForm->ComboBox1->setEditText("路人甲");
        lfdjsForm->BitBtn1->click();
    });
    EXPECT_EQ(visitText(1, "[合同号]||[受访老人]||[来访人]"), "010002李四路人甲");
}

TEST_F(VisitorLog, ModifyingRecordsTheDepartureNowUnlessOneIsStored)
{
    visit(1, "张三", "张大", "2024-05-17 08:00:05");
    visit(2, "张三", "张二", "2024-05-16 08:00:00", "2024-05-16 10:15:00");
    lfdjForm->OpenFromMenu();
    // Rows stand by arrival, so visit 2 of 16 May is row 0 and visit 1 of 17 May is row 1.
    wexarDMForm->ADOQ_lfdj.seek(1);
    whileEditorShown(false, [] {
        TlfdjsForm& f = *lfdjsForm;
        EXPECT_EQ(f.DateEdit1->text() + " " + f.MaskEdit1->text(), "2024-05-17 08:00:05");
        EXPECT_EQ(f.DateEdit2->text() + " " + f.MaskEdit2->text(), "2024-05-17 09:30:00");
        EXPECT_TRUE(f.DateEdit2->isEnabled());
        EXPECT_TRUE(f.MaskEdit2->isEnabled());
        f.BitBtn1->click();
    });
    // Saving the departure leaves the operator who logged the arrival in place.
    EXPECT_EQ(visitText(1, "[离开时间]||'|'||[操作员]||'|'||[来访人]"), "2024-05-17 09:30:00|前台|张大");

    wexarDMForm->ADOQ_lfdj.seek(0);
    whileEditorShown(false,
                     [] { EXPECT_EQ(lfdjsForm->DateEdit2->text() + " " + lfdjsForm->MaskEdit2->text(), "2024-05-16 10:15:00"); });
}

TEST_F(VisitorLog, TheSaveRefusesWhatCannotBeAVisitAndWritesNothing)
{
    visit(1, "张三", "张大", "2024-05-17 08:00:00");
    struct Case {
        bool adding;
        const char* resident;
        const char* visitor;
        const char* arrivalTime;
        const char* departure; // date and time, modifying only
        const char* message;
        ui::Icon icon;
    };
    // Each case spoils one field and leaves the rest valid, so the message tells which check
    // fired. A visitor of two blanks counts as empty, 09:3 is incomplete, 25:00:00 is out of
    // range, and 07:59:59 lies one second before the arrival at 08:00:00.
    const Case cases[] = {
        {true, "", "张大", "09:30:00", "", "请选择受访老人！", ui::Icon::Warning},
        {true, "张三", "  ", "09:30:00", "", "来访人不能为空！", ui::Icon::Error},
        {true, "张三", "张大", "09:3", "", "来访时间不正确！", ui::Icon::Error},
        {true, "张三", "张大", "25:00:00", "", "来访时间不正确！", ui::Icon::Error},
        {false, "张三", "张大", "08:00:00", "2024-05-17 07:59:59", "离开时间不能早于来访时间！", ui::Icon::Error},
        {false, "张三", "张大", "08:00:00", "2024-05-17 1 :00:00", "离开时间不正确！", ui::Icon::Error},
    };
    lfdjForm->OpenFromMenu();
    for (const Case& c : cases) {
        script.messages.clear();
        whileEditorShown(c.adding, [&] {
            TlfdjsForm& f = *lfdjsForm;
            f.Edit1->setText(c.resident);
            f.ComboBox1->setEditText(c.visitor);
            f.MaskEdit1->setText(c.arrivalTime);
            if (!c.adding) {
                const QStringList departure = QString(c.departure).split(' ');
                f.DateEdit2->setText(departure.value(0));
                f.MaskEdit2->setText(departure.value(1));
            }
            f.BitBtn1->click();
        });
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(script.lastIcon(), c.icon) << c.message;
    }
    EXPECT_EQ(database.count("[来访登记]"), 1);
    EXPECT_EQ(visitText(1, "ifnull([离开时间],'null')"), "null");
}

// Bad input gives an invalid QDateTime, not a corrected one: 30 February does not roll over into
// March, nor 23:60:00 into the next day.
TEST_F(VisitorLog, AVisitMomentNeedsARealDateAndACompleteTime)
{
    EXPECT_EQ(VisitMoment("2024-05-31", "23:59:59"), QDateTime(QDate(2024, 5, 31), QTime(23, 59, 59)));
    for (const auto& [date, time] :
         {std::pair{"2024-05-31", "::"}, std::pair{"2024-05-31", "12:3:"}, std::pair{"2024-02-30", "08:00:00"},
          std::pair{"", "08:00:00"}, std::pair{"2024-05-31", "23:60:00"}})
        EXPECT_FALSE(VisitMoment(date, time).isValid()) << date << " " << time;
}

TEST_F(VisitorLog, DeleteAsksAndRemovesTheVisit)
{
    visit(1, "张三", "张大", "2024-05-17 08:00:00");
    visit(2, "张三", "张二", "2024-05-17 09:00:00");
    lfdjForm->OpenFromMenu();
    // Answers are used in order: the first click is declined and removes nothing, the second is
    // confirmed and removes visit 1, the first row of the list.
    script.answers = {false, true};
    lfdjForm->NamedButton("SpeedButton6")->click();
    lfdjForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(script.questions, QStringList(2, "确定删除该来访信息吗？"));
    EXPECT_EQ(ids(), QStringList{"2"});
    EXPECT_EQ(database.count("[来访登记]"), 1);
}

TEST_F(VisitorLog, PrintShowsTheRangeThePrintTimeAndTheFilteredCount)
{
    visit(1, "张三", "张大", "2024-05-17 08:00:00");
    visit(2, "张三", "王五", "2024-05-17 09:00:00");
    lfdjForm->OpenFromMenu();
    lfdjForm->FilterEdit("Edit2")->setText("王");
    lfdjForm->QueryButton->click();
    // Changed after the last query and not queried again, this date still appears in the range
    // line below, so that line is taken from the field when printing.
    lfdjForm->DateEdit1->setText("2024-05-02");

    lfdjForm->NamedButton("SpeedButton1")->click();

    EXPECT_EQ(lfdjreportForm->QRLabel2->text(), "统计日期：2024-05-02 至 2024-05-17");
    EXPECT_EQ(lfdjreportForm->QRLabel3->text(), "打印时间：2024-05-17 09:30");
    EXPECT_EQ(lfdjreportForm->QRLabel12->text(), "记录数：1");
    const QString text = previewedText();
    for (const char* expected : {"来访登记报表", "受访老人", "离开时间", "王五", "2024-05-17 09:00:00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("张大"));
}

} // namespace
