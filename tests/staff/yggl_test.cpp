/*
 * Tests the employee list with its filter, editor, deletion and print, then the birthday list, and
 * last how the staff and goods editors are built on first use. The list tests open the window
 * through the menu and work inside the callback while it is shown; an editor opened from it is
 * handled by onEditor, which is set just before the click that needs it. What was saved is checked
 * afterwards by reading the tables, apart from what the window itself shows.
 */
#include "staff/yggl.h"

#include "admin/housekeeping.h"
#include "mainwin/main.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/deferred_window.h"
#include "platform/widgets/picklist.h"
#include "staff/spjth.h"
#include "staff/spxx.h"
#include "staff/ygjcs.h"
#include "staff/ygqjs.h"
#include "staff/ygxx.h"
#include "staff/ygxxreport.h"
#include "tests/staff/staff_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

// Binds the staff fixture to menu item N30 and the employee list. Its open hides the base version
// of that name, so the call inside has to be qualified.
class StaffRecords : public StaffTest {
protected:
    void open(std::function<void()> whileShown) { StaffTest::open("N30", ygglForm, std::move(whileShown)); }
    QStringList shownNames() { return column(wexarDMForm->ADODS_ygxx, "姓名"); }
    // A failed ASSERT leaves only this helper; the calling test goes on with the condition unset.
    void choose(const char* control, const char* item)
    {
        ASSERT_TRUE(ygglForm->FilterList(QString::fromLatin1(control))->selectText(QString::fromUtf8(item)));
    }
};

TEST_F(StaffRecords, TheConditionsApplyOnlyThroughTheQueryButtonAndLiterally)
{
    open([&] {
        EXPECT_EQ(shownNames(), (QStringList{"王芳", "王强", "王丽", "O'Neil", "张伟"}));
        // Each condition removes someone the others would let through: the state drops 王丽, the sex
        // drops 王强 and the name drops O'Neil. The blanks around 王 have to be trimmed for 王芳 to
        // remain.
        choose("ComboBox1", "在职");
        choose("ComboBox2", "女");
        ygglForm->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral(" 王 "));
        EXPECT_EQ(shownNames().size(), 5) << "nothing before 条件查询";
        ygglForm->QueryButton->click();
        EXPECT_EQ(shownNames(), QStringList{"王芳"});

        ygglForm->ClearButton->click();
        EXPECT_EQ(shownNames(), QStringList{"王芳"}) << "清除条件 alone keeps the filter";
        ygglForm->QueryButton->click();
        EXPECT_EQ(shownNames().size(), 5);

        // The quote must reach the query as plain text, and the lower-case spelling still finds
        // O'Neil.
        ygglForm->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("o'neil"));
        ygglForm->QueryButton->click();
        EXPECT_EQ(shownNames(), QStringList{"O'Neil"});

        ygglForm->ClearButton->click();
        ygglForm->FilterDate(QStringLiteral("DateEdit1"))->setText(QStringLiteral("1960-01-01"));
        ygglForm->QueryButton->click();
        EXPECT_EQ(shownNames(), (QStringList{"王芳", "王强", "王丽", "张伟"})) << "no birth date never passes";
        // The upper bound is 王强's own birth date, which shows that the bound is inclusive; 王丽 of
        // 1972 and 张伟 of 1990 drop out.
        ygglForm->FilterDate(QStringLiteral("DateEdit2"))->setText(QStringLiteral("1970-05-20"));
        ygglForm->QueryButton->click();
        EXPECT_EQ(shownNames(), (QStringList{"王芳", "王强"}));
    });
}

