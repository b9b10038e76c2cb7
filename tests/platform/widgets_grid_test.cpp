/*
 * Puts a DBGrid over a dataset of a temporary database and checks it by the pixels it paints, by
 * what its model returns and by what reaches the table. The current record runs both ways: moving
 * the dataset moves the grid's selection, and a click in the grid moves the dataset. Rows count
 * from 0 and row 0 is current after opening, so tests of ordinary cells look at rows 1 and 2.
 */
#include "platform/db/dataset.h"
#include "platform/widgets/dbgrid.h"
#include "tests/support/scripted_interaction.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ui::CellStyle;
using ui::DBGrid;
using ui::GridColumn;

namespace {

// Compared with the painted pixels exactly: orange for cell edges, green for the selected row, red
// for its text.
const QColor kOrange(255, 150, 50);
const QColor kGreen(50, 255, 50);
const QColor kRed(255, 50, 50);

// Members are destroyed from the last to the first: the grid before its dataset, the dataset
// before its connection, and the folder last, so nothing points to an object already gone.
class WidgetsGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.path() + QStringLiteral("/g.db");
        db::Connection::create(path, "k");
        c.open(path, "k");
        // The rows cover the edge cases: a whole amount and one with a decimal, an empty text, and
        // 1, 0 and Null in the yes/no field.
        c.executeScript(
            QStringLiteral("create table [费用] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [项目] TEXT NOT NULL DEFAULT '',"
                           " [金额] REAL, [有效] INTEGER);"
                           "insert into [费用] ([项目],[金额],[有效]) values ('床位费', 1500, 1);"
                           "insert into [费用] ([项目],[金额],[有效]) values ('护理费', 20.5, 0);"
                           "insert into [费用] ([项目],[金额],[有效]) values ('', 3, null);"));
        ds.setSql(QStringLiteral("select * from [费用] order by [编号]"));
        ds.open();
        grid.setDataset(&ds);
        // Matched to the columns by position: 40 wide for [编号], 90 for [项目], 90 with two decimals
        // for [金额], 60 for [有效].
        grid.setColumnLayout({40, 90, GridColumn(90).money(), 60});
        grid.setYesNoFields({QStringLiteral("有效")});
        grid.resize(360, 200);
        grid.show();
        QApplication::processEvents();
    }

    QImage shot()
    {
        // Pending events run first, so a record move or a new size just made is in the picture.
        // The viewport alone is grabbed, so the rectangles from cell() fit the image without an
        // offset.
        QApplication::processEvents();
        return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRect cell(int row, int column) { return grid.visualRect(grid.model()->index(row, column)); }
    static QColor pixel(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }
    static int count(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test)
    {
        // The loops include bottom() and right(), which in a QRect are the last pixels inside.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += test(pixel(image, x, y)) ? 1 : 0;
        return n;
    }
    // Meant for black text and ticks: the grid's orange, green and red each have a channel at 255
    // and fail.
    static bool dark(QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }
    // Leftmost column of pixels that pass the test, or -1.
    static int leftmost(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test)
    {
        for (int x = area.left(); x <= area.right(); ++x)
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (test(pixel(image, x, y)))
                    return x;
        return -1;
    }
    void click(int row, int column)
    {
        // An item view takes its mouse events at the viewport, so press and release go there and
        // not to the grid itself.
        const QPoint at = cell(row, column).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
        QApplication::sendEvent(grid.viewport(), &release);
    }

    QTemporaryDir dir;
    db::Connection c;
    db::Dataset ds{&c, QStringLiteral("ADODS_fy")};
    DBGrid grid;
};

