/*
 * Keeps the result of one query in memory with a filter, a cursor and an edit buffer, and writes
 * changes back by rowid. open() fills rows_, applyFilter() derives visible_ as indexes into rows_,
 * and current_ is a position in visible_, so the current record is rows_[visible_[current_]].
 * edit() and append() prepare buffer_, setValue() changes it and post() moves it into rows_,
 * writing it to the database at once unless batch_ leaves that to applyUpdates(). Code that adds,
 * removes or alters rows must also drop the cached search texts, and rebuild visible_ when indexes
 * or matches may have changed.
 */
#include "platform/db/dataset.h"

#include "platform/db/error.h"
#include "platform/db/select_shape.h"

namespace db {
namespace {

// SQLite reads [name] as a quoted identifier, so a column name with spaces or a reserved word can
// stand in the statement.
QString bracketed(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

} // namespace

Dataset::Dataset(Connection* connection, const QString& name, QObject* parent) : QObject(parent), connection_(connection)
{
    setObjectName(name);
}

// Closes first, because rows and rowids of the old statement must not be written to the new
// table_. The old parameter values go too, while the filter stays. An empty table_ means the
// result carries no rowid.
void Dataset::setSql(const QString& sql)
{
    close();
    sql_ = sql;
    params_.clear();
    table_ = editableTable(sql);
}

QStringList Dataset::parameterNames() const { return parseNamedParameters(sql_).names; }

// Rows already open are not affected; the value is used at the next open() or execute().
void Dataset::setParam(const QString& name, const QVariant& value)
{
    if (!parameterNames().contains(name))
        throw DbError(QStringLiteral("语句中没有参数 :%1").arg(name));
    params_.insert(name, value);
}

QString Dataset::selectSql() const
{
    if (table_.isEmpty())
        return sql_;
    // The rowid leads the result so each row can be written back.
    return withRowid(sql_, table_);
}

// Compiles the same text open() asks for, so open() then finds the statement in the connection's
// cache.
void Dataset::prepare() { connection_->statement(selectSql()); }

void Dataset::open()
{
    close();
    // The statement is shared by everyone who asks the connection for the same text, so it is read
    // to the end and reset, on failure too, before any signal goes out.
    Statement& st = connection_->statement(selectSql());
    st.bindAll(params_);
    // With a table the first column is the rowid: a query of two fields yields three columns, and
    // field 0 is read from column 1.
    const int skip = table_.isEmpty() ? 0 : 1;
    QStringList fields;
    for (int i = skip; i < st.columnCount(); ++i)
        fields.append(st.columnName(i));
    // Collected aside, so an error halfway leaves the dataset closed rather than holding part of
    // the result.
    std::vector<Row> rows;
    try {
        while (st.step()) {
            Row row;
            row.rowid = skip ? st.columnValue(0).toLongLong() : 0;
            row.values.reserve(fields.size());
            for (int i = 0; i < fields.size(); ++i)
                row.values.append(st.columnValue(i + skip));
            rows.push_back(std::move(row));
        }
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    fields_ = fields;
    rows_ = std::move(rows);
    forgetSearchTexts();
    deleted_.clear();
    // Set before the filter runs, since a handler of its signals may call value(), which throws
    // while the dataset is inactive.
    state_ = State::Browse;
    applyFilter(-1);
    emit opened();
}

// A pending edit is dropped here without being posted. The statement, parameters and filter
// survive, so open() can follow directly.
void Dataset::close()
{
    if (state_ == State::Inactive)
        return;
    state_ = State::Inactive;
    rows_.clear();
    forgetSearchTexts();
    visible_.clear();
    deleted_.clear();
    fields_.clear();
    current_ = -1;
    eof_ = true;
    editingRow_ = -1;
    emit closed();
}

void Dataset::reopen()
{
    // Keeps the position, not the record: at row 4 with only three rows left, the cursor goes to
    // row 2. For 0 or -1 the choice made by open() stands.
    const int keep = current_;
    open();
    if (keep > 0)
        seek(std::min(keep, recordCount() - 1));
}

int Dataset::execute()
{
    close();
    return connection_->execute(sql_, params_);
}

void Dataset::requireOpen() const
{
    if (state_ == State::Inactive)
        throw DbError(QStringLiteral("数据集“%1”没有打开。").arg(objectName()));
}

void Dataset::requireBrowse() const
{
    requireOpen();
    if (state_ != State::Browse)
        throw DbError(QStringLiteral("数据集“%1”正在编辑。").arg(objectName()));
}

// An exact match wins over one that differs in case, so two fields that differ only in case can
// both be reached.
int Dataset::fieldIndex(const QString& name) const
{
    const int exact = fields_.indexOf(name);
    if (exact >= 0)
        return exact;
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Dataset::requireField(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("数据集“%1”中没有字段“%2”。").arg(objectName(), name));
    return index;
}

// keepRowIndex is an index into rows_, not into visible_; -1 asks for no particular row. If rows
// 1, 3 and 4 pass and 3 is to be kept, the new current position is 1. A kept row that no longer
// passes gives way to the first visible one.
void Dataset::applyFilter(int keepRowIndex)
{
    // Built aside: a filter that throws leaves the rows and the current one as they were.
    std::vector<int> visible;
    int newCurrent = -1;
    if (!filtered_ || filter_.isEmpty() || rows_.empty()) {
        visible.resize(rows_.size());
        for (int i = 0; i < int(rows_.size()); ++i)
            visible[i] = i;
        newCurrent = keepRowIndex;
    } else {
        const auto keep = [&](int i) {
            if (i == keepRowIndex)
                newCurrent = int(visible.size());
            visible.push_back(i);
        };
        const Filter::ColumnOf columnOf = [this](const QString& field) { return requireField(field); };
        if (const std::optional<Filter::TextSearch> search = filter_.textSearch(columnOf)) {
            for (int i : search->matchingRows(searchTexts(search->columns())))
                keep(i);
        } else {
            const Filter::RowMatcher matches = filter_.bind(columnOf);
            for (int i = 0; i < int(rows_.size()); ++i) {
                if (matches(rows_[i].values.constData()))
                    keep(i);
            }
        }
    }
    if (newCurrent < 0 && !visible.empty())
        newCurrent = 0;
    visible_ = std::move(visible);
    emit rowsChanged();
    setCurrent(newCurrent);
}

// The cache is rebuilt when the columns or the number of rows differ. A changed value alters
// neither, which is why code that changes rows_ has to call forgetSearchTexts().
const Filter::SearchTexts& Dataset::searchTexts(const std::vector<int>& columns)
{
    if (columns != searchTexts_.columns() || searchTexts_.rowCount() != int(rows_.size())) {
        Filter::SearchTexts texts(columns);
        for (const Row& row : rows_) {
            for (int column : columns)
                texts.append(row.values.at(column).toString());
        }
        searchTexts_ = std::move(texts);
    }
    return searchTexts_;
}

void Dataset::forgetSearchTexts() { searchTexts_ = {}; }

// Takes a position in visible_, or -1 for no row, and emits the signal even when the position is
// unchanged.
void Dataset::setCurrent(int visibleRow)
{
    current_ = visibleRow;
    eof_ = visibleRow < 0;
    emit currentChanged(current_);
}

void Dataset::leaveRow()
{
    requireOpen();
    // Moving on posts the pending edit, so it can never land on another row.
    if (state_ != State::Browse)
        post();
}

// The range is checked after leaveRow(), because posting runs the filter again and may change the
// number of visible rows.
bool Dataset::seek(int row)
{
    leaveRow();
    if (row < 0 || row >= recordCount())
        return false;
    setCurrent(row);
    return true;
}

bool Dataset::first()
{
    leaveRow();
    setCurrent(visible_.empty() ? -1 : 0);
    return current_ >= 0;
}

bool Dataset::last()
{
    leaveRow();
    setCurrent(recordCount() - 1);
    return current_ >= 0;
}

bool Dataset::next()
{
    leaveRow();
    if (current_ + 1 < recordCount()) {
        setCurrent(current_ + 1);
        return true;
    }
    // The cursor stays on the last row and only eof_ changes, so no currentChanged is emitted.
    eof_ = true;
    return false;
}

bool Dataset::prior()
{
    leaveRow();
    if (current_ > 0) {
        setCurrent(current_ - 1);
        return true;
    }
    return false;
}

// Searches the visible rows from the top. Null matches nothing, not even Null. The field is
// resolved before leaveRow(), so an unknown name throws without posting a pending edit.
bool Dataset::locate(const QString& field, const QVariant& value)
{
    requireOpen();
    const int index = requireField(field);
    leaveRow();
    for (int i = 0; i < recordCount(); ++i) {
        const QVariant v = rows_[visible_[i]].values.value(index);
        if (!v.isNull() && !value.isNull() && compareValues(v, value) == 0) {
            setCurrent(i);
            return true;
        }
    }
    return false;
}

QVariant Dataset::value(int field) const
{
    requireOpen();
    if (field < 0 || field >= fieldCount())
        throw DbError(QStringLiteral("数据集“%1”没有第%2列。").arg(objectName()).arg(field));
    // While editing, callers see the unsaved values; valueAt() keeps showing the stored row.
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_.values.value(field);
    if (current_ < 0)
        return QVariant();
    return rows_[visible_[current_]].values.value(field);
}

QVariant Dataset::value(const QString& field) const { return value(requireField(field)); }

QVariant Dataset::valueAt(int row, int field) const
{
    requireOpen();
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount())
        return QVariant();
    return rows_[visible_[row]].values.value(field);
}

QVariant Dataset::valueAt(int row, const QString& field) const { return valueAt(row, requireField(field)); }

void Dataset::edit()
{
    requireBrowse();
    if (!canModify())
        throw DbError(QStringLiteral("数据集“%1”不能修改。").arg(objectName()));
    if (current_ < 0)
        throw DbError(QStringLiteral("数据集“%1”没有当前记录。").arg(objectName()));
    // An index into rows_, so changing the filter during the edit does not redirect it to another
    // row.
    editingRow_ = visible_[current_];
    buffer_ = rows_[editingRow_];
    // Rows from open() carry no flags yet. In batch mode existing flags are kept, so successive
    // edits of one row add up until they are written.
    if (buffer_.changed.size() != fieldCount())
        buffer_.changed = QVector<bool>(fieldCount(), false);
    state_ = State::Edit;
}

// The new row lives only in buffer_ until post(); the cursor does not move and cancel() leaves
// nothing to undo in rows_.
void Dataset::append()
{
    requireBrowse();
    if (!canModify())
        throw DbError(QStringLiteral("数据集“%1”不能修改。").arg(objectName()));
    buffer_ = Row();
    buffer_.values = QVector<QVariant>(fieldCount());
    buffer_.changed = QVector<bool>(fieldCount(), false);
    buffer_.inserted = true;
    editingRow_ = -1;
    state_ = State::Insert;
}

// In browse state this starts an edit of the current row; a new record needs append() first. The
// field counts as changed even if the value is equal.
void Dataset::setValue(int field, const QVariant& value)
{
    requireOpen();
    if (state_ == State::Browse)
        edit();
    if (field < 0 || field >= fieldCount())
        throw DbError(QStringLiteral("数据集“%1”没有第%2列。").arg(objectName()).arg(field));
    buffer_.values[field] = value;
    buffer_.changed[field] = true;
}

void Dataset::setValue(const QString& field, const QVariant& value) { setValue(requireField(field), value); }

void Dataset::cancel()
{
    if (state_ == State::Edit || state_ == State::Insert)
        state_ = State::Browse;
    editingRow_ = -1;
}

void Dataset::post()
{
    requireOpen();
    if (state_ == State::Browse)
        return;
    // Written from the buffer itself: should anything fail after the insert, a
    // retry updates the row it made instead of inserting it again.
    if (!batch_)
        writeRow(buffer_); // throws with the database's message; the edit stays open
    const Row row = buffer_;
    int rowIndex = editingRow_;
    if (state_ == State::Insert) {
        rows_.push_back(row);
        rowIndex = int(rows_.size()) - 1;
    } else {
        rows_[rowIndex] = row;
    }
    forgetSearchTexts();
    state_ = State::Browse;
    editingRow_ = -1;
    // The posted row may no longer pass the filter; the cursor then goes to the first visible row.
    applyFilter(rowIndex);
}

// Writes only the changed fields, with parameters named by position. With fields A, B and C and
// only B changed, the update reads "set [B]=:p1 where rowid=:rowid_".
void Dataset::writeRow(Row& row)
{
    QStringList columns;
    QStringList holders;
    Params params;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!row.changed.value(i))
            continue;
        const QString p = QStringLiteral("p%1").arg(i);
        columns.append(bracketed(fields_.at(i)));
        holders.append(QLatin1Char(':') + p);
        params.insert(p, row.values.at(i));
    }
    if (row.inserted) {
        const QString sql = columns.isEmpty() ? QStringLiteral("insert into %1 default values").arg(table_)
                                              : QStringLiteral("insert into %1 (%2) values (%3)")
                                                    .arg(table_, columns.join(QLatin1Char(',')), holders.join(QLatin1Char(',')));
        connection_->execute(sql, params);
        row.rowid = connection_->lastInsertRowId();
        lastInsertId_ = row.rowid;
        // Cleared before the reload: if that throws, the row already counts as stored and the next
        // attempt takes the update branch.
        row.inserted = false;
        reloadRow(row);
    } else if (!columns.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < columns.size(); ++i)
            sets.append(columns.at(i) + QLatin1Char('=') + holders.at(i));
        params.insert(QStringLiteral("rowid_"), row.rowid);
        connection_->execute(QStringLiteral("update %1 set %2 where rowid=:rowid_").arg(table_, sets.join(QLatin1Char(','))),
                             params);
    }
    // Reached only when the writing succeeded; after an error the flags still tell what has to be
    // written.
    row.changed.fill(false);
}

