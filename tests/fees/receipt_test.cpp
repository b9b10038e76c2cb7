/*
 * Fills the payment receipt, lays it out and checks it by its label texts, by the laid-out items
 * and by what the PDF or a drawn image shows. For a printed page the rows go into the temporary
 * payment table first, then the dataset is opened, handed to the report and laid out. The helpers
 * rendered and inkColumns turn a page into pixels and look for ink in strips given in millimetres.
 */
#include "fees/sfreport.h"
#include "platform/db/dataset.h"
#include "platform/report/painter.h"
#include "platform/report/pdf.h"
#include "platform/report/textfit.h"
#include "tests/platform/report_pdftext.h"
#include "tests/support/fit_check.h"
#include "tests/support/test_database.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

ReceiptDetails details(Money paid)
{
    return {QStringLiteral("澄岳养老院"),
            QStringLiteral("一号楼"),
            QStringLiteral("101"),
            QStringLiteral("张三"),
            QStringLiteral("010001"),
            QStringLiteral("王会计"),
            paid,
            QDate(2024, 3, 5)};
}

class Receipt : public ::testing::Test {
protected:
    // Sets the query without running it; the dataset is opened once a test has its rows in the
    // table.
    void SetUp() override { lines.setSql(QStringLiteral("select * from [临时缴费明细] ")); }

    QString pdf()
    {
        lines.open();
        report.setDataset(&lines);
        const auto pages = report.QuickRep1->layout();
        pageCount = pages->pageCount();
        const QString file = t.folder() + QStringLiteral("receipt.pdf");
        rep::writePdf(*pages, file);
        return pdfText(file);
    }

    // The order matters: lines points at the connection in t, and the report is given a pointer to
    // lines. Destruction in reverse order takes the users down first.
    TestDatabase t;
    db::Dataset lines{&t.connection};
    TsfreportForm report;
    int pageCount = 0;
};

TEST(ReceivedText, TheAmountInFiguresAndCapitals)
{
    // The amounts are in cents. 1005 is 10.05: ten is written 拾 without a leading 壹, the empty
    // place before the 伍分 becomes 零, and 整 is dropped. A negative amount gets 负 before its
    // capitals.
    const std::pair<qint64, const char*> cases[] = {
        {140000, "实收：￥1400.00（壹仟肆佰元整）"},
        {0, "实收：￥0.00（零元整）"},
        {-300, "实收：￥-3.00（负叁元整）"},
        {1005, "实收：￥10.05（拾元零伍分）"},
    };
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(ReceivedText(Money::fromCents(cents)), QString::fromUtf8(text));
}

TEST_F(Receipt, NamesTheHomeTheResidentAndTheOperator)
{
    EXPECT_EQ(report.objectName(), "sfreportForm");
    EXPECT_EQ(report.windowTitle(), "收费单据");
    report.FillFor(details(Money::fromYuan(1400)));
    EXPECT_EQ(report.QRLabel1->text(), "澄岳养老院专用收据");
    EXPECT_EQ(report.QRLabel2->text(), "楼宇名称：一号楼");
    EXPECT_EQ(report.QRLabel3->text(), "老人姓名：张三");
    EXPECT_EQ(report.QRLabel4->text(), "房间号：101");
    EXPECT_EQ(report.QRLabel5->text(), "合同号：010001");
    EXPECT_EQ(report.QRLabel12->text(), "实收：￥1400.00（壹仟肆佰元整）");
    EXPECT_EQ(report.QRLabel14->text(), "收款人：王会计");
    EXPECT_EQ(report.QRLabel15->text(), "收款日期：2024年3月5日");
}