TEST_F(WidgetsGridTest, SelectedCellIsGreenWithRedTextTwoPixelsIn)
{
    ASSERT_EQ(ds.recNo(), 0);
    const QImage image = shot();
    for (int column : {0, 1, 2}) {
        // The letters have smoothed edges, so mixtures of red and green are let through. Both
        // colours have at least 50 in the red and green channels, so no mixture falls to the 40 of
        // the test. Column 3 is left out because it paints a check box.
        const QRect r = cell(0, column);
        // The whole cell is green but for its red text, which keeps 2 px off the top left.
        EXPECT_EQ(count(image, r, [](QColor p) { return p != kGreen && p != kRed && !(p.green() > 40 && p.red() > 40); }), 0)
            << "column " << column;
        EXPECT_GT(count(image, r, [](QColor p) { return p == kRed; }), 0) << "column " << column;
        EXPECT_EQ(count(image, QRect(r.left(), r.top(), r.width(), 2), [](QColor p) { return p != kGreen; }), 0);
        EXPECT_EQ(count(image, QRect(r.left(), r.top(), 2, r.height()), [](QColor p) { return p != kGreen; }), 0);
        // No orange edges on the selected row: the grid's own lines stay.
        EXPECT_NE(pixel(image, r.center().x(), r.bottom() + 1), kOrange);
        EXPECT_NE(pixel(image, r.right() + 1, r.center().y()), kOrange);
    }
}

TEST_F(WidgetsGridTest, EmptySelectedCellIsPlainGreen)
{
    // Only the dataset is moved; the grid has to select the row by itself.
    ds.seek(2);
    const QImage image = shot();
    const QRect r = cell(2, 1); // [项目] is ''
    EXPECT_EQ(count(image, r, [](QColor p) { return p != kGreen; }), 0);
}

TEST_F(WidgetsGridTest, OtherCellsHaveOrangeBottomAndRightEdges)
{
    const QImage image = shot();
    for (int row : {1, 2}) {
        for (int column : {0, 1, 2, 3}) {
            // This rectangle ends before the grid line, so the line lies at right() + 1 and
            // bottom() + 1.
            const QRect r = cell(row, column);
            for (int x = r.left(); x <= r.right(); ++x)
                ASSERT_EQ(pixel(image, x, r.bottom() + 1), kOrange) << row << "," << column << " x=" << x;
            for (int y = r.top(); y <= r.bottom(); ++y)
                ASSERT_EQ(pixel(image, r.right() + 1, y), kOrange) << row << "," << column << " y=" << y;
            // The lines stop short of the corner.
            EXPECT_NE(pixel(image, r.right() + 1, r.bottom() + 1), kOrange);
            // Just inside the lines the cell is still white, so the orange does not spread into
            // it.
            EXPECT_EQ(pixel(image, r.left() + 1, r.bottom() - 1), QColor(Qt::white));
        }
    }
}

TEST_F(WidgetsGridTest, SelectedRowShowsPlainValuesFromTheLeftOthersTheirDisplayText)
{
    // One stored value has two forms. The selected row paints the plain 1500, the other rows the
    // 1500.00 of a money column.
    EXPECT_EQ(grid.datasetModel()->plainText(0, 2), "1500");
    EXPECT_EQ(grid.datasetModel()->displayText(0, 2), "1500.00");
    EXPECT_EQ(grid.datasetModel()->displayText(1, 2), "20.50");
    const QImage image = shot();
    const QRect selected = cell(0, 2);
    const QRect other = cell(1, 2);
    const int redFrom = leftmost(image, selected, [](QColor p) { return p == kRed; });
    ASSERT_GE(redFrom, 0);
    // Left-aligned text starts in the first third of the cell, about 30 of 90 pixels.
    EXPECT_LT(redFrom - selected.left(), selected.width() / 3);
    // An amount in another row stands at the right of its cell, in black.
    const int darkFrom = leftmost(image, other, dark);
    ASSERT_GE(darkFrom, 0);
    EXPECT_GT(darkFrom - other.left(), other.width() / 2);
}

