/*
 * Builds list windows from RecordListForm descriptions and checks what the declared filters,
 * buttons, tabs and delete rules do to the rows. A subclass or a test fills a Description,
 * ensureBuilt() makes the widgets from it, and OpenFromMenu() opens the dataset. The tests then
 * set condition widgets, call the click methods and compare the dataset's rows with a literal
 * list. Windows and assertions share the datasets of wexarDMForm, so a filter set through a window
 * shows when the dataset is read directly. Messages and questions go to the script object of
 * ProgramTest, where they are answered and inspected.
 */
#include "app/wiring.h"
#include "common/listreport.h"
#include "common/recordlisteditor.h"
#include "common/recordlistform.h"
#include "mainwin/main.h"
#include "mainwin/residentpage.h"
#include "mainwin/residenttabs.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "tests/common/recordlist_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using records::FilterField;
using Button = RecordListForm::Button;

namespace {

// Reads one field of the rows in dataset order, by row number. A closed dataset gives an empty
// list just as one without rows does, so tests that care about the difference ask isOpen() as
// well. A null field becomes an empty string.
QStringList rows(const db::Dataset& ds, const QString& field)
{
    QStringList out;
    for (int row = 0; ds.isOpen() && row < ds.recordCount(); ++row)
        out.append(ds.valueAt(row, field).toString());
    return out;
}

// A whole-table list whose conditions stand in the group "查询条件": the staff.
class StaffList : public RecordListForm {
public:
    // ensureBuilt() is called here, after the base constructor has finished, so that virtual calls
    // made while building already reach this class's overrides.
    explicit StaffList(Panel panel = Panel::Group) : RecordListForm(description(panel)) { ensureBuilt(); }

    // Static because it is evaluated before the base object exists. It is also the starting point
    // for a test that changes the filters and builds a plain RecordListForm from the result.
    static Description description(Panel panel)
    {
        Description d;
        d.name = QStringLiteral("ygglForm");
        d.caption = QStringLiteral("员工管理");
        // A pointer to member, not a dataset: it names which dataset of the data module the window
        // works on, and can be written down before any data module exists.
        d.dataset = &TwexarDMForm::ADODS_ygxx;
        // Without a date range the form's own DateEdit1 member stays null, although a filter below
        // carries the same name. That filter's edit is reached through FilterDate("DateEdit1").
        d.dateRange = false;
        d.panel = panel;
        // The fourth argument is the item that sets no condition. It takes index 0, so 在职 is index
        // 1 and 离职 index 2. The two date filters name the same column and the same cell (0, 1),
        // one as its lower and one as its upper bound.
        d.filters = {FilterField::list("ComboBox1", "状态：", "状态", "所有").withItems({"在职", "离职"}).at(0, 0),
                     FilterField::text("Edit1", "姓名：", "姓名").at(1, 0),
                     FilterField::dateFrom("DateEdit1", "生日：", "出生日期").at(0, 1),
                     FilterField::dateTo("DateEdit2", "至", "出生日期").at(0, 1)};
        d.recordWord = QStringLiteral("员工信息");
        return d;
    }

    // Counts calls to ShowEditor(), which lets a test tell a double click that got through from
    // one that was ignored.
    int editorOpenings = 0;

protected:
    // Replaces the opening of an editor window, so that tests of the buttons need no editor.
    void ShowEditor(bool) override { ++editorOpenings; }
};

// Fixture with four staff rows for lists over the whole table. The tests build their own window,
// since the declaration is what varies between them.
class DeclaredLists : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Three rows are 在职 and one is 离职, and the expected lists below follow this order of
        // insertion. 王五 has no birth date: his empty literal is turned into an invalid QVariant,
        // which is bound as null and not as an empty string.
        for (auto [state, name, born] : {std::tuple{"在职", "张三", "1970-01-05"},
                                         {"离职", "李四", "1980-06-01"},
                                         {"在职", "王五", ""},
                                         {"在职", "赵六", "1990-12-31"}})
            database.exec("insert into [员工信息] ([状态],[姓名],[出生日期]) values (:s,:n,:b)",
                          {{"s", QString::fromUtf8(state)},
                           {"n", QString::fromUtf8(name)},
                           {"b", *born ? QVariant(QString::fromUtf8(born)) : QVariant()}});
    }

    QStringList staff() { return rows(wexarDMForm->ADODS_ygxx, QStringLiteral("姓名")); }
};

