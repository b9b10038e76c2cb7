/*
 * Checks the birthday window: which residents and staff a month lists, how old they are, what is
 * printed, and who may open it. People are inserted first, then the window is opened, which picks
 * the current month of the fixed clock; another month takes a choice in the list and a click. The
 * results are read from the dataset behind the grid, from the report's labels and from the
 * previewed text.
 */
#include "mainwin/main.h"
#include "platform/widgets/dbgrid.h"
#include "residents/srtx.h"
#include "residents/srtxreport.h"
#include "tests/residents/recordlist_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

class BirthdayWindow : public ProgramTest {
protected:
    // `born` is a QVariant so that a null date can be stored as well as a text. Residents get 女
    // and employees 男, which lets the printed rows show that the sex comes from the right table.
    void resident(const char* contract, const char* state, const char* name, const QVariant& born)
    {
        database.exec("insert into [老人信息] ([合同号],[状态],[姓名],[性别],[出生日期]) values (:h,:z,:x,'女',:c)",
                      {{"h", contract}, {"z", QString::fromUtf8(state)}, {"x", QString::fromUtf8(name)}, {"c", born}});
    }
    void employee(const char* state, const char* name, const QVariant& born)
    {
        database.exec("insert into [员工信息] ([状态],[姓名],[性别],[出生日期]) values (:z,:x,'男',:c)",
                      {{"z", QString::fromUtf8(state)}, {"x", QString::fromUtf8(name)}, {"c", born}});
    }
    // The rows the grid shows, "类型|姓名|年龄|生日".
    static QStringList listed()
    {
        QStringList out;
        // Reads through the grid's own dataset, so the result is what the user sees. A closed
        // dataset gives an empty list.
        const db::Dataset& list = *srtxForm->DBGrid1->dataset();
        for (int row = 0; list.isOpen() && row < list.recordCount(); ++row) {
            QStringList cells;
            for (const char* field : {"类型", "姓名", "年龄", "生日"})
                cells.append(list.valueAt(row, QString::fromUtf8(field)).toString());
            out.append(cells.join(QLatin1Char('|')));
        }
        return out;
    }
    void chooseMonth(const char* month)
    {
        // findText matches the whole text by default, so "2" cannot land on "12". Choosing alone
        // is not enough here; the button's click applies the month.
        srtxForm->ComboBox1->setCurrentIndex(srtxForm->ComboBox1->findText(QString::fromUtf8(month)));
        srtxForm->BitBtn1->click();
    }
    // Eleven people, of whom five belong in the February list. The others fail by state (结算, 退住,
    // 退休, 离职), by a missing date or by a March birthday. Residents and staff are mixed and 010002
    // precedes 010001, so insertion order cannot pass for the expected order.
    void february()
    {
        employee("在职", "王工", "1980-02-15");
        resident("010002", "试住", "乙", "1935-02-28");
        resident("010001", "入住", "甲", "1944-02-29");
        resident("010003", "请假", "丙", "1930-02-10");
        resident("010004", "结算", "丁", "1930-02-11");
        resident("010005", "退住", "戊", "1930-02-12");
        employee("退休", "李工", "1950-02-01");
        employee("离职", "赵工", "1970-02-01");
        employee("在职", "无日期", QVariant());
        employee("试用", "钱工", "1990-02-20");
        resident("010006", "入住", "三月", "1940-03-01");
    }
};