TEST_F(WidgetsGridTest, YesNoCellsAreCheckBoxes)
{
    const QImage image = shot();
    const auto inner = [this](int row) {
        QRect r = cell(row, 3);
        // Nine by nine pixels round the centre of the cell. That is small enough to stay within
        // the border of the box, so only a tick leaves marks in it.
        return QRect(r.center() - QPoint(4, 4), QSize(9, 9));
    };
    // Row 1 holds 0, row 2 Null: empty boxes, no "0" written; row 0 (selected) holds 1.
    EXPECT_EQ(count(image, inner(1), dark), 0);
    EXPECT_EQ(count(image, inner(2), dark), 0);
    // On the selected row a mark is told by its green channel: the background has 255 there, a
    // tick falls below 200.
    EXPECT_GT(count(image, inner(0), [](QColor p) { return p != kGreen && p.green() < 200; }), 0);
    // The selected row's box sits on green, others on white with orange edges.
    const QRect sel = cell(0, 3);
    EXPECT_EQ(pixel(image, sel.left() + 1, sel.top() + 1), kGreen);
    // Text on a selected cell would be red, so no red means that the 1 is not written beside the
    // box.
    EXPECT_EQ(count(image, sel, [](QColor p) { return p == kRed; }), 0);
    const QRect other = cell(1, 3);
    EXPECT_EQ(pixel(image, other.left() + 1, other.top() + 1), QColor(Qt::white));
    EXPECT_EQ(pixel(image, other.center().x(), other.bottom() + 1), kOrange);

    ds.seek(1);
    const QImage after = shot();
    EXPECT_GT(count(after, inner(0), dark), 0); // row 0 now unselected: the tick is dark on white
    // Green and white both have 255 in the green channel, so an empty box on either gives no pixel
    // below 200.
    EXPECT_EQ(count(after, inner(1), [](QColor p) { return p.green() < 200; }), 0);
}

TEST_F(WidgetsGridTest, CellStyleHookColoursOnlyUnselectedCells)
{
    const QColor bed(0, 128, 0);
    // The hook is asked with row and column; nullopt leaves a cell to the grid's own colours.
    grid.setCellStyleHook([&](int, int column) -> std::optional<CellStyle> {
        if (column != 1)
            return std::nullopt;
        return CellStyle{bed, Qt::white, false};
    });
    const QImage image = shot();
    const QRect other = cell(1, 1);
    EXPECT_EQ(pixel(image, other.left() + 1, other.top() + 1), bed);
    EXPECT_GT(count(image, other, [](QColor p) { return p == QColor(Qt::white); }), 0);
    EXPECT_EQ(pixel(image, other.center().x(), other.bottom() + 1), kOrange);
    const QRect selected = cell(0, 1);
    // The selection outranks the hook: this cell is in column 1 as well and stays green.
    EXPECT_EQ(pixel(image, selected.left() + 1, selected.top() + 1), kGreen);
}

TEST_F(WidgetsGridTest, LayoutByPositionIsAppliedAgainAfterEveryReopen)
{
    // Three entries for four columns: the first is hidden, the next two get a width, and the
    // fourth has no entry and stays visible.
    grid.setColumnLayout({GridColumn::hide(), 55, GridColumn(70).titled(QStringLiteral("金额（元）"))});
    // Called after each step that could rebuild the columns: a reopen, a new statement and a
    // filter.
    const auto check = [this] {
        EXPECT_TRUE(grid.isColumnHidden(0));
        EXPECT_EQ(grid.columnWidth(1), 55);
        EXPECT_EQ(grid.columnWidth(2), 70);
        EXPECT_FALSE(grid.isColumnHidden(3));
        const QAbstractItemModel* m = grid.model();
        EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "项目");
        EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "金额（元）");
        EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    };
    check();
    ds.close();
    ds.open();
    check();
    ds.setSql(QStringLiteral("select * from [费用] where [金额]>:je order by [编号]"));
    ds.setParam("je", 10);
    ds.open();
    // Above 10 are 1500 and 20.5; the row with 3 drops out.
    EXPECT_EQ(grid.model()->rowCount(), 2);
    check();
    ds.setFilter(db::Filter::equals("项目", "护理费"));
    ds.setFiltered(true);
    EXPECT_EQ(grid.model()->rowCount(), 1);
    check();
}

TEST_F(WidgetsGridTest, SelectionFollowsTheDatasetAndClicksMoveIt)
{
    ds.seek(2);
    EXPECT_EQ(grid.currentRow(), 2);
    QList<QPair<int, int>> clicks;
    QObject::connect(&grid, &DBGrid::cellClicked, [&](int r, int col) {
        clicks.append({r, col});
        EXPECT_EQ(ds.recNo(), r); // the window reads the clicked record from the dataset
    });
    // The handler runs inside this call, so the dataset must have moved before cellClicked is
    // emitted.
    click(1, 1);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(clicks, (QList<QPair<int, int>>{{1, 1}}));
    ds.close();
    // A closed dataset leaves neither rows nor a selection behind.
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
}