TEST_F(StaffRecords, ANewEmployeeTakesTheDefaults)
{
    open([&] {
        // Only the name is typed, so everything else that is stored comes from the defaults. The
        // handler has to be set before the click, because the editor is shown during it.
        onEditor = [](QDialog*) {
            EXPECT_EQ(ygxxForm->ComboBox1->text(), QStringLiteral("在职"));
            EXPECT_EQ(ygxxForm->Edit3->text(), QStringLiteral("健康"));
            EXPECT_EQ(ygxxForm->DateEdit2->text(), QStringLiteral("2024-05-17"));
            EXPECT_TRUE(ygxxForm->RadioButton1->isChecked());
            ygxxForm->Edit1->setText(QStringLiteral(" 李娜 "));
            ygxxForm->BitBtn1->click();
        };
        ygglForm->NamedButton(QStringLiteral("SpeedButton4"))->click();
        // No query click comes in between: saving by itself brings the new employee into the list,
        // at its end.
        EXPECT_EQ(shownNames().last(), QStringLiteral("李娜"));
    });
    // The name is stored without its blanks, the untouched birth date as NULL and the wage as 0.
    // The closing bar stands for a department held as empty text, since rows would write NULL
    // otherwise.
    EXPECT_EQ(rows(QStringLiteral("select [状态],[姓名],[性别],[出生日期],[入职日期],[健康状况],[婚姻],[工资],[部门] "
                                  "from [员工信息] where [姓名]='李娜'")),
              QStringList{"在职|李娜|男|NULL|2024-05-17|健康|未婚|0|"});
}

TEST_F(StaffRecords, ANameOfBlanksOrAnEmptyJoiningDateIsRefused)
{
    struct Case {
        const char* name;
        const char* joined;
        const char* message;
        const char* focused;
    };
    // Each row has one bad field, so the message and the focused control can be tied to that
    // field.
    const Case cases[] = {{"  ", "2024-05-17", "员工姓名不能为空！", "Edit1"}, {"李娜", "", "入职日期不正确！", "DateEdit2"}};
    open([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            // Messages pile up in the script, so they are cleared to compare this case's message
            // alone.
            script.messages.clear();
            onEditor = [&](QDialog*) {
                // The form is put on screen and activated before the save is tried, because the
                // check after the click asks which field has the focus. It is hidden again before
                // the handler returns.
                ygxxForm->show();
                ygxxForm->activateWindow();
                ygxxForm->Edit1->setText(QString::fromUtf8(c.name));
                ygxxForm->DateEdit2->setText(QString::fromLatin1(c.joined));
                ygxxForm->BitBtn1->click();
                EXPECT_EQ(ygxxForm->focusWidget()->objectName(), QString::fromLatin1(c.focused));
                ygxxForm->hide();
            };
            ygglForm->NamedButton(QStringLiteral("SpeedButton4"))->click();
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
        }
    });
    // The five employees of the fixture are still the only ones, so neither refusal left a record
    // behind.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from [员工信息]")), QStringList{"5"});
}

TEST_F(StaffRecords, ADepartmentGoneFromTheDictionarySurvivesAModify)
{
    // Only 后勤部 goes into the dictionary, so the editor has to show 护理部 from the record itself.
    // Were the box left blank for an unknown entry, saving a new phone number would wipe the
    // department.
    database.exec(QStringLiteral("insert into [部门] ([内容]) values ('后勤部')"));
    open([&] {
        wexarDMForm->ADODS_ygxx.first(); // 王芳 of 护理部, which the dictionary lacks
        onEditor = [](QDialog*) {
            EXPECT_EQ(ygxxForm->ComboBox4->text(), QStringLiteral("护理部"));
            EXPECT_EQ(ygxxForm->ComboBox2->text(), QStringLiteral("已婚"));
            EXPECT_TRUE(ygxxForm->DateEdit1->text() == QStringLiteral("1965-03-02"));
            EXPECT_TRUE(ygxxForm->RadioButton2->isChecked());
            ygxxForm->Edit10->setText(QStringLiteral("13800000000"));
            ygxxForm->BitBtn1->click();
        };
        // Calls the double-click handler directly; it opens the editor on the current record,
        // which first() set to 王芳.
        ygglForm->DBGrid1DblClick();
    });
    EXPECT_EQ(rows(QStringLiteral("select [部门],[电话],[性别],[出生日期] from [员工信息] where [姓名]='王芳'")),
              QStringList{"护理部|13800000000|女|1965-03-02"});
}

