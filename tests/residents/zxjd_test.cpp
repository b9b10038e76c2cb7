/*
 * Tests the enquiry list: opening it, its filters, deleting, printing and turning an enquiry into
 * a resident. Tests add their enquiries and reserved beds first and then open the list, which
 * loads them; changed conditions take effect with the query button. Conversion opens the resident
 * record dialog, where a lambda in script.onShow plays the user. Afterwards the enquiry, the
 * resident and the bed are compared, since all three have to agree.
 */
#include "admin/login.h"
#include "mainwin/main.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/lrxx.h"
#include "residents/xzfj.h"
#include "residents/zxjd.h"
#include "residents/zxjdreport.h"
#include "tests/residents/enquiry_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

class EnquiryList : public EnquiryWindowsTest {
protected:
    // Reads the dataset behind the grid, so it gives the rows left by the filter, in their order.
    QStringList ids() const { return listed(wexarDMForm->ADODS_zxjd, "编号"); }
    QAbstractButton* convert() const { return zxjdForm->NamedButton("BitBtn1"); }
    void query() { zxjdForm->QueryButton->click(); }
    static QStringList items(const QComboBox* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->itemText(i));
        return out;
    }
    // The grid's current row moved by a click on it.
    void clickRow(int row)
    {
        // The move comes first, because the click handler sets the convert button by the dataset's
        // current row.
        wexarDMForm->ADODS_zxjd.seek(row);
        zxjdForm->DBGrid1CellClick();
    }
};

TEST_F(EnquiryList, TheCommandsOpenEveryEnquiryWithTheConditionsReset)
{
    database.exec("insert into [咨询意向] ([内容]) values ('长住')");
    database.exec("insert into [咨询意向] ([内容]) values ('短住')");
    enquiry(1, "入住", "乙", "2024-05-10");
    enquiry(2, "咨询", "甲", "2019-01-02");
    zxjdForm->OpenFromMenu();
    zxjdForm->FilterEdit("Edit1")->setText("x");
    zxjdForm->FilterDate("DateEdit3")->setText("2024-01-01");
    zxjdForm->FilterCheck("CheckBox1")->setChecked(true);
    // Leaves a filtered list with filled conditions behind, which the two commands below have to
    // undo.
    query();
    QStringList seen;
    // Runs at each opening and packs the state into one string: the numbers listed, the two texts,
    // the check box and the convert button.
    script.onShow["zxjdForm"] = [&] {
        seen.append(ids().join(',') + "|" + zxjdForm->FilterEdit("Edit1")->text() +
                    zxjdForm->FilterDate("DateEdit3")->text() + "|" +
                    QString::number(zxjdForm->FilterCheck("CheckBox1")->isChecked()) + "|" +
                    QString::number(convert()->isEnabled()));
    };

    mainForm->MenuItem("N10")->trigger();
    mainForm->PictureButton(39)->click();

    // Both openings list enquiries 2 and 1, with empty texts and the box unchecked. The button is
    // enabled because enquiry 2, on the first row, is not admitted yet.
    EXPECT_EQ(seen, QStringList(2, "2,1||0|1"));
    EXPECT_EQ(zxjdForm->windowTitle(), "咨询接待");
    EXPECT_EQ(items(zxjdForm->FilterList("ComboBox1")), (QStringList{"所有", "咨询", "入住"}));
    EXPECT_EQ(items(zxjdForm->FilterList("ComboBox2")), (QStringList{"所有", "长住", "短住"}));
    // Nothing was added to the table behind this list, so it holds just its first entry.
    EXPECT_EQ(items(zxjdForm->FilterList("ComboBox5")), QStringList{"所有"});
    const ui::DBGrid* grid = zxjdForm->DBGrid1;
    for (int column = 0; column < 24; ++column)
        EXPECT_EQ(grid->isColumnHidden(column), column == 0 || column >= 18) << column;
    EXPECT_EQ(grid->columnWidth(1), 40);
    EXPECT_EQ(grid->columnWidth(17), 100);
    EXPECT_EQ(convert()->text(), "咨询转入住");
}

