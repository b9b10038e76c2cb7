/*
 * Builds a printable A4 list report from a layout description and fills in its changing texts
 * later. The constructor sets up the bands once: title, column captions, detail row, and a summary
 * drawn either as one wide box or as separate cells. Labels whose text depends on the run are
 * created empty under names from the layout, and the fill methods look them up by those names.
 * They therefore have to run once the dataset holds its final rows and before the report is laid
 * out. Positions and widths are in millimetres.
 */
#include "common/listreport.h"

#include "common/quixpreview.h"
#include "platform/system/clock.h"

namespace {

const qreal kRowHeight = rep::px(25);
const qreal kInset = rep::px(4);
const qreal kLabelHeight = rep::px(17);
const qreal kTitleTop = 2.1;

// A negative offset stands for the default inset; 0 is a real offset and puts the text right at
// the box's edge.
qreal at(qreal offset) { return offset < 0 ? kInset : offset; }

qreal columnsWidth(const std::vector<ListColumn>& columns)
{
    qreal width = 0;
    for (const ListColumn& column : columns)
        width += column.width;
    return width;
}

void addTitle(rep::Report& report, const ListReportLayout& layout)
{
    const qreal width = report.page().contentWidth();
    rep::Band& title = report.band(rep::BandKind::Title, layout.titleHeight);
    title.addLabel(layout.titleLabel, layout.title, {0, kTitleTop, width, layout.titleFont.heightMm() * 1.5}, layout.titleFont,
                   rep::Align::Center);
    // Measured up from the bottom of the band, so a taller title band moves these labels down and
    // leaves the title where it is.
    const qreal labelsTop = layout.titleHeight - kLabelHeight - 0.8;
    // An empty name in the layout means the report has no such label.
    if (!layout.leftLabel.isEmpty())
        title.addLabel(layout.leftLabel, QString(), {0, labelsTop, width / 2, kLabelHeight}, layout.font);
    if (!layout.rightLabel.isEmpty())
        title.addLabel(layout.rightLabel, QString(), {width / 2, labelsTop, width / 2, kLabelHeight}, layout.font,
                       rep::Align::Right);
}

void addRows(rep::Report& report, const ListReportLayout& layout)
{
    rep::Band& header = report.band(rep::BandKind::ColumnHeader, kRowHeight);
    // The header is still written to after this call, so band() must leave references it returned
    // earlier valid.
    rep::Band& detail = report.band(rep::BandKind::Detail, kRowHeight);
    qreal x = 0;
    for (const ListColumn& column : layout.columns) {
        const QRectF box(x, 0, column.width, kRowHeight);
        header.addFrame(box);
        // The offset is taken off the width as well, so the text ends at the box's edge: a column
        // 20 wide with captionAt 3 gets a label 17 wide.
        const qreal captionAt = at(column.captionAt);
        header.addLabel(QString(), column.caption, {x + captionAt, 0, column.width - captionAt, kRowHeight}, layout.font,
                        column.align);
        detail.addFrame(box);
        const qreal valueAt = at(column.valueAt);
        // The value stops 0.3 short of the box, which keeps right-aligned figures off the frame
        // line.
        detail.addField(column.field, {x + valueAt, 0, column.width - valueAt - 0.3, kRowHeight}, layout.font, column.align,
                        column.format);
        x += column.width;
    }
}

// One box across: the count at the left, a further label beside it, each sum under its column.
void addSummaryBox(rep::Band& summary, const ListReportLayout& layout)
{
    // A summaryWidth of 0 or less makes the box as wide as all the columns together.
    const qreal width = layout.summaryWidth > 0 ? layout.summaryWidth : columnsWidth(layout.columns);
    summary.addFrame({0, 0, width, kRowHeight});
    const qreal countAt = layout.columns.empty() ? kInset : at(layout.columns.front().valueAt);
    summary.addLabel(layout.countLabel, QString(), {countAt, 0, 35, kRowHeight}, layout.font);
    // It holds totals of money: printed whole, smaller when long.
    if (!layout.extraLabel.isEmpty())
        summary.addLabel(layout.extraLabel, QString(), {countAt + 35, 0, width - countAt - 35, kRowHeight}, layout.font)
            ->overflow = rep::Overflow::Shrink;
    // Each sum goes under the first column showing its field; a sum whose field has no column is
    // not printed. With columns 20, 30 and 25 wide and a sum on the third with valueAt 2, the
    // value starts at 52 and its caption fills 12 to 52, right-aligned against it.
    for (const ListSum& sum : layout.sums) {
        qreal x = 0;
        for (const ListColumn& column : layout.columns) {
            if (column.field == sum.field) {
                const qreal valueX = x + at(column.valueAt);
                summary.addLabel(QString(), sum.caption, {valueX - 40, 0, 40, kRowHeight}, layout.font, rep::Align::Right);
                summary.addSum(sum.field, {valueX, 0, column.width, kRowHeight}, layout.font, rep::Align::Left, sum.format);
                break;
            }
            x += column.width;
        }
    }
}

// Boxes per column: the count, sums and fixed texts, each spanning its columns.
void addSummaryCells(rep::Band& summary, const ListReportLayout& layout)
{
    size_t column = 0;
    qreal x = 0;
    for (const ListSummaryCell& cell : layout.summaryCells) {
        qreal width = 0;
        // The column index carries on from cell to cell. Columns of 20, 30, 25 and 15 under two
        // cells of 2 give boxes from 0 to 50 and 50 to 90. A cell asking for more columns than
        // remain gets only those left.
        for (int i = 0; i < cell.columns && column < layout.columns.size(); ++i, ++column)
            width += layout.columns[column].width;
        summary.addFrame({x, 0, width, kRowHeight});
        const QRectF text(x + kInset, 0, width - kInset, kRowHeight);
        // The count wins over a sum, and a sum over fixed text, when a cell sets more than one.
        if (cell.count)
            summary.addLabel(layout.countLabel, QString(), text, layout.font);
        else if (!cell.sumField.isEmpty())
            summary.addSum(cell.sumField, text, layout.font, rep::Align::Left, cell.format);
        else
            summary.addLabel(QString(), cell.text, text, layout.font);
        x += width;
    }
}

} // namespace

