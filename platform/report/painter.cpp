#include "platform/report/painter.h"

#include "platform/report/page_store.h"

#include <QPainter>
#include <QPaintDevice>
#include <QPen>

namespace rep {
namespace {

// Lines of the boxes, as thin as a screen pixel at 100 %.
constexpr qreal kLineWidthMm = 0.26;

int qtAlignment(Align align)
{
    switch (align) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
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
        return QRectF(target.left() + mm.left() * sx, target.top() + mm.top() * sy, mm.width() * sx,
                      mm.height() * sy);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);
    pen.setWidthF(qMax<qreal>(1.0, kLineWidthMm * sy));
    painter.setBrush(Qt::NoBrush);
    for (const PageItem& item : page.items) {
        if (const auto* frame = std::get_if<FrameItem>(&item)) {
            painter.setPen(pen);
            painter.drawRect(map(frame->rect));
        } else if (const auto* text = std::get_if<TextItem>(&item)) {
            painter.setPen(Qt::black);
            painter.setFont(qtFont(text->font, sy, dpi));
            int flags = qtAlignment(text->align) | Qt::AlignVCenter | Qt::TextSingleLine;
            if (!text->clip)
                flags |= Qt::TextDontClip;
            painter.drawText(map(text->rect), flags, text->text);
        }
    }
    painter.restore();
}

} // namespace rep