// Shows that a query on a whole-table list filters the rows already loaded, and that clearing the
// conditions is a separate step from applying them.
TEST_F(DeclaredLists, AConditionGroupFiltersTheOpenListWithoutReopeningIt)
{
    StaffList list;
    list.OpenFromMenu();
    EXPECT_EQ(list.findChild<QGroupBox*>()->title(), "查询条件");
    EXPECT_EQ(list.QueryButton->objectName(), "BitBtn2");
    EXPECT_EQ(list.QueryButton->text(), "条件查询");
    EXPECT_EQ(list.ClearButton->objectName(), "BitBtn1");
    EXPECT_EQ(list.ClearButton->text(), "清除条件");
    EXPECT_EQ(list.DateEdit1, nullptr);

    // 张大 meets both conditions set below. If the query read the table again, he would stand next
    // to 张三 in the result.
    database.exec("insert into [员工信息] ([状态],[姓名]) values ('在职','张大')");
    // The blanks must be dropped before matching, as no name contains them. With index 1 for 在职,
    // the conditions leave 张三 out of the four loaded rows.
    list.FilterEdit("Edit1")->setText(" 张 ");
    list.FilterList("ComboBox1")->setCurrentIndex(1);
    list.QueryClick();
    EXPECT_EQ(staff(), QStringList({"张三"})); // the row added behind the list does not appear

    // Clearing resets the widgets and leaves the dataset alone, so the rows stay filtered until
    // QueryClick() reads the now empty conditions.
    list.ClearClick();
    EXPECT_TRUE(list.FilterEdit("Edit1")->text().isEmpty());
    EXPECT_EQ(list.FilterList("ComboBox1")->currentIndex(), 0);
    EXPECT_EQ(staff(), QStringList({"张三"})); // the filter stays until the next query

    // With no condition left the filter is switched off altogether. The four rows of the opening
    // return, still without 张大, because the dataset has not been reopened.
    list.QueryClick();
    EXPECT_FALSE(wexarDMForm->ADODS_ygxx.filtered());
    EXPECT_EQ(staff(), QStringList({"张三", "李四", "王五", "赵六"}));
}

// The other panel layout must not bring back a date range or a reopening: 张大 is added after the
// opening and again stays out of the result. The query goes through the button itself here, which
// also covers its connection.
TEST_F(DeclaredLists, AWholeTableListWithConditionsInARowOnlyFiltersOnQuery)
{
    StaffList list(RecordListForm::Panel::Row);
    list.OpenFromMenu();
    EXPECT_EQ(list.DateEdit1, nullptr);
    database.exec("insert into [员工信息] ([状态],[姓名]) values ('在职','张大')");
    list.FilterEdit("Edit1")->setText("张");
    list.QueryButton->click();
    EXPECT_EQ(staff(), QStringList({"张三"}));
    EXPECT_TRUE(script.messages.isEmpty());
}

// Each bound is tried alone, so that the null birth date of 王五 meets an upper bound without a
// lower one and the reverse.
TEST_F(DeclaredLists, DateConditionsBoundTheirColumnAndANullDateNeverPasses)
{
    StaffList list;
    list.OpenFromMenu();
    // 1970-01-05 and 1980-06-01 lie below the bound and 1990-12-31 above it. 王五 is left out as
    // well, although no lower bound is set: a missing date does not count as an early one.
    list.FilterDate("DateEdit2")->setText("1985-01-01");
    list.QueryClick();
    EXPECT_EQ(staff(), QStringList({"张三", "李四"}));
    list.ClearClick();
    EXPECT_TRUE(list.FilterDate("DateEdit2")->text().isEmpty());
    // The bound equals the birth date of 李四, who must stay in the result, so the lower bound is
    // inclusive.
    list.FilterDate("DateEdit1")->setText("1980-06-01");
    list.QueryClick();
    EXPECT_EQ(staff(), QStringList({"李四", "赵六"}));
}

