/*
 * Lays out a one-table payment receipt and hands it to the print preview. The constructor builds
 * the title, column header, detail and summary bands once, leaving the labels that vary per
 * receipt empty. FillFor then writes those labels from a ReceiptDetails, while the lines and their
 * sum come from the bound dataset, so both must be in place before preview is called. Positions
 * are in millimetres, and the header, detail and summary share the same column edges.
 */
#include "fees/sfreport.h"

#include "common/quixpreview.h"
#include "fees/capitals.h"
#include "homedata/wexardm.h"

WindowInstance<TsfreportForm> sfreportForm;

namespace {

const rep::Font kText{QStringLiteral("宋体"), 11, false};
constexpr qreal kCellHeight = 6.6;
constexpr qreal kTextTop = 1.6;
constexpr qreal kTextHeight = 4.6;

// The five cells of a line: 序号, 状态, 收费项目, 金额, 说明.
const qreal kCellLeft[] = {0, 13.2, 31.8, 58.2, 76.7};
// Each width reaches about to the next left edge, e.g. 58.2 + 18.5 = 76.7, and the last cell ends
// at 76.7 + 108.5 = 185.2. Change both arrays together, and with them the literal positions used
// in the bands below.
const qreal kCellWidth[] = {13.2, 18.5, 26.5, 18.5, 108.5};

// Takes the right edge, not a width: textAt(58.2, 10.6, 105.8) is a box 47.6 wide. Neighbouring
// texts can therefore share one number as the end of one and the start of the next.
QRectF textAt(qreal left, qreal top, qreal right) { return {left, top, right - left, kTextHeight}; }

// Draws the row of frames for one band. Header and detail both use it, which keeps their cell
// borders in line; the loop bound of 5 must match the two arrays.
void addCells(rep::Band& band)
{
    for (int i = 0; i < 5; ++i)
        band.addFrame({kCellLeft[i], 0, kCellWidth[i], kCellHeight});
}

} // namespace

