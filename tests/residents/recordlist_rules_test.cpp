/*
 * Checks the records functions for date ranges, filters, settled rows and message texts without
 * opening a window. In the filter tests, FilterField objects describe the conditions, panelFilter
 * or condition combines them with typed input, applyFilter puts the result on an open dataset, and
 * column() reads the rows that remain. Datasets run on a TestDatabase, and their queries have a
 * fixed order because whole lists are compared.
 */
#include "platform/db/dataset.h"
#include "residents/recordlist.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

using records::DateForm;
using records::FilterField;
using records::FilterInput;

namespace {

// One field of the rows the dataset currently shows; recordCount() follows the filter, so hidden
// rows are left out.
QStringList column(db::Dataset& ds, const QString& field)
{
    QStringList out;
    for (int row = 0; row < ds.recordCount(); ++row)
        out.append(ds.valueAt(row, field).toString());
    return out;
}

TEST(RecordListRules, TheMonthRangeRunsFromTheFirstToToday)
{
    const records::DateRange range = records::monthRange(QDate(2024, 5, 17));
    EXPECT_EQ(range.from, "2024-05-01");
    EXPECT_EQ(range.to, "2024-05-17");
    // On the first of a month the range starts on that same day.
    EXPECT_EQ(records::monthRange(QDate(2024, 12, 1)).from, "2024-12-01");
}

TEST(RecordListRules, ADateTimeColumnTakesInTheWholeFirstAndLastDay)
{
    TestDatabase database;
    // One second before, exactly on, and one second after the bounds, so an error at either end
    // shows.
    for (const char* at : {"2024-04-30 23:59:59", "2024-05-01 00:00:00", "2024-05-17 23:59:59", "2024-05-18 00:00:00"})
        database.exec("insert into [老人事故] ([老人],[时间]) values ('甲', :t)", {{"t", QString::fromLatin1(at)}});
    db::Dataset ds(&database.connection);
    // openRange fills parameters by the names time1 and time2 and then opens the dataset, so the
    // query has to use these names.
    ds.setSql("select * from [老人事故] where [时间]>=:time1 and [时间]<=:time2 order by [时间]");

    records::openRange(ds, DateForm::DateTimes, {"2024-05-01", "2024-05-17"});
    EXPECT_EQ(ds.param("time1").toString(), "2024-05-01 00:00:00");
    EXPECT_EQ(ds.param("time2").toString(), "2024-05-17 23:59:59");
    EXPECT_EQ(column(ds, "时间"), QStringList({"2024-05-01 00:00:00", "2024-05-17 23:59:59"}));

    // A pure date column takes the bounds as typed, without a time added.
    EXPECT_EQ(records::lowerBound(DateForm::Dates, "2024-05-01"), "2024-05-01");
    EXPECT_EQ(records::upperBound(DateForm::Dates, "2024-05-17"), "2024-05-17");
}

class PanelFilter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first entry spells out std::pair, which fixes the type for the bare braces after it.
        // The names are bound, so O''Neil really holds two quotes.
        for (auto [name, state] : {std::pair{"O'Neil", "新增"}, {"ONeil", "新增"}, {"O''Neil", "已结算"},
                                   {"o'neil", "已结算"}, {"王*五", "新增"}, {"王大五", "新增"}})
            database.exec("insert into [老人特殊服务] ([老人],[状态],[服务日期]) values (:n,:s,'2024-05-02')",
                          {{"n", QString::fromUtf8(name)}, {"s", QString::fromUtf8(state)}});
        ds.setSql("select * from [老人特殊服务] order by [编号]");
        ds.open();
    }

    // The inputs must stand in the order of fields: the text first, then the list with its item
    // and index.
    QStringList names(const QString& text, int stateIndex)
    {
        records::applyFilter(ds, records::panelFilter(fields, {{text}, {states.value(stateIndex), stateIndex}}));
        return column(ds, "老人");
    }

    // The database is declared before the dataset that takes the address of its connection, and is
    // therefore destroyed after it.
    TestDatabase database;
    db::Dataset ds{&database.connection};
    QList<FilterField> fields = {
        FilterField::text("Edit1", "老人姓名：", "老人"),
        FilterField::list("ComboBox1", "状态：", "状态", "所有状态").withItems({"新增", "已结算"}),
    };
    // One longer than the items given above, because the item for all states stands at index 0.
    QStringList states = {"所有状态", "新增", "已结算"};
};