// Covers a list in which some state is chosen at all times, so that the opening itself has to
// apply a filter.
TEST_F(DeclaredLists, AListWithoutAnAllItemOpensFilteredOnItsFirstItem)
{
    RecordListForm::Description d = StaffList::description(RecordListForm::Panel::Group);
    // With no caption for an all item the list holds just the two states, and index 0 means 在职
    // instead of no condition. Index 1 below is therefore 离职, where in StaffList it is 在职.
    d.filters = {FilterField::list("ComboBox1", "状态：", "状态", QString()).withItems({"在职", "离职"})};
    // A plain RecordListForm has no derived constructor to call ensureBuilt(), so the test calls
    // it before the first use.
    RecordListForm list(d);
    list.ensureBuilt();
    list.OpenFromMenu();
    EXPECT_EQ(staff(), QStringList({"张三", "王五", "赵六"}));
    list.FilterList("ComboBox1")->setCurrentIndex(1);
    list.QueryClick();
    EXPECT_EQ(staff(), QStringList({"李四"}));
}

// The argument of OpenFromMenu() decides whether rows may be edited. The double click is called
// directly, so the method itself has to respect the state and cannot rely on the grid to hold the
// event back.
TEST_F(DeclaredLists, AReadOnlyOpeningDisablesTheEditingButtonsAndTheDoubleClick)
{
    StaffList list;
    list.OpenFromMenu(false);
    EXPECT_FALSE(list.NamedButton("SpeedButton4")->isEnabled());
    EXPECT_FALSE(list.NamedButton("SpeedButton5")->isEnabled());
    EXPECT_FALSE(list.NamedButton("SpeedButton6")->isEnabled());
    EXPECT_TRUE(list.NamedButton("SpeedButton1")->isEnabled());
    list.DBGrid1DblClick();
    EXPECT_EQ(list.editorOpenings, 0);

    // The same window is opened again with editing allowed. The buttons must come back, so their
    // state is set at each opening and does not stick from the one before.
    list.OpenFromMenu(true);
    EXPECT_TRUE(list.NamedButton("SpeedButton5")->isEnabled());
    list.DBGrid1DblClick();
    EXPECT_EQ(list.editorOpenings, 1);
}

// A cash-book-like list: declared button names, a row rule, a refusal of its own.
class CashList : public RecordListForm {
public:
    // Built in the derived constructor for the same reason as StaffList: ApplyRowRule() and
    // DeleteRefusal() are overridden here.
    CashList() : RecordListForm(description()) { ensureBuilt(); }

    static Description description()
    {
        Description d;
        d.name = QStringLiteral("xjjzForm");
        d.dataset = &TwexarDMForm::ADOQ_lrxjjz;
        d.dateCaption = QStringLiteral("查询日期：");
        d.filters = {FilterField::text("Edit1", "老人：", "老人")};
        // The names are given one by one because the numbering differs from the standard tool bar:
        // SpeedButton4 prints here, while in the staff list it is among the editing buttons that a
        // read-only opening disables.
        d.buttons = {Button::add(QStringLiteral("增加"), QStringLiteral("SpeedButton1")),
                     Button::modify(QStringLiteral("SpeedButton2")), Button::remove(QStringLiteral("SpeedButton3")),
                     Button::print(QStringLiteral("SpeedButton4")), Button::exit(QStringLiteral("SpeedButton5"))};
        // The double click is tied to a button by name. It acts as a press of that button, so it
        // does nothing while the row rule has the button disabled.
        d.doubleClick = QStringLiteral("SpeedButton2");
        d.recordWord = QStringLiteral("记账记录");
        return d;
    }