TEST_F(Receipt, PrintsEveryLineWhateverItsStateOnOneSmallPage)
{
    t.exec("insert into [临时缴费明细] values (1,'入住费','交款',1000,'2024年3月份入住费',0,'2024年3月份入住费')");
    t.exec("insert into [临时缴费明细] values (2,'特殊服务费','挂账',35.5,'理发 每月一次',0,'特殊服务费')");
    t.exec(
        "insert into [临时缴费明细] values (3,'请假退款','免除',-233,'请假退入住费(2024.02.01 - 2024.02.10)',0,'请假退入住费')");
    // The rows add up to 1000 + 35.5 - 233 = 802.50 whatever their state, while the received
    // amount is printed as passed in, here 1000.
    report.FillFor(details(Money::fromYuan(1000)));
    const QString text = pdf();
    EXPECT_EQ(pageCount, 1);
    EXPECT_EQ(report.QuickRep1->page().paper, QSizeF(210, 93));
    for (const char* expected : {"澄岳养老院专用收据", "序号", "状态", "收费项目", "金额", "入住费", "特殊服务费", "请假退款",
                                 "挂账", "免除", "2024年3月份入住费", "理发 每月一次", "1000.00", "35.50", "-233.00", "802.50",
                                 "实收：￥1000.00（壹仟元整）", "交款人：", "收款人：王会计"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The caption of the sum has space between its two characters, so a plain search would miss
    // it.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("合\\s+计"))));
}

TEST_F(Receipt, APaymentWithoutLinesStillPrints)
{
    report.FillFor(details(Money()));
    const QString text = pdf();
    EXPECT_EQ(pageCount, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("实收：￥0.00（零元整）")));
    EXPECT_TRUE(text.contains(QStringLiteral("收费项目")));
}

// The page drawn at 10 pixels per millimetre.
QImage rendered(const rep::PageStore& pages)
{
    constexpr int kPxPerMm = 10;
    QImage image((pages.paperSize() * kPxPerMm).toSize(), QImage::Format_RGB32);
    // 10000 dots per metre match the 10 pixels per millimetre, so a 210 by 93 mm sheet fills 2100
    // by 930 pixels. They are set before the painter begins, so that fonts sized in points scale
    // with the boxes.
    image.setDotsPerMeterX(kPxPerMm * 1000);
    image.setDotsPerMeterY(kPxPerMm * 1000);
    image.fill(Qt::white);
    QPainter painter(&image);
    rep::paintPage(painter, pages, 0, QRectF(QPointF(0, 0), image.size()));
    return image;
}

// Columns (in millimetres from the paper's left) that hold ink between two heights.
QList<qreal> inkColumns(const QImage& image, qreal leftMm, qreal rightMm, qreal topMm, qreal bottomMm)
{
    // Each column is listed once, from left to right, so first() and last() are the edges of the
    // ink. Both bounds are included and must lie on the image: on a 210 mm sheet the last column
    // is 209.9. Frame lines count as ink too, so callers keep their strips clear of them.
    QList<qreal> columns;
    for (int x = qRound(leftMm * 10); x <= qRound(rightMm * 10); ++x)
        for (int y = qRound(topMm * 10); y <= qRound(bottomMm * 10); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                columns.append(x / 10.0);
                break;
            }
    return columns;
}

// Amounts wider than the 金额 cell print smaller and stay whole inside it, clear
// of the cell's edge and of the text after it.
TEST_F(Receipt, LargeAmountsStayInsideTheirCell)
{
    t.exec("insert into [临时缴费明细] values (1,'入住费','交款',15000,'押金',0,'押金')");
    // 15000 - 1100 gives the 13900.00 of the sum row, the third row checked below.
    t.exec("insert into [临时缴费明细] values (2,'请假退款','交款',-1100,'请假退款',0,'请假退款')");
    report.FillFor(details(Money::fromYuan(13900)));
    lines.open();
    report.setDataset(&lines);
    const QImage image = rendered(*report.QuickRep1->layout());

    // Paper coordinates: 12 mm left margin, 5 mm top margin, then the 15.9 mm title and the 6.6 mm header.
    const qreal cellLeft = 12 + 58.2;
    const qreal cellRight = 12 + 76.7;
    const qreal nextText = 12 + 79.9;
    // This is 27.5 mm from the top. Rows are 6.6 mm high, so the sum row starts at 40.7 mm.
    const qreal firstRow = 5 + 15.9 + 6.6;
    const struct {
        const char* amount;
        qreal top;
    } rows[] = {{"15000.00", firstRow}, {"-1100.00", firstRow + 6.6}, {"13900.00 (sum)", firstRow + 2 * 6.6}};
    for (const auto& row : rows) {
        // The strip stays 0.6 mm away from the top and bottom of the row, so that the cell's frame
        // is not taken for ink of the digits.
        const qreal top = row.top + 0.6;
        const qreal bottom = row.top + 6.0;
        const QList<qreal> amount = inkColumns(image, cellLeft + 0.4, cellRight - 0.4, top, bottom);
        ASSERT_FALSE(amount.isEmpty()) << row.amount;
        EXPECT_GT(amount.first(), 12 + 63.4) << row.amount << ": starts where the layout puts it";
        EXPECT_LT(amount.last(), 12 + 76.5 - 0.15) << row.amount << ": ends inside its box, not cut at its edge";
        EXPECT_TRUE(inkColumns(image, cellRight + 0.3, nextText - 0.1, top, bottom).isEmpty())
            << row.amount << ": nothing between the cell's edge and the next text";
    }
}

// The receipt for one line of a large amount: the line's amount, the 合计 sum and
// the amount received print whole, each inside its cell and on the paper, and
// read as the amount stored.
TEST_F(Receipt, LargeAmountsAndTheirCapitalsPrintWholeInsideTheirCells)
{
    for (const qint64 cents : {12345678912LL, 1234567890LL, 123456789LL, -123456789LL, -98765432LL}) {
        const Money amount = Money::fromCents(cents);
        SCOPED_TRACE(amount.text().toStdString());
        // Without this the amount of the previous round would enter the sum, which has to equal
        // the single line.
        t.exec("delete from [临时缴费明细]");
        t.exec("insert into [临时缴费明细] values (1,'入住费','交款',:je,'入住费',0,'入住费')", {{"je", amount.toDouble()}});
        report.FillFor(details(amount));
        lines.open();
        report.setDataset(&lines);
        const auto pages = report.QuickRep1->layout();
        const rep::Page& page = pages->page(0);
        // The paper inside its margins, 186 by 83 mm.
        const QRectF paper(QPointF(12, 5), pages->paperSize() - QSizeF(24, 10));

        int amounts = 0;
        int received = 0;
        for (const rep::PageItem& item : page.items) {
            const auto* text = std::get_if<rep::TextItem>(&item);
            if (!text || (text->text != amount.text() && text->text != ReceivedText(amount)))
                continue;
            (text->text == amount.text() ? amounts : received) += 1;
            // A wrapped text has its pieces in lines, an unwrapped one leaves lines empty. The
            // joined pieces must give back the whole text, so that nothing is lost at a break.
            const QStringList printed = text->lines.isEmpty() ? QStringList{text->text} : text->lines;
            EXPECT_EQ(printed.join(QString()), text->text);
            for (const QString& line : printed)
                EXPECT_LE(rep::textWidthMm(text->font, line), text->rect.width()) << line.toStdString();
            // Fitting the box is not enough for the capitals: they must not be set below the
            // legible size. No such floor is checked for the figures.
            if (text->text == ReceivedText(amount)) {
                EXPECT_GE(text->font.pointSize, rep::kLegiblePointSize);
            }
            // The pieces stacked at the font's height have to fit as well, or a wrapped text would
            // run out of its box at the bottom.
            EXPECT_LE(printed.size() * text->font.heightMm(), text->rect.height());
            EXPECT_TRUE(paper.contains(text->rect));
            const bool inCell = std::any_of(page.items.begin(), page.items.end(), [&](const rep::PageItem& other) {
                const auto* frame = std::get_if<rep::FrameItem>(&other);
                return frame && frame->rect.contains(text->rect);
            });
            EXPECT_TRUE(inCell) << text->text.toStdString();
        }
        EXPECT_EQ(amounts, 2) << "the line and the sum";
        EXPECT_EQ(received, 1);

        // What the paper shows: the figures and the capitals as stored, no ink past the cells.
        const QString file = t.folder() + QStringLiteral("large.pdf");
        ASSERT_TRUE(rep::writePdf(*pages, file));
        // Whitespace goes first, since a wrapped text can come back with breaks in it. The figures
        // are then found three times: in the line, in the sum and inside the received text.
        const QString readable = pdfText(file).remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_EQ(readable.count(amount.text()), 3) << readable.toStdString();
        EXPECT_TRUE(readable.contains(ReceivedText(amount))) << readable.toStdString();
        const QImage image = rendered(*pages);
        const qreal summaryTop = 5 + 15.9 + 6.6 + 6.6;
        const qreal paperRight = 210 - 12 + 0.2;
        EXPECT_TRUE(inkColumns(image, 12 + 185.2 + 0.3, 209.9, summaryTop + 0.6, summaryTop + 6.0).isEmpty())
            << "the amount received ends inside its cell";
        // Checks the row of the line and the row of the sum, from just past the amount cell's edge
        // at 88.7 mm to just before the next text at 91.9 mm.
        for (const qreal rowTop : {summaryTop - 6.6, summaryTop})
            EXPECT_TRUE(inkColumns(image, 12 + 76.7 + 0.3, 12 + 79.9 - 0.1, rowTop + 0.6, rowTop + 6.0).isEmpty())
                << "the amounts end inside their cells";
        EXPECT_LT(inkColumns(image, 12 + 79.9, 209.9, summaryTop + 0.6, summaryTop + 6.0).last(), paperRight);
    }
}

// Every fixed text of the receipt prints inside its box in the report fonts.
TEST_F(Receipt, EveryFixedTextFitsItsBox)
{
    t.exec("insert into [临时缴费明细] values (1,'入住费','交款',15000,'押金',0,'押金')");
    report.FillFor(details(Money::fromYuan(15000)));
    lines.open();
    report.setDataset(&lines);
    const auto pages = report.QuickRep1->layout();
    keepLook(*pages, QStringLiteral("sfreportForm"));
    const QStringList overrun = overrunLabels(*pages);
    EXPECT_TRUE(overrun.isEmpty()) << overrun.join(QLatin1Char('\n')).toStdString();
}

} // namespace