TEST_F(PanelFilter, QuotesAndWildcardsAreLiteral)
{
    // Case is ignored, so o'neil matches too; ONeil and O''Neil do not contain the typed text.
    EXPECT_EQ(names("O'Neil", 0), QStringList({"O'Neil", "o'neil"}));
    // The blanks around the text are trimmed, and * is an ordinary character, so 王大五 stays out.
    EXPECT_EQ(names("  王*五 ", 0), QStringList({"王*五"}));
    EXPECT_TRUE(ds.filtered());
}

TEST_F(PanelFilter, NothingTypedAndTheAllItemShowEveryRow)
{
    EXPECT_EQ(names("   ", 0).size(), 6);
    EXPECT_FALSE(ds.filtered());
}

TEST_F(PanelFilter, ConditionsAreJoinedByAnd)
{
    // Four names contain neil; the state 已结算 leaves two of them.
    EXPECT_EQ(names("neil", 2), QStringList({"O''Neil", "o'neil"}));
    EXPECT_EQ(names("", 1), QStringList({"O'Neil", "ONeil", "王*五", "王大五"}));
}

TEST(RecordListRules, AListWithoutAnAllItemAppliesWheneverAnItemIsChosen)
{
    // Without a text for an all item, index 0 is a real choice and sets a condition; -1 means
    // nothing is chosen. matches() gets each field's value from the function passed in.
    const FilterField state = FilterField::list("ComboBox1", "状态", "状态", QString());
    EXPECT_TRUE(records::condition(state, {"入住", 0}).matches([](const QString&) { return QVariant("入住"); }));
    EXPECT_FALSE(records::condition(state, {"入住", 0}).matches([](const QString&) { return QVariant("试住"); }));
    EXPECT_TRUE(records::condition(state, {QString(), -1}).isEmpty());
}

TEST(RecordListRules, OnlyASettledRowIsLocked)
{
    TestDatabase database;
    database.exec("insert into [老人特殊服务] ([状态]) values ('新增'), ('已结算')");
    db::Dataset ds(&database.connection);
    ds.setSql("select * from [老人特殊服务] order by [编号]");
    // Asked before the dataset is open, the answer has to be false.
    EXPECT_FALSE(records::isSettled(ds));
    ds.open();
    EXPECT_FALSE(records::isSettled(ds));
    ds.next();
    EXPECT_TRUE(records::isSettled(ds));
}

// Rows of a table with a date column and a date-and-time column, some of them Null or empty.
class DateBounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last two rows have no usable date: 丁 holds empty strings, 戊 holds NULL, made from
        // nullptr by binding a null QVariant.
        for (auto [name, born, at] : {std::tuple{"甲", "2024-03-01", "2024-03-01 00:00:00"},
                                      {"乙", "2024-03-15", "2024-03-15 23:59:59"},
                                      {"丙", "2024-03-31", "2024-03-31 12:00:00"},
                                      {"丁", "", ""},
                                      {"戊", nullptr, nullptr}})
            database.exec("insert into [员工信息] ([姓名],[出生日期],[入职日期]) values (:n,:d,:t)",
                          {{"n", QString::fromUtf8(name)},
                           {"d", born ? QVariant(QString::fromLatin1(born)) : QVariant()},
                           {"t", at ? QVariant(QString::fromLatin1(at)) : QVariant()}});
        ds.setSql("select * from [员工信息] order by [编号]");
        ds.open();
    }

    // The names the two bounds let through: on [出生日期] for dates, on [入职日期] holding date-times.
    QStringList names(DateForm form, const QString& from, const QString& to)
    {
        const QString dated = form == DateForm::Dates ? QStringLiteral("出生日期") : QStringLiteral("入职日期");
        // Each bound is a field of its own, so either can be left empty without affecting the
        // other.
        const QList<FilterField> fields = {FilterField::dateFrom("DateEdit1", "日期：", dated, form),
                                           FilterField::dateTo("DateEdit2", "至", dated, form)};
        records::applyFilter(ds, records::panelFilter(fields, {{from}, {to}}));
        return column(ds, "姓名");
    }

    TestDatabase database;
    db::Dataset ds{&database.connection};
};

TEST_F(DateBounds, AnEmptyEditSetsNoBoundAndOnlyTheFilledOneApplies)
{
    // Without bounds the undated rows are shown too; they drop out once either bound is set.
    EXPECT_EQ(names(DateForm::Dates, "", ""), QStringList({"甲", "乙", "丙", "丁", "戊"}));
    EXPECT_FALSE(ds.filtered());
    EXPECT_EQ(names(DateForm::Dates, "", "2024-03-15"), QStringList({"甲", "乙"}));
    EXPECT_EQ(names(DateForm::Dates, "2024-03-15", ""), QStringList({"乙", "丙"}));
    EXPECT_EQ(names(DateForm::Dates, "2024-03-02", "2024-03-30"), QStringList({"乙"}));
}

