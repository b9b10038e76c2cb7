/*
 * Tests the leave list and the rewards list, each with its filter and its editor, and the leave
 * report. Both fixtures add their own records to the employees of StaffTest and open their list
 * through the menu. Inside that callback a test sets onEditor and clicks, the editor is filled and
 * saved in the handler, and the tables are read once the list is closed. The leave tests run on
 * 2024-03-15, the rewards tests on the 2024-05-17 they get from the base fixture.
 */
#include "staff/ygjc.h"
#include "staff/ygjcs.h"
#include "staff/ygqj.h"
#include "staff/ygqjreport.h"
#include "staff/ygqjs.h"

#include "mainwin/main.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "tests/staff/staff_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class StaffLeave : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // Replaces the base fixture's day, so it has to follow the base SetUp and precede the
        // opening of the window, whose dates depend on it. Of the leaves below, 03-01 and 03-15
        // lie on the bounds of the month so far, and 02-29 and 03-16 lie one day outside.
        sys::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        database.exec(QStringLiteral("insert into [员工请假] ([员工姓名],[请假日期],[请假事由],[操作员],[操作日期]) values"
                                     " ('王芳','2024-02-29','病假','甲','2024-02-29'), ('王强','2024-03-01','事假','甲','2024-03-01'),"
                                     " ('王丽','2024-03-15','事假','甲','2024-03-15'), ('张伟','2024-03-16','事假','甲','2024-03-16')"));
    }
    void open(std::function<void()> whileShown) { StaffTest::open("N31", ygqjForm, std::move(whileShown)); }
};

TEST_F(StaffLeave, OpensOnTheMonthSoFarWithLeavesOnBothBounds)
{
    open([&] {
        EXPECT_EQ(ygqjForm->DateEdit1->text(), QStringLiteral("2024-03-01"));
        EXPECT_EQ(ygqjForm->DateEdit2->text(), QStringLiteral("2024-03-15"));
        // Both bounds are inclusive: 王强's leave is on the first day of the range and 王丽's on the
        // last.
        EXPECT_EQ(column(wexarDMForm->ADOQ_ygqj, "员工姓名"), (QStringList{"王强", "王丽"}));
        EXPECT_EQ(ygqjForm->NamedButton(QStringLiteral("SpeedButton4"))->text(), QStringLiteral("请假"));
    });
}

TEST_F(StaffLeave, ANewLeaveOffersCurrentEmployeesAndStoresAnEmptyReturnAsNull)
{
    open([&] {
        onEditor = [](QDialog*) {
            QStringList offered;
            for (int i = 0; i < ygqjsForm->ComboBox1->count(); ++i)
                offered.append(ygqjsForm->ComboBox1->itemText(i));
            // 王丽 is missing because her state is 离职; 张伟 on 试用 is still offered.
            EXPECT_EQ(offered, (QStringList{"王芳", "王强", "O'Neil", "张伟"}));
            EXPECT_EQ(ygqjsForm->ComboBox1->currentIndex(), -1);
            EXPECT_EQ(ygqjsForm->DateEdit1->text(), QStringLiteral("2024-03-15"));
            // The return date is left alone here, which is what the NULL in the stored row comes
            // from.
            ygqjsForm->ComboBox1->selectText(QStringLiteral("张伟"));
            ygqjsForm->Edit1->setText(QStringLiteral(" 年假 "));
            ygqjsForm->Memo1->setPlainText(QStringLiteral("第一行\n第二行"));
            ygqjsForm->BitBtn1->click();
        };
        ygqjForm->NamedButton(QStringLiteral("SpeedButton4"))->click();
    });
    // The reason loses its outer blanks while the line break in the note is kept. The operator and
    // the operation date are filled in by the program, not by the editor's user.
    EXPECT_EQ(rows(QStringLiteral("select [员工姓名],[请假日期],[销假日期],[请假事由],[说明],[操作员],[操作日期] "
                                  "from [员工请假] where [请假事由]='年假'")),
              QStringList{"张伟|2024-03-15|NULL|年假|第一行\n第二行|超级用户|2024-03-15"});
}

