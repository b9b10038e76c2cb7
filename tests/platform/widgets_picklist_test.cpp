/*
 * Checks how a PickList is filled, positioned and read back, with GoogleTest cases that each build
 * their own list. Filling comes first in each case, either from a string list or from an open
 * dataset, and the checks then go by index, count and text. An optional leading "all" item shifts
 * the real values down by one. Two ways of positioning are contrasted: selectText gives up on an
 * unknown text, while setStoredText keeps it on show.
 */
#include "platform/db/dataset.h"
#include "platform/widgets/picklist.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using ui::PickList;

TEST(WidgetsPickList, FilterListStartsWithTheAllItemSelected)
{
    PickList list;
    list.fill(QStringLiteral("所有类型"), {QStringLiteral("跌倒"), QStringLiteral("走失")});
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0), "所有类型");
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_TRUE(list.isAllSelected());
    // The all item takes index 0, so 跌倒 is 1 and 走失 is 2.
    list.setCurrentIndex(2);
    EXPECT_FALSE(list.isAllSelected());
    EXPECT_EQ(list.text(), "走失");
    EXPECT_FALSE(list.isEditable());
    // Refilling replaces the items and opens on the first again.
    list.fill(QStringLiteral("所有人员"), {QStringLiteral("张三")});
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.isAllSelected());
}

TEST(WidgetsPickList, ListWithoutAllItem)
{
    PickList list;
    // A null all-text adds no extra item: index 0 is a real value here, so isAllSelected must stay
    // false even with the first item current.
    list.fill(QString(), {QStringLiteral("汉族"), QStringLiteral("回族")});
    EXPECT_FALSE(list.hasAllItem());
    EXPECT_FALSE(list.isAllSelected());
    EXPECT_EQ(list.text(), "汉族");
    list.fill(QString(), {});
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.text(), "");
}

TEST(WidgetsPickList, FilledFromADatasetInItsOrder)
{
    QTemporaryDir dir;
    db::Connection c;
    db::Connection::create(dir.path() + "/d.db", "k");
    c.open(dir.path() + "/d.db", "k");
    // The rows go in as 2 then 1, so finding 汉族 first proves the list follows the query's order by
    // and not the order of insertion.
    c.executeScript(QStringLiteral("create table [民族] ([编号] INTEGER, [内容] TEXT);"
                                   "insert into [民族] values (2, '回族'); insert into [民族] values (1, '汉族');"));
    db::Dataset ds(&c);
    ds.setSql(QStringLiteral("select [内容] from [民族] order by [编号]"));
    ds.open();
    PickList list;
    list.fillFromDataset(QStringLiteral("所有"), ds, QStringLiteral("内容"));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(1), "汉族");
    EXPECT_EQ(list.itemText(2), "回族");
}

TEST(WidgetsPickList, SelectTextMatchesExactlyOrSelectsNothing)
{
    PickList list;
    list.fill(QString(), {QStringLiteral("A区"), QStringLiteral("A区2"), QStringLiteral("a区")});
    // The misses are near misses: "A" is a prefix of two items and "A区 " has a trailing blank.
    // "a区" must reach index 2, not 0, so case counts as well.
    const struct {
        const char* text;
        int index;
    } cases[] = {{"A区2", 1}, {"a区", 2}, {"A", -1}, {"A区 ", -1}, {"", -1}, {"A区", 0}};
    for (const auto& c : cases) {
        // Starting from a selected item shows that a miss clears the selection to -1 and does not
        // leave the old one standing.
        list.setCurrentIndex(1);
        EXPECT_EQ(list.selectText(QString::fromUtf8(c.text)), c.index >= 0) << c.text;
        EXPECT_EQ(list.currentIndex(), c.index) << c.text;
    }
}

TEST(WidgetsPickList, StoredValueMissingFromTheListIsKeptAsItsText)
{
    PickList list;
    list.fill(QString(), {QStringLiteral("朝南"), QStringLiteral("朝北")});
    // False reports that the value is not one of the filled items; it is added as a third item so
    // that text() can still return it.
    EXPECT_FALSE(list.setStoredText(QStringLiteral("朝东")));
    EXPECT_EQ(list.text(), "朝东");
    EXPECT_EQ(list.count(), 3);
    // Positioning again drops the extra item.
    EXPECT_TRUE(list.setStoredText(QStringLiteral("朝北")));
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.currentIndex(), 1);
    // A null value is not kept as an extra item; it leaves nothing selected.
    EXPECT_FALSE(list.setStoredText(QString()));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.text(), "");
}
