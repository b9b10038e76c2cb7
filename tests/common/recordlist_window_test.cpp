/*
 * Tests the common behaviour of a record list window and its editor on one example, the special
 * services. ServiceList declares a date range, a name, a state list and a lock on settled rows;
 * RecordListWindow fills the table around the edges of the default range and offers helpers that
 * act like a user. The tests open the list, query, edit, delete, print and leave, and look at the
 * dataset, the table and the scripted messages. ServiceEditor writes real rows, so the path from
 * the list to the editor and back is covered too.
 */
#include "common/listreport.h"
#include "common/recordlisteditor.h"
#include "common/recordlistform.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "tests/common/recordlist_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

using records::FilterField;

namespace {

// A list declared the way every record list window is: special services.
class ServiceList : public RecordListForm {
public:
    ServiceList() : RecordListForm(description()) { ensureBuilt(); }

    static Description description()
    {
        Description d;
        d.name = QStringLiteral("tsfwForm");
        d.caption = QStringLiteral("特殊服务");
        d.dataset = &TwexarDMForm::ADOQ_lrtsfw;
        d.dateCaption = QStringLiteral("服务日期：");
        d.filters = {FilterField::text("Edit1", "老人姓名：", "老人"),
                     FilterField::list("ComboBox1", "状态：", "状态", "所有状态").withItems({"新增", "已结算"}).atOnce()};
        // Entries go by column position: the first two columns are hidden, and the 118 belongs to
        // column 5.
        d.columns = {ui::GridColumn::hide(), ui::GridColumn::hide(), 70, 70, 50, 118, 60, 150, 70, 70, 70, 70};
        d.buttons = toolBar(QStringLiteral("服务"));
        // The noun completes the names of the rights and their refusals, as in 修改特殊服务, while
        // recordWord completes the delete question and the refusal for settled rows.
        d.noun = QStringLiteral("特殊服务");
        d.recordWord = QStringLiteral("服务记录");
        d.settledLock = true;
        return d;
    }

    QList<std::pair<bool, int>> editorOpenings; // adding, [编号] of the row
    ListReport* report = nullptr;

protected:
    // Notes the call instead of opening a window. When adding, no row is read, because the list
    // may be empty then; 0 stands in for the number.
    void ShowEditor(bool adding) override
    {
        editorOpenings.append({adding, adding ? 0 : Dataset().value(QStringLiteral("编号")).toInt()});
    }
    ListReport* Report() const override { return report; }
};

// Layout of a printed list with three of the grid's columns. The label named in countLabel
// receives the number of rows.
ListReportLayout serviceReportLayout()
{
    ListReportLayout layout;
    layout.name = QStringLiteral("tsfwreportForm");
    layout.title = QStringLiteral("老人特殊服务报表");
    layout.columns = {{.caption = QStringLiteral("服务日期"), .field = QStringLiteral("服务日期"), .width = 21.2},
                      {.caption = QStringLiteral("老人姓名"), .field = QStringLiteral("老人"), .width = 21.2},
                      {.caption = QStringLiteral("状态"), .field = QStringLiteral("状态"), .width = 15.9}};
    layout.countLabel = QStringLiteral("QRLabel12");
    return layout;
}

class RecordListWindow : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The window is made before the rows are inserted. They still appear, because the dataset
        // is not read until OpenFromMenu().
        list = std::make_unique<ServiceList>();
        // The range of the opening is 2024-05-01 to 2024-05-17. The first and last rows lie one
        // day outside it and two others exactly on its ends, so four of the six are shown. Just
        // one row is 已结算.
        for (auto [day, name, state] : {std::tuple{"2024-04-30", "张三", "新增"},
                                        {"2024-05-01", "O'Neil", "新增"},
                                        {"2024-05-03", "张三", "已结算"},
                                        {"2024-05-09", "李四", "新增"},
                                        {"2024-05-17", "张小三", "新增"},
                                        {"2024-05-18", "张三", "新增"}})
            database.exec("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态]) values ('010001',:d,:n,:s)",
                          {{"d", QString::fromUtf8(day)}, {"n", QString::fromUtf8(name)}, {"s", QString::fromUtf8(state)}});
    }
    void TearDown() override
    {
        // The window is destroyed before the program whose dataset it uses.
        list.reset();
        ProgramTest::TearDown();
    }

    QStringList shown(const QString& field = QStringLiteral("老人"))
    {
        QStringList out;
        db::Dataset& ds = list->Dataset();
        for (int row = 0; ds.isOpen() && row < ds.recordCount(); ++row)
            out.append(ds.valueAt(row, field).toString());
        return out;
    }
    QLineEdit* name() { return list->FilterEdit("Edit1"); }
    ui::PickList* state() { return list->FilterList("ComboBox1"); }
    // Setting the index alone is not a user's choice, so activated is emitted by hand to set off
    // the immediate filter.
    void chooseState(int index)
    {
        state()->setCurrentIndex(index);
        emit state()->activated(index);
    }
    // Fills in all the conditions before a single QueryClick(). The state is set without
    // activated, so that the immediate filter does not get in between.
    void query(const QString& from, const QString& to, const QString& typed, int stateIndex)
    {
        list->DateEdit1->setText(from);
        list->DateEdit2->setText(to);
        name()->setText(typed);
        state()->setCurrentIndex(stateIndex);
        list->QueryClick();
    }
    // Makes the first row with this name current. In the default range 张三 is the settled row of
    // 2024-05-03. An ASSERT in a helper ends the helper and not the calling test, which goes on
    // with the failure recorded.
    void seekName(const QString& text) { ASSERT_TRUE(list->Dataset().locate(QStringLiteral("老人"), text)); }

    std::unique_ptr<ServiceList> list;
};

