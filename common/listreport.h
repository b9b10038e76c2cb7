#pragma once

#include "platform/report/report.h"

#include <QMarginsF>
#include <QWidget>
#include <memory>
#include <vector>

// The layout every list report of the system shares: A4 portrait, a title band
// on the first page (the title centred, a label at the left and one at the right
// under it), a header of boxed captions on every page, one boxed line per row and
// a boxed summary with the record count after the last row. A report declares its
// title, columns and sums; lengths are millimetres (rep::px converts pixels).

// A column: a box of the header holding the caption, a box of every line holding the value.
struct ListColumn {
    QString caption{};
    QString field{};
    qreal width = 0;
    rep::Format format = rep::Format::AsStored;
    rep::Align align = rep::Align::Left;
    qreal captionAt = -1; // from the box's left edge; below 0: the usual inset
    qreal valueAt = -1;   // likewise for the value
};

// A sum under its column in a summary of one box, its caption just before it ("金额合计：").
struct ListSum {
    QString field{};
    QString caption{};
    rep::Format format = rep::Format::Money;
};

// A box of a summary laid out per column, spanning `columns` columns: the count
// label, the sum of a field, or a fixed text ("--------").
struct ListSummaryCell {
    int columns = 1;
    bool count = false;
    QString sumField{};
    rep::Format format = rep::Format::AsStored;
    QString text{};
};

struct ListReportLayout {
    QString name{};    // the report form's objectName, such as "dsfyreportForm"
    QString caption{}; // the report form's caption, such as "待收费用报表"
    QString title{};   // the printed title
    QMarginsF margins{10, 10, 10, 10};
    qreal titleHeight = rep::px(60);
    rep::Font titleFont = rep::Font::pixels(QStringLiteral("华文中宋"), 21, true);
    QString titleLabel = QStringLiteral("QRLabel1");
    QString leftLabel = QStringLiteral("QRLabel2");  // under the title at the left; empty: none
    QString rightLabel = QStringLiteral("QRLabel3"); // under the title at the right; empty: none
    QString countLabel{};                            // "记录数：" at the left of the summary
    QString extraLabel{};                            // a summary label of totals beside the count; empty: none
    std::vector<ListColumn> columns{};
    std::vector<ListSum> sums{};
    std::vector<ListSummaryCell> summaryCells{}; // empty: one box across holding the count and the sums
    qreal summaryWidth = 0;                      // that box's width; 0: the width of the columns
    rep::Font font = rep::Font::pixels(QStringLiteral("宋体"), 12);
};

// A report form on the list layout, a window that is never shown (so the window
// registry holds it like any other). It prints the rows its dataset shows, in
// their order, and previews through the print preview window.
class ListReport : public QWidget {
    Q_OBJECT
public:
    ListReport(const ListReportLayout& layout, db::Dataset* dataset, QWidget* parent = nullptr);
    ~ListReport() override;

    QString caption() const { return windowTitle(); }
    // A label of the report by its name (`QRLabel2`); nullptr when there is none.
    rep::Label* label(const QString& name) const { return QuickRep1->label(name); }
    void setDataset(db::Dataset* dataset) { QuickRep1->setDataset(dataset); }

    // The count label: "记录数：" + the rows the dataset shows.
    void fillCount();
    // A list window's print: the date range at the left, the print time at the
    // right and the count, as the layout names these labels.
    void fillListLabels(const QString& fromDate, const QString& toDate);
    // A resident page tab's print: the resident at the left, the print time at the
    // right and the count.
    void fillResidentLabels(const QString& contractNo, const QString& name);

    // Opens the preview; returns when its window is closed (Report::preview).
    void preview() { QuickRep1->preview(); }

    const std::unique_ptr<rep::Report> QuickRep1;

private:
    QString leftLabel_;
    QString rightLabel_;
    QString countLabel_;
};

// The texts the callers put on the labels.
QString rangeText(const QString& fromDate, const QString& toDate);    // "统计日期：a 至 b"
QString printTimeText();                                              // "打印时间：yyyy-mm-dd hh:nn"
QString countText(int rows);                                          // "记录数：n"
QString residentText(const QString& contractNo, const QString& name); // "合同号：x  老人：y"