TEST_F(DateBounds, ANullOrEmptyDateNeverPassesABound)
{
    // As plain text '' sorts before any date, so an upper bound alone would let 丁 through if empty
    // dates were not excluded.
    EXPECT_EQ(names(DateForm::Dates, "", "2099-12-31"), QStringList({"甲", "乙", "丙"}));
    EXPECT_EQ(names(DateForm::Dates, "1900-01-01", ""), QStringList({"甲", "乙", "丙"}));
    EXPECT_EQ(names(DateForm::DateTimes, "", "2099-12-31"), QStringList({"甲", "乙", "丙"}));
}

TEST_F(DateBounds, ADateTimeColumnTakesInTheWholeBoundingDays)
{
    // The row is at 23:59:59. Compared with the bare text 2024-03-15 it would be greater and fall
    // out, so the upper bound has to reach the end of the day.
    EXPECT_EQ(names(DateForm::DateTimes, "2024-03-15", "2024-03-15"), QStringList({"乙"}));
    EXPECT_EQ(names(DateForm::DateTimes, "2024-03-01", "2024-03-01"), QStringList({"甲"}));
    EXPECT_EQ(names(DateForm::DateTimes, "2024-03-16", "2024-03-31"), QStringList({"丙"}));
    EXPECT_EQ(names(DateForm::DateTimes, "2024-03-02", "2024-03-14"), QStringList());
}

// Every kind of condition treats quotes, wildcards and brackets as the characters they are.
TEST(RecordListRules, SpecialCharactersMatchLiterallyInEveryConditionKind)
{
    TestDatabase database;
    // The first five names hold a special character; the last five are the ones a wrong reading
    // would bring in, such as 500 for 50%, axb for a_b and 甲 for [甲].
    for (const char* name : {"O'Neil", "50%", "a_b", "王*五", "[甲]", "ONeil", "500", "axb", "王大五", "甲"})
        database.exec("insert into [老人事故] ([老人],[责任人],[事故类型]) values (:n,'',:n)",
                      {{"n", QString::fromUtf8(name)}});
    db::Dataset ds(&database.connection);
    ds.setSql("select * from [老人事故] order by [编号]");
    ds.open();

    const FilterField text = FilterField::text("Edit1", "老人：", "老人");
    // 责任人 is empty in each row, so a match can come only from the column added by orIn.
    const FilterField anyColumn = FilterField::text("Edit1", "查询：", "责任人").orIn({"老人"});
    const FilterField list = FilterField::list("ComboBox1", "类型：", "事故类型", "所有类型");
    const FilterField ticked = FilterField::check("CheckBox1", "有效", [] { return db::Filter::equals("老人", "O'Neil"); });
    const struct Case {
        const char* typed;
        const char* match;
    } cases[] = {{"'", "O'Neil"}, {"%", "50%"}, {"_", "a_b"}, {"*", "王*五"}, {"[", "[甲]"}, {"[甲]", "[甲]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const QStringList match{QString::fromUtf8(c.match)};
        records::applyFilter(ds, records::condition(text, {typed}));
        EXPECT_EQ(column(ds, "老人"), match);
        records::applyFilter(ds, records::condition(anyColumn, {typed}));
        EXPECT_EQ(column(ds, "老人"), match);
        // The list condition gets the full name, as a chosen item would be. Index 1 is used
        // because 0 stands for the all item.
        records::applyFilter(ds, records::condition(list, {QString::fromUtf8(c.match), 1}));
        EXPECT_EQ(column(ds, "老人"), match);
    }
    // The third value is the tick; an unticked box adds no condition, whatever its function would
    // return.
    records::applyFilter(ds, records::condition(ticked, {QString(), -1, true}));
    EXPECT_EQ(column(ds, "老人"), QStringList{"O'Neil"});
    EXPECT_TRUE(records::condition(ticked, {QString(), -1, false}).isEmpty());
}

TEST(RecordListRules, TextsNameTheRecordKind)
{
    EXPECT_EQ(records::addPermission("特殊服务").function, "增加特殊服务");
    // The refusal wraps the function name, so the right that is asked for and the text shown name
    // the same action.
    EXPECT_EQ(records::addPermission("特殊服务").refusal, "对不起，您无权进行增加特殊服务！");
    EXPECT_EQ(records::modifyPermission("护理记录").refusal, "对不起，您无权进行修改护理记录！");
    EXPECT_EQ(records::deletePermission("事故记录").function, "删除事故记录");
    EXPECT_EQ(records::settledRefusal("服务记录"), "已结算的服务记录不允许删除！");
    EXPECT_EQ(records::deleteQuestion("服务记录"), "确定删除该服务记录吗？");
}

} // namespace
