/*
 * Shows a dataset as a table and writes edited cells back to it. Cell values are read from the
 * dataset at each request; only the field names and the row count are kept, as the views were last
 * told them. Signals of the dataset bring those two up to date, by reset() when the fields differ
 * and by row changes when they do not. Edits come in through setData() or toggle() and meet in
 * writeValue(), which moves the dataset to the row, sets the value and posts it.
 */
#include "platform/widgets/dataset_model.h"

#include "platform/db/error.h"
#include "platform/db/filter.h"
#include "platform/system/money.h"
#include "platform/widgets/interaction.h"

namespace ui {
namespace {

// What a typed text becomes: a number where the field held a number, else the text.
QVariant typedValue(const QVariant& old, const QString& text)
{
    // The old value decides the type, so digits typed into a text field stay text and keep their
    // leading zeros.
    if (!db::isNumber(old))
        return text;
    // Clearing a number stores Null, not 0.
    if (text.trimmed().isEmpty())
        return QVariant();
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // Text that is no number is passed on as it stands, leaving it to the dataset to take or
    // refuse it.
    return ok ? QVariant(d) : QVariant(text);
}

} // namespace

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(db::Dataset* dataset)
{
    if (dataset_ == dataset)
        return;
    // Without this the former dataset would go on resetting this model through its signals.
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    if (dataset_) {
        connect(dataset_, &db::Dataset::closed, this, &DatasetModel::datasetClosed);
        connect(dataset_, &db::Dataset::rowsChanged, this, &DatasetModel::datasetRowsChanged);
        // By the time destroyed is emitted the QPointer is already null, so reset() finds no
        // dataset and empties the model instead of reading from a dying object.
        connect(dataset_, &QObject::destroyed, this, &DatasetModel::datasetClosed);
    }
    reset();
}

void DatasetModel::setLayout(const QList<GridColumn>& columns)
{
    layout_ = columns;
    // A layout changes only how cells and headers look, so the views are asked to repaint and keep
    // their selection. With no fields or no rows there is no valid range to announce.
    if (!fields_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(fields_.size()) - 1);
    if (rows_ > 0 && !fields_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(fields_.size()) - 1));
}

void DatasetModel::setYesNoFields(const QStringList& fields)
{
    yesNoFields_ = fields;
    if (rows_ > 0 && !fields_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(fields_.size()) - 1));
}

