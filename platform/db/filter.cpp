#include "platform/db/filter.h"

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

int compareValues(const QVariant& a, const QVariant& b)
{
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

Filter::Filter(std::function<bool(const FieldLookup&)> p)
    : predicate_(std::make_shared<const std::function<bool(const FieldLookup&)>>(std::move(p)))
{
}

Filter Filter::contains(const QString& field, const QString& text)
{
    return Filter([field, text](const FieldLookup& row) {
        return row(field).toString().contains(text, Qt::CaseInsensitive);
    });
}

Filter Filter::equals(const QString& field, const QVariant& value)
{
    return Filter([field, value](const FieldLookup& row) {
        const QVariant v = row(field);
        if (v.isNull() || value.isNull())
            return v.isNull() && value.isNull();
        return compareValues(v, value) == 0;
    });
}

Filter Filter::atLeast(const QString& field, const QVariant& bound)
{
    return Filter([field, bound](const FieldLookup& row) {
        const QVariant v = row(field);
        return !v.isNull() && compareValues(v, bound) >= 0;
    });
}

Filter Filter::atMost(const QString& field, const QVariant& bound)
{
    return Filter([field, bound](const FieldLookup& row) {
        const QVariant v = row(field);
        return !v.isNull() && compareValues(v, bound) <= 0;
    });
}

Filter Filter::custom(std::function<bool(const FieldLookup&)> predicate) { return Filter(std::move(predicate)); }

Filter Filter::operator&&(const Filter& other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    auto a = predicate_;
    auto b = other.predicate_;
    return Filter([a, b](const FieldLookup& row) { return (*a)(row) && (*b)(row); });
}

Filter Filter::operator||(const Filter& other) const
{
    // An empty filter matches everything, and so does anything or'ed with it.
    if (isEmpty() || other.isEmpty())
        return Filter();
    auto a = predicate_;
    auto b = other.predicate_;
    return Filter([a, b](const FieldLookup& row) { return (*a)(row) || (*b)(row); });
}

} // namespace db
