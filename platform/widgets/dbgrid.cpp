/*
 * Keeps a table view and a dataset on the same current row and paints the cells in the program's
 * own look. Control runs both ways: a new current row in the view goes through moveDataset() to
 * the dataset, and the dataset's currentChanged() goes through followDataset() to the view, with
 * syncing_ stopping one from answering the other. A model reset lays the columns out first and
 * then takes the row over again. Painting has two passes: the delegate fills the cells, then
 * paintEvent() draws the edge lines over them.
 */
#include "platform/widgets/dbgrid.h"

#include "platform/db/error.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/textwidth.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace ui {
namespace {

// Draws one data cell: selected cells green with the plain value in red, others
// in their ordinary or hooked look; yes/no cells as check boxes on that ground.
// The orange edge lines lie on the grid lines and are drawn by the grid itself.
class CellPainter final : public QStyledItemDelegate {
public:
    explicit CellPainter(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const DatasetModel* model = grid_->datasetModel();
        const int row = index.row();
        const int column = index.column();
        const bool selected = option.state & QStyle::State_Selected;

        QColor background = option.palette.color(QPalette::Base);
        QColor text = option.palette.color(QPalette::Text);
        QFont font = option.font;
        // Selection wins over the hook, which is not even asked for a selected cell; its
        // strike-out is therefore not shown there either.
        if (selected) {
            background = DBGrid::kSelectedBackground;
            text = DBGrid::kSelectedText;
        } else if (const std::optional<CellStyle> style = grid_->cellStyle(row, column)) {
            if (style->background.isValid())
                background = style->background;
            if (style->text.isValid())
                text = style->text;
            font.setStrikeOut(style->strikeOut);
        }

        // The view uses one painter for many cells, so pen and font must be put back before the
        // next one.
        painter->save();
        painter->fillRect(option.rect, background);
        if (model->isYesNo(column)) {
            drawCheckBox(painter, option, model->isChecked(row, column));
        } else {
            // The selected cell shows the field's plain value, always from the left.
            const QString value = selected ? model->plainText(row, column) : model->displayText(row, column);
            // Only the horizontal part of the model's alignment is taken; the vertical one is
            // fixed to the top below.
            const Qt::Alignment horizontal = selected ? Qt::AlignLeft
                                                      : Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt())
                                                            & Qt::AlignHorizontal_Mask;
            painter->setPen(text);
            painter->setFont(font);
            painter->drawText(option.rect.adjusted(2, 2, -2, 0), int(horizontal | Qt::AlignTop | Qt::TextSingleLine), value);
        }
        painter->restore();
    }

private:
    static void drawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, bool checked)
    {
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        QStyleOptionButton box;
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
        // The box shrinks to the cell when the row or column is smaller than the style's
        // indicator, so it does not paint over its neighbours.
        box.rect = QRect(0, 0, std::min(w, option.rect.width()), std::min(h, option.rect.height()));
        box.rect.moveCenter(option.rect.center());
        box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        box.palette = option.palette;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
    }

    DBGrid* grid_;
};

// The record indicator column: always its fixed width. The view asks for the
// header's size hint after every change of the rows, and the plain header
// measures a hundred row labels each time to answer it.
class IndicatorHeader final : public QHeaderView {
public:
    explicit IndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
    {
        setSectionsClickable(true); // as the view's own header: a click selects the row
        setFixedWidth(kIndicatorWidth);
    }
    // length() is the sum of the section sizes the header already holds, so answering costs no
    // look at the rows.
    QSize sizeHint() const override { return {kIndicatorWidth, length()}; }

    static constexpr int kIndicatorWidth = 12;
};

} // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this))
{
    setModel(model_);
    // A view does not take ownership of its delegate; the grid deletes this one because it is
    // passed as the parent.
    setItemDelegate(new CellPainter(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsMovable(false);
    // The narrow record indicator column in front of the rows.
    setVerticalHeader(new IndicatorHeader(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The rows grow with the font: a font 16 px high gives rows of 22 px.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setHighlightSections(false);

    // Connected after setModel(), so the view's own reset has run before this. The layout must
    // come before resync(), which looks for the first column that is not hidden.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        resync();
    });
    // The selection model is created by setModel(). Another setModel() call would bring a new one
    // without this connection, so a change of data goes through setDataset() instead.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveDataset(current); });
    connect(this, &QAbstractItemView::clicked, this, &DBGrid::cellClick);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit cellDoubleClicked(index.row(), index.column()); });
}

void DBGrid::setDataset(db::Dataset* dataset)
{
    // Without this the former dataset would go on moving the selection of a grid that no longer
    // shows it.
    if (db::Dataset* old = model_->dataset())
        disconnect(old, nullptr, this, nullptr);
    model_->setDataset(dataset);
    if (dataset)
        connect(dataset, &db::Dataset::currentChanged, this, &DBGrid::followDataset);
    resync();
}

void DBGrid::setColumnLayout(const QList<GridColumn>& columns)
{
    model_->setLayout(columns);
    applyColumnLayout();
}

void DBGrid::applyColumnLayout()
{
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn column = model_->column(c);
        setColumnHidden(c, column.hidden);
        // A width of 0 or less means none was given, and the column gets the header's default.
        // Hidden columns are sized as well, so they have their width when shown.
        setColumnWidth(c, column.width > 0 ? scaledWidth(column.width, font()) : header->defaultSectionSize());
    }
}