// The label names are kept as members because the fill methods need them after construction, when
// the layout is no longer at hand.
ListReport::ListReport(const ListReportLayout& layout, db::Dataset* dataset, QWidget* parent)
    : QWidget(parent), QuickRep1(std::make_unique<rep::Report>(rep::PageSetup::a4(layout.margins))), leftLabel_(layout.leftLabel),
      rightLabel_(layout.rightLabel), countLabel_(layout.countLabel)
{
    setObjectName(layout.name);
    setWindowTitle(layout.caption);
    addTitle(*QuickRep1, layout);
    addRows(*QuickRep1, layout);
    rep::Band& summary = QuickRep1->band(rep::BandKind::Summary, kRowHeight);
    if (layout.summaryCells.empty())
        addSummaryBox(summary, layout);
    else
        addSummaryCells(summary, layout);
    QuickRep1->setDataset(dataset);
    QuickRep1->setPreviewHandler(&QuickRep1Preview);
}

ListReport::~ListReport() = default;

void ListReport::fillCount()
{
    const db::Dataset* dataset = QuickRep1->dataset();
    // A null or closed dataset counts as 0. The number is taken now, so a later change of the rows
    // needs another call.
    if (rep::Label* count = label(countLabel_))
        count->setText(countText(dataset && dataset->isOpen() ? dataset->recordCount() : 0));
}

void ListReport::fillListLabels(const QString& fromDate, const QString& toDate)
{
    if (rep::Label* range = label(leftLabel_))
        range->setText(rangeText(fromDate, toDate));
    if (rep::Label* time = label(rightLabel_))
        time->setText(printTimeText());
    fillCount();
}

// Writes to the same left label as fillListLabels, so whichever of the two runs last decides its
// text.
void ListReport::fillResidentLabels(const QString& contractNo, const QString& name)
{
    if (rep::Label* resident = label(leftLabel_))
        resident->setText(residentText(contractNo, name));
    if (rep::Label* time = label(rightLabel_))
        time->setText(printTimeText());
    fillCount();
}

// The dates are inserted as given, without parsing: 2024-04-01 and 2024-04-30 give
// "统计日期：2024-04-01 至 2024-04-30".
QString rangeText(const QString& fromDate, const QString& toDate)
{
    return QStringLiteral("统计日期：") + fromDate + QStringLiteral(" 至 ") + toDate;
}

// Uses the program's clock rather than Qt's, so a fixed time set there shows up in the printed
// text too.
QString printTimeText() { return QStringLiteral("打印时间：") + sys::now().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QString countText(int rows) { return QStringLiteral("记录数：") + QString::number(rows); }

QString residentText(const QString& contractNo, const QString& name)
{
    return QStringLiteral("合同号：") + contractNo + QStringLiteral("  老人：") + name;
}