TEST_F(StaffRecords, DeletingAnEmployeeKeepsTheirLeavesAndRewards)
{
    database.exec(QStringLiteral("insert into [员工请假] ([员工姓名],[请假日期]) values ('王芳','2024-05-02')"));
    open([&] {
        // The record to delete is the current one, so the list is put on 王芳, the employee who owns
        // the leave added above.
        wexarDMForm->ADODS_ygxx.first();
        ygglForm->NamedButton(QStringLiteral("SpeedButton6"))->click();
        EXPECT_EQ(script.questions, QStringList{"确定删除该员工信息吗？"});
    });
    EXPECT_EQ(rows(QStringLiteral("select count(*) from [员工信息] where [姓名]='王芳'")), QStringList{"0"});
    // The leave refers to the employee by name and outlives the record.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from [员工请假]")), QStringList{"1"});
}

TEST_F(StaffRecords, ThePrintShowsTheShownEmployeesInNumberOrder)
{
    open([&] {
        // The filter leaves 王强 and 张伟, and the print has to follow it: two records, with 王芳
        // absent.
        choose("ComboBox2", "男");
        ygglForm->QueryButton->click();
        ygglForm->NamedButton(QStringLiteral("SpeedButton1"))->click();
        EXPECT_EQ(ygxxreportForm->QRLabel13->text(), QStringLiteral("记录数：2"));
        const QString text = previewedText();
        closePreviews();
        EXPECT_TRUE(text.contains(QStringLiteral("员工基本情况")));
        EXPECT_LT(text.indexOf(QStringLiteral("王强")), text.indexOf(QStringLiteral("张伟")));
        EXPECT_FALSE(text.contains(QStringLiteral("王芳")));

        // With no match the report is still made and counts nought.
        ygglForm->FilterEdit(QStringLiteral("Edit1"))->setText(QStringLiteral("无此人"));
        ygglForm->QueryButton->click();
        ygglForm->NamedButton(QStringLiteral("SpeedButton1"))->click();
        EXPECT_TRUE(previewedText().contains(QStringLiteral("记录数：0")));
        closePreviews();
    });
}

TEST_F(StaffRecords, AnEmployeeBornThisMonthIsInTheBirthdayList)
{
    // The argument is the month. 王强 (05-20) and 张伟 (05-09) are both listed, so a birthday earlier
    // in the month than today, the 17th, still counts; 王芳 was born in March.
    RebuildBirthdayList(5);
    const QStringList list = rows(QStringLiteral("select * from [生日提醒]"));
    EXPECT_TRUE(list.join(QLatin1Char('\n')).contains(QStringLiteral("王强"))) << list.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(list.join(QLatin1Char('\n')).contains(QStringLiteral("张伟")));
    EXPECT_FALSE(list.join(QLatin1Char('\n')).contains(QStringLiteral("王芳")));
}

// Adds nothing to the fixture; the name sets the start-up test apart from those that open the
// employee list.
class StaffWindowsAtStartUp : public StaffTest {};