TEST_F(StaffLeave, AModifyTheNextDayByAnotherOperatorKeepsWhoAndWhenAndAFormerEmployee)
{
    // Day and operator both differ from those stored with the leave, so a save that stamped the
    // record anew would show as 乙 and 2024-03-16. The later day also moves the end of the range,
    // and 王丽's leave of 03-15 stays inside it.
    sys::setFixedNow(QDateTime(QDate(2024, 3, 16), QTime(9, 0)));
    logInWith(QStringLiteral("乙"), {QStringLiteral("员工请假")});
    open([&] {
        // 王丽 has left: her leave keeps her name.
        db::Dataset& list = wexarDMForm->ADOQ_ygqj;
        // The test moves to the record by name. If the list runs out, ASSERT_TRUE leaves the
        // lambda, which also keeps the loop from running on.
        for (list.first(); list.text(QStringLiteral("员工姓名")) != QStringLiteral("王丽");)
            ASSERT_TRUE(list.next());
        onEditor = [](QDialog*) {
            // She is not among the employees offered for a new leave, yet the editor has to show
            // her, or the save would lose the name.
            EXPECT_EQ(ygqjsForm->ComboBox1->text(), QStringLiteral("王丽"));
            ygqjsForm->DateEdit2->setText(QStringLiteral("2024-03-16"));
            ygqjsForm->BitBtn1->click();
        };
        ygqjForm->DBGrid1DblClick();
        EXPECT_EQ(script.texts(), QStringList{});
        // The script records windows in the order shown: the list, then the editor, and nothing
        // else such as a refusal.
        EXPECT_EQ(script.shown, (QStringList{"ygqjForm", "ygqjsForm"}));
    });
    // Only the return date has changed; 甲 and 2024-03-15 are still the ones entered with the
    // leave.
    EXPECT_EQ(rows(QStringLiteral("select [员工姓名],[销假日期],[操作员],[操作日期] from [员工请假] where [请假日期]='2024-03-15'")),
              QStringList{"王丽|2024-03-16|甲|2024-03-15"});
}

TEST_F(StaffLeave, TheChecksComeInOrder)
{
    struct Case {
        const char* employee;
        const char* reason;
        const char* date;
        const char* message;
    };
    // One field is wrong in each row and the other two are good, so the message can only come from
    // that field.
    const Case cases[] = {{"", "病假", "2024-03-15", "请选择请假员工！"},
                          {"张伟", "  ", "2024-03-15", "请输入请假事由！"},
                          {"张伟", "病假", "", "请假日期不正确！"}};
    open([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            script.messages.clear();
            onEditor = [&](QDialog*) {
                ygqjsForm->ComboBox1->selectText(QString::fromUtf8(c.employee));
                ygqjsForm->Edit1->setText(QString::fromUtf8(c.reason));
                ygqjsForm->DateEdit1->setText(QString::fromLatin1(c.date));
                ygqjsForm->BitBtn1->click();
            };
            ygqjForm->NamedButton(QStringLiteral("SpeedButton4"))->click();
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        }
    });
    // Still the four leaves of the fixture, so a refused one was not stored.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from [员工请假]")), QStringList{"4"});
}

TEST_F(StaffLeave, ThePrintCarriesTheRangeAndTheCount)
{
    open([&] {
        ygqjForm->NamedButton(QStringLiteral("SpeedButton1"))->click();
        // The report counts the two leaves in range, not the four in the table, and takes its
        // dates from the bounds the window opened with.
        EXPECT_EQ(ygqjreportForm->QRLabel8->text(), QStringLiteral("记录数：2"));
        EXPECT_EQ(ygqjreportForm->QRLabel9->text(), QStringLiteral("统计日期：2024-03-01 至 2024-03-15"));
        EXPECT_EQ(ygqjreportForm->QRLabel10->text(), QStringLiteral("打印时间：2024-03-15 09:00"));
        EXPECT_TRUE(previewedText().contains(QStringLiteral("员工请假报表")));
        closePreviews();
    });
}

