#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/report/pdf.h"
#include "platform/report/report.h"
#include "platform/report/textfit.h"
#include "tests/platform/report_pdftext.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using rep::BandKind;

namespace {

// A report over a small table of its own: 16 mm title, 7 mm bands, A4 with 10 mm
// margins, so the first page holds 36 rows and every further page 38.
class ReportEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.path() + QStringLiteral("/r.db");
        db::Connection::create(path, "k");
        connection.open(path, "k");
        connection.executeScript(QStringLiteral(
            "create table [行] ([序号] INTEGER, [名称] TEXT NOT NULL DEFAULT '', [金额] REAL NOT NULL DEFAULT 0)"));
        dataset.setSql(QStringLiteral("select * from [行] order by [序号]"));

        rep::Band& title = report.band(BandKind::Title, 16);
        title.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("测试报表标题"), {0, 2, 190, 8},
                       rep::Font{QStringLiteral("华文中宋"), 16, true}, rep::Align::Center);
        rep::Band& header = report.band(BandKind::ColumnHeader, 7);
        header.addFrame({0, 0, 30, 7});
        header.addLabel(QStringLiteral("QRLabel4"), QStringLiteral("名称栏"), {1, 0, 28, 7});
        header.addFrame({30, 0, 30, 7});
        header.addLabel(QStringLiteral("QRLabel5"), QStringLiteral("金额栏"), {31, 0, 28, 7});
        rep::Band& detail = report.band(BandKind::Detail, 7);
        detail.addFrame({0, 0, 30, 7});
        detail.addField(QStringLiteral("名称"), {1, 0, 28, 7});
        detail.addFrame({30, 0, 30, 7});
        detail.addField(QStringLiteral("金额"), {31, 0, 28, 7}, {}, rep::Align::Left, rep::Format::Money);
        rep::Band& summary = report.band(BandKind::Summary, 7);
        summary.addFrame({0, 0, 190, 7});
        summary.addLabel(QStringLiteral("QRLabel9"), QString(), {1, 0, 40, 7});
        summary.addLabel(QStringLiteral("QRLabel10"), QStringLiteral("金额合计："), {60, 0, 30, 7}, {}, rep::Align::Right);
        summary.addSum(QStringLiteral("金额"), {91, 0, 30, 7});
        report.setDataset(&dataset);
    }

    void addRows(int count, double amount = 1.25)
    {
        db::Transaction transaction(connection);
        for (int i = 1; i <= count; ++i)
            connection.execute(QStringLiteral("insert into [行] values (:xh,:mc,:je)"),
                               {{"xh", i}, {"mc", rowName(i)}, {"je", amount}});
        transaction.commit();
    }
    static QString rowName(int i) { return QStringLiteral("第%1行").arg(i, 3, 10, QLatin1Char('0')); }
    static bool isRow(const QString& text)
    {
        return text.startsWith(QStringLiteral("第")) && text.endsWith(QStringLiteral("行"));
    }

    QTemporaryDir dir;
    db::Connection connection;
    db::Dataset dataset{&connection};
    rep::Report report;
};

TEST_F(ReportEngineTest, ThreePagesRepeatTheColumnHeaderAndKeepTitleFirstAndSummaryLast)
{
    addRows(90);
    dataset.open();
    report.label(QStringLiteral("QRLabel9"))->setText(QStringLiteral("记录数：90"));

    const auto pages = report.layout();
    ASSERT_EQ(pages->pageCount(), 3);
    QStringList rows;
    for (int i = 0; i < 3; ++i) {
        const QStringList texts = pages->page(i).texts();
        SCOPED_TRACE(i);
        EXPECT_EQ(texts.count(QStringLiteral("名称栏")), 1);
        EXPECT_EQ(texts.count(QStringLiteral("测试报表标题")), i == 0 ? 1 : 0);
        EXPECT_EQ(texts.count(QStringLiteral("记录数：90")), i == 2 ? 1 : 0);
        for (const QString& text : texts)
            if (isRow(text))
                rows.append(text);
    }
    EXPECT_EQ(pages->page(0).texts().filter(QStringLiteral("行")).size(), 36);
    EXPECT_EQ(pages->page(1).texts().filter(QStringLiteral("行")).size(), 38);
    QStringList expected;
    for (int i = 1; i <= 90; ++i)
        expected.append(rowName(i));
    EXPECT_EQ(rows, expected);
}

TEST_F(ReportEngineTest, ASummaryThatNoLongerFitsStartsANewPageUnderTheColumnHeader)
{
    addRows(36);
    dataset.open();
    const auto pages = report.layout();
    ASSERT_EQ(pages->pageCount(), 2);
    const QStringList last = pages->page(1).texts();
    EXPECT_TRUE(last.contains(QStringLiteral("名称栏")));
    EXPECT_TRUE(last.contains(QStringLiteral("金额合计：")));
    EXPECT_TRUE(last.filter(QStringLiteral("行")).isEmpty());
}