TEST_F(RecordListWindow, OpeningShowsThisMonthUpToTodayUnfilteredWhateverWasQueriedBefore)
{
    list->OpenFromMenu();
    // Leaves a wide range, a name and a state behind, so that each of them has something to be
    // reset from by the next opening.
    query("2024-01-01", "2024-12-31", "张", 2);
    ASSERT_EQ(shown(), QStringList({"张三"}));

    list->OpenFromMenu();
    EXPECT_EQ(list->DateEdit1->text(), "2024-05-01");
    EXPECT_EQ(list->DateEdit2->text(), "2024-05-17");
    EXPECT_TRUE(name()->text().isEmpty());
    EXPECT_EQ(state()->currentIndex(), 0);
    EXPECT_FALSE(list->Dataset().filtered());
    EXPECT_EQ(shown(), QStringList({"O'Neil", "张三", "李四", "张小三"}));
    EXPECT_EQ(list->Dataset().param("time1").toString(), "2024-05-01");
    EXPECT_EQ(list->Dataset().param("time2").toString(), "2024-05-17");
    EXPECT_TRUE(list->DBGrid1->isColumnHidden(0));
    EXPECT_TRUE(list->DBGrid1->isColumnHidden(1));
    EXPECT_EQ(list->DBGrid1->columnWidth(5), 118);
}

TEST_F(RecordListWindow, ShowingFromTheMenuOpensTheWindowModally)
{
    list->ShowFromMenu();
    EXPECT_EQ(script.shown, QStringList{"tsfwForm"});
}

// Covers a list on a date and time column, and a choice list whose items come from a table.
TEST_F(RecordListWindow, ADateTimeListTakesInTheWholeDaysAndRefillsItsTableDrivenList)
{
    RecordListForm::Description d;
    d.name = QStringLiteral("sgjlForm");
    d.dataset = &TwexarDMForm::ADOQ_lrsgqk;
    d.dateForm = records::DateForm::DateTimes;
    d.filters = {FilterField::list("ComboBox1", "事故类型：", "事故类型", "所有类型")
                     .itemsFrom("select [内容] from [事故类别] order by [编号]")};
    RecordListForm incidents(d);
    incidents.ensureBuilt();
    database.exec("insert into [事故类别] ([内容]) values ('摔倒'), ('走失')");
    incidents.OpenFromMenu();
    // Added between two openings of the same window. The list must be read again and not appended
    // to: the all item and three kinds make 4.
    database.exec("insert into [事故类别] ([内容]) values ('烫伤')");
    incidents.FilterList("ComboBox1")->setCurrentIndex(2);
    incidents.OpenFromMenu();
    const ui::PickList* kinds = incidents.FilterList("ComboBox1");
    ASSERT_EQ(kinds->count(), 4);
    EXPECT_EQ(kinds->itemText(0), "所有类型");
    EXPECT_EQ(kinds->itemText(3), "烫伤");
    EXPECT_EQ(kinds->currentIndex(), 0);
    // The edits show days, but the parameters carry times, from the first to the last second. With
    // a bare end date, incidents during the 17th would be missed.
    EXPECT_EQ(incidents.Dataset().param("time1").toString(), "2024-05-01 00:00:00");
    EXPECT_EQ(incidents.Dataset().param("time2").toString(), "2024-05-17 23:59:59");
    EXPECT_EQ(incidents.DateEdit2->text(), "2024-05-17");
}

