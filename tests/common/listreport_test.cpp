/*
 * Lays out small list reports and checks the resulting page items: texts with their fonts and
 * alignment, and the frames drawn around cells. The fixture holds a three-column layout and a data
 * set; a test adjusts the layout, fills the rows, builds a ListReport from both and sets its
 * labels before asking QuickRep1 for the pages. Positions are in millimetres on an A4 sheet with
 * 10 mm margins, while heights given in pixels go through rep::px. The later tests cover page
 * breaks, filtered and empty lists, and the two ways of printing sums.
 */
#include "common/listreport.h"
#include "platform/system/clock.h"
#include "tests/residents/report_fixture.h"

#include <gtest/gtest.h>

namespace {

// Returns the first item whose whole text matches, or null. The pointer leads into the page, so
// the page must outlive it.
const rep::TextItem* findText(const rep::Page& page, const QString& text)
{
    for (const rep::PageItem& item : page.items)
        if (const auto* found = std::get_if<rep::TextItem>(&item); found && found->text == text)
            return found;
    return nullptr;
}

// Keeps the order in which the page holds its frames; the tests rely on it to find a box by row
// and column and to take the summary from the end.
QList<QRectF> frames(const rep::Page& page)
{
    QList<QRectF> out;
    for (const rep::PageItem& item : page.items)
        if (const auto* frame = std::get_if<rep::FrameItem>(&item))
            out.append(frame->rect);
    return out;
}

// Each test builds its own ListReport after its changes to the layout, so the report is made from
// the finished layout.
class ListReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layout.name = QStringLiteral("testreportForm");
        layout.caption = QStringLiteral("测试报表");
        layout.title = QStringLiteral("测试清单报表");
        // The widths add up to 100 mm, so the columns start at 10, 30 and 80.
        layout.columns = {
            {.caption = QStringLiteral("序号"), .field = QStringLiteral("序号"), .width = 20},
            {.caption = QStringLiteral("名称"), .field = QStringLiteral("名称"), .width = 50},
            {.caption = QStringLiteral("金额"), .field = QStringLiteral("金额"), .width = 30, .format = rep::Format::Money}};
        // Names the label that fillCount() writes the number of rows to.
        layout.countLabel = QStringLiteral("QRLabel7");
    }
    void TearDown() override { sys::setFixedNow(QDateTime()); }

    ReportRows data;
    ListReportLayout layout;
};

