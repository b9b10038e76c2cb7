#include "platform/db/select_shape.h"

#include <QStringView>

// Read by hand rather than with a regular expression: every data module and
// window sets its statements at start-up, and the expression engine would be
// loaded and compiled for that alone.

namespace db {
namespace {

bool isSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Letters, digits and the underscore of ASCII, as SQL's plain names take them.
bool isWordChar(QChar c) { return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_'); }

qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// Whether `word` stands at `at`, in any case, as a whole word.
bool wordAt(QStringView text, qsizetype at, QLatin1StringView word)
{
    const qsizetype end = at + word.size();
    return end <= text.size() && text.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0
           && (at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end]));
}

bool containsWord(QStringView text, QLatin1StringView word)
{
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0; at = text.indexOf(word, at + 1, Qt::CaseInsensitive))
        if (wordAt(text, at, word))
            return true;
    return false;
}

// Where the table name that starts at `at` ends: a name in brackets or a plain
// one; `at` when none starts there.
qsizetype tableNameEnd(QStringView text, qsizetype at)
{
    if (at == text.size())
        return at;
    if (text[at] == u'[') {
        const qsizetype close = text.indexOf(u']', at + 1);
        return close > at + 1 ? close + 1 : at;
    }
    if (!isWordChar(text[at]) || text[at].isDigit())
        return at;
    qsizetype end = at + 1;
    while (end < text.size() && isWordChar(text[end]))
        ++end;
    return end;
}

// Whether what follows the table is nothing, or a where or order by clause.
bool isRowClause(QStringView rest)
{
    const qsizetype at = skipSpaces(rest, 0);
    if (at == rest.size() || wordAt(rest, at, QLatin1StringView("where")))
        return true;
    if (!wordAt(rest, at, QLatin1StringView("order")))
        return false;
    const qsizetype by = skipSpaces(rest, at + 5);
    return by > at + 5 && wordAt(rest, by, QLatin1StringView("by"));
}

// Where the columns of a select start; -1 when `text` is no select.
qsizetype columnsStart(QStringView text)
{
    const qsizetype select = skipSpaces(text, 0);
    if (!wordAt(text, select, QLatin1StringView("select")))
        return -1;
    const qsizetype columns = skipSpaces(text, select + 6);
    return columns > select + 6 && columns < text.size() ? columns : -1;
}

} // namespace

QString editableTable(const QString& sql)
{
    const QStringView text(sql);
    const qsizetype columns = columnsStart(text);
    if (columns < 0)
        return {};
    // The columns end at the first "from" that one table and at most a where or
    // order by clause follow.
    const QLatin1StringView from("from");
    for (qsizetype at = text.indexOf(from, columns + 1, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(from, at + 1, Qt::CaseInsensitive)) {
        if (!isSpace(text[at - 1]) || at + 4 == text.size() || !isSpace(text[at + 4]))
            continue;
        const qsizetype table = skipSpaces(text, at + 4);
        const qsizetype tableEnd = tableNameEnd(text, table);
        if (tableEnd == table || !isRowClause(text.sliced(tableEnd)))
            continue;
        const QStringView columnList = text.sliced(columns, at - columns);
        if (columnList.contains(u'(') || containsWord(columnList, QLatin1StringView("as"))
            || containsWord(columnList, QLatin1StringView("distinct"))
            || text.sliced(tableEnd).contains(QLatin1StringView("group"), Qt::CaseInsensitive))
            return {};
        return text.sliced(table, tableEnd - table).toString();
    }
    return {};
}

QString withRowid(const QString& sql, const QString& table)
{
    return QStringLiteral("select %1.rowid, ").arg(table).append(QStringView(sql).sliced(columnsStart(sql)));
}

} // namespace db
