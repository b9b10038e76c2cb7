#include "platform/report/pdf.h"
#include "platform/report/report.h"
#include "tests/platform/report_pdftext.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What a viewer's search and copy find is what was printed: ideographs whose glyph
// the fonts share with a radical or another ideograph, quotes, dashes, spaces, in
// every report font.
TEST(PdfTextLayer, HoldsEveryPrintedCharacter)
{
    const QStringList printed{QStringLiteral("O'Neil"),
                              QStringLiteral("一号楼"),
                              QStringLiteral("人儿入八"),
                              QStringLiteral("第二页 共三页"),
                              QStringLiteral("“老人”"),
                              QStringLiteral("\"张三\""),
                              QStringLiteral("欠费合计：1267.00"),
                              QStringLiteral("胶囊 2024–2025")};
    const rep::Font fonts[] = {{QStringLiteral("宋体"), 9, false},
                               {QStringLiteral("华文中宋"), 16, true},
                               {QStringLiteral("黑体"), 12, false},
                               {QStringLiteral("宋体"), 10.5, true}};
    rep::Report report(rep::PageSetup::custom(210, 297, {10, 10, 10, 10}));
    rep::Band& title = report.band(rep::BandKind::Title, 200);
    qreal top = 0;
    for (const rep::Font& font : fonts) {
        for (const QString& text : printed) {
            title.addLabel(QString(), text, {0, top, 150, 5}, font);
            top += 6;
        }
    }
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/text.pdf");
    ASSERT_TRUE(rep::writePdf(*report.layout(), file));

    const QString text = pdfText(file);
    for (const QString& shown : printed)
        EXPECT_EQ(text.count(shown), 4) << shown.toStdString();
    QString standIns;
    for (QChar ch : text)
        if (ch == QLatin1Char('\t') || (ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF))
            standIns.append(ch);
    EXPECT_EQ(standIns, QString()) << standIns.toStdString();

    // A reader finds every object where the file says it is.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_EQ(info.exitCode(), 0);
    EXPECT_EQ(info.readAllStandardError(), QByteArray());
}

} // namespace
