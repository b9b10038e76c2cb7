#include "platform/report/painter.h"

#include "platform/report/page_store.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <utility>
#include <vector>

namespace rep {
namespace {

// Lines of the boxes, as thin as a screen pixel at 100 %.
constexpr qreal kLineWidthMm = 0.26;
// The layout sized the text to fit; the hinting of a coarse device may still
// widen it a little, so it steps down further here rather than be cut.
QFont fitted(QFont font, const QString& text, qreal width, const QPaintDevice* device)
{
    for (int tries = 0; tries < 8; ++tries) {
        const qreal needed = QFontMetricsF(font, device).horizontalAdvance(text);
        if (needed <= width)
            break;
        font.setPointSizeF(qMax<qreal>(0.5, font.pointSizeF() * width / needed * 0.98));
    }
    return font;
}

int qtAlignment(Align align)
{
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

} // namespace

QRectF fitPaper(const PageStore& pages, const QRectF& area)
{
    const QSizeF paper = pages.paperSize();
    const qreal scale = qMin(area.width() / paper.width(), area.height() / paper.height());
    return QRectF(area.topLeft(), paper * scale);
}

void paintPage(QPainter& painter, const PageStore& pages, int index, const QRectF& target)
{
    const Page& page = pages.page(index);
    const qreal sx = target.width() / pages.paperSize().width();
    const qreal sy = target.height() / pages.paperSize().height();
    const qreal dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    auto map = [&](const QRectF& mm) {
        return QRectF(target.left() + mm.left() * sx, target.top() + mm.top() * sy, mm.width() * sx, mm.height() * sy);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // One black pen for the boxes and the texts: its width strokes only the
    // boxes, and a pen set once is one graphics state for the page.
    QPen pen(Qt::black);
    pen.setWidthF(qMax<qreal>(1.0, kLineWidthMm * sy));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A page uses a few fonts: each is made once for the page, not once per text,
    // and made for the device, so that Qt finds its font engine once, not for
    // every text it measures or draws.
    std::vector<std::pair<Font, QFont>> fonts;
    const auto qtFontOf = [&](const Font& font) -> const QFont& {
        for (const auto& [given, made] : fonts) {
            if (given == font)
                return made;
        }
        const QFont made = qtFont(font, sy, dpi);
        return fonts.emplace_back(font, painter.device() ? QFont(made, painter.device()) : made).second;
    };
    // Setting a font makes the painter look its engine up again.
    QFont current = painter.font();
    const auto use = [&](const QFont& font) {
        if (font == current)
            return;
        painter.setFont(font);
        current = font;
    };
    for (const PageItem& item : page.items) {
        if (const auto* frame = std::get_if<FrameItem>(&item)) {
            painter.drawRect(map(frame->rect));
        } else if (const auto* text = std::get_if<TextItem>(&item)) {
            const QRectF box = map(text->rect);
            const QFont& font = qtFontOf(text->font);
            const int flags = qtAlignment(text->align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
            const QStringList lines = text->lines.isEmpty() ? QStringList{text->text} : text->lines;
            const qreal lineHeight = box.height() / lines.size();
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QRectF line(box.left(), box.top() + i * lineHeight, box.width(), lineHeight);
                use(text->overflow == Overflow::RunOver ? font : fitted(font, lines[i], box.width(), painter.device()));
                painter.drawText(line, flags, lines[i]);
            }
        }
    }
    painter.restore();
}

} // namespace rep
