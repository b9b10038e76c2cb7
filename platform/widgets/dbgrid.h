#pragma once

#include "platform/widgets/dataset_model.h"

#include <QColor>
#include <QTableView>
#include <functional>
#include <optional>

namespace ui {

// A cell's own look, for unselected cells: invalid colours keep the grid's.
struct CellStyle {
    QColor background;
    QColor text;
    bool strikeOut = false;
};

// The data grid of every list: a table view over a dataset whose selected row
// follows the dataset's current row, and whose clicks move it. Columns follow
// the dataset's fields by position; the column layout is applied again every
// time the dataset reopens. Read-only unless the window makes it editable.
//
// Painting: the selected cells are filled green with their plain value text in
// red, 2 px in from the top left; every other cell is drawn in its ordinary way
// (or as the cell-style hook says) and gets an orange line along its bottom and
// right edges. Yes/no fields are drawn as check boxes.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    using CellStyleHook = std::function<std::optional<CellStyle>(int row, int column)>;

    static inline const QColor kSelectedBackground{50, 255, 50};
    static inline const QColor kSelectedText{255, 50, 50};
    static inline const QColor kEdgeLine{255, 150, 50};

    explicit DBGrid(QWidget* parent = nullptr);

    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return model_->dataset(); }
    DatasetModel* datasetModel() const { return model_; }

    // Widths, hidden columns, titles and formats by position; every title is centred.
    // Widths are pixels of the design font, widened to the grid's font (textwidth.h).
    void setColumnLayout(const QList<GridColumn>& columns);
    const QList<GridColumn>& columnLayout() const { return model_->layout(); }
    // Lays the columns out again (done by itself after every reopening).
    void applyColumnLayout();

    void setYesNoFields(const QStringList& fields) { model_->setYesNoFields(fields); }

    // In-place editing: typed texts and yes/no clicks are written through the dataset.
    void setEditable(bool on);
    bool isEditable() const { return model_->editable(); }
    void setColumnReadOnly(int column, bool readOnly) { model_->setColumnReadOnly(column, readOnly); }
    void setEditCheck(DatasetModel::EditCheck check) { model_->setEditCheck(std::move(check)); }

    // The look of unselected cells (bed states, green first columns, struck-out amounts).
    void setCellStyleHook(CellStyleHook hook);
    std::optional<CellStyle> cellStyle(int row, int column) const;

    // Row and column of the current cell; -1 when there is none.
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }

signals:
    // A click on a data cell, after the dataset's current row has moved there.
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void followDataset(int row);
    void moveDataset(const QModelIndex& current);
    void cellClick(const QModelIndex& index);
    void resync();
    int firstVisibleColumn() const;

    DatasetModel* model_;
    CellStyleHook cellStyleHook_;
    bool syncing_ = false;
    bool scrollPending_ = false;
};

} // namespace ui
