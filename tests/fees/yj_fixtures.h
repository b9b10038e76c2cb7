/*
 * Fills and reads the tables that the fee tests work on, through TestDatabase and without the
 * program's own code. insertResident goes through insertRow, while writeLines replaces the working
 * lines of a payment as a whole.
 */
#pragma once

#include "tests/support/test_database.h"

#include <QStringList>
#include <QVariantMap>

// Rows of a settlement's tests, written with plain SQL.
namespace yjtest {

// Builds column list and placeholders in one pass, so the two stay in step: two entries give
// ([a],[b]) values (:p0,:p1). Values are bound, but table and column names are pasted into the
// statement. The map needs at least one entry to give valid SQL.
inline void insertRow(TestDatabase& t, const QString& table, const QVariantMap& values)
{
    QStringList columns, holders;
    db::Params params;
    int i = 0;
    for (auto it = values.begin(); it != values.end(); ++it, ++i) {
        columns.append('[' + it.key() + ']');
        holders.append(QStringLiteral(":p%1").arg(i));
        params.insert(QStringLiteral("p%1").arg(i), it.value());
    }
    t.exec(QStringLiteral("insert into [%1] (%2) values (%3)").arg(table, columns.join(','), holders.join(',')), params);
}

// A resident with the given columns over a few defaults.
inline void insertResident(TestDatabase& t, QVariantMap values)
{
    const QVariantMap defaults = {{"合同号", "010001"}, {"姓名", "张三"},           {"状态", "入住"},
                                  {"顺序", 2},          {"楼宇", "一号楼"},         {"房间", "101"},
                                  {"床位", "2"},        {"月费用", 1000.0},         {"日费用", 33.33},
                                  {"床位费", 300.0},    {"入住日期", "2024-01-10"}, {"最后缴费时间", "2024-03-01"}};
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        if (!values.contains(it.key()))
            values.insert(it.key(), it.value());
    // A key given by the caller keeps its value, even a null one; defaults fill just the keys that
    // are absent.
    insertRow(t, QStringLiteral("老人信息"), values);
}

// The constructor lets a test leave out the last two values in a braced list. An original of 0
// stands for a line not carried over from an earlier one.
struct Line {
    Line(const QString& kind, const QString& state, double amount, const QString& description, qint64 original = 0,
         const QString& feeName = {})
        : kind(kind), state(state), amount(amount), description(description), original(original), feeName(feeName)
    {}
    QString kind;
    QString state;
    double amount;
    QString description;
    qint64 original;
    QString feeName;
};

// The lines of the payment being made, numbered in order.
inline void writeLines(TestDatabase& t, const QList<Line>& lines)
{
    // Old lines go first, so numbering restarts at 1 and a loop can call this once per case. The
    // insert names no columns, so the placeholders must follow the table's column order. An empty
    // feeName is stored as the description.
    t.exec(QStringLiteral("delete from [临时缴费明细]"));
    int number = 0;
    for (const Line& l : lines)
        t.exec(QStringLiteral("insert into [临时缴费明细] values (:xh,:lx,:zt,:je,:sm,:ybh,:fymc)"),
               {{"xh", ++number},
                {"lx", l.kind},
                {"zt", l.state},
                {"je", l.amount},
                {"sm", l.description},
                {"ybh", l.original},
                {"fymc", l.feeName.isEmpty() ? l.description : l.feeName}});
}

inline QVariant residentValue(TestDatabase& t, const QString& column, const QString& contract = "010001")
{
    return t.scalar(QStringLiteral("select [%1] from [老人信息] where [合同号]=:hth").arg(column), {{"hth", contract}});
}

} // namespace yjtest