    int editorOpenings = 0;

protected:
    // HasRow() has to come first: on an empty list the && stops there and no field is read. An
    // empty list therefore counts as not manual, and the row rule disables both buttons.
    bool manual() const { return HasRow() && Dataset().text(QStringLiteral("类型")) == QStringLiteral("现金记账"); }
    // Sets both buttons from the current row each time, in both directions, so a button disabled
    // for one row comes back on the next suitable one.
    void ApplyRowRule() override
    {
        EnableButton(QStringLiteral("SpeedButton2"), manual());
        EnableButton(QStringLiteral("SpeedButton3"), manual());
    }
    // An empty string means that nothing speaks against the deletion. Any other text is shown as a
    // warning and ends DeleteClick() before the question is asked.
    QString DeleteRefusal() const override { return manual() ? QString() : QStringLiteral("非现金记账类记录不能删除！"); }
    void ShowEditor(bool) override { ++editorOpenings; }
};

// Fixture with an open cash list of three rows, of which just the middle one, row 1, is a 现金记账
// record that may be changed or deleted.
class CashBookList : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // All three days lie in May 2024 before the fixed today of the 17th, so they fall into the
        // range with which the window opens.
        for (auto [day, kind, name] : {std::tuple{"2024-05-02", "月结缴费", "张三"},
                                       {"2024-05-03", "现金记账", "李四"},
                                       {"2024-05-04", "老人银行", "王五"}})
            database.exec("insert into [老人现金记账] ([收款日期],[类型],[老人]) values (:d,:k,:n)",
                          {{"d", QString::fromUtf8(day)}, {"k", QString::fromUtf8(kind)}, {"n", QString::fromUtf8(name)}});
        window = std::make_unique<CashList>();
        window->OpenFromMenu();
    }
    // The window goes first, while the program objects and the dataset it shows still exist.
    // ProgramTest::TearDown() destroys the program.
    void TearDown() override
    {
        window.reset();
        ProgramTest::TearDown();
    }

    // setCurrentIndex() moves the current row but does not emit clicked, and the test wants the
    // row rule to follow a cell click. So the signal is emitted by hand, after the move, when the
    // dataset already stands on the new row. Column 4 has to exist in the grid, or the index is
    // invalid.
    void clickRow(int row)
    {
        const QModelIndex cell = window->DBGrid1->model()->index(row, 4);
        window->DBGrid1->setCurrentIndex(cell);
        emit window->DBGrid1->clicked(cell);
    }
    QAbstractButton* modify() { return window->NamedButton("SpeedButton2"); }
    QAbstractButton* remove() { return window->NamedButton("SpeedButton3"); }

    // Created in SetUp() and not as a plain member, because the window needs the program that
    // ProgramTest::SetUp() starts.
    std::unique_ptr<CashList> window;
};

TEST_F(CashBookList, ButtonsTakeTheirDeclaredNamesAndCaptions)
{
    // Name and caption are joined, so one comparison covers both together with the order of the
    // buttons. The prefix test leaves out tool buttons that belong to other widgets.
    QStringList shown;
    for (const QToolButton* b : window->findChildren<QToolButton*>())
        if (b->objectName().startsWith("SpeedButton"))
            shown.append(b->objectName() + b->text());
    EXPECT_EQ(shown,
              QStringList({"SpeedButton1增加", "SpeedButton2修改", "SpeedButton3删除", "SpeedButton4打印", "SpeedButton5退出"}));
    // Looking a button up by action must give the same object as looking it up by its declared
    // name.
    EXPECT_EQ(window->ActionButton(RecordListForm::Action::Modify), modify());
}

// The row rule has to be applied after the opening, after a click and after a query. Missing one
// of them would leave the buttons in the state of an earlier row.
TEST_F(CashBookList, TheRowRuleFollowsOpeningCellClicksAndQueries)
{
    EXPECT_FALSE(modify()->isEnabled()); // the first row is a payment
    EXPECT_FALSE(remove()->isEnabled());
    clickRow(1);
    EXPECT_TRUE(modify()->isEnabled());
    EXPECT_TRUE(remove()->isEnabled());
    clickRow(2);
    EXPECT_FALSE(modify()->isEnabled());

    // The query leaves the 李四 row alone in the list and makes it current without any click. The
    // buttons were disabled by row 2 just before, so they show that the rule ran again.
    window->FilterEdit("Edit1")->setText("李四");
    window->QueryClick();
    EXPECT_TRUE(modify()->isEnabled());
    // No row matches, which takes manual() through its HasRow() branch.
    window->FilterEdit("Edit1")->setText("nobody");
    window->QueryClick();
    EXPECT_FALSE(modify()->isEnabled());
}