TEST_F(RecordListWindow, AQueryWithNothingChosenShowsTheWholeRange)
{
    list->OpenFromMenu();
    // The name consists of blanks alone and counts as no condition, so the filter stays off and
    // the range by itself shows all six rows.
    query("2024-04-01", "2024-05-31", "  ", 0);
    EXPECT_EQ(shown().size(), 6);
    EXPECT_FALSE(list->Dataset().filtered());
}

TEST_F(RecordListWindow, ANameWithAQuoteFiltersLiterally)
{
    list->OpenFromMenu();
    // The quote must not end the text within the filter expression. An error there would show up
    // as a message.
    query("2024-05-01", "2024-05-17", "O'Neil", 0);
    EXPECT_EQ(shown(), QStringList({"O'Neil"}));
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(RecordListWindow, ChoosingAStateKeepsOnlyItsConditionAndAQueryRestoresBoth)
{
    list->OpenFromMenu();
    // Name and state together leave three rows: the 张三 of 05-03 drops out as settled, O'Neil and
    // 李四 by name.
    query("2024-04-01", "2024-05-31", "张", 1);
    EXPECT_EQ(shown(), QStringList({"张三", "张小三", "张三"}));

    // The immediate filter uses the state alone, so all five 新增 rows appear. The name stays in its
    // edit without being in force, until the next query takes both again.
    chooseState(1);
    EXPECT_EQ(shown(), QStringList({"张三", "O'Neil", "李四", "张小三", "张三"}));
    EXPECT_EQ(name()->text(), "张");

    list->QueryClick();
    EXPECT_EQ(shown(), QStringList({"张三", "张小三", "张三"}));

    // Index 0 has no condition of its own, so choosing it switches the filter off completely,
    // although 张 still stands in the edit.
    chooseState(0);
    EXPECT_FALSE(list->Dataset().filtered());
    EXPECT_EQ(shown().size(), 6);
}

// The lock on settled rows is checked before the question, so the user is not asked about
// something that will be refused.
TEST_F(RecordListWindow, DeletingASettledRowIsRefusedBeforeAnyQuestion)
{
    list->OpenFromMenu();
    seekName("张三");
    ASSERT_EQ(list->Dataset().text("状态"), "已结算");
    list->DeleteClick();
    EXPECT_EQ(script.texts(), QStringList{"已结算的服务记录不允许删除！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);
    EXPECT_TRUE(script.questions.isEmpty());
    EXPECT_EQ(database.count("[老人特殊服务]"), 6);
}

TEST_F(RecordListWindow, CancelLeavesTheRowAndOkDeletesIt)
{
    list->OpenFromMenu();
    seekName("李四");
    // The answers are used in order: the first DeleteClick() is declined and the second confirmed.
    script.answers = {false, true};
    list->DeleteClick();
    EXPECT_EQ(script.questions, QStringList{"确定删除该服务记录吗？"});
    EXPECT_EQ(script.questionTitles, QStringList{"提示信息"});
    EXPECT_EQ(database.count("[老人特殊服务]"), 6);

    list->DeleteClick();
    EXPECT_EQ(database.scalar("select count(*) from [老人特殊服务] where [老人]='李四'").toInt(), 0);
    EXPECT_EQ(shown(), QStringList({"O'Neil", "张三", "张小三"}));
}

TEST_F(RecordListWindow, AddAndModifyOpenTheEditorOnlyWithTheRight)
{
    // The right is named by the action followed by the noun. This operator may modify but neither
    // add nor delete.
    logInWith("小王", {"修改特殊服务"});
    list->OpenFromMenu();
    list->AddClick();
    EXPECT_EQ(script.texts(), QStringList{"对不起，您无权进行增加特殊服务！"});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(list->editorOpenings.isEmpty());

    seekName("李四");
    const int id = list->Dataset().value("编号").toInt();
    list->ModifyClick();
    list->DBGrid1DblClick();
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments. Two equal entries show that button and double click open the editor
    // on the same row.
    EXPECT_EQ(list->editorOpenings, (QList<std::pair<bool, int>>{{false, id}, {false, id}}));

    list->DeleteClick();
    EXPECT_EQ(script.lastText(), "对不起，您无权进行删除特殊服务！");
    EXPECT_TRUE(script.questions.isEmpty());
}

TEST_F(RecordListWindow, ModifyAndDeleteOnAnEmptyListDoNothing)
{
    list->OpenFromMenu();
    // No row lies in January 2023. Modifying and deleting need a current row and stay silent
    // without one, while adding works regardless.
    query("2023-01-01", "2023-01-31", "", 0);
    list->ModifyClick();
    list->DBGrid1DblClick();
    list->DeleteClick();
    EXPECT_TRUE(list->editorOpenings.isEmpty());
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_TRUE(script.questions.isEmpty());

    list->AddClick();
    EXPECT_EQ(list->editorOpenings, (QList<std::pair<bool, int>>{{true, 0}}));
}

TEST_F(RecordListWindow, PrintShowsTheRowsOfTheGridWithTheEditsRangeAndTheirCount)
{
    // Declared without a parent, so it belongs to the test; the list just borrows it through its
    // report pointer.
    ListReport report(serviceReportLayout(), nullptr);
    list->report = &report;
    list->OpenFromMenu();
    query("2024-05-01", "2024-05-17", "张", 0);
    list->DateEdit1->setText("2024-05-02"); // not queried yet: the label still follows the edit

    list->PrintClick();
    EXPECT_EQ(report.label("QRLabel2")->text(), "统计日期：2024-05-02 至 2024-05-17");
    // The time of printing comes from the clock fixed by ProgramTest.
    EXPECT_EQ(report.label("QRLabel3")->text(), "打印时间：2024-05-17 09:30");
    EXPECT_EQ(report.label("QRLabel12")->text(), "记录数：2");
    const QString text = previewedText();
    EXPECT_TRUE(text.contains("张小三"));
    EXPECT_FALSE(text.contains("李四"));
    EXPECT_FALSE(text.contains("O'Neil"));
    // Checks the order of the rows. The dot does not match a line break, so the middle group steps
    // over whole lines between the two names.
    EXPECT_TRUE(text.contains(QRegularExpression("张三.*\\n(.*\\n)*.*张小三")));
}

// The dataset belongs to the program and outlives the window's use of it. Both ways out, the
// button and closing the window, must therefore leave it closed and unfiltered.
TEST_F(RecordListWindow, ExitAndClosingSwitchTheFilterOffAndCloseTheList)
{
    list->OpenFromMenu();
    query("2024-05-01", "2024-05-17", "张", 0);
    list->ExitClick();
    EXPECT_FALSE(list->Dataset().isOpen());
    EXPECT_FALSE(list->Dataset().filtered());

    list->OpenFromMenu();
    chooseState(2);
    list->show();
    list->close();
    EXPECT_FALSE(list->Dataset().isOpen());
    EXPECT_FALSE(list->Dataset().filtered());
}

// An editor declared on the convention: a nursing-like record of special services.
class ServiceEditor : public RecordEditor {
public:
    // The picker button is created after Edit1, and both are in place before any record is handed
    // over.
    explicit ServiceEditor(ServiceList* list) : list_(list)
    {
        setObjectName(QStringLiteral("tsfwsForm"));
        Edit1 = new QLineEdit(this);
        CreatePickerButton();
    }

    QLineEdit* Edit1;
    int pageRefreshes = 0;

protected:
    // Refuse() is reached only when the name is empty; it shows the message at the edit, and its
    // result stops the save.
    bool CheckInput() override { return !Edit1->text().trimmed().isEmpty() || Refuse(Edit1, QStringLiteral("请选择服务老人！")); }
    // WriteRecord() receives both statements and picks the insert when adding and the update
    // otherwise. The bindings leave out :bh, which it has to supply from the record's own number.
    // The fixed date lies inside the queried range, so a saved row can appear in the list.
    void Save() override
    {
        WriteRecord(
            QStringLiteral("insert into [老人特殊服务] ([合同号],[服务日期],[老人],[状态]) values(:hth,:fwrq,:lr,'新增')"),
            QStringLiteral("update [老人特殊服务] set [合同号]=:hth,[服务日期]=:fwrq,[老人]=:lr where [编号]=:bh"),
            {{"hth", ContractNo}, {"fwrq", QStringLiteral("2024-05-10")}, {"lr", Edit1->text().trimmed()}});
    }
    RecordListForm* ListWindow() const override { return list_; }
    // Counts the refreshes instead of touching a real page.
    void RefreshResidentPage() override { ++pageRefreshes; }

private:
    ServiceList* list_;
};

// The same editor object is handed over twice, so the second call must undo everything that the
// first one has set.
TEST_F(RecordListWindow, AnEditorIsHandedOverByItsOpenerAndReadOnlyOnASettledRow)
{
    ServiceEditor editor(list.get());
    EXPECT_FALSE(editor.AddMode);
    EXPECT_EQ(editor.RecordId, 0);
    EXPECT_TRUE(editor.ContractNo.isEmpty());
    EXPECT_EQ(editor.CallerCode, 0);

    list->OpenFromMenu();
    seekName("张三");
    // The last argument asks for the lock on settled rows. This row is settled, so BitBtn1, the
    // save, is disabled.
    editor.HandOverRow(list->Dataset(), RecordEditor::FromList, true);
    EXPECT_FALSE(editor.AddMode);
    EXPECT_EQ(editor.RecordId, list->Dataset().value("编号").toInt());
    EXPECT_EQ(editor.ContractNo, "010001");
    EXPECT_FALSE(editor.BitBtn1->isEnabled());
    EXPECT_TRUE(editor.SpeedButton1->isEnabled());

    // A new record from the resident page already has its contract number, so choosing a resident
    // through SpeedButton1 is disabled, and saving is possible again.
    editor.HandOverNew("010009", RecordEditor::FromResidentPage);
    EXPECT_TRUE(editor.AddMode);
    EXPECT_EQ(editor.RecordId, 0);
    EXPECT_EQ(editor.ContractNo, "010009");
    EXPECT_EQ(editor.CallerCode, 2);
    EXPECT_TRUE(editor.BitBtn1->isEnabled());
    EXPECT_FALSE(editor.SpeedButton1->isEnabled());
}

TEST_F(RecordListWindow, ASaveFromTheListReopensItForItsRangeWithItsFilterInForce)
{
    ServiceEditor editor(list.get());
    list->OpenFromMenu();
    query("2024-05-01", "2024-05-17", "张", 0);

    editor.HandOverNew(QString(), RecordEditor::FromList);
    // Edit1 is still empty, so the save is refused and the table keeps its six rows.
    editor.BitBtn1Click();
    EXPECT_EQ(script.texts(), QStringList{"请选择服务老人！"});
    EXPECT_EQ(database.count("[老人特殊服务]"), 6);

    editor.ContractNo = "010002";
    // The blanks are cut off on saving. With its date of 05-10 the new row stands between those of
    // 05-03 and 05-17, and the filter on 张 still hides O'Neil and 李四.
    editor.Edit1->setText(" 张大 ");
    editor.BitBtn1Click();
    EXPECT_EQ(database.scalar("select [合同号] from [老人特殊服务] where [老人]='张大'").toString(), "010002");
    EXPECT_EQ(shown(), QStringList({"张三", "张大", "张小三"}));
    EXPECT_EQ(editor.pageRefreshes, 0);

    seekName("张大");
    // The lock is asked for here too, but the row is 新增, so it can be saved. The count stays at 7
    // because the row is updated and not inserted.
    editor.HandOverRow(list->Dataset(), RecordEditor::FromResidentPage, true);
    editor.Edit1->setText("张大大");
    editor.BitBtn1Click();
    EXPECT_EQ(database.scalar("select count(*) from [老人特殊服务] where [老人]='张大大'").toInt(), 1);
    EXPECT_EQ(database.count("[老人特殊服务]"), 7);
    EXPECT_EQ(editor.pageRefreshes, 1);
    EXPECT_EQ(shown(), QStringList({"张三", "张大", "张小三"})); // the list is not refreshed from the page
}

} // namespace