bool DatasetModel::isYesNo(int column) const
{
    const QString name = fields_.value(column);
    if (name.isEmpty())
        return false;
    for (const QString& f : yesNoFields_) {
        // Matched by name and without regard to case, so the marking holds wherever the field
        // stands in the dataset.
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void DatasetModel::setEditable(bool on) { editable_ = on; }

// Kept by position and untouched by reset(), so after a change of dataset the same column numbers
// stay locked until they are released here.
void DatasetModel::setColumnReadOnly(int column, bool readOnly)
{
    if (readOnly)
        readOnlyColumns_.insert(column);
    else
        readOnlyColumns_.remove(column);
}

bool DatasetModel::canEdit(int column) const
{
    // Governs toggle() and the editable flag. writeValue() does not ask it, so code calling that
    // directly can write to a locked column.
    return editable_ && !readOnlyColumns_.contains(column) && dataset_ && dataset_->canModify();
}

void DatasetModel::datasetClosed()
{
    // Closing and destruction both lead here; a model that is already empty is not reset a second
    // time.
    if (!fields_.isEmpty() || rows_ > 0)
        reset();
}

void DatasetModel::datasetRowsChanged()
{
    // Different fields mean different columns, which row signals cannot express, so the whole
    // model is reset.
    if (!dataset_ || dataset_->fieldNames() != fields_) {
        reset();
        return;
    }
    // Same fields: adjust the row count and repaint, keeping the column layout.
    const int count = dataset_->recordCount();
    // The difference is announced at the end of the table, wherever the rows really changed: going
    // from 10 rows to 7 removes 7 to 9, going from 3 to 5 inserts 3 and 4. rows_ must change
    // between the begin and end calls, as the views may ask rowCount() on either side.
    if (count < rows_) {
        beginRemoveRows({}, count, rows_ - 1);
        rows_ = count;
        endRemoveRows();
    } else if (count > rows_) {
        beginInsertRows({}, rows_, count - 1);
        rows_ = count;
        endInsertRows();
    }
    // Since rows may have moved or changed anywhere, every cell is declared changed.
    if (rows_ > 0 && !fields_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(fields_.size()) - 1));
}

void DatasetModel::reset()
{
    // Both kept values change inside the reset bracket, so no view sees new columns with the old
    // row count.
    beginResetModel();
    const bool open = dataset_ && dataset_->isOpen();
    fields_ = open ? dataset_->fieldNames() : QStringList();
    rows_ = open ? dataset_->recordCount() : 0;
    endResetModel();
}

QVariant DatasetModel::value(int row, int column) const
{
    if (!dataset_ || !dataset_->isOpen())
        return QVariant();
    return dataset_->valueAt(row, column);
}

QString DatasetModel::plainText(int row, int column) const { return value(row, column).toString(); }

QString DatasetModel::displayText(int row, int column) const
{
    // The check box stands for the value, so no text is drawn beside it.
    if (isYesNo(column))
        return QString();
    const QVariant v = value(row, column);
    // The layout may be shorter than the field list; columns past its end are shown plain. A Null
    // amount stays blank rather than reading "0.00".
    if (column < layout_.size() && layout_.at(column).format == GridColumn::Format::Money)
        return v.isNull() ? QString() : Money::fromVariant(v).text();
    // Fifteen digits: sums of decimals show 0.3, never 0.30000000000000004.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

bool DatasetModel::isChecked(int row, int column) const
{
    const QVariant v = value(row, column);
    if (v.isNull())
        return false;
    // As text, "1" and "TRUE" count as yes; "0", an empty text or any other word counts as no.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toInt() != 0 || v.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    return v.toLongLong() != 0;
}

bool DatasetModel::writeValue(int row, int column, const QVariant& value)
{
    if (!dataset_ || !dataset_->isOpen() || row < 0 || row >= dataset_->recordCount())
        return false;
    try {
        // Writing works on the dataset's current record, so the dataset is moved to the row first
        // and stays there afterwards. A seek to the row it is already on is spared.
        if (dataset_->recNo() != row)
            dataset_->seek(row);
        dataset_->setValue(column, value);
        dataset_->post();
        return true;
    } catch (const db::DbError& e) {
        // The pending edit is dropped before the message appears, so the row is not left half
        // edited while the operator reads it.
        dataset_->cancel();
        showError(e.message());
        return false;
    }
}

bool DatasetModel::toggle(int row, int column)
{
    if (!canEdit(column) || !isYesNo(column))
        return false;
    // Null counts as unchecked, so the first click on it writes 1. The edit check is not asked, as
    // it judges typed text.
    return writeValue(row, column, isChecked(row, column) ? 0 : 1);
}

// Cells have no children, so a valid parent has no rows; the same goes for columns.
int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(fields_.size()); }

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        // The editor gets the bare value: in a money column 3.5 is shown as "3.50" but edited as
        // "3.5".
        return plainText(index.row(), index.column());
    case Qt::CheckStateRole:
        if (isYesNo(index.column()))
            return isChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        // Decided by the value in each cell, not by the field, so one column can hold both
        // alignments.
        return int((db::isNumber(value(index.row(), index.column())) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return QVariant(); // the indicator column carries no text
    if (role == Qt::DisplayRole) {
        const QString title = layout_.value(section).title;
        // value() gives a default column past the end of the layout, whose empty title falls back
        // to the field's name.
        return title.isEmpty() ? fields_.value(section) : title;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Yes/no cells change by a click, never through a text editor.
    if (canEdit(index.column()) && !isYesNo(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The flags are tested again because setData() can be called without an editor; this also
    // keeps typed text out of yes/no cells.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    // Compared with the text the editor started from. Leaving a cell unchanged thus counts as
    // success, with no check run and nothing posted.
    if (text == plainText(index.row(), index.column()))
        return true;
    // Sees the raw text before it is converted, so it can judge input that would not become a
    // number.
    if (editCheck_ && !editCheck_(index.row(), index.column(), text))
        return false;
    // The old value is read before the write, as its type settles what the text becomes; this-> is
    // needed because the parameter hides the method.
    return writeValue(index.row(), index.column(), typedValue(this->value(index.row(), index.column()), text));
}

} // namespace ui
