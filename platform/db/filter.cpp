#include "platform/db/filter.h"

#include "platform/db/error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace db {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

namespace {

// A number as read: integers keep every digit, whatever their width.
using Number = std::variant<qint64, quint64, double>;

Number numberOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toULongLong();
    default:
        return v.toLongLong();
    }
}

// An integer against a double by their exact values; NaN is unordered.
template <typename Integer>
std::partial_ordering compareExactly(Integer i, double d)
{
    if (std::isnan(d))
        return std::partial_ordering::unordered;
    constexpr double lowest = double(std::numeric_limits<Integer>::min());             // 0 or -2^63, exact
    constexpr double beyond = double(std::numeric_limits<Integer>::max() / 2 + 1) * 2; // 2^64 or 2^63, exact
    if (d < lowest)
        return std::partial_ordering::greater;
    if (d >= beyond)
        return std::partial_ordering::less;
    const double whole = std::trunc(d);
    const Integer t = Integer(whole);
    if (i != t)
        return i <=> t;
    return 0.0 <=> (d - whole);
}

std::partial_ordering compareNumbers(const Number& a, const Number& b)
{
    return std::visit(
        [](auto x, auto y) -> std::partial_ordering {
            constexpr bool xIsDouble = std::is_floating_point_v<decltype(x)>;
            constexpr bool yIsDouble = std::is_floating_point_v<decltype(y)>;
            if constexpr (xIsDouble && yIsDouble)
                return x <=> y;
            else if constexpr (yIsDouble)
                return compareExactly(x, y);
            else if constexpr (xIsDouble)
                return 0 <=> compareExactly(y, x);
            else
                return std::cmp_less(x, y)    ? std::partial_ordering::less
                       : std::cmp_equal(x, y) ? std::partial_ordering::equivalent
                                              : std::partial_ordering::greater;
        },
        a, b);
}

} // namespace

std::partial_ordering compareValues(const QVariant& a, const QVariant& b)
{
    if (isNumber(a) && isNumber(b))
        return compareNumbers(numberOf(a), numberOf(b));
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return QString::compare(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()),
                                Qt::CaseSensitive)
               <=> 0;
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive) <=> 0;
}

// Searched text, with the case rule worked out once. Text of characters that
// have no case (Chinese, digits, punctuation, blanks) matches the same either
// way, and the case-sensitive search is many times faster.
class TextNeedle {
public:
    explicit TextNeedle(QString text)
        : text_(std::move(text)), sensitivity_(caseless(text_) ? Qt::CaseSensitive : Qt::CaseInsensitive)
    {}
    const QString& text() const { return text_; }
    bool foundIn(QStringView value) const
    {
        return exact() ? exactlyAt(value, 0) >= 0 : value.contains(text_, Qt::CaseInsensitive);
    }
    // Compared code unit by code unit: the text has no case letters.
    bool exact() const { return sensitivity_ == Qt::CaseSensitive; }

    // Where the text first stands in the value from `from` on, compared exactly;
    // -1 when nowhere. Led by the vectorised search for the first character:
    // most values of a column do not hold it at all.
    qsizetype exactlyAt(QStringView value, qsizetype from) const
    {
        if (text_.isEmpty())
            return from <= value.size() ? from : -1;
        const QStringView rest = QStringView(text_).sliced(1);
        const qsizetype last = value.size() - text_.size();
        while (from <= last) {
            const qsizetype at = value.indexOf(text_.front(), from);
            if (at < 0 || at > last)
                return -1;
            if (value.sliced(at + 1, rest.size()) == rest)
                return at;
            from = at + 1;
        }
        return -1;
    }

private:
    static bool caseless(const QString& text)
    {
        for (const QChar c : text) {
            if (c.isSurrogate())
                return false;
            switch (c.category()) {
            case QChar::Letter_Other:
            case QChar::Number_DecimalDigit:
            case QChar::Punctuation_Connector:
            case QChar::Punctuation_Dash:
            case QChar::Punctuation_Open:
            case QChar::Punctuation_Close:
            case QChar::Punctuation_InitialQuote:
            case QChar::Punctuation_FinalQuote:
            case QChar::Punctuation_Other:
            case QChar::Separator_Space:
                break;
            default:
                return false;
            }
        }
        return true;
    }

    QString text_;
    Qt::CaseSensitivity sensitivity_;
};

class Filter::Node {
public:
    virtual ~Node() = default;
    virtual bool matches(const FieldLookup& row) const = 0;
    virtual RowMatcher bind(const ColumnOf& columnOf) const = 0;
};