TEST_F(BirthdayWindow, TheCommandsShowThisMonthsBirthdaysWithTheMonthListOnIt)
{
    resident("010001", "入住", "五月生", "1940-05-20");
    resident("010002", "入住", "二月生", "1940-02-20");
    // A leftover row from an earlier listing, which must be gone once the window is shown.
    database.exec("insert into [生日提醒] ([类型],[姓名]) values ('老人','旧行')");
    // Puts the list on January, so the 5 seen later must have been set by opening the window.
    srtxForm->ComboBox1->setCurrentIndex(0);
    QStringList seen;
    // Takes month and rows at the moment of showing, once per command, as later openings would
    // overwrite them.
    script.onShow["srtxForm"] = [&] { seen.append(srtxForm->ComboBox1->currentText() + ":" + listed().join(',')); };

    mainForm->MenuItem(QStringLiteral("N6"))->trigger();
    mainForm->MenuItem(QStringLiteral("N33"))->trigger();
    mainForm->SpeedButton26->click();
    for (int picture : {49, 62})
        mainForm->PictureButton(picture)->click();

    // Five commands give five equal entries. Born on 1940-05-20, the resident is still 83 on
    // 2024-05-17, three days before turning 84; the February birthday is left out.
    EXPECT_EQ(seen, QStringList(5, QStringLiteral("5:老人|五月生|83|05-20")));
    EXPECT_EQ(srtxForm->windowTitle(), "生日提醒");
    QStringList months;
    for (int i = 0; i < srtxForm->ComboBox1->count(); ++i)
        months.append(srtxForm->ComboBox1->itemText(i));
    EXPECT_EQ(months, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    const QList<ui::GridColumn>& columns = srtxForm->DBGrid1->columnLayout();
    ASSERT_EQ(columns.size(), 6);
    EXPECT_TRUE(srtxForm->DBGrid1->isColumnHidden(0));
    for (int column = 1; column <= 5; ++column)
        EXPECT_EQ(srtxForm->DBGrid1->columnWidth(column), 120) << column;
}

TEST_F(BirthdayWindow, AChosenMonthListsResidentsInContractOrderThenStaffStillWorking)
{
    february();
    srtxForm->OpenFromMenu();

    chooseMonth("2");

    // Residents come first by contract number, not by day of the month: 02-29, 02-28, 02-10. Staff
    // follow, with 在职 and 试用 both counted as working.
    EXPECT_EQ(listed(), (QStringList{"老人|甲|80|02-29", "老人|乙|89|02-28", "老人|丙|94|02-10", "员工|王工|44|02-15",
                                     "员工|钱工|34|02-20"}));
    EXPECT_EQ(wexarDMForm->ADODS_srtx.recNo(), 0);
    // Column 0 carries the contract number for a resident and reads as empty text for an employee,
    // the first of whom is row 3.
    EXPECT_EQ(wexarDMForm->ADODS_srtx.valueAt(0, 0).toString(), "010001");
    EXPECT_EQ(wexarDMForm->ADODS_srtx.valueAt(3, 0).toString(), "");
}

TEST_F(BirthdayWindow, TheAgeIsTheWholeYearsOfDaysOver365Point25)
{
    resident("010001", "入住", "甲", "1950-06-15");
    // From 1950-06-15 to 2024-06-10 are 27024 days, and 27024 / 365.25 = 73.99 gives 73. Five days
    // later 27029 / 365.25 = 74.001 gives 74.
    for (const auto& [today, age] : {std::pair{"2024-06-10", "73"}, std::pair{"2024-06-15", "74"}}) {
        // The clock is moved before the window is opened, since both the age and the preselected
        // month are taken from it then.
        sys::setFixedNow(QDateTime(QDate::fromString(QString::fromUtf8(today), Qt::ISODate), QTime(8, 0)));
        srtxForm->OpenFromMenu();
        EXPECT_EQ(listed(), QStringList{QStringLiteral("老人|甲|%1|06-15").arg(QString::fromUtf8(age))}) << today;
        EXPECT_EQ(srtxForm->ComboBox1->currentText(), "6");
    }
}

TEST_F(BirthdayWindow, PrintTitlesTheMonthAndCountsTheRows)
{
    february();
    srtxForm->OpenFromMenu();
    chooseMonth("2");

    srtxForm->BitBtn2->click();

    EXPECT_EQ(srtxreportForm->caption(), "生日提醒报表");
    // The title follows the month chosen in the window, not the current one, which is May.
    EXPECT_EQ(srtxreportForm->QRLabel1->text(), "2月份生日提醒");
    EXPECT_EQ(srtxreportForm->QRLabel7->text(), "记录数：5");
    const QString text = previewedText();
    EXPECT_TRUE(text.contains("2月份生日提醒"));
    EXPECT_TRUE(text.contains(QRegularExpression("类型\\s+姓名\\s+性别\\s+年龄\\s+生日")));
    EXPECT_TRUE(text.contains(QRegularExpression("老人\\s+甲\\s+女\\s+80\\s+02-29")));
    EXPECT_TRUE(text.contains(QRegularExpression("员工\\s+钱工\\s+男\\s+34\\s+02-20")));
    EXPECT_TRUE(text.contains("记录数：5"));
}

TEST_F(BirthdayWindow, AMonthWithoutBirthdaysPrintsTheHeaderAndACountOfNought)
{
    february();
    srtxForm->OpenFromMenu();
    chooseMonth("8");
    // Stops the test if August has rows, because the checks below are about a report without any.
    ASSERT_TRUE(listed().isEmpty());

    srtxForm->BitBtn2->click();

    const QString text = previewedText();
    EXPECT_TRUE(text.contains("8月份生日提醒"));
    // The column captions must print even though no row follows them.
    EXPECT_TRUE(text.contains(QRegularExpression("类型\\s+姓名\\s+性别\\s+年龄\\s+生日")));
    EXPECT_TRUE(text.contains("记录数：0"));
}

TEST_F(BirthdayWindow, ExitAndTheCloseBoxCloseTheList)
{
    srtxForm->OpenFromMenu();
    srtxForm->BitBtn4->click();
    EXPECT_FALSE(wexarDMForm->ADODS_srtx.isOpen());

    // Opening again gives the close box a fresh dataset to close, so the second check does not
    // rest on the first exit.
    srtxForm->OpenFromMenu();
    srtxForm->show();
    srtxForm->close();
    EXPECT_FALSE(wexarDMForm->ADODS_srtx.isOpen());
}

TEST_F(BirthdayWindow, TheCommandsAndTheChartNeedTheirPermissions)
{
    // The user holds a right, but not one these commands ask for, so being logged in with some
    // right is not enough.
    logInWith(QStringLiteral("前台"), {QStringLiteral("入住管理")});
    mainForm->MenuItem(QStringLiteral("N6"))->trigger();
    mainForm->MenuItem(QStringLiteral("N33"))->trigger();
    mainForm->SpeedButton26->click();
    mainForm->MenuItem(QStringLiteral("N15"))->trigger();
    mainForm->PictureButton(50)->click();

    EXPECT_TRUE(script.shown.isEmpty());
    // The texts follow the clicks: three commands for the birthdays, then two for the chart, which
    // has a right of its own.
    EXPECT_EQ(script.texts(), (QStringList{"对不起，您无权进行生日提醒操作！", "对不起，您无权进行生日提醒操作！",
                                           "对不起，您无权进行生日提醒操作！", "对不起，您无权进行媒介渠道对比操作！",
                                           "对不起，您无权进行媒介渠道对比操作！"}));

    logInWith(QStringLiteral("主管"), {QStringLiteral("生日提醒"), QStringLiteral("媒介渠道对比")});
    mainForm->MenuItem(QStringLiteral("N6"))->trigger();
    mainForm->PictureButton(50)->click();
    // Nothing was recorded as shown during the refusals, so these two entries stem from the second
    // login alone.
    EXPECT_EQ(script.shown, (QStringList{"srtxForm", "mjqddbForm"}));
}

} // namespace
