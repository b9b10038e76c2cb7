#pragma once

#include "platform/db/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>

namespace ui {

// How one column of a grid looks, by position: width (0 keeps the grid's
// default), hidden, title (empty: the field's name) and display format.
struct GridColumn {
    enum class Format { Plain, Money };

    GridColumn(int width = 0) : width(width) {} // implicit, so a layout reads as a list of widths

    static GridColumn hide()
    {
        GridColumn c;
        c.hidden = true;
        return c;
    }
    GridColumn titled(const QString& text) const
    {
        GridColumn c = *this;
        c.title = text;
        return c;
    }
    GridColumn money() const
    {
        GridColumn c = *this;
        c.format = Format::Money;
        return c;
    }

    int width = 0;
    bool hidden = false;
    QString title;
    Format format = Format::Plain;
};

// A table model reading straight from a dataset (no copy of the rows), one
// column per field in the dataset's order. Writes go through the dataset's
// setValue/post, so a batch-mode dataset keeps them until it applies them.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Checks a typed cell text before it is written; false leaves the old value.
    using EditCheck = std::function<bool(int row, int column, const QString& text)>;

    explicit DatasetModel(QObject* parent = nullptr);

    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return dataset_; }

    void setLayout(const QList<GridColumn>& columns);
    const QList<GridColumn>& layout() const { return layout_; }
    GridColumn column(int index) const { return layout_.value(index); }

    // Fields holding yes/no values (1/0, Null counting as no), drawn as check boxes.
    void setYesNoFields(const QStringList& fields);
    bool isYesNo(int column) const;

    void setEditable(bool on);
    bool editable() const { return editable_; }
    void setColumnReadOnly(int column, bool readOnly);
    bool canEdit(int column) const;
    void setEditCheck(EditCheck check) { editCheck_ = std::move(check); }

    // The field's value as plain text, without display format.
    QString plainText(int row, int column) const;
    // The text the grid shows in an ordinary cell.
    QString displayText(int row, int column) const;
    bool isChecked(int row, int column) const;

    // Writes one value into the dataset's row and posts it; a failure is shown
    // to the operator and the row's edit is cancelled. True when written.
    bool writeValue(int row, int column, const QVariant& value);
    bool toggle(int row, int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void datasetClosed();
    void datasetRowsChanged();
    void reset();
    QVariant value(int row, int column) const;

    QPointer<db::Dataset> dataset_;
    QStringList fields_; // the dataset's fields as last shown
    int rows_ = 0;       // the row count as last announced to the views
    QList<GridColumn> layout_;
    QStringList yesNoFields_;
    bool editable_ = false;
    QSet<int> readOnlyColumns_;
    EditCheck editCheck_;
};

} // namespace ui