void Dataset::reloadRow(Row& row)
{
    // Defaults and the autonumber come from the database.
    QStringList columns;
    for (const QString& f : fields_)
        columns.append(bracketed(f));
    Statement& st = connection_->statement(
        QStringLiteral("select %1 from %2 where rowid=:rowid_").arg(columns.join(QLatin1Char(',')), table_));
    st.bindAll({{QStringLiteral("rowid_"), row.rowid}});
    if (st.step()) {
        for (int i = 0; i < fieldCount(); ++i)
            row.values[i] = st.columnValue(i);
    }
    st.reset();
}

void Dataset::writeDeletion(const Row& row)
{
    connection_->execute(QStringLiteral("delete from %1 where rowid=:rowid_").arg(table_),
                         {{QStringLiteral("rowid_"), row.rowid}});
}

void Dataset::remove()
{
    requireBrowse();
    if (!canModify())
        throw DbError(QStringLiteral("数据集“%1”不能修改。").arg(objectName()));
    if (current_ < 0)
        return;
    const int rowIndex = visible_[current_];
    const Row row = rows_[rowIndex];
    // A row inserted but not yet written has nothing to delete in the database, so it just
    // disappears from rows_. Without batch mode the deletion runs before the erase, and an error
    // leaves the row in place.
    if (batch_) {
        if (!row.inserted)
            deleted_.push_back(row);
    } else {
        writeDeletion(row);
    }
    rows_.erase(rows_.begin() + rowIndex);
    forgetSearchTexts();
    // The erase shifts the later indexes, so visible_ is rebuilt, and the cursor returns to the
    // same position: after removing position 1 of 4 it shows the following row, after removing
    // position 3 it goes to 2.
    const int keepVisible = current_;
    applyFilter(-1);
    if (!visible_.empty())
        setCurrent(std::min(keepVisible, recordCount() - 1));
}