TEST_F(CashBookList, ADisabledModifyIgnoresTheDoubleClick)
{
    // An ASSERT, because the double click below proves nothing unless the button really is
    // disabled.
    ASSERT_FALSE(modify()->isEnabled());
    window->DBGrid1DblClick();
    EXPECT_EQ(window->editorOpenings, 0);
    clickRow(1);
    window->DBGrid1DblClick();
    EXPECT_EQ(window->editorOpenings, 1);
}

TEST_F(CashBookList, ADeclaredRefusalComesBeforeTheQuestion)
{
    // DeleteClick() is called past the disabled button, so the refusal has to hold by itself. The
    // current row is 月结缴费, and the count of 3 shows that nothing was deleted.
    window->DeleteClick();
    EXPECT_EQ(script.texts(), QStringList{"非现金记账类记录不能删除！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count("[老人现金记账]"), 3);

    clickRow(1);
    // This row raises no refusal, so the question comes and takes this answer. Its text is put
    // together around the recordWord, 记账记录.
    script.answers = {true};
    window->DeleteClick();
    EXPECT_EQ(script.questions, QStringList{"确定删除该记账记录吗？"});
    EXPECT_EQ(script.questionTitles, QStringList{"提示信息"});
    EXPECT_EQ(rows(window->Dataset(), "老人"), QStringList({"张三", "王五"}));
}

// A goods-like list: a live search over three columns, and a delete by statements under its own title.
class GoodsList : public RecordListForm {
public:
    // No override here: the search and the delete are declared entirely in the description.
    GoodsList() : RecordListForm(description()) { ensureBuilt(); }

    static Description description()
    {
        Description d;
        d.name = QStringLiteral("hpdaForm");
        d.dataset = &TwexarDMForm::ADODS_spxx;
        d.dateRange = false;
        // One typed text is looked for in three columns, and a row passes when any of them
        // contains it. As a quick search it needs no query button.
        d.quickSearch = FilterField::text("Edit1", "货品快速查询：", "商品编号").orIn({"商品名称", "规格型号"});
        d.buttons = toolBar(QStringLiteral("添加"));
        d.deleteQuestion = QStringLiteral("删除该货品相关单据将一并删除，确定删除吗？");
        d.deleteTitle = QStringLiteral("删除");
        // The value of this field in the current row is bound to :key in both statements below.
        d.deleteKey = QStringLiteral("商品编号");
        // The movements are deleted before the goods row itself. The two statements succeed or
        // fail together, which the test with the trigger relies on: its failure comes in the
        // second one.
        d.deleteStatements = {QStringLiteral("delete from [商品进退单] where [商品编号]=:key"),
                              QStringLiteral("delete from [商品信息] where [商品编号]=:key")};
        return d;
    }
};

// Fixture with an open goods list whose texts contain characters that have a meaning of their own
// in filters and patterns.
class GoodsArchive : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The characters %, ', _ and [ each occur in exactly one row, so a search that treats them
        // as plain text finds one row and a search that treats them as syntax finds another set or
        // fails.
        for (auto [code, name, model] :
             {std::tuple{"A01", "毛巾", "大号"}, {"A02", "牙刷", "50%软"}, {"B12", "O'Brien 杯", "a_b"}, {"C03", "脸盆", "[圆]"}})
            database.exec("insert into [商品信息] ([商品编号],[商品名称],[规格型号]) values (:c,:n,:m)",
                          {{"c", QString::fromUtf8(code)}, {"n", QString::fromUtf8(name)}, {"m", QString::fromUtf8(model)}});
        // A02 has two movements and C03 has one. Deleting A02 must take the total from 3 to 1.
        database.exec("insert into [商品进退单] ([商品编号],[开单日期]) values ('A02','2024-05-01'), ('A02','2024-05-02'), "
                      "('C03','2024-05-03')");
        window = std::make_unique<GoodsList>();
        window->OpenFromMenu();
    }
    void TearDown() override
    {
        window.reset();
        ProgramTest::TearDown();
    }
    QStringList codes() { return rows(window->Dataset(), QStringLiteral("商品编号")); }

    std::unique_ptr<GoodsList> window;
};