// Start-up creates the staff and goods editors with their names, captions and
// sizes only; the first use through the instance, or showing, builds the fields
// as they were.
TEST_F(StaffWindowsAtStartUp, TheirControlsAreBuiltOnFirstUseAsBefore)
{
    // The search walks the child widgets in their order, so the expected text fixes the order of
    // the labels as well as their wording.
    const auto labels = [](QWidget* window) {
        QStringList texts;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts.append(label->text());
        return texts.join(QLatin1Char('|'));
    };
    // Commas part the entries of one list and a bar parts the two lists. Both lists must have been
    // built before this is called.
    const auto items = [](QWidget* window) {
        QStringList lists;
        for (const char* name : {"ComboBox1", "ComboBox2"}) {
            const auto* list = window->findChild<ui::PickList*>(QString::fromLatin1(name));
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts.append(list->itemText(i));
            lists.append(texts.join(QLatin1Char(',')));
        }
        return lists.join(QLatin1Char('|'));
    };
    // isHidden tells whether the panel itself was hidden. isVisible would not do, as it is false
    // for every child once the window is closed, and this window has been hidden again by then.
    const auto pick = [](QWidget* window) {
        const auto* grid = window->findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
        const QWidget* panel = window->findChild<QWidget*>(QStringLiteral("Panel1"));
        return QStringLiteral("%1 %2x%3 %4")
            .arg(grid->dataset()->objectName())
            .arg(panel->width())
            .arg(panel->height())
            .arg(panel->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"));
    };
    // Pairs two ways to reach a window: created looks at it without building anything, while use
    // sets off the build. control names a child that must be missing before and present after, and
    // held reads the built controls into text to compare with expected.
    struct Case {
        const char* window;
        std::function<QWidget*()> created; // as start-up left it
        std::function<QWidget*()> use;     // the first use
        const char* caption;
        QSize size;
        const char* control;
        std::function<QString(QWidget*)> held;
        const char* expected;
    };
    const Case cases[] = {
        {"ygxxForm", [] { return ygxxForm.created(); }, [] { return static_cast<QWidget*>(ygxxForm); }, "员工信息",
         QSize(560, 420), "Edit11", items, "在职,试用,退休,离职|未婚,已婚,离异"},
        {"ygjcsForm", [] { return ygjcsForm.created(); }, [] { return static_cast<QWidget*>(ygjcsForm); }, "员工奖惩",
         QSize(360, 300), "Memo1", labels, "员工姓名：|日期：|奖惩类型：|金额：|奖惩原因：|说明："},
        {"ygqjsForm", [] { return ygqjsForm.created(); }, [] { return static_cast<QWidget*>(ygqjsForm); }, "员工请假",
         QSize(360, 280), "DateEdit2", labels, "员工姓名：|请假日期：|销假日期：|请假事由：|说明："},
        {"spxxForm", [] { return spxxForm.created(); }, [] { return static_cast<QWidget*>(spxxForm); }, "商品信息",
         QSize(320, 300), "Edit6", labels,
         "商品编号：|商品名称：|规格型号：|单    位：|预设进价：|预设出价：|生产厂商：|备    注："},
        {"spjthForm", [] { return spjthForm.created(); },
         [] {
             // This case builds by showing the window and reaches it only through created, so the
             // build is not set off by the instance. The other cases build through the instance
             // without showing.
             spjthForm.created()->show();
             spjthForm.created()->hide();
             return static_cast<QWidget*>(spjthForm.created());
         },
         "商品进退货", QSize(360, 330), "DBGrid1", pick, "ADODS_xzsp 360x330 hidden"},
    };
    // This loop ends before the next one starts, so all five windows are seen as start-up left
    // them and not after the use of another window has had a chance to touch them.
    for (const Case& c : cases) {
        QWidget* window = c.created();
        ASSERT_NE(window, nullptr) << c.window;
        EXPECT_EQ(window->objectName(), QString::fromLatin1(c.window));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption)) << c.window;
        EXPECT_EQ(window->size(), c.size) << c.window;
        EXPECT_FALSE(dynamic_cast<ui::DeferredBuild*>(window)->isBuilt()) << c.window;
        EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(c.control)), nullptr) << c.window;
    }
    for (const Case& c : cases) {
        QWidget* window = c.use();
        // The same object must come back: the fields are added to the window made at start-up, not
        // to a replacement.
        EXPECT_EQ(window, c.created()) << c.window;
        EXPECT_TRUE(dynamic_cast<ui::DeferredBuild*>(window)->isBuilt()) << c.window;
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(c.control)), nullptr) << c.window << "." << c.control;
        EXPECT_EQ(c.held(window), QString::fromUtf8(c.expected)) << c.window << "." << c.control;
        // Building the fields must not resize the window.
        EXPECT_EQ(window->size(), c.size) << c.window;
    }
}

} // namespace