// Counts posted changes only; an edit still in buffer_ is not seen here.
bool Dataset::hasPendingUpdates() const
{
    if (!deleted_.empty())
        return true;
    for (const Row& row : rows_) {
        if (row.inserted || row.changed.contains(true))
            return true;
    }
    return false;
}

void Dataset::applyUpdates()
{
    requireBrowse();
    Transaction transaction(*connection_);
    // Works on a copy, because writeRow() clears flags and sets rowids. If a write or the commit
    // fails, the transaction rolls back and rows_ still lists everything as pending. The order is
    // unchanged, so visible_ stays valid.
    std::vector<Row> rows = rows_;
    // Deletions go first, so a new row can reuse a unique value that a deleted one held.
    for (const Row& row : deleted_)
        writeDeletion(row);
    for (Row& row : rows) {
        if (row.inserted || row.changed.contains(true))
            writeRow(row);
    }
    transaction.commit();
    rows_ = std::move(rows);
    forgetSearchTexts();
    deleted_.clear();
}

// Reads the rows from the database again; the close() inside open() discards posted changes, noted
// deletions and any edit in progress.
void Dataset::cancelUpdates()
{
    if (isOpen())
        reopen();
}

void Dataset::setFilter(const Filter& filter)
{
    const Filter before = filter_;
    filter_ = filter;
    try {
        if (isOpen() && filtered_)
            applyFilter(current_ >= 0 ? visible_[current_] : -1);
    } catch (...) {
        filter_ = before; // a later post() or remove() must not meet the failing filter
        throw;
    }
}

// On failure the old switch is restored, and applyFilter() has left the visible rows as they were.
void Dataset::setFiltered(bool on)
{
    const bool before = filtered_;
    filtered_ = on;
    try {
        if (isOpen())
            applyFilter(current_ >= 0 ? visible_[current_] : -1);
    } catch (...) {
        filtered_ = before;
        throw;
    }
}

// Sets filter and switch together with one rebuild, so no intermediate selection is shown. An
// empty filter turns filtering off and shows all rows.
void Dataset::filterBy(const Filter& filter)
{
    const Filter beforeFilter = filter_;
    const bool beforeFiltered = filtered_;
    filter_ = filter;
    filtered_ = !filter.isEmpty();
    try {
        if (isOpen())
            applyFilter(current_ >= 0 ? visible_[current_] : -1);
    } catch (...) {
        filter_ = beforeFilter;
        filtered_ = beforeFiltered;
        throw;
    }
}

} // namespace db
