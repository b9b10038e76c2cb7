/*
 * Turns dates, panel inputs and record words into query bounds, client filters and message texts.
 * The FilterField builders describe a panel; panelFilter pairs each description with its input,
 * lets condition translate the pair, and the joined result goes to applyFilter. openRange works on
 * the server side instead, by binding parameters and running the query again. Both sides take
 * their day bounds from lowerBound and upperBound, so a date means the same in the query and in
 * the filter. No state is kept here apart from what the dataset holds.
 */
#include "residents/recordlist.h"

#include "platform/db/dataset.h"
#include "platform/system/clock.h"

namespace records {

DateRange monthRange(const QDate& today)
{
    // For 2024-03-15 this gives 2024-03-01 to 2024-03-15; on the first of a month both ends are
    // the same day.
    return {sys::dateText(QDate(today.year(), today.month(), 1)), sys::dateText(today)};
}

QString lowerBound(DateForm form, const QString& from)
{
    return form == DateForm::DateTimes ? from + QStringLiteral(" 00:00:00") : from;
}

QString upperBound(DateForm form, const QString& to)
{
    // Without the time, a row of 2024-03-15 14:30:00 would lie after the bound 2024-03-15 and the
    // last day would be lost.
    return form == DateForm::DateTimes ? to + QStringLiteral(" 23:59:59") : to;
}

void openRange(db::Dataset& dataset, DateForm form, const DateRange& range)
{
    // The new parameters take effect through the open that follows, so both are bound while the
    // dataset is closed.
    dataset.close();
    dataset.setParam(QStringLiteral("time1"), lowerBound(form, range.from));
    dataset.setParam(QStringLiteral("time2"), upperBound(form, range.to));
    dataset.open();
}

FilterField FilterField::text(const QString& control, const QString& caption, const QString& column)
{
    FilterField field;
    field.kind = Kind::Text;
    field.control = control;
    field.caption = caption;
    field.column = column;
    return field;
}

FilterField FilterField::list(const QString& control, const QString& caption, const QString& column,
                              const QString& allItem)
{
    // The other builders start from text for the three common members and then replace the kind,
    // which must therefore be set afterwards.
    FilterField field = text(control, caption, column);
    field.kind = Kind::List;
    field.allItem = allItem;
    return field;
}

FilterField FilterField::dateFrom(const QString& control, const QString& caption, const QString& column,
                                  DateForm form)
{
    FilterField field = text(control, caption, column);
    field.kind = Kind::DateFrom;
    field.dateForm = form;
    return field;
}

FilterField FilterField::dateTo(const QString& control, const QString& caption, const QString& column, DateForm form)
{
    FilterField field = dateFrom(control, caption, column, form);
    field.kind = Kind::DateTo;
    return field;
}

FilterField FilterField::check(const QString& control, const QString& caption, std::function<db::Filter()> condition)
{
    FilterField field = text(control, caption, QString());
    field.kind = Kind::Check;
    field.checked = std::move(condition);
    return field;
}

FilterField FilterField::withItems(const QStringList& fixed) const
{
    // The modifiers change a copy and return it, so they can be chained, as in
    // list(...).itemsFrom(sql).atOnce(); a call whose result is dropped has no effect.
    FilterField field = *this;
    field.items = fixed;
    return field;
}

FilterField FilterField::itemsFrom(const QString& sql) const
{
    FilterField field = *this;
    field.itemsSql = sql;
    return field;
}

FilterField FilterField::atOnce() const
{
    FilterField field = *this;
    field.filtersAtOnce = true;
    return field;
}

FilterField FilterField::orIn(const QStringList& columns) const
{
    FilterField field = *this;
    field.orColumns = columns;
    return field;
}

FilterField FilterField::at(int row, int cell) const
{
    FilterField field = *this;
    field.row = row;
    field.cell = cell;
    return field;
}

FilterField FilterField::wide(int width) const
{
    FilterField field = *this;
    field.width = width;
    return field;
}

namespace {

// A stored date that is Null or empty lies outside every bound.
db::Filter dated(const QString& column)
{
    // The column name is captured by value because the filter is evaluated after this function has
    // returned.
    return db::Filter::custom([column](const db::Filter::FieldLookup& row) {
        const QVariant v = row(column);
        return !v.isNull() && !v.toString().isEmpty();
    });
}

db::Filter containsAny(const FilterField& field, const QString& text)
{
    // With column A and orColumns B and C, a row passes when A, B or C contains the text.
    db::Filter any = db::Filter::contains(field.column, text);
    for (const QString& column : field.orColumns)
        any = any || db::Filter::contains(column, text);
    return any;
}

} // namespace

db::Filter condition(const FilterField& field, const FilterInput& input)
{
    switch (field.kind) {
    case FilterField::Kind::Text: {
        const QString text = input.text.trimmed();
        return text.isEmpty() ? db::Filter() : containsAny(field, text);
    }
    case FilterField::Kind::List: {
        // With an "all" item, index 0 means no condition and real items start at 1. Without one,
        // index 0 is already a real item, so only -1 or an empty text means nothing is chosen.
        const bool chosen =
            field.allItem.isEmpty() ? input.index >= 0 && !input.text.isEmpty() : input.index > 0;
        return chosen ? db::Filter::equals(field.column, input.text) : db::Filter();
    }
    case FilterField::Kind::DateFrom: {
        const QString date = input.text.trimmed();
        return date.isEmpty() ? db::Filter()
                              : dated(field.column) && db::Filter::atLeast(field.column, lowerBound(field.dateForm, date));
    }
    case FilterField::Kind::DateTo: {
        const QString date = input.text.trimmed();
        return date.isEmpty() ? db::Filter()
                              : dated(field.column) && db::Filter::atMost(field.column, upperBound(field.dateForm, date));
    }
    case FilterField::Kind::Check:
        // An unset function is tested first, since calling an empty std::function throws.
        return input.ticked && field.checked ? field.checked() : db::Filter();
    }
    return db::Filter();
}

db::Filter panelFilter(const QList<FilterField>& fields, const QList<FilterInput>& inputs)
{
    db::Filter all;
    // Fields and inputs belong together by position, so both lists must keep the same order; the
    // loop ends with the shorter one.
    for (qsizetype i = 0; i < fields.size() && i < inputs.size(); ++i)
        all = all && condition(fields[i], inputs[i]);
    return all;
}

void applyFilter(db::Dataset& dataset, const db::Filter& filter) { dataset.filterBy(filter); }

bool isSettled(const db::Dataset& dataset)
{
    // The order matters: the state is read only once an open dataset is known to have a row.
    return dataset.isOpen() && !dataset.isEmpty() && dataset.text(QStringLiteral("状态")) == kSettledState;
}

namespace {
Permission permission(const QString& verb, const QString& noun)
{
    return {verb + noun, QStringLiteral("对不起，您无权进行") + verb + noun + QStringLiteral("！")};
}
} // namespace

Permission addPermission(const QString& noun) { return permission(QStringLiteral("增加"), noun); }
Permission modifyPermission(const QString& noun) { return permission(QStringLiteral("修改"), noun); }
Permission deletePermission(const QString& noun) { return permission(QStringLiteral("删除"), noun); }

QString settledRefusal(const QString& recordWord)
{
    return QStringLiteral("已结算的") + recordWord + QStringLiteral("不允许删除！");
}

QString deleteQuestion(const QString& recordWord)
{
    return QStringLiteral("确定删除该") + recordWord + QStringLiteral("吗？");
}

} // namespace records