void DBGrid::setEditable(bool on)
{
    model_->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void DBGrid::setCellStyleHook(CellStyleHook hook)
{
    cellStyleHook_ = std::move(hook);
    // The view cannot know that the looks have changed, so the visible cells are repainted here.
    viewport()->update();
}

std::optional<CellStyle> DBGrid::cellStyle(int row, int column) const
{
    return cellStyleHook_ ? cellStyleHook_(row, column) : std::nullopt;
}

int DBGrid::firstVisibleColumn() const
{
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (!isColumnHidden(c))
            return c;
    }
    // With every column hidden, 0 still gives followDataset() a column to build an index from.
    return 0;
}

void DBGrid::resync()
{
    db::Dataset* ds = dataset();
    // No dataset, or a closed one, becomes row -1, which followDataset() takes as "select
    // nothing".
    followDataset(ds && ds->isOpen() ? ds->recNo() : -1);
}

void DBGrid::followDataset(int row)
{
    // True while moveDataset() is seeking: the view already stands on the new row, and the
    // dataset's signal must not set it again.
    if (syncing_)
        return;
    QScopedValueRollback<bool> guard(syncing_, true);
    if (row < 0 || row >= model_->rowCount()) {
        // Drops the current index along with the selection, so currentRow() gives -1 afterwards.
        selectionModel()->clear();
        return;
    }
    // The operator's column is kept while the rows change; a hidden or missing one gives way to
    // the first visible column.
    const int column = currentIndex().isValid() && !isColumnHidden(currentIndex().column()) ? currentIndex().column()
                                                                                            : firstVisibleColumn();
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    // A window walking its dataset row by row scrolls the grid once, afterwards.
    const bool scrolls = hasAutoScroll();
    // With auto scroll on, the view would scroll at each change of the current index. The former
    // setting is put back straight after.
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(model_->index(row, column), flags);
    setAutoScroll(scrolls);
    // One queued scroll serves all the moves made before the event loop runs again: a walk over
    // 500 rows queues one call, which reads the current index only then and so ends at the last
    // row. With the grid as its context, the call is dropped if the grid is destroyed first.
    if (!scrollPending_) {
        scrollPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                scrollPending_ = false;
                if (currentIndex().isValid())
                    scrollTo(currentIndex());
            },
            Qt::QueuedConnection);
    }
}

void DBGrid::moveDataset(const QModelIndex& current)
{
    db::Dataset* ds = dataset();
    // A current row equal to recNo() needs no move, so a mere change of column neither posts an
    // edit nor seeks.
    if (syncing_ || !current.isValid() || !ds || !ds->isOpen() || current.row() == ds->recNo())
        return;
    // Covers post(), cancel() and seek() together: a currentChanged() from any of them must not
    // pull the selection back to the row being left.
    QScopedValueRollback<bool> guard(syncing_, true);
    // Leaving a row posts its pending edit, as a data-aware grid does.
    if (ds->state() != db::Dataset::State::Browse) {
        try {
            ds->post();
        } catch (const db::DbError& e) {
            // A refused post does not hold the operator on the row: the edit is cancelled, the
            // message shown, and the seek below still takes place.
            ds->cancel();
            showError(e.message());
        }
    }
    ds->seek(current.row());
}

void DBGrid::cellClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The toggle comes before the signal, so receivers of cellClicked() find it already done.
    model_->toggle(index.row(), index.column());
    emit cellClicked(index.row(), index.column());
}

void DBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // Column widths are scaled to the grid's font, so a new font needs them worked out again.
    if (event->type() == QEvent::FontChange)
        applyColumnLayout();
}

void DBGrid::paintEvent(QPaintEvent* event)
{
    // The base class paints cells and grid lines first; the orange lines have to come afterwards
    // to cover them.
    QTableView::paintEvent(event);
    if (model_->rowCount() == 0 || model_->columnCount() == 0)
        return;
    // Unselected cells replace their bottom and right grid lines with orange,
    // each line stopping short of the corner it runs into.
    const int firstRow = rowAt(0);
    // rowAt() gives -1 below the last row: with 3 rows of 22 px in a viewport 200 px high,
    // rowAt(199) is -1 and lastRow becomes 2. Columns are treated the same way below.
    int lastRow = rowAt(viewport()->height() - 1);
    if (lastRow < 0)
        lastRow = model_->rowCount() - 1;
    const int firstColumn = std::max(0, columnAt(0));
    int lastColumn = columnAt(viewport()->width() - 1);
    if (lastColumn < 0)
        lastColumn = model_->columnCount() - 1;
    if (firstRow < 0)
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(kEdgeLine, 0));
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            if (isColumnHidden(c))
                continue;
            const QModelIndex index = model_->index(r, c);
            if (selectionModel()->isSelected(index))
                continue;
            const QRect cell = visualRect(index);
            // visualRect() leaves out the grid line. A cell at 0,0 in a column of 80 px and a row
            // of 22 px ends at x 78 and y 20, so the lines go to x 79 and y 21.
            const int bottom = cell.bottom() + 1;
            const int right = cell.right() + 1;
            painter.drawLine(cell.left(), bottom, cell.right(), bottom);
            painter.drawLine(right, cell.top(), right, cell.bottom());
        }
    }
}

} // namespace ui
