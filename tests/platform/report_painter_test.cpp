#include "platform/report/page_store.h"
#include "platform/report/painter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr int kPxPerMm = 10;

// The rightmost column, in millimetres, that holds ink between two heights; -1 for none.
qreal rightmostInk(const QImage& image, qreal topMm, qreal bottomMm)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = qRound(topMm * kPxPerMm); y <= qRound(bottomMm * kPxPerMm); ++y)
            if (qGray(image.pixel(x, y)) < 160)
                return qreal(x) / kPxPerMm;
    return -1;
}

// A text that fits its box in one font and not in another: each is drawn at
// the size its own font needs, though the painter measured the text before.
TEST(ReportPainter, ATextThatComesAgainInALargerFontShrinksIntoItsBox)
{
    const QString text = QStringLiteral("一二三四五六七八");
    rep::PageStore pages(QSizeF(100, 60));
    rep::Page& page = pages.addPage();
    const auto shrinking = [&](qreal top, rep::Font font) {
        return rep::TextItem{QRectF(10, top, 30, 10), text, font, rep::Align::Left, rep::Overflow::Shrink};
    };
    page.items.push_back(shrinking(5, rep::Font{QStringLiteral("宋体"), 9, false}));
    page.items.push_back(shrinking(30, rep::Font{QStringLiteral("宋体"), 20, true}));

    QImage image((pages.paperSize() * kPxPerMm).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(kPxPerMm * 1000);
    image.setDotsPerMeterY(kPxPerMm * 1000);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        rep::PagePainter(painter, pages, QRectF(QPointF(0, 0), image.size())).paint(0);
    }

    const qreal small = rightmostInk(image, 5, 15);
    const qreal large = rightmostInk(image, 30, 40);
    EXPECT_GT(small, 30) << "the small text is drawn at its own size, most of the box wide";
    EXPECT_LT(small, 40);
    EXPECT_GT(large, 30) << "the large text is drawn";
    EXPECT_LT(large, 40) << "the large text stays inside its box";
}

} // namespace