// The record indicator in front of the rows keeps its width whatever the rows,
// and a click on it moves the dataset to its row.
TEST_F(WidgetsGridTest, TheIndicatorColumnStaysNarrowAndAClickOnItMovesTheRecord)
{
    QHeaderView* indicator = grid.verticalHeader();
    EXPECT_EQ(indicator->width(), 12);
    // The cells start right after the frame and the indicator, so a wider indicator would push
    // them to the right.
    EXPECT_EQ(grid.viewport()->geometry().left(), grid.frameWidth() + 12);
    for (int i = 0; i < 200; ++i)
        c.execute(QStringLiteral("insert into [费用] ([项目],[金额]) values (:x, 1)"), {{"x", QStringLiteral("项目%1").arg(i)}});
    // Opening again reads the table anew, now with 203 rows. A header that fitted itself to row
    // numbers would grow with the third digit.
    ds.open();
    QApplication::processEvents();
    EXPECT_EQ(indicator->width(), 12);
    EXPECT_EQ(grid.viewport()->geometry().left(), grid.frameWidth() + 12);

    // Six pixels in is the middle of the 12 wide indicator, and four pixels down is inside row 2.
    // The header has a viewport of its own, so the events go there.
    const QPoint at(6, indicator->sectionViewportPosition(2) + 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, indicator->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, indicator->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(indicator->viewport(), &press);
    QApplication::sendEvent(indicator->viewport(), &release);
    EXPECT_EQ(ds.recNo(), 2);
}

TEST_F(WidgetsGridTest, GridScrollsToTheRowTheDatasetMovedTo)
{
    // Leaves room for the header, one row and 8 pixels more, so row 2 starts out of sight.
    grid.resize(360, grid.horizontalHeader()->height() + grid.rowHeight(0) + 8);
    QApplication::processEvents();
    ASSERT_FALSE(grid.viewport()->rect().contains(cell(2, 1)));
    ds.seek(1);
    ds.seek(2);
    QApplication::processEvents();
    EXPECT_TRUE(grid.viewport()->rect().contains(cell(2, 1)));
}

TEST_F(WidgetsGridTest, ReadOnlyGridIgnoresClicksOnYesNoCells)
{
    // The grid was not made editable, so the click moves the record but leaves the 0 in place.
    click(1, 3);
    EXPECT_EQ(ds.valueAt(1, "有效").toInt(), 0);
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(1, 1)) & Qt::ItemIsEditable);
}

TEST_F(WidgetsGridTest, EditableGridTogglesYesNoThroughABatchDataset)
{
    // In batch mode the changes are held in the dataset until applyUpdates.
    ds.setBatchUpdates(true);
    grid.setEditable(true);
    // A single click is enough to flip the value, here from 0 to 1; the click on row 0 flips 1 to
    // 0.
    click(1, 3);
    EXPECT_EQ(ds.valueAt(1, "有效").toInt(), 1);
    click(0, 3);
    EXPECT_EQ(ds.valueAt(0, "有效").toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("select count(*) from [费用] where [有效]=1")).toInt(), 1); // still cached
    ds.applyUpdates();
    // Read through the connection and not the dataset, so these values prove that the table itself
    // was written.
    EXPECT_EQ(c.scalar(QStringLiteral("select [有效] from [费用] where [项目]='护理费'")).toInt(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("select [有效] from [费用] where [项目]='床位费'")).toInt(), 0);
}