TEST_F(ListReportTest, TheSharedLayoutOfTitleBoxedRowsAndSummary)
{
    data.fill(2);
    ListReport report(layout, &data.dataset);
    EXPECT_EQ(report.objectName(), QStringLiteral("testreportForm"));
    EXPECT_EQ(report.caption(), QStringLiteral("测试报表"));
    EXPECT_FALSE(report.isVisible());
    report.label(QStringLiteral("QRLabel2"))->setText(QStringLiteral("左"));
    report.label(QStringLiteral("QRLabel3"))->setText(QStringLiteral("右"));
    // The labels are filled before layout(), since the pages are made from the texts the labels
    // hold at that moment.
    report.fillCount();

    const auto pages = report.QuickRep1->layout();
    EXPECT_EQ(pages->paperSize(), QSizeF(210, 297));
    const rep::Page& page = pages->page(0);

    const rep::TextItem* title = findText(page, QStringLiteral("测试清单报表"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->align, rep::Align::Center);
    EXPECT_EQ(title->font, rep::Font::pixels(QStringLiteral("华文中宋"), 21, true));
    EXPECT_DOUBLE_EQ(title->rect.left(), 10);
    // 210 mm of paper less two margins of 10 leaves 190, so right-aligned text ends at 200.
    EXPECT_DOUBLE_EQ(title->rect.width(), 190);
    const rep::TextItem* left = findText(page, QStringLiteral("左"));
    const rep::TextItem* right = findText(page, QStringLiteral("右"));
    ASSERT_TRUE(left && right);
    EXPECT_GT(left->rect.top(), title->rect.top());
    EXPECT_EQ(right->align, rep::Align::Right);
    EXPECT_DOUBLE_EQ(right->rect.right(), 200);
    EXPECT_LE(left->rect.bottom(), 10 + rep::px(60));
    EXPECT_EQ(findText(page, QStringLiteral("第001行"))->font, rep::Font::pixels(QStringLiteral("宋体"), 12));

    // Header, two lines and the summary: boxes 25 px high under the 60 px title.
    const QList<QRectF> boxes = frames(page);
    // Three rows of three cells, the header being the first, and one undivided summary box make 10
    // frames.
    ASSERT_EQ(boxes.size(), 3 * 3 + 1);
    const qreal top = 10 + rep::px(60);
    for (int row = 0; row < 3; ++row) {
        qreal x = 10;
        for (int column = 0; column < 3; ++column) {
            // Frames come row by row: row 2, column 1 is index 7.
            const QRectF& box = boxes[row * 3 + column];
            EXPECT_DOUBLE_EQ(box.left(), x);
            EXPECT_DOUBLE_EQ(box.top(), top + row * rep::px(25));
            EXPECT_DOUBLE_EQ(box.height(), rep::px(25));
            x += layout.columns[size_t(column)].width;
        }
    }
    // The summary is as wide as all the columns together, 20 + 50 + 30, and stands directly under
    // the third row.
    EXPECT_EQ(boxes.last(), QRectF(10, top + 3 * rep::px(25), 100, rep::px(25)));
    const rep::TextItem* count = findText(page, QStringLiteral("记录数：2"));
    ASSERT_NE(count, nullptr);
    // The text starts less than 2 mm inside the left edge of its box at 10.
    EXPECT_LT(count->rect.left(), 12);
    EXPECT_EQ(findText(page, QStringLiteral("名称"))->align, rep::Align::Left);
}

TEST_F(ListReportTest, ThreePagesOfRowsUnderTheTemplate)
{
    data.fill(90);
    ListReport report(layout, &data.dataset);
    report.fillCount();
    const auto pages = report.QuickRep1->layout();
    ASSERT_EQ(pages->pageCount(), 3);
    QStringList rows;
    for (int i = 0; i < 3; ++i) {
        const QStringList texts = pages->page(i).texts();
        // Column headers come back on each page, the title stands on the first only and the count
        // on the last only.
        EXPECT_EQ(texts.count(QStringLiteral("名称")), 1);
        EXPECT_EQ(texts.count(QStringLiteral("测试清单报表")), i == 0 ? 1 : 0);
        EXPECT_EQ(texts.count(QStringLiteral("记录数：90")), i == 2 ? 1 : 0);
        // Only the row names contain this character, so the filter drops title, headers, amounts
        // and count.
        rows += texts.filter(QStringLiteral("行"));
    }
    ASSERT_EQ(rows.size(), 90);
    // Comparing in order shows that no row is lost, repeated or moved at a page break. Names count
    // from 1, the list from 0.
    for (int i = 0; i < 90; ++i)
        EXPECT_EQ(rows[i], ReportRows::name(i + 1));
}

TEST_F(ListReportTest, AListWindowsPrintLabelsTheRangeThePrintTimeAndTheRowsShown)
{
    // The 59 seconds show that the print time is cut to the minute, 14:03, and not rounded up to
    // 14:04.
    sys::setFixedNow(QDateTime(QDate(2024, 5, 6), QTime(14, 3, 59)));
    data.fill(5);
    // The filter lets through rows 1 and 2 of the five, and the count must follow the rows shown.
    // It has no effect until setFiltered turns it on.
    data.dataset.setFilter(db::Filter::atMost(QStringLiteral("序号"), 2));
    data.dataset.setFiltered(true);
    ListReport report(layout, &data.dataset);
    report.fillListLabels(QStringLiteral("2024-05-01"), QStringLiteral("2024-05-06"));
    EXPECT_EQ(report.label(QStringLiteral("QRLabel2"))->text(), QStringLiteral("统计日期：2024-05-01 至 2024-05-06"));
    EXPECT_EQ(report.label(QStringLiteral("QRLabel3"))->text(), QStringLiteral("打印时间：2024-05-06 14:03"));
    EXPECT_EQ(report.label(QStringLiteral("QRLabel7"))->text(), QStringLiteral("记录数：2"));
    EXPECT_EQ(residentText(QStringLiteral("010001"), QStringLiteral("张三")), QStringLiteral("合同号：010001  老人：张三"));
}

TEST_F(ListReportTest, AnEmptyListPrintsOnePageWithTitleHeadersAndACountOfZero)
{
    // The sum is there so that an empty list also has to print a total, 0.00, rather than leave it
    // blank.
    layout.sums = {{QStringLiteral("金额"), QStringLiteral("金额合计：")}};
    data.fill(0);
    ListReport report(layout, &data.dataset);
    report.fillCount();
    const auto pages = report.QuickRep1->layout();
    ASSERT_EQ(pages->pageCount(), 1);
    const QStringList texts = pages->page(0).texts();
    for (const QString& text : {QStringLiteral("测试清单报表"), QStringLiteral("序号"), QStringLiteral("记录数：0"),
                                QStringLiteral("金额合计："), QStringLiteral("0.00")})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
}

TEST_F(ListReportTest, ASumStandsUnderItsColumnWithItsCaptionBeforeIt)
{
    layout.sums = {{QStringLiteral("金额"), QStringLiteral("金额合计：")}};
    layout.extraLabel = QStringLiteral("QRLabel14");
    // Three rows of 2.25 give the 6.75 looked for below.
    data.fill(3, 2.25);
    ListReport report(layout, &data.dataset);
    report.label(QStringLiteral("QRLabel14"))->setText(QStringLiteral("存款合计：0.00"));
    // The page is copied, so the items found in it don't depend on the layout object, which is not
    // kept here.
    const rep::Page page = report.QuickRep1->layout()->page(0);
    const rep::TextItem* sum = findText(page, QStringLiteral("6.75"));
    const rep::TextItem* caption = findText(page, QStringLiteral("金额合计："));
    const rep::TextItem* value = findText(page, QStringLiteral("2.25"));
    ASSERT_TRUE(sum && caption && value);
    // The first row's amount serves as the measure of where the column's text begins.
    EXPECT_DOUBLE_EQ(sum->rect.left(), value->rect.left());
    EXPECT_LE(caption->rect.right(), sum->rect.left());
    EXPECT_EQ(caption->align, rep::Align::Right);
    EXPECT_NE(findText(page, QStringLiteral("存款合计：0.00")), nullptr);
}

TEST_F(ListReportTest, ASummaryOfBoxesPerColumnHoldsTheCountTextsAndSums)
{
    // A second column on the same field, so that the summary has a fourth column to stand under.
    layout.columns.push_back({.caption = QStringLiteral("数量"), .field = QStringLiteral("序号"), .width = 25});
    // The first cell spans two columns, 20 + 50 = 70 mm, so the next starts at 10 + 70 = 80; the
    // last takes the new column's 25.
    layout.summaryCells = {{.columns = 2, .count = true},
                           {.sumField = QStringLiteral("金额"), .format = rep::Format::Money},
                           {.sumField = QStringLiteral("序号")}};
    data.fill(4);
    ListReport report(layout, &data.dataset);
    report.fillCount();
    const rep::Page page = report.QuickRep1->layout()->page(0);
    const QList<QRectF> boxes = frames(page);
    // The summary is drawn last, so its three cells are the last three frames.
    const QList<QRectF> summary = boxes.mid(boxes.size() - 3);
    EXPECT_DOUBLE_EQ(summary[0].width(), 70);
    EXPECT_DOUBLE_EQ(summary[1].left(), 80);
    EXPECT_DOUBLE_EQ(summary[2].width(), 25);
    EXPECT_NE(findText(page, QStringLiteral("记录数：4")), nullptr);
    EXPECT_NE(findText(page, QStringLiteral("6.00")), nullptr);
    // Row numbers 1 to 4 add up to 10. Without a money format the sum has no decimals, and with
    // four rows no row number can be mistaken for it.
    EXPECT_NE(findText(page, QStringLiteral("10")), nullptr);
}

} // namespace