TsfreportForm::TsfreportForm(QWidget* parent)
    : QWidget(parent), QuickRep1(std::make_unique<rep::Report>(rep::PageSetup::custom(210, 93, {12, 5, 12, 5})))
{
    setObjectName(QStringLiteral("sfreportForm"));
    setWindowTitle(QStringLiteral("收费单据"));
    // The report already exists here because the initializer list makes it, so its page can supply
    // the width that right-hand texts run to.
    const qreal width = QuickRep1->page().contentWidth();

    rep::Band& title = QuickRep1->band(rep::BandKind::Title, 15.9);
    const rep::Font heading{QStringLiteral("华文中宋"), 16, true};
    // Created without text; FillFor supplies it for each receipt, as it does for the other labels
    // kept in members.
    QRLabel1 = title.addLabel(QStringLiteral("QRLabel1"), QString(), {0, 0.5, width, heading.heightMm() * 1.5}, heading,
                              rep::Align::Center);
    QRLabel2 = title.addLabel(QStringLiteral("QRLabel2"), QString(), textAt(0, 10.6, 58.2), kText);
    QRLabel3 = title.addLabel(QStringLiteral("QRLabel3"), QString(), textAt(58.2, 10.6, 105.8), kText);
    QRLabel4 = title.addLabel(QStringLiteral("QRLabel4"), QString(), textAt(105.8, 10.6, 153.5), kText);
    QRLabel5 = title.addLabel(QStringLiteral("QRLabel5"), QString(), textAt(153.5, 10.6, width), kText);

    rep::Band& header = QuickRep1->band(rep::BandKind::ColumnHeader, kCellHeight);
    addCells(header);
    header.addLabel(QString(), QStringLiteral("序号"), textAt(3.2, kTextTop, 13.2), kText);
    header.addLabel(QString(), QStringLiteral("状态"), textAt(18.5, kTextTop, 31.8), kText);
    header.addLabel(QString(), QStringLiteral("收费项目"), textAt(37.0, kTextTop, 58.2), kText);
    header.addLabel(QString(), QStringLiteral("金额"), textAt(63.5, kTextTop, 76.7), kText);
    header.addLabel(QString(), QStringLiteral("说        明"), textAt(119.1, kTextTop, width), kText);

    // Printed once per dataset row. The names given to addField are dataset columns, so a dataset
    // bound through setDataset needs these five; the column 类型 appears under the caption 收费项目.
    rep::Band& detail = QuickRep1->band(rep::BandKind::Detail, kCellHeight);
    addCells(detail);
    detail.addField(QStringLiteral("序号"), textAt(4.2, kTextTop, 13.0), kText);
    detail.addField(QStringLiteral("状态"), textAt(18.5, kTextTop, 31.6), kText);
    detail.addField(QStringLiteral("类型"), textAt(34.9, kTextTop, 58.0), kText);
    // Amounts too wide for the cell print smaller (the engine), whole and inside it.
    detail.addField(QStringLiteral("金额"), textAt(63.5, kTextTop, 76.5), kText, rep::Align::Left, rep::Format::Money);
    detail.addField(QStringLiteral("说明"), textAt(79.9, kTextTop, width - 0.2), kText);

    rep::Band& summary = QuickRep1->band(rep::BandKind::Summary, 14.8);
    // The first frame spans the first three columns (13.2 + 18.5 + 26.5 = 58.2), so the total
    // stands directly under the amounts.
    summary.addFrame({0, 0, 58.2, kCellHeight});
    summary.addFrame({58.2, 0, 18.5, kCellHeight});
    summary.addFrame({76.7, 0, 108.5, kCellHeight});
    summary.addLabel(QString(), QStringLiteral("合    计"), textAt(21.7, kTextTop, 58.2), kText);
    // Adds up the lines before any discount, so it can differ from the amount received beside it:
    // lines of 1500 with 100 off show 1500 here and 1400 there.
    summary.addSum(QStringLiteral("金额"), textAt(63.5, kTextTop, 76.5), kText);
    // The amount received in figures and capitals, whole inside its cell: smaller
    // when long, on two lines of the cell rather than illegibly small.
    const qreal cellRight = kCellLeft[4] + kCellWidth[4];
    QRLabel12 = summary.addLabel(QStringLiteral("QRLabel12"), QString(), {79.9, 0.3, cellRight - 0.3 - 79.9, kCellHeight - 0.6},
                                 kText);
    // The box is 105 wide and 6 high, 0.3 inside the right, upper and lower borders, which leaves
    // the wrapped text clear of the frame.
    QRLabel12->overflow = rep::Overflow::Wrap;
    summary.addLabel(QString(), QStringLiteral("交款人："), textAt(0, 8.5, 58.2), kText);
    QRLabel14 = summary.addLabel(QStringLiteral("QRLabel14"), QString(), textAt(79.9, 8.5, 131.8), kText);
    QRLabel15 = summary.addLabel(QStringLiteral("QRLabel15"), QString(), textAt(131.8, 8.5, width), kText);

    // Without the data module the form still builds, but the report has no lines until a caller
    // binds a dataset.
    if (wexarDMForm)
        QuickRep1->setDataset(&wexarDMForm->ADODS_tmpjfmx);
    QuickRep1->setPreviewHandler(&QuickRep1Preview);
}

TsfreportForm::~TsfreportForm() = default;

// Replaces the text of all eight labels, so nothing of an earlier receipt remains when the same
// form is used again. It does not touch the lines, which stay those of the bound dataset.
void TsfreportForm::FillFor(const ReceiptDetails& d)
{
    QRLabel1->setText(d.facilityName + QStringLiteral("专用收据"));
    QRLabel2->setText(QStringLiteral("楼宇名称：") + d.building);
    QRLabel3->setText(QStringLiteral("老人姓名：") + d.residentName);
    QRLabel4->setText(QStringLiteral("房间号：") + d.room);
    QRLabel5->setText(QStringLiteral("合同号：") + d.contractNo);
    QRLabel12->setText(ReceivedText(d.paid));
    QRLabel14->setText(QStringLiteral("收款人：") + d.operatorName);
    QRLabel15->setText(QStringLiteral("收款日期：%1年%2月%3日").arg(d.day.year()).arg(d.day.month()).arg(d.day.day()));
}

// Figures and capitals are both derived from the same amount, so the two cannot be filled from
// different sources.
QString ReceivedText(Money paid)
{
    return QStringLiteral("实收：￥") + paid.text() + QStringLiteral("（") + AmountInCapitals(0, paid.toDouble())
           + QStringLiteral("）");
}
