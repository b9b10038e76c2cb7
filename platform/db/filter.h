#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class TextNeedle;

// A client-side filter on an open dataset: a predicate evaluated in C++, so the
// text the user typed is always a literal (quotes, '*', '%' and '_' included).
class Filter {
public:
    using FieldLookup = std::function<QVariant(const QString& field)>;
    // The column of a field; throws DbError for a field the rows do not have.
    using ColumnOf = std::function<int(const QString& field)>;
    // The filter over one row's values, given by column.
    using RowMatcher = std::function<bool(const QVariant* values)>;

    Filter() = default; // matches every row

    // The field's text contains `text` (case-insensitive, like the old LIKE '*x*').
    static Filter contains(const QString& field, const QString& text);
    // The field equals the value: texts exactly, numbers by value.
    static Filter equals(const QString& field, const QVariant& value);
    // Ranges: texts compare as texts ("yyyy-mm-dd" dates), numbers by value.
    // A Null field is outside every range.
    static Filter atLeast(const QString& field, const QVariant& bound);
    static Filter atMost(const QString& field, const QVariant& bound);
    static Filter custom(std::function<bool(const FieldLookup&)> predicate);

    Filter operator&&(const Filter& other) const;
    Filter operator||(const Filter& other) const;

    bool isEmpty() const { return !node_; }
    bool matches(const FieldLookup& row) const;
    // The filter for many rows of one structure: each field is resolved to its
    // column once here, and the rows' values are read in place. An unknown field
    // throws only when a row reaches it, as matches() would.
    RowMatcher bind(const ColumnOf& columnOf) const;

    // The texts of some columns of many rows, kept in one buffer row after row,
    // each text closed by a NUL, so a search sweeps them in one pass.
    class SearchTexts {
    public:
        SearchTexts() = default;
        explicit SearchTexts(std::vector<int> columns) : columns_(std::move(columns)) {}
        const std::vector<int>& columns() const { return columns_; }
        // The next text: the rows' values of columns() as text, row after row.
        void append(const QString& text);
        int rowCount() const { return columns_.empty() ? 0 : int(ends_.size() / columns_.size()); }
        QStringView text(int row, int column) const;

    private:
        friend class Filter;
        std::vector<int> columns_;
        QString buffer_;
        std::vector<qsizetype> ends_; // where each text's NUL stands
    };

    // A filter that only looks for typed text in some fields (one contains(), or
    // several joined by ||), bound to their columns: it matches a row from the
    // texts of those columns alone, exactly as bind() would from its values.
    class TextSearch {
    public:
        const std::vector<int>& columns() const { return columns_; }
        // The rows of `texts`, kept for columns(), that the filter matches, in order.
        std::vector<int> matchingRows(const SearchTexts& texts) const;

    private:
        friend class Filter;
        std::vector<int> columns_;
        std::shared_ptr<const std::vector<TextNeedle>> needles_;
    };
    // Null when the filter is anything else, or names a field the rows lack.
    std::optional<TextSearch> textSearch(const ColumnOf& columnOf) const;

    class Node;

private:
    explicit Filter(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

// Whether a value read from the database or typed is a number (not a text).
bool isNumber(const QVariant& value);

// Compares a stored value with a bound the way the filters do. Numbers compare
// by their exact values (integers as integers); NaN is unordered, so it equals
// nothing and lies in no range.
std::partial_ordering compareValues(const QVariant& a, const QVariant& b);

} // namespace db
