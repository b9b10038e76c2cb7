#include "platform/report/painter.h"

#include "platform/report/page_store.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace rep {
namespace {

// Lines of the boxes, as thin as a screen pixel at 100 %.
constexpr qreal kLineWidthMm = 0.26;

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

PagePainter::PagePainter(QPainter& painter, const PageStore& pages, const QRectF& target)
    : painter_(painter), pages_(pages), target_(target), sx_(target.width() / pages.paperSize().width()),
      sy_(target.height() / pages.paperSize().height()), dpi_(painter.device() ? painter.device()->logicalDpiY() : 96)
{}

// Made for the device, so that Qt finds its font engine once, not for every
// text it measures or draws.
PagePainter::DeviceFont& PagePainter::deviceFont(const Font& font)
{
    for (DeviceFont& known : fonts_) {
        if (known.given == font)
            return known;
    }
    const QFont made = qtFont(font, sy_, dpi_);
    return fonts_.emplace_back(DeviceFont{font, painter_.device() ? QFont(made, painter_.device()) : made, {}});
}

// The layout sized the text to fit; the hinting of a coarse device may still
// widen it a little, so it steps down further here rather than be cut.
QFont PagePainter::fitted(DeviceFont& font, const QString& text, qreal width)
{
    auto known = font.widths.constFind(text);
    if (known == font.widths.cend())
        known = font.widths.insert(text, QFontMetricsF(font.made, painter_.device()).horizontalAdvance(text));
    QFont out = font.made;
    qreal needed = *known;
    for (int tries = 0; tries < 8 && needed > width; ++tries) {
        out.setPointSizeF(qMax<qreal>(0.5, out.pointSizeF() * width / needed * 0.98));
        needed = QFontMetricsF(out, painter_.device()).horizontalAdvance(text);
    }
    return out;
}

void PagePainter::paint(int index)
{
    const Page& page = pages_.page(index);
    auto map = [&](const QRectF& mm) {
        return QRectF(target_.left() + mm.left() * sx_, target_.top() + mm.top() * sy_, mm.width() * sx_, mm.height() * sy_);
    };

    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // One black pen for the boxes and the texts: its width strokes only the
    // boxes, and a pen set once is one graphics state for the page.
    QPen pen(Qt::black);
    pen.setWidthF(qMax<qreal>(1.0, kLineWidthMm * sy_));
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    // Setting a font makes the painter look its engine up again.
    QFont current = painter_.font();
    const auto use = [&](const QFont& font) {
        if (font == current)
            return;
        painter_.setFont(font);
        current = font;
    };
    for (const PageItem& item : page.items) {
        if (const auto* frame = std::get_if<FrameItem>(&item)) {
            painter_.drawRect(map(frame->rect));
        } else if (const auto* text = std::get_if<TextItem>(&item)) {
            const QRectF box = map(text->rect);
            DeviceFont& font = deviceFont(text->font);
            const int flags = qtAlignment(text->align) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
            const QStringList lines = text->lines.isEmpty() ? QStringList{text->text} : text->lines;
            const qreal lineHeight = box.height() / lines.size();
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QRectF line(box.left(), box.top() + i * lineHeight, box.width(), lineHeight);
                use(text->overflow == Overflow::RunOver ? font.made : fitted(font, lines[i], box.width()));
                painter_.drawText(line, flags, lines[i]);
            }
        }
    }
    painter_.restore();
}

void paintPage(QPainter& painter, const PageStore& pages, int index, const QRectF& target)
{
    PagePainter(painter, pages, target).paint(index);
}

} // namespace rep
