#pragma once

#include "platform/db/filter.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Dataset;
}

// The rules every record list window shares, without widgets: the date range of
// its query, the conditions of its filter panel, the settled-row lock and the
// texts of its permission checks and questions.
namespace records {

// What the date column of a list holds: the bounds of a date-and-time column
// take in the whole first and last day.
enum class DateForm { Dates, DateTimes };

// Two "yyyy-mm-dd" texts as the date edits hold them.
struct DateRange {
    QString from;
    QString to;
};

// The first of the month of `today` to `today`.
DateRange monthRange(const QDate& today);
// :time1 and :time2 of a list query.
QString lowerBound(DateForm form, const QString& from); // from, or from + " 00:00:00"
QString upperBound(DateForm form, const QString& to);   // to, or to + " 23:59:59"
// Closes the dataset, binds :time1 and :time2 for the range and opens it again.
// The client filter is left as it stands.
void openRange(db::Dataset& dataset, DateForm form, const DateRange& range);

// One condition of a filter panel, by the kind of its control:
// - Text: rows whose column (or any of `orColumns`) contains the trimmed text;
// - List: rows whose column equals the chosen item, unless its "all" item is
//   chosen (a list without one applies whenever an item is chosen);
// - DateFrom / DateTo: rows whose date column is on or after / on or before the
//   edit's date (a date-and-time column takes in the whole day); an empty edit
//   sets no bound, and a row whose date is Null or empty never passes a bound;
// - Check: the field's own condition, built when the box is ticked.
// Typed text is always literal: quotes and wildcards match themselves.
struct FilterField {
    enum class Kind { Text, List, DateFrom, DateTo, Check };

    Kind kind = Kind::Text;
    QString control; // "Edit1", "ComboBox1", "DateEdit3", "CheckBox1"
    QString caption; // "老人姓名：", "至", "有效预订"
    QString column;  // the column filtered
    int width = 90;
    // Where the condition group places it: fields of one row and column share a cell.
    int row = 0;
    int cell = 0;
    // Text only: further columns, any of which may contain the text.
    QStringList orColumns;
    // Lists only.
    QString allItem;      // "所有状态"; empty: no "all" item
    QStringList items;    // fixed items after the "all" item, filled when the window is created
    QString itemsSql;     // or a one-column select whose values the opening command fills in
    bool filtersAtOnce = false; // choosing an item filters the open list at once
    // Dates only.
    DateForm dateForm = DateForm::Dates;
    // Check boxes only: the condition of a ticked box (built at query time, so it may use today).
    std::function<db::Filter()> checked;

    static FilterField text(const QString& control, const QString& caption, const QString& column);
    static FilterField list(const QString& control, const QString& caption, const QString& column,
                            const QString& allItem);
    static FilterField dateFrom(const QString& control, const QString& caption, const QString& column,
                                DateForm form = DateForm::Dates);
    static FilterField dateTo(const QString& control, const QString& caption, const QString& column,
                              DateForm form = DateForm::Dates);
    static FilterField check(const QString& control, const QString& caption, std::function<db::Filter()> condition);
    FilterField withItems(const QStringList& fixed) const;
    FilterField itemsFrom(const QString& sql) const;
    FilterField atOnce() const;
    FilterField orIn(const QStringList& columns) const;
    FilterField at(int row, int cell) const;
    FilterField wide(int width) const;
};

// What the operator has put into one field: the text, and for a list the chosen index.
struct FilterInput {
    QString text;
    int index = -1;     // lists: the chosen index
    bool ticked = false; // check boxes
};

// The field's condition; an empty filter when it does not apply.
db::Filter condition(const FilterField& field, const FilterInput& input);
// The conditions that apply, in the panel's order, joined by "and"; empty when none does.
db::Filter panelFilter(const QList<FilterField>& fields, const QList<FilterInput>& inputs);
// Sets the dataset's filter and switches it on unless it is empty, in one pass.
void applyFilter(db::Dataset& dataset, const db::Filter& filter);

// Records with a state are locked once settled.
inline const QString kSettledState = QStringLiteral("已结算");
// The current row's [状态] is "已结算".
bool isSettled(const db::Dataset& dataset);

// Texts, from the record kind's noun ("特殊服务") and record word ("服务记录").
struct Permission {
    QString function;
    QString refusal;
};
Permission addPermission(const QString& noun);      // "增加<noun>", "对不起，您无权进行增加<noun>！"
Permission modifyPermission(const QString& noun);
Permission deletePermission(const QString& noun);
QString settledRefusal(const QString& recordWord);  // "已结算的<word>不允许删除！"
QString deleteQuestion(const QString& recordWord);  // "确定删除该<word>吗？"

} // namespace records