TEST_F(ReportEngineTest, NoRowsAndNoDatasetStillGiveOnePageWithTitleHeaderAndSummary)
{
    dataset.open();
    report.label(QStringLiteral("QRLabel9"))->setText(QStringLiteral("记录数：0"));
    for (db::Dataset* bound : {&dataset, static_cast<db::Dataset*>(nullptr)}) {
        report.setDataset(bound);
        const auto pages = report.layout();
        ASSERT_EQ(pages->pageCount(), 1);
        const QStringList texts = pages->page(0).texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("测试报表标题")));
        EXPECT_TRUE(texts.contains(QStringLiteral("名称栏")));
        EXPECT_TRUE(texts.contains(QStringLiteral("记录数：0")));
        EXPECT_TRUE(texts.contains(QStringLiteral("0.00")));
    }
}

TEST_F(ReportEngineTest, RowsFollowTheDatasetFilterAndTheSumCoversThemExactly)
{
    addRows(4);
    connection.execute(QStringLiteral("insert into [行] values (5,'退款行',-0.35)"));
    dataset.open();
    dataset.setFilter(db::Filter::atLeast(QStringLiteral("序号"), 3));
    dataset.setFiltered(true);

    const QStringList texts = report.layout()->page(0).texts();
    EXPECT_EQ(texts.filter(QStringLiteral("行")), (QStringList{rowName(3), rowName(4), QStringLiteral("退款行")}));
    EXPECT_TRUE(texts.contains(QStringLiteral("-0.35")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2.15"))); // 1.25 + 1.25 - 0.35
}

TEST_F(ReportEngineTest, PagesStayAfterTheDatasetCloses)
{
    addRows(3);
    dataset.open();
    const auto pages = report.layout();
    dataset.close();
    EXPECT_TRUE(pages->page(0).texts().contains(rowName(2)));
}

TEST_F(ReportEngineTest, PageHeaderAndFooterStandOnEveryPageTheFooterAtTheFoot)
{
    report.band(BandKind::PageHeader, 5).addLabel(QStringLiteral("QRLabel20"), QStringLiteral("页眉"), {0, 0, 50, 5});
    report.band(BandKind::PageFooter, 5).addLabel(QStringLiteral("QRLabel21"), QStringLiteral("页脚"), {0, 0, 50, 5});
    addRows(80);
    dataset.open();
    const auto pages = report.layout();
    ASSERT_GE(pages->pageCount(), 3);
    for (int i = 0; i < pages->pageCount(); ++i) {
        const rep::Page& page = pages->page(i);
        EXPECT_EQ(page.texts().first(), QStringLiteral("页眉"));
        const auto& footer = std::get<rep::TextItem>(page.items.back());
        EXPECT_EQ(footer.text, QStringLiteral("页脚"));
        EXPECT_DOUBLE_EQ(footer.rect.top(), 297 - 10 - 5);
        for (const rep::PageItem& item : page.items) {
            if (const auto* text = std::get_if<rep::TextItem>(&item); text && isRow(text->text)) {
                EXPECT_LE(text->rect.bottom(), 297 - 10 - 5 + 1e-9);
            }
        }
    }
}

TEST_F(ReportEngineTest, AMissingFieldIsAnErrorNotACrash)
{
    report.band(BandKind::Detail, 7).addField(QStringLiteral("没有的列"), {60, 0, 20, 7});
    addRows(1);
    dataset.open();
    EXPECT_THROW(report.layout(), db::DbError);
}

TEST(ReportFormat, ValuesPrintAsStoredOrAsMoney)
{
    struct Case {
        QVariant value;
        rep::Format format;
        QString text;
    };
    const Case cases[] = {
        {QVariant(), rep::Format::Money, QString()},
        {100.0, rep::Format::AsStored, QStringLiteral("100")},
        {50.5, rep::Format::AsStored, QStringLiteral("50.5")},
        {100.0, rep::Format::Money, QStringLiteral("100.00")},
        {-3.456, rep::Format::Money, QStringLiteral("-3.46")},
        {QStringLiteral("2024-05-01"), rep::Format::AsStored, QStringLiteral("2024-05-01")},
        {qlonglong(7), rep::Format::AsStored, QStringLiteral("7")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rep::formatValue(c.value, c.format), c.text) << c.value.toString().toStdString();
}

TEST_F(ReportEngineTest, ThePdfHoldsTheChineseTextsAndTheSumWithTwoDecimals)
{
    addRows(90, 10.1);
    dataset.open();
    report.label(QStringLiteral("QRLabel9"))->setText(QStringLiteral("记录数：90"));
    const QString file = dir.path() + QStringLiteral("/r.pdf");
    ASSERT_TRUE(rep::writePdf(*report.layout(), file));

    const QString text = pdfText(file);
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("测试报表标题")));
    EXPECT_EQ(text.count(QStringLiteral("名称栏")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("第090行")));
    EXPECT_TRUE(text.contains(QStringLiteral("记录数：90")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("金额合计：\\s*909\\.00"))));
}