TEST_F(WidgetsGridTest, TypedCellTextPassesTheWindowsCheckBeforeItIsWritten)
{
    ScriptedInteraction script;
    grid.setEditable(true);
    grid.setColumnReadOnly(1, true);
    // Returning false refuses the text. The check also tells the operator why, and the script
    // catches that message.
    grid.setEditCheck([](int, int, const QString& text) {
        bool ok = false;
        text.toDouble(&ok);
        if (!ok)
            ui::showWarning(QStringLiteral("当前输入内容不是金额，请重新输入！"));
        return ok;
    });
    QAbstractItemModel* m = grid.model();
    EXPECT_FALSE(m->flags(m->index(1, 1)) & Qt::ItemIsEditable);
    // A yes/no cell is not typed into even in an editable grid; it changes by a click.
    EXPECT_FALSE(m->flags(m->index(1, 3)) & Qt::ItemIsEditable);
    // This is the call a cell editor makes when it commits its text, so the check is tried without
    // opening an editor.
    EXPECT_FALSE(m->setData(m->index(1, 2), QStringLiteral("12元"), Qt::EditRole));
    EXPECT_EQ(script.lastText(), "当前输入内容不是金额，请重新输入！");
    EXPECT_DOUBLE_EQ(ds.valueAt(1, "金额").toDouble(), 20.5);
    EXPECT_TRUE(m->setData(m->index(1, 2), QStringLiteral("88.8"), Qt::EditRole));
    // Without batch mode an accepted text goes straight to the table.
    EXPECT_DOUBLE_EQ(c.scalar(QStringLiteral("select [金额] from [费用] where [项目]='护理费'")).toDouble(), 88.8);
    EXPECT_EQ(m->data(m->index(1, 2)).toString(), "88.80");
}

TEST_F(WidgetsGridTest, AFailedWriteIsShownAndLeavesTheRow)
{
    ScriptedInteraction script;
    grid.setEditable(true);
    // A temp trigger lives in this connection only. It makes updates of the table fail with a
    // message of its own, which must reach the operator.
    c.execute(QStringLiteral("create temp trigger no_change before update on [费用] begin select raise(abort,'不能修改'); end"));
    QAbstractItemModel* m = grid.model();
    EXPECT_FALSE(m->setData(m->index(1, 1), QStringLiteral("别的"), Qt::EditRole));
    EXPECT_TRUE(script.lastText().contains("不能修改"));
    // The dataset must not be left in the middle of an edit: it is back to browsing and the row
    // holds its earlier text.
    EXPECT_EQ(ds.state(), db::Dataset::State::Browse);
    EXPECT_EQ(ds.valueAt(1, "项目").toString(), "护理费");
}

TEST_F(WidgetsGridTest, DoubleClickReportsTheCell)
{
    int rowSeen = -1;
    QObject::connect(&grid, &DBGrid::cellDoubleClicked, [&](int r, int) { rowSeen = r; });
    const QPoint at = cell(2, 1).center();
    // A real double click begins with a full press and release, which also makes row 2 current.
    click(2, 1);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &dbl);
    EXPECT_EQ(rowSeen, 2);
    EXPECT_EQ(ds.recNo(), 2);
}

} // namespace

namespace {

TEST_F(WidgetsGridTest, AFilterSwitchIsOneRowChangeThatKeepsTheLayoutAndFollowsTheCurrentRow)
{
    ds.locate("项目", "护理费");
    grid.setColumnWidth(1, 120); // as the operator dragged it
    // A model reset would make the view drop its selection, so a filter has to work through
    // inserted and removed rows alone.
    int resets = 0;
    QList<int> changes; // +n inserted, -n removed
    QObject::connect(grid.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(grid.model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { changes.append(last - first + 1); });
    QObject::connect(grid.model(), &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { changes.append(-(last - first + 1)); });
    // Of three rows this filter drops the one with the empty text, the next drops 床位费, and the
    // empty filter brings both back.
    ds.filterBy(db::Filter::contains("项目", "费"));
    ds.filterBy(db::Filter::equals("项目", "护理费"));
    ds.filterBy(db::Filter());
    EXPECT_EQ(resets, 0);
    // The two returning rows belong before and after the one that stayed, yet they are reported as
    // one insertion of 2.
    EXPECT_EQ(changes, (QList<int>{-1, -1, 2}));
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.columnWidth(1), 120);
    // 护理费 was the only row under the second filter, at row 0. The selection follows the record
    // back to row 1.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(ds.text("项目"), "护理费");
}

} // namespace