class StaffRewards : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // The kinds go into their dictionary before the window is opened, as the filter list and
        // the editor offer them by name.
        database.exec(QStringLiteral("insert into [奖惩类型] ([内容]) values ('奖励'), ('罚款')"));
        database.exec(QStringLiteral("insert into [员工奖惩] ([员工姓名],[日期],[奖惩类型],[奖惩原因],[金额]) values"
                                     " ('张伟','2024-05-02','奖励','好人好事',100), ('张伟','2024-05-03','罚款','迟到',20),"
                                     " ('王强','2024-05-04','罚款','早退',10), ('王芳','2024-05-05','奖励','全勤',50)"));
    }
    void open(std::function<void()> whileShown) { StaffTest::open("N32", ygjcForm, std::move(whileShown)); }
    QStringList shown() { return column(wexarDMForm->ADOQ_ygjc, "奖惩原因"); }
};

TEST_F(StaffRewards, TheKindListActsAtOnceAndDropsTheName)
{
    open([&] {
        ui::PickList* kinds = ygjcForm->FilterList(QStringLiteral("ComboBox1"));
        EXPECT_EQ(kinds->itemText(0), QStringLiteral("所有类型"));
        // The button applies name and kind together: 张伟 has one reward and one fine, and only 好人好事
        // is both his and a reward.
        ygjcForm->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("张"));
        kinds->selectText(QStringLiteral("奖励"));
        ygjcForm->QueryButton->click();
        EXPECT_EQ(shown(), QStringList{"好人好事"});
        kinds->selectText(QStringLiteral("罚款"));
        // The signal is emitted by hand to play a user's pick from the list. 早退 belongs to 王强, so
        // its presence shows that 张 no longer filters.
        emit kinds->activated(kinds->currentIndex());
        EXPECT_EQ(shown(), (QStringList{"迟到", "早退"}));
        // The first entry stands for no restriction on the kind. All four records return, where 张
        // alone would have left two.
        kinds->setCurrentIndex(0);
        emit kinds->activated(0);
        EXPECT_EQ(shown().size(), 4);
    });
}

TEST_F(StaffRewards, TheChecksComeInOrderAndAnAmountOfNoughtSaves)
{
    struct Case {
        const char* employee;
        const char* kind;
        const char* reason;
        const char* message;
    };
    // The first three rows each lack one thing and name the message for it. The last is complete,
    // and its null message means that the save must go through in silence.
    const Case cases[] = {{"", "奖励", "x", "请选择奖惩员工！"},
                          {"张伟", "", "x", "请选择奖惩类型！"},
                          {"张伟", "奖励", " ", "请输入奖惩原因！"},
                          {"张伟", "奖励", "表扬", nullptr}};
    open([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.reason);
            script.messages.clear();
            onEditor = [&](QDialog*) {
                ygjcsForm->ComboBox1->selectText(QString::fromUtf8(c.employee));
                ygjcsForm->ComboBox2->selectText(QString::fromUtf8(c.kind));
                ygjcsForm->Edit1->setText(QString::fromUtf8(c.reason));
                ygjcsForm->BitBtn1->click();
            };
            ygjcForm->NamedButton(QStringLiteral("SpeedButton4"))->click();
            EXPECT_EQ(script.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        }
    });
    // The amount was never touched and is stored as 0, so nought is not refused like a missing
    // reason. The date and the operation date are both today.
    EXPECT_EQ(rows(QStringLiteral("select [员工姓名],[日期],[奖惩类型],[金额],[操作员],[操作日期] from [员工奖惩] "
                                  "where [奖惩原因]='表扬'")),
              QStringList{"张伟|2024-05-17|奖励|0|超级用户|2024-05-17"});
}

} // namespace