// Runs a table of typed texts against the same open window, so each case also checks that the
// filter of the case before is fully replaced.
TEST_F(GoodsArchive, TheQuickSearchFiltersOnEveryChangeInAnyOfItsColumnsLiterally)
{
    QLineEdit* search = window->FilterEdit("Edit1");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search, window->QuickSearch);
    EXPECT_EQ(window->QueryButton, nullptr);
    // As a wildcard, _ would match all four rows; taken literally it finds the model a_b. No text
    // contains *, so that gives nothing. " a0" finds A01 and A02, which needs the blank dropped
    // and upper and lower case treated alike. The empty text last must bring all rows back.
    const struct Case {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"12", {"B12"}}, {"毛巾", {"A01"}}, {"大号", {"A01"}}, {"'", {"B12"}},          {"%", {"A02"}},
        {"_", {"B12"}},  {"*", {}},         {"[", {"C03"}},    {" a0", {"A01", "A02"}}, {"", {"A01", "A02", "B12", "C03"}},
    };
    for (const Case& c : cases) {
        // Names the typed text in a failure message, since the comparison itself stands on the
        // same line for all cases.
        SCOPED_TRACE(c.typed);
        // setText() emits textChanged but not textEdited, so the search has to react to the
        // former. No query is called: the change alone must filter.
        search->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(codes(), c.codes);
    }
}

// Goes through the three outcomes of one delete: declined, failed halfway and carried out.
TEST_F(GoodsArchive, ADeclaredDeleteAsksUnderItsTitleAndRunsItsStatementsTogether)
{
    window->Dataset().locate(QStringLiteral("商品编号"), QStringLiteral("A02"));
    // The single answer is used up by the first question. The two later calls get past their
    // questions without a scripted answer, so an empty list of answers counts as consent.
    script.answers = {false};
    window->DeleteClick();
    EXPECT_EQ(script.questions, QStringList{"删除该货品相关单据将一并删除，确定删除吗？"});
    EXPECT_EQ(script.questionTitles, QStringList{"删除"});
    EXPECT_EQ(database.count("[商品进退单]"), 3);

    // Temporary triggers belong to the connection that creates them: the program's own.
    wexarDMForm->mainADOC.execute(
        "create temp trigger refuse before delete on [商品信息] begin select raise(abort, '不能删除'); end");
    // The first statement removes the two movements of A02, then the trigger stops the second. The
    // movements still number 3 afterwards, so the first statement has been rolled back, and the
    // database's own message has reached the user.
    window->DeleteClick();
    EXPECT_TRUE(script.lastText().contains("不能删除")) << script.lastText().toStdString();
    EXPECT_EQ(database.count("[商品进退单]"), 3);
    EXPECT_EQ(database.count("[商品信息]"), 4);

    wexarDMForm->mainADOC.execute("drop trigger refuse");
    window->DeleteClick();
    EXPECT_EQ(database.count("[商品进退单]"), 1);
    EXPECT_EQ(codes(), QStringList({"A01", "B12", "C03"}));
    EXPECT_EQ(window->Dataset().text(QStringLiteral("商品编号")), "B12"); // on the next row
}