namespace {

using Node = Filter::Node;
using RowMatcher = Filter::RowMatcher;
using ColumnOf = Filter::ColumnOf;
using FieldLookup = Filter::FieldLookup;

bool textContains(const QVariant& v, const TextNeedle& needle)
{
    if (v.typeId() == QMetaType::QString)
        return needle.foundIn(*static_cast<const QString*>(v.constData()));
    return needle.foundIn(v.toString());
}

// A test of one field's value, read in place.
class FieldNode final : public Node {
public:
    using Test = std::function<bool(const QVariant& value)>;
    FieldNode(QString field, Test test) : field_(std::move(field)), test_(std::move(test)) {}

    bool matches(const FieldLookup& row) const override { return test_(row(field_)); }

    RowMatcher bind(const ColumnOf& columnOf) const override
    {
        int column = -1;
        try {
            column = columnOf(field_);
        } catch (const DbError& e) {
            // Reported by the first row that reaches this field.
            return [e](const QVariant*) -> bool { throw e; };
        }
        return [column, test = test_](const QVariant* values) { return test(values[column]); };
    }

private:
    QString field_;
    Test test_;
};

// The field's text contains a text. Alternatives of these, the usual search
// over several columns, are matched by one loop over the columns.
class ContainsNode final : public Node {
public:
    ContainsNode(QString field, QString text) : field_(std::move(field)), needle_(std::move(text)) {}

    bool matches(const FieldLookup& row) const override { return textContains(row(field_), needle_); }
    RowMatcher bind(const ColumnOf& columnOf) const override { return FieldNode(field_, test()).bind(columnOf); }

    // The column, or the failure a row reaching it reports.
    std::optional<int> column(const ColumnOf& columnOf) const
    {
        try {
            return columnOf(field_);
        } catch (const DbError&) {
            return std::nullopt;
        }
    }
    const TextNeedle& needle() const { return needle_; }
    FieldNode::Test test() const
    {
        return [needle = needle_](const QVariant& v) { return textContains(v, needle); };
    }

private:
    QString field_;
    TextNeedle needle_;
};

class CustomNode final : public Node {
public:
    explicit CustomNode(std::function<bool(const FieldLookup&)> predicate) : predicate_(std::move(predicate)) {}

    bool matches(const FieldLookup& row) const override { return predicate_(row); }

    RowMatcher bind(const ColumnOf& columnOf) const override
    {
        // The predicate names its fields only when it runs: each name is
        // resolved the first time and remembered for the following rows.
        auto columns = std::make_shared<std::vector<std::pair<QString, int>>>();
        return [predicate = predicate_, columnOf, columns](const QVariant* values) {
            const FieldLookup lookup = [&](const QString& field) -> QVariant {
                for (const auto& [name, column] : *columns) {
                    if (name == field)
                        return values[column];
                }
                const int column = columnOf(field);
                columns->emplace_back(field, column);
                return values[column];
            };
            return predicate(lookup);
        };
    }

private:
    std::function<bool(const FieldLookup&)> predicate_;
};

class AndNode final : public Node {
public:
    AndNode(std::shared_ptr<const Node> a, std::shared_ptr<const Node> b) : a_(std::move(a)), b_(std::move(b)) {}
    bool matches(const FieldLookup& row) const override { return a_->matches(row) && b_->matches(row); }
    RowMatcher bind(const ColumnOf& columnOf) const override
    {
        return [a = a_->bind(columnOf), b = b_->bind(columnOf)](const QVariant* values) { return a(values) && b(values); };
    }

private:
    std::shared_ptr<const Node> a_, b_;
};

// The columns and texts of a filter that only looks for text (one contains, or
// several or'ed): false when it is anything else or names a missing field.
bool boundSearches(const Node* node, const ColumnOf& columnOf, std::vector<int>& columns, std::vector<TextNeedle>& needles);

class OrNode final : public Node {
public:
    OrNode(std::shared_ptr<const Node> a, std::shared_ptr<const Node> b) : a_(std::move(a)), b_(std::move(b)) {}
    bool matches(const FieldLookup& row) const override { return a_->matches(row) || b_->matches(row); }
    RowMatcher bind(const ColumnOf& columnOf) const override
    {
        std::vector<int> columns;
        std::vector<TextNeedle> needles;
        // With a missing field the sides keep the order in which a row meets it.
        if (!boundSearches(this, columnOf, columns, needles))
            return [a = a_->bind(columnOf), b = b_->bind(columnOf)](const QVariant* values) { return a(values) || b(values); };
        return [columns = std::move(columns), needles = std::move(needles)](const QVariant* values) {
            for (size_t i = 0; i < columns.size(); ++i) {
                if (textContains(values[columns[i]], needles[i]))
                    return true;
            }
            return false;
        };
    }

    // The contains tests this alternative is made of, in order; false when it
    // holds anything else.
    bool collectSearches(std::vector<const ContainsNode*>& out) const
    {
        for (const Node* side : {a_.get(), b_.get()}) {
            if (const auto* search = dynamic_cast<const ContainsNode*>(side))
                out.push_back(search);
            else if (const auto* alternative = dynamic_cast<const OrNode*>(side);
                     !alternative || !alternative->collectSearches(out))
                return false;
        }
        return true;
    }

