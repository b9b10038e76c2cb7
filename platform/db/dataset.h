#pragma once

#include "platform/db/connection.h"
#include "platform/db/filter.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

namespace db {

// A statement with its result held in memory (a client-side cursor): fields by
// name and position, a current row, a client filter, and for a select over one
// table, editing of the current row by rowid. Named like the old components so
// that windows read as they always did: setSql, setParam, open, execute.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(Connection* connection, const QString& name = {}, QObject* parent = nullptr);

    Connection* connection() const { return connection_; }

    // Replacing the text closes the dataset and forgets its parameter values.
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    QStringList parameterNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const { return params_.value(name); }

    void open(); // runs the select and reads every row
    void close();
    void reopen();  // open again with the same parameters, keeping the row position
    int execute();  // insert/update/delete; returns the rows changed
    void prepare(); // checks the statement against the database without running it
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    // Structure of the result, in the order of the statement.
    int fieldCount() const { return fields_.size(); }
    QString fieldName(int index) const { return fields_.value(index); }
    int fieldIndex(const QString& name) const; // -1 when there is no such field
    const QStringList& fieldNames() const { return fields_; }

    // Rows seen through the filter. Moving to another row posts a pending edit first.
    int recordCount() const { return int(visible_.size()); }
    bool isEmpty() const { return visible_.empty(); }
    int recNo() const { return current_; } // -1 when there is no current row
    bool seek(int row);
    bool first();
    bool last();
    bool next(); // false at the end
    bool prior();
    bool eof() const { return eof_; }
    // Moves to the first visible row whose field equals the value.
    bool locate(const QString& field, const QVariant& value);

    // The current row (or the edit buffer while editing).
    QVariant value(int field) const;
    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toString(); }
    QVariant valueAt(int row, int field) const;
    QVariant valueAt(int row, const QString& field) const;

    // Editing. Allowed only for a select of plain columns from one table.
    bool canModify() const { return !table_.isEmpty(); }
    const QString& tableName() const { return table_; }
    void edit();
    void append();
    void setValue(const QString& field, const QVariant& value);
    void setValue(int field, const QVariant& value);
    void post();
    void cancel();
    void remove();
    qint64 lastInsertRowId() const { return lastInsertId_; }

    // Batch mode holds posted edits and deletions in memory until applyUpdates().
    void setBatchUpdates(bool on) { batch_ = on; }
    bool batchUpdates() const { return batch_; }
    bool hasPendingUpdates() const;
    void applyUpdates();
    void cancelUpdates();

    // The client filter; switching it changes the visible rows, not the data.
    void setFilter(const Filter& filter);
    const Filter& filter() const { return filter_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    // Sets the filter and switches it on, or off for an empty filter, in one
    // pass over the rows. A filter that throws leaves both as they were.
    void filterBy(const Filter& filter);

signals:
    void opened();
    void closed();
    void rowsChanged(); // visible rows or their values changed
    void currentChanged(int row);

private:
    struct Row {
        qint64 rowid = 0;
        QVector<QVariant> values;
        QVector<bool> changed; // per field, for batch updates
        bool inserted = false;
        bool deleted = false;
    };

    void requireOpen() const;
    void requireBrowse() const;
    void leaveRow();
    int requireField(const QString& name) const;
    void applyFilter(int keepRowIndex);
    void setCurrent(int visibleRow);
    void writeRow(Row& row);
    void writeDeletion(const Row& row);
    void reloadRow(Row& row);
    QString selectSql() const;
    // The texts of the columns a text search reads, row after row; kept until
    // the rows change (forgetSearchTexts), so each keystroke reads them in place.
    const Filter::SearchTexts& searchTexts(const std::vector<int>& columns);
    void forgetSearchTexts();

    Connection* connection_;
    QString sql_;
    QString table_; // the one table of an editable select
    QVariantMap params_;
    QStringList fields_;
    std::vector<Row> rows_;
    std::vector<int> visible_; // indexes into rows_
    int current_ = -1;
    bool eof_ = true;
    State state_ = State::Inactive;
    Row buffer_;
    int editingRow_ = -1; // index into rows_ while editing
    qint64 lastInsertId_ = 0;
    bool batch_ = false;
    std::vector<Row> deleted_; // batch deletions not yet applied
    Filter filter_;
    bool filtered_ = false;
    Filter::SearchTexts searchTexts_;
};

} // namespace db