// A list without conditions or a date range, whose buttons are plain push buttons below the grid.
// It gets no query button.
TEST_F(DeclaredLists, AFeeListHasItsButtonsInABottomPanelAndTheDoubleClickPressesItsOwn)
{
    RecordListForm::Description d;
    d.name = QStringLiteral("rzjfForm");
    d.dataset = &TwexarDMForm::ADODS_ygxx;
    d.dateRange = false;
    d.buttonsAt = RecordListForm::Place::Bottom;
    // An own button brings a name and a caption but no behaviour from the form; the window that
    // declares it connects clicked itself, as the test does below.
    d.buttons = {Button::own(QStringLiteral("BitBtn1"), QStringLiteral("缴费")),
                 Button::exit(QStringLiteral("BitBtn2"), QStringLiteral("关闭"))};
    d.doubleClick = QStringLiteral("BitBtn1");
    RecordListForm list(d);
    list.ensureBuilt();
    EXPECT_TRUE(list.findChildren<QToolButton*>().isEmpty());
    EXPECT_EQ(list.findChild<QPushButton*>("BitBtn1")->text(), "缴费");
    EXPECT_EQ(list.findChild<QPushButton*>("BitBtn2")->text(), "关闭");
    EXPECT_EQ(list.QueryButton, nullptr);
    int payments = 0;
    QObject::connect(list.NamedButton("BitBtn1"), &QAbstractButton::clicked, [&] { ++payments; });
    list.OpenFromMenu();
    // The counter hangs on the button's clicked signal, so a count of 1 shows that the double
    // click really presses the button.
    list.DBGrid1DblClick();
    EXPECT_EQ(payments, 1);

    // The exit button closes the dataset even though the window was never shown.
    list.NamedButton("BitBtn2")->click();
    EXPECT_FALSE(wexarDMForm->ADODS_ygxx.isOpen());
}

// Two datasets on two tabs; the print hook names the tab printed.
class StockStatistics : public RecordListForm {
public:
    // Both tabs come from the one description; the class adds just the two report hooks.
    StockStatistics() : RecordListForm(description()) { ensureBuilt(); }

    static Description description()
    {
        Description d;
        d.name = QStringLiteral("spjthcxForm");
        // The first dataset and the first caption belong to tab 0, the second ones to tab 1.
        // Swapping one pair alone would put rows under the wrong heading.
        d.dataset = &TwexarDMForm::ADOQ_spjk;
        d.secondDataset = &TwexarDMForm::ADOQ_spck;
        d.tabCaptions = {QStringLiteral("入库货品"), QStringLiteral("出库货品")};
        d.dateCaption = QStringLiteral("查询日期：");
        d.filters = {FilterField::text("Edit1", "货品查询：", "商品编号").orIn({"商品名称"})};
        d.queryButton = QStringLiteral("BitBtn1");
        d.buttons = {Button::print(), Button::exit()};
        return d;
    }

    // Set by the test, which keeps ownership. It is null until then, so it must be set before
    // PrintClick().
    ListReport* report = nullptr;

protected:
    ListReport* Report() const override { return report; }
    // Runs while printing, so the label follows the tab shown at that moment and not the one shown
    // at the opening.
    void FillReport(ListReport& r) override
    {
        r.label(QStringLiteral("QRLabel1"))
            ->setText(PageControl1->currentIndex() == 0 ? QStringLiteral("货品进库情况") : QStringLiteral("货品出库情况"));
    }
};