    std::shared_ptr<const Node> a_, b_;
};

bool boundSearches(const Node* node, const ColumnOf& columnOf, std::vector<int>& columns, std::vector<TextNeedle>& needles)
{
    std::vector<const ContainsNode*> searches;
    if (const auto* one = dynamic_cast<const ContainsNode*>(node))
        searches.push_back(one);
    else if (const auto* any = dynamic_cast<const OrNode*>(node); !any || !any->collectSearches(searches))
        return false;
    for (const ContainsNode* search : searches) {
        const std::optional<int> column = search->column(columnOf);
        if (!column)
            return false;
        columns.push_back(*column);
        needles.push_back(search->needle());
    }
    return true;
}

} // namespace

bool Filter::matches(const FieldLookup& row) const { return !node_ || node_->matches(row); }

Filter::RowMatcher Filter::bind(const ColumnOf& columnOf) const
{
    if (!node_)
        return [](const QVariant*) { return true; };
    return node_->bind(columnOf);
}

std::optional<Filter::TextSearch> Filter::textSearch(const ColumnOf& columnOf) const
{
    TextSearch search;
    auto needles = std::make_shared<std::vector<TextNeedle>>();
    if (!boundSearches(node_.get(), columnOf, search.columns_, *needles))
        return std::nullopt;
    search.needles_ = std::move(needles);
    return search;
}

void Filter::SearchTexts::append(const QString& text)
{
    buffer_.append(text);
    ends_.push_back(buffer_.size());
    buffer_.append(QChar(0));
}

QStringView Filter::SearchTexts::text(int row, int column) const
{
    const size_t index = size_t(row) * columns_.size() + size_t(column);
    const qsizetype start = index == 0 ? 0 : ends_[index - 1] + 1;
    return QStringView(buffer_).sliced(start, ends_[index] - start);
}

std::vector<int> Filter::TextSearch::matchingRows(const SearchTexts& texts) const
{
    std::vector<int> rows;
    const std::vector<TextNeedle>& needles = *needles_;
    const size_t width = columns_.size();
    const int count = texts.rowCount();
    const TextNeedle& first = needles.front();
    const bool oneExactText = first.exact() && !first.text().contains(QChar(0))
                              && std::all_of(needles.begin(), needles.end(),
                                             [&](const TextNeedle& n) { return n.text() == first.text(); });
    if (oneExactText) {
        // One sweep over all the texts: the text holds no NUL, so every place it
        // stands lies inside one field's text, and each row is looked at from
        // its start until it is found.
        const QStringView all(texts.buffer_);
        qsizetype from = 0;
        for (int row = 0; row < count;) {
            const qsizetype at = first.exactlyAt(all, from);
            if (at < 0)
                break;
            while (texts.ends_[size_t(row) * width + width - 1] < at)
                ++row;
            rows.push_back(row);
            from = texts.ends_[size_t(row) * width + width - 1] + 1;
            ++row;
        }
        return rows;
    }
    for (int row = 0; row < count; ++row) {
        for (size_t i = 0; i < width; ++i) {
            if (needles[i].foundIn(texts.text(row, int(i)))) {
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

Filter Filter::contains(const QString& field, const QString& text) { return Filter(std::make_shared<ContainsNode>(field, text)); }

Filter Filter::equals(const QString& field, const QVariant& value)
{
    return Filter(std::make_shared<FieldNode>(field, [value](const QVariant& v) {
        if (v.isNull() || value.isNull())
            return v.isNull() && value.isNull();
        return compareValues(v, value) == 0;
    }));
}

Filter Filter::atLeast(const QString& field, const QVariant& bound)
{
    return Filter(
        std::make_shared<FieldNode>(field, [bound](const QVariant& v) { return !v.isNull() && compareValues(v, bound) >= 0; }));
}

Filter Filter::atMost(const QString& field, const QVariant& bound)
{
    return Filter(
        std::make_shared<FieldNode>(field, [bound](const QVariant& v) { return !v.isNull() && compareValues(v, bound) <= 0; }));
}

Filter Filter::custom(std::function<bool(const FieldLookup&)> predicate)
{
    return Filter(std::make_shared<CustomNode>(std::move(predicate)));
}

Filter Filter::operator&&(const Filter& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return Filter(std::make_shared<AndNode>(node_, other.node_));
}

Filter Filter::operator||(const Filter& other) const
{
    // An empty filter matches everything, and so does anything or'ed with it.
    if (isEmpty() || other.isEmpty())
        return Filter();
    return Filter(std::make_shared<OrNode>(node_, other.node_));
}

} // namespace db