TEST_F(EnquiryList, BothCommandsOfReceptionCheckTheirPermission)
{
    logInWith("小王", {});
    mainForm->MenuItem("N10")->trigger();
    mainForm->PictureButton(40)->click();
    EXPECT_EQ(script.texts(),
              (QStringList{"对不起，您无权进行咨询接待操作！", "对不起，您无权进行来访登记操作！"}));
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(EnquiryList, StandingReservationsAreHeldOnesPlannedForTodayOrLater)
{
    // Holds the clock on May 10, so that enquiry 1, planned for that day, sits exactly on the
    // boundary.
    sys::setFixedNow(QDateTime(QDate(2024, 5, 10), QTime(8, 0)));
    enquiry(1, "咨询", "今天", "2024-05-01", "101", "1", "2024-05-10");
    // Enquiries 2 to 5 each break one condition: planned for yesterday, already admitted, revoked,
    // or without a room.
    enquiry(2, "咨询", "昨天", "2024-05-01", "101", "2", "2024-05-09");
    enquiry(3, "入住", "已入住", "2024-05-01", "102", "1", "2024-05-20");
    enquiry(4, "咨询", "已撤销", "2024-05-01", "102", "1", "2024-05-20", true);
    enquiry(5, "咨询", "无房间", "2024-05-01", "", "", "2024-05-20");
    enquiry(6, "咨询", "以后", "2024-05-01", "102", "1", "2024-06-01");
    zxjdForm->OpenFromMenu();

    zxjdForm->FilterCheck("CheckBox1")->setChecked(true);
    query();

    EXPECT_EQ(ids(), (QStringList{"1", "6"}));
}

TEST_F(EnquiryList, EachConditionNarrowsTheOpenListLiterally)
{
    // The lists are filled from these tables, so the entry to be chosen must exist before the
    // window opens.
    for (const char* table : {"咨询意向", "媒介渠道", "自理情况", "本人成分"})
        database.exec(QStringLiteral("insert into [%1] ([内容]) values ('甲')").arg(QString::fromUtf8(table)));
    enquiry(1, "咨询", "O'Neil", "2024-05-01", "", "", "2024-06-01");
    enquiry(2, "入住", "王%大爷", "2024-05-10", "", "", "2024-06-10");
    enquiry(3, "咨询", "张三", "2024-05-20");
    // The doubled apostrophe stores the name as 李'四, which the first text condition looks for.
    database.exec("update [咨询接待] set [咨询人]='李''四',[咨询意向]='甲',[媒介渠道]='甲',[自理情况]='甲',[成分]='甲'"
                  " where [编号]=3");
    zxjdForm->OpenFromMenu();

    struct Case {
        const char* control;
        QString value; // a list: the item chosen
        QStringList expected;
    };
    // "o'n" finds O'Neil whatever the case, and "%" finds only the name containing that sign, so
    // it is no wildcard. The date limits include their own day: May 10 as the start keeps 2 and 3,
    // as the end 1 and 2. Enquiry 3 has no planned date and meets neither of the last two
    // conditions.
    const QList<Case> cases = {
        {"ComboBox1", "入住", {"2"}},         {"ComboBox2", "甲", {"3"}},
        {"ComboBox3", "甲", {"3"}},           {"ComboBox4", "甲", {"3"}},
        {"ComboBox5", "甲", {"3"}},           {"Edit1", "李'", {"3"}},
        {"Edit2", "o'n", {"1"}},              {"Edit2", "%", {"2"}},
        {"DateEdit1", "2024-05-10", {"2", "3"}}, {"DateEdit2", "2024-05-10", {"1", "2"}},
        {"DateEdit3", "2024-06-05", {"2"}},      {"DateEdit4", "2024-06-05", {"1"}},
    };
    for (const Case& c : cases) {
        // Clearing first leaves one condition at work in each case.
        zxjdForm->ClearButton->click();
        // The lookups give null for a control of another kind, so the name alone decides how the
        // value is entered.
        if (ui::PickList* list = zxjdForm->FilterList(c.control))
            list->selectText(c.value);
        else if (ui::DateEdit* date = zxjdForm->FilterDate(c.control))
            date->setText(c.value);
        else
            zxjdForm->FilterEdit(c.control)->setText(c.value);
        query();
        EXPECT_EQ(ids(), c.expected) << c.control << " " << c.value.toStdString();
    }
    // Clearing keeps the filter until the next query, which then shows every enquiry.
    zxjdForm->ClearButton->click();
    // Enquiry 1 is what the last case, DateEdit4, had left.
    EXPECT_EQ(ids(), QStringList{"1"});
    query();
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3"}));
}

TEST_F(EnquiryList, DeletingFreesABedTheEnquiryStillHolds)
{
    enquiry(5, "咨询", "李奶奶", "2024-05-01", "101", "2", "2024-06-01");
    reserveBed("101", 2, 5);
    enquiry(6, "咨询", "王大爷", "2024-05-02", "102", "1", "2024-06-01", true);
    reserveBed("102", 1, 6); // a revoked reservation: the bed is no longer this enquiry's to free
    enquiry(7, "入住", "张三", "2024-05-03", "101", "1", "2024-05-04");
    reserveBed("101", 1, 9); // taken over since by enquiry 9
    zxjdForm->OpenFromMenu();

    // Refuses the first deletion; the three that follow find no scripted answer and count as
    // confirmed.
    script.answers = {false};
    zxjdForm->NamedButton("SpeedButton6")->click();
    EXPECT_EQ(ids(), (QStringList{"5", "6", "7"}));
    // Goes from the last row to the first, so a deletion does not shift the rows still to come.
    for (int row : {2, 1, 0}) {
        wexarDMForm->ADODS_zxjd.seek(row);
        zxjdForm->NamedButton("SpeedButton6")->click();
    }

    EXPECT_EQ(script.questions, QStringList(4, "确定删除该咨询信息吗？"));
    EXPECT_EQ(script.questionTitles.first(), "提示信息");
    EXPECT_EQ(database.count("[咨询接待]"), 0);
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_EQ(bed("101", 2), "空闲/");
    EXPECT_EQ(bed("102", 1), "预约/6");
    // The bed now carries number 9, so deleting enquiry 7 leaves it alone although both name the
    // same bed.
    EXPECT_EQ(bed("101", 1), "预约/9");
}

TEST_F(EnquiryList, AFailingDeleteKeepsTheEnquiryAndItsBed)
{
    enquiry(5, "咨询", "李奶奶", "2024-05-01", "101", "2", "2024-06-01");
    reserveBed("101", 2, 5);
    // Makes the deletion fail inside the database. A temporary trigger in SQLite exists only for
    // the connection that created it, so it is set up on the program's own connection.
    wexarDMForm->mainADOC.execute(
        "create temp trigger fail_delete before delete on [咨询接待] begin select raise(abort,'删除失败'); end");
    zxjdForm->OpenFromMenu();
    zxjdForm->NamedButton("SpeedButton6")->click();
    EXPECT_TRUE(script.lastText().contains("删除失败"));
    EXPECT_EQ(database.count("[咨询接待]"), 1);
    // The bed must not be freed when the deletion did not go through.
    EXPECT_EQ(bed("101", 2), "预约/5");
}

// Starts with two rows: enquiry 4 on row 0 is already admitted, and enquiry 5 on row 1 holds bed 2
// of room 101. The list is opened last, so that it shows both.
class EnquiryConversion : public EnquiryList {
protected:
    void SetUp() override
    {
        EnquiryList::SetUp();
        database.exec("insert into [护理级别信息] ([护理级别],[床位费],[合计]) values ('一级',500,1000)");
        enquiry(4, "入住", "张三", "2024-04-01");
        enquiry(5, "咨询", "李奶奶", "2024-05-01", "101", "2", "2024-05-20");
        database.exec("update [咨询接待] set [咨询人]='李一',[关系]='子女',[联系方式]='139' where [编号]=5");
        reserveBed("101", 2, 5);
        zxjdForm->OpenFromMenu();
    }
    // Converts the enquiry on row 1; the dialog keeps the reserved bed or takes `other`.
    void convertEnquiry(const std::optional<BedPick>& other = std::nullopt)
    {
        clickRow(1);
        // A failure here leaves only this helper, and the test goes on to its own checks.
        ASSERT_TRUE(convert()->isEnabled());
        // The lambda stays in the script after this method returns, so it keeps a copy of the bed.
        script.onShow["lrxxForm"] = [other] {
            EXPECT_EQ(lrxxForm->Edit2->text(), "李奶奶");
            if (other)
                lrxxForm->TakeBedPick(*other);
            lrxxForm->ComboBox9->setCurrentIndex(0);
            lrxxForm->BitBtn1->click();
        };
        convert()->click();
    }
    // Joins state, room and bed into one text, such as "试住101-2".
    QString residentBed()
    {
        return database.scalar("select [状态]||[房间]||'-'||[床位] from [老人信息] where [姓名]='李奶奶'").toString();
    }
};

TEST_F(EnquiryConversion, TheConvertButtonFollowsTheCurrentRow)
{
    EXPECT_FALSE(convert()->isEnabled()); // the first row is admitted
    clickRow(1);
    EXPECT_TRUE(convert()->isEnabled());
    clickRow(0);
    EXPECT_FALSE(convert()->isEnabled());
}

TEST_F(EnquiryConversion, ConvertingIntoTheReservedBedAdmitsTheResidentAndClosesTheEnquiry)
{
    convertEnquiry();

    // Even the enquiry's own reservation is asked about before the bed is taken; without a
    // scripted answer this counts as a yes.
    EXPECT_EQ(script.questions, QStringList{"床位已被老人“李奶奶”于2024年5月1日预订，是否撤销？"});
    EXPECT_EQ(residentBed(), "试住101-2");
    // The contract number replaces the enquiry number, so "预约/5" becomes "试住/010001".
    EXPECT_EQ(bed("101", 2), "试住/010001");
    EXPECT_EQ(enquiryText(5, "[状态]||[入住登记]"), "入住2024-05-17");
    // The list is still on the converted enquiry, so the button below is judged by that row.
    EXPECT_EQ(wexarDMForm->ADODS_zxjd.text("编号"), "5");
    EXPECT_FALSE(convert()->isEnabled());
    // Admitted, the enquiry is drawn in black again.
    EXPECT_FALSE(zxjdForm->DBGrid1->cellStyle(1, 5).has_value());
}

TEST_F(EnquiryConversion, ConvertingIntoAnotherBedFreesTheReservedOne)
{
    // Bed 1 of room 102 is free, so no question comes up. The reserved bed is released and the
    // enquiry marked as revoked.
    convertEnquiry(BedPick{"东楼", "102", "1"});

    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(residentBed(), "试住102-1");
    EXPECT_EQ(bed("102", 1), "试住/010001");
    EXPECT_EQ(bed("101", 2), "空闲/");
    EXPECT_EQ(enquiryText(5, "[状态]||[预约撤销]"), "入住1");
    EXPECT_FALSE(convert()->isEnabled());
}

TEST_F(EnquiryConversion, CancellingTheDialogChangesNothing)
{
    clickRow(1);
    // No lambda is set for the dialog in this test, so it closes without saving.
    convert()->click();
    EXPECT_EQ(script.shown.last(), "lrxxForm");
    EXPECT_EQ(database.count("[老人信息]"), 0);
    EXPECT_EQ(enquiryText(5, "[状态]"), "咨询");
    EXPECT_EQ(bed("101", 2), "预约/5");
    EXPECT_TRUE(convert()->isEnabled());
}

TEST_F(EnquiryList, TheCellsOfAHeldReservationAreTeal)
{
    // Only the first enquiry holds its bed: the second is revoked, the third admitted, and the
    // fourth has no room.
    enquiry(1, "咨询", "甲", "2024-05-01", "101", "1", "2024-06-01");
    enquiry(2, "咨询", "乙", "2024-05-02", "101", "2", "2024-06-01", true);
    enquiry(3, "入住", "丙", "2024-05-03", "102", "1", "2024-06-01");
    enquiry(4, "咨询", "丁", "2024-05-04");
    zxjdForm->OpenFromMenu();
    const ui::DBGrid* grid = zxjdForm->DBGrid1;
    // 老人, 咨询意向, 预约房间 and 床号 of row 0 only.
    for (int row = 0; row < 4; ++row) {
        for (int column = 1; column < 18; ++column) {
            const bool marked = row == 0 && (column == 5 || column == 10 || column == 13 || column == 14);
            const std::optional<ui::CellStyle> style = grid->cellStyle(row, column);
            EXPECT_EQ(style.has_value(), marked) << row << "," << column;
            // Unmarked cells have no style, so the colour is read only where one exists.
            if (style) {
                EXPECT_EQ(style->text, TzxjdForm::kReservedText);
            }
        }
    }
}

TEST_F(EnquiryList, PrintCountsAndPrintsOnlyTheFilteredEnquiries)
{
    enquiry(1, "咨询", "李奶奶", "2024-05-01");
    enquiry(2, "入住", "王大爷", "2024-05-02");
    database.exec("update [咨询接待] set [联系方式]='13900001111',[咨询意向]='长住' where [编号]=1");
    zxjdForm->OpenFromMenu();
    zxjdForm->FilterList("ComboBox1")->selectText("咨询");
    query();

    zxjdForm->NamedButton("SpeedButton1")->click();

    // The count follows the filtered list: one enquiry out of the two stored.
    EXPECT_EQ(zxjdreportForm->QRLabel15->text(), "记录数：1");
    const QString text = previewedText();
    for (const char* expected : {"咨询接待报表", "状态", "咨询日期", "老人姓名", "联系方式", "李奶奶", "2024-05-01",
                                 "13900001111", "长住", "记录数：1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("王大爷"));
    // No date condition was set, and the report shows no line for the period.
    EXPECT_FALSE(text.contains("统计日期"));
}

} // namespace