TEST_F(DeclaredLists, TwoTabsAreQueriedTogetherAndTheShownOneIsPrinted)
{
    // The last value tells incoming goods, 1, from outgoing goods, 0. The row of 2024-04-30 lies
    // before the range of the opening, which is why the outgoing tab shows A01 once and not twice.
    for (auto [day, code, name, in] : {std::tuple{"2024-05-02", "A01", "毛巾", 1},
                                       {"2024-05-03", "B01", "牙刷", 1},
                                       {"2024-05-04", "A01", "毛巾", 0},
                                       {"2024-04-30", "A01", "毛巾", 0}})
        database.exec("insert into [商品进退单] ([开单日期],[商品编号],[商品名称],[进退单]) values (:d,:c,:n,:i)",
                      {{"d", QString::fromUtf8(day)}, {"c", QString::fromUtf8(code)}, {"n", QString::fromUtf8(name)}, {"i", in}});
    StockStatistics list;
    ListReportLayout layout;
    layout.name = QStringLiteral("spjthreportForm");
    layout.title = QStringLiteral("商品进出库情况");
    layout.columns = {{.caption = QStringLiteral("商品编号"), .field = QStringLiteral("商品编号"), .width = 21.2}};
    layout.countLabel = QStringLiteral("QRLabel12");
    ListReport report(layout, nullptr);
    list.report = &report;

    list.OpenFromMenu();
    EXPECT_EQ(list.PageControl1->tabText(1), "出库货品");
    EXPECT_EQ(list.DBGrid2->dataset(), &wexarDMForm->ADOQ_spck);
    EXPECT_EQ(rows(wexarDMForm->ADOQ_spjk, "商品编号"), QStringList({"A01", "B01"}));
    EXPECT_EQ(rows(wexarDMForm->ADOQ_spck, "商品编号"), QStringList({"A01"}));

    // 牙刷 is a name and not a code, so it is found through the second column given to orIn(). Its
    // one movement is incoming: the first tab keeps B01 and the second becomes empty, though tab 0
    // was the one shown.
    list.FilterEdit("Edit1")->setText("牙刷");
    list.QueryButton->click();
    EXPECT_EQ(rows(wexarDMForm->ADOQ_spjk, "商品编号"), QStringList({"B01"}));
    EXPECT_TRUE(rows(wexarDMForm->ADOQ_spck, "商品编号").isEmpty());

    // With the empty tab in front, the title, the count of 0 and the dataset of the report must
    // all come from it. The first tab would give 货品进库情况 and a count of 1.
    list.PageControl1->setCurrentIndex(1);
    list.PrintClick();
    EXPECT_EQ(report.label("QRLabel1")->text(), "货品出库情况");
    EXPECT_EQ(report.label("QRLabel12")->text(), "记录数：0");
    EXPECT_EQ(report.QuickRep1->dataset(), &wexarDMForm->ADOQ_spck);

    // Leaving has to close both datasets, including the one whose tab is not shown.
    list.ExitClick();
    EXPECT_FALSE(wexarDMForm->ADOQ_spjk.isOpen());
    EXPECT_FALSE(wexarDMForm->ADOQ_spck.isOpen());
}

// An editor of staff rows that names the special-services tab of the resident page.
class TabEditor : public RecordEditor {
public:
    // The list is borrowed, not owned, and must outlive the editor. In the test it is declared
    // first, so it is destroyed last.
    explicit TabEditor(RecordListForm* list) : list_(list) {}

protected:
    // Accepts any input, and Save() writes nothing, so the test sees just what follows a save.
    bool CheckInput() override { return true; }
    void Save() override {}
    RecordListForm* ListWindow() const override { return list_; }
    std::optional<ResidentTab> PageTab() const override { return ResidentTab::SpecialServices; }

private:
    RecordListForm* list_;
};

// A save refreshes a tab of the resident page only if the contract number handed to the editor is
// the one the page shows.
TEST_F(DeclaredLists, ASaveRefreshesTheResidentPagesTabOnlyWhenThePageShowsThatResident)
{
    StaffList list;
    list.OpenFromMenu();
    TabEditor editor(&list);
    wiring::ConnectWindows();
    db::Dataset& tab = residentTabQuery(ResidentTab::SpecialServices);
    // The page's label holds the contract number of the resident on show, which the saves below
    // are compared with.
    mainForm->ResidentPage->Label25->setText(QStringLiteral("010001"));

    // The page shows another resident. The tab's hth parameter must take neither number: neither a
    // refresh for the page's resident nor one for the saved one may happen.
    editor.HandOverNew(QStringLiteral("010002"), RecordEditor::FromList);
    editor.BitBtn1Click();
    EXPECT_NE(tab.param("hth").toString(), "010001");
    EXPECT_NE(tab.param("hth").toString(), "010002");

    // The numbers agree now, so the tab's query is opened for the resident on show.
    editor.HandOverNew(QStringLiteral("010001"), RecordEditor::FromList);
    editor.BitBtn1Click();
    EXPECT_EQ(tab.param("hth").toString(), "010001");
    EXPECT_TRUE(tab.isOpen());
}

} // namespace