// Whatever its length, a value prints whole inside its box: smaller, and a text
// that may break takes a second line rather than an illegible size.
TEST(ReportTextFit, ValuesShrinkAsFarAsNeededAndLongTextsBreakOntoASecondLine)
{
    const QString received = QStringLiteral("实收：￥123456789.12（壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分）");
    struct Case {
        rep::Overflow overflow;
        QString text;
        QRectF box;
        int lines;
    };
    const Case cases[] = {
        {rep::Overflow::Shrink, QStringLiteral("12.50"), {0, 0, 13, 4.6}, 1},
        {rep::Overflow::Shrink, QStringLiteral("-999999999999.99"), {0, 0, 13, 4.6}, 1},
        {rep::Overflow::Wrap, received, {0, 0, 106, 6}, 1},
        {rep::Overflow::Wrap, received, {0, 0, 40, 6}, 2},
    };
    const rep::Font font{QStringLiteral("宋体"), 11, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.box.width()));
        rep::Report report(rep::PageSetup::custom(210, 93, {0, 0, 0, 0}));
        report.band(BandKind::Title, 10).addLabel(QStringLiteral("QRLabel1"), c.text, c.box, font)->overflow = c.overflow;
        const auto pages = report.layout();
        const auto& item = std::get<rep::TextItem>(pages->page(0).items.front());
        const QStringList lines = item.lines.isEmpty() ? QStringList{item.text} : item.lines;
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.join(QString()), c.text);
        for (const QString& line : lines)
            EXPECT_LE(rep::textWidthMm(item.font, line), c.box.width()) << line.toStdString();
        EXPECT_LE(item.font.pointSize, 11);
        if (c.overflow == rep::Overflow::Wrap) {
            EXPECT_GE(item.font.pointSize, rep::kLegiblePointSize);
            EXPECT_LE(lines.size() * item.font.heightMm(), c.box.height());
        }
        if (c.lines == 2) {
            EXPECT_TRUE(lines[0].contains(QStringLiteral("123456789.12")) || lines[1].contains(QStringLiteral("123456789.12")))
                << "figures are never split";
        }
    }
}

// One layout measures each text once; a text that comes again in another weight
// or size is fitted by its own width.
TEST(ReportTextFit, ATextThatComesAgainIsFittedByItsOwnFont)
{
    const QString text = QStringLiteral("退住日期 2012-03-20");
    const rep::Font plain{QStringLiteral("宋体"), 11, false};
    const rep::Font bold{QStringLiteral("宋体"), 11, true};
    const rep::Font larger{QStringLiteral("宋体"), 14, false};
    ASSERT_GT(rep::textWidthMm(bold, text), rep::textWidthMm(plain, text) * 1.01);
    // Just wide enough for the plain text at its size.
    const QRectF box(0, 0, rep::textWidthMm(plain, text) / 0.97 + 0.05, 6);
    rep::Report report(rep::PageSetup::custom(210, 93, {0, 0, 0, 0}));
    rep::Band& band = report.band(BandKind::Title, 30);
    band.addLabel(QStringLiteral("QRLabel1"), text, box, plain)->overflow = rep::Overflow::Shrink;
    band.addLabel(QStringLiteral("QRLabel2"), text, box.translated(0, 7), bold)->overflow = rep::Overflow::Shrink;
    band.addLabel(QStringLiteral("QRLabel3"), text, box.translated(0, 14), larger)->overflow = rep::Overflow::Shrink;
    band.addLabel(QStringLiteral("QRLabel4"), text, box.translated(0, 21), plain)->overflow = rep::Overflow::Shrink;
    const auto pages = report.layout();
    QList<qreal> sizes;
    for (const rep::PageItem& item : pages->page(0).items) {
        const auto& placed = std::get<rep::TextItem>(item);
        EXPECT_LE(rep::textWidthMm(placed.font, placed.text), box.width()) << placed.font.pointSize;
        sizes.append(placed.font.pointSize);
    }
    ASSERT_EQ(sizes.size(), 4);
    EXPECT_EQ(sizes[0], 11);
    EXPECT_LT(sizes[1], 11);
    EXPECT_NEAR(sizes[2], 11, 0.2); // shrunk from 14 to about the plain size
    EXPECT_EQ(sizes[3], 11);
}

TEST(ReportPaper, CustomPaperInMillimetresReachesThePdf)
{
    QTemporaryDir dir;
    rep::Report receipt(rep::PageSetup::custom(210, 93, {12, 5, 12, 5}));
    receipt.band(BandKind::Title, 15.9)
        .addLabel(QStringLiteral("QRLabel1"), QStringLiteral("专用收据"), {0, 0.5, 186, 7},
                  rep::Font{QStringLiteral("华文中宋"), 16, true}, rep::Align::Center);
    const auto pages = receipt.layout();
    EXPECT_EQ(pages->paperSize(), QSizeF(210, 93));
    const QString file = dir.path() + QStringLiteral("/receipt.pdf");
    ASSERT_TRUE(rep::writePdf(*pages, file));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch match = size.match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_NEAR(match.captured(1).toDouble(), 210 / 25.4 * 72, 1);
    EXPECT_NEAR(match.captured(2).toDouble(), 93 / 25.4 * 72, 1);
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("专用收据")));
}

} // namespace
