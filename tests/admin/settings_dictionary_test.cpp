/*
 * Works the dictionary page of the settings window through its own buttons and checks the table
 * rows, the grid and the editors afterwards. SetUp opens the window, select() switches the
 * dictionary, and the add or modify button then prepares an editor whose confirm button writes the
 * row. Cash items use an editor of their own that joins a kind and a name with a hyphen. Tests
 * that insert rows by SQL call open() again before they use the window.
 */
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "tests/admin/settings_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

class DictionarySettings : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        open();
    }
    void select(int index)
    {
        // Moving the current item is followed by a direct call of the handler, so the switch does
        // not hang on a mouse click.
        xtszForm->TreeView2->setCurrentItem(xtszForm->TreeView2->topLevelItem(index));
        xtszForm->SelectDictionary();
    }
    void addCashItem(int kind, const QString& name)
    {
        select(kCashItemDictionary);
        xtszForm->BitBtn25Click();
        // kind is a position in the list: 1 is 支出, so kind 1 with the name 水电费 is stored as
        // 支出-水电费.
        xjxmsForm->ComboBox1->setCurrentIndex(kind);
        xjxmsForm->Edit1->setText(name);
        xjxmsForm->BitBtn1Click();
    }
};

TEST_F(DictionarySettings, TheTreeListsTheTwentyDictionariesAndPicksTheShownOne)
{
    ASSERT_EQ(xtszForm->TreeView2->topLevelItemCount(), 20);
    EXPECT_EQ(xtszForm->TreeView2->topLevelItem(0)->text(0), "本人成分");
    EXPECT_EQ(xtszForm->TreeView2->topLevelItem(19)->text(0), "自理情况");
    EXPECT_EQ(xtszForm->DBGrid8->dataset(), &wexarDMForm->ADODS_brcf);

    select(6);
    EXPECT_EQ(xtszForm->DictIndex, 6);
    EXPECT_EQ(xtszForm->DictCaption, "民族");
    EXPECT_EQ(xtszForm->DBGrid8->dataset(), &wexarDMForm->ADODS_mz);
    // Column 0 is hidden, which makes column 1 the first one the operator sees.
    EXPECT_TRUE(xtszForm->DBGrid8->isColumnHidden(0));
    EXPECT_EQ(xtszForm->DBGrid8->columnWidth(1), 584);
}

TEST_F(DictionarySettings, EntriesAreAddedTrimmedAndChangedInTheShownDictionary)
{
    database.exec("insert into [民族] ([内容]) values ('汉族')");
    open();
    select(6);
    xtszForm->BitBtn25Click();
    EXPECT_EQ(sjzdsForm->Label1->text(), "民族");
    // Blanks count as empty after trimming; the refusal leaves the editor usable for the next
    // text.
    sjzdsForm->Edit1->setText("  ");
    sjzdsForm->BitBtn1Click();
    EXPECT_EQ(script.texts(), QStringList({"项目名称不能为空！"}));
    sjzdsForm->Edit1->setText(" 回族 ");
    sjzdsForm->BitBtn1Click();
    sjzdsForm->BitBtn1Click(); // the same text a second time is a second entry
    EXPECT_EQ(joined("select [内容] as v from [民族] order by [编号]"), "汉族,回族,回族");
    EXPECT_EQ(wexarDMForm->ADODS_mz.recordCount(), 3);

    // Modify and delete act on the dataset's current record, so the cursor is put on 汉族 first.
    wexarDMForm->ADODS_mz.first();
    xtszForm->BitBtn26Click();
    EXPECT_EQ(sjzdsForm->Edit1->text(), "汉族");
    sjzdsForm->Edit1->setText("汉");
    sjzdsForm->BitBtn1Click();
    EXPECT_EQ(joined("select [内容] as v from [民族] order by [编号]"), "汉,回族,回族");

    // The first question is refused and the second confirmed, so two clicks remove one row.
    script.answers = {false, true};
    xtszForm->BitBtn27Click();
    xtszForm->BitBtn27Click();
    EXPECT_EQ(script.questions, QStringList({"确定删除该项目吗？", "确定删除该项目吗？"}));
    EXPECT_EQ(joined("select [内容] as v from [民族] order by [编号]"), "回族,回族");
}

TEST_F(DictionarySettings, CashItemsJoinKindAndNameAndSplitThemBack)
{
    addCashItem(1, "  水电费 ");
    EXPECT_EQ(database.scalar("select [内容] from [现金记账项目]").toString(), "支出-水电费");

    wexarDMForm->ADODS_xjjzxm.first();
    xtszForm->BitBtn26Click();
    EXPECT_EQ(xjxmsForm->ComboBox1->text(), "支出");
    EXPECT_EQ(xjxmsForm->Edit1->text(), "水电费");
    // Saving unchanged must give the same text back; a failed split would store the kind twice.
    xjxmsForm->BitBtn1Click();
    EXPECT_EQ(joined("select [内容] as v from [现金记账项目]"), "支出-水电费");

    xtszForm->BitBtn25Click();
    EXPECT_EQ(xjxmsForm->ComboBox1->text(), "收入");
    EXPECT_TRUE(xjxmsForm->Edit1->text().isEmpty());
}

TEST_F(DictionarySettings, ACashItemWithoutAKindKeepsItsHyphen)
{
    database.exec("insert into [现金记账项目] ([内容]) values ('杂项-其他')");
    open();
    select(kCashItemDictionary);
    xtszForm->BitBtn26Click();
    // 杂项 is not one of the kinds, so nothing is selected, and saving joins an empty kind to the
    // name: "-其他".
    EXPECT_EQ(xjxmsForm->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(xjxmsForm->Edit1->text(), "其他");
    xjxmsForm->BitBtn1Click();
    EXPECT_EQ(database.scalar("select [内容] from [现金记账项目]").toString(), "-其他");
}

TEST_F(DictionarySettings, TheGenericEditorWritesNothingForTheCashItems)
{
    sjzdsForm->DictIndex = kCashItemDictionary;
    sjzdsForm->AddMode = true;
    sjzdsForm->Edit1->setText("水电费");
    sjzdsForm->BitBtn1Click();
    // The tree ends at index 19, so 25 stands for no dictionary. The text is filled in, so the
    // silence does not come from the empty check.
    sjzdsForm->DictIndex = 25;
    sjzdsForm->BitBtn1Click();
    EXPECT_EQ(database.count("[现金记账项目]"), 0);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(DictionarySettings, OpeningAgainStartsOnTheFirstPageWithTheFirstDictionary)
{
    // Another dictionary and page are left behind, so the checks after open() can tell a reset
    // from leftovers.
    select(13);
    xtszForm->PageControl1->setCurrentIndex(6);
    xtszForm->BitBtn12Click();
    EXPECT_FALSE(wexarDMForm->ADODS_lrgx.isOpen());

    open();
    EXPECT_EQ(xtszForm->PageControl1->currentIndex(), 0);
    EXPECT_EQ(xtszForm->DictIndex, 0);
    EXPECT_EQ(xtszForm->DictCaption, "本人成分");
    EXPECT_EQ(xtszForm->TreeView2->currentItem(), xtszForm->TreeView2->topLevelItem(0));
    EXPECT_EQ(xtszForm->DBGrid8->dataset(), &wexarDMForm->ADODS_brcf);
    EXPECT_TRUE(wexarDMForm->ADODS_lrgx.isOpen());
    EXPECT_EQ(script.shown.last(), "xtszForm");
}

} // namespace
