/*
 * Keeps one current page and one zoom, and derives the page's pixel size, the scroll ranges and
 * the painted position from them. Changes of zoom go through setZoom, which also ends the
 * automatic fit to width. Setting pages and resizing therefore raise that flag again after they
 * have fitted the page.
 */
#include "platform/report/preview_control.h"

#include "platform/report/page_store.h"
#include "platform/report/painter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace rep {

PreviewControl::PreviewControl(QWidget* parent) : QAbstractScrollArea(parent)
{
    // paintEvent fills the background itself.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void PreviewControl::setPages(std::shared_ptr<const PageStore> pages)
{
    pages_ = std::move(pages);
    page_ = pageCount() > 0 ? 1 : 0;
    zoomToWidth();
    // Has to follow zoomToWidth, whose setZoom clears the flag.
    fitWidthPending_ = true;
    updateScrollBars();
    viewport()->update();
}

int PreviewControl::pageCount() const { return pages_ ? pages_->pageCount() : 0; }

bool PreviewControl::setPageNumber(int page)
{
    if (page < 1 || page > pageCount())
        return false;
    page_ = page;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    return true;
}

bool PreviewControl::setZoom(int percent)
{
    if (percent < kMinZoom || percent > kMaxZoom)
        return false;
    fitWidthPending_ = false;
    zoom_ = percent;
    updateScrollBars();
    viewport()->update();
    return true;
}

qreal PreviewControl::pixelsPerMm(int percent) const { return logicalDpiX() / 25.4 * percent / 100.0; }

int PreviewControl::zoomFor(qreal viewPixels, qreal paperMm) const
{
    // Rounding down keeps the page within the view: at 96 dpi, 820 pixels and 210 mm give 800 /
    // 793.7, so 100 percent. A view smaller than the two gaps gives a zoom that setZoom refuses.
    return int(std::floor((viewPixels - 2 * kGap) / (paperMm * pixelsPerMm(100)) * 100.0));
}

void PreviewControl::zoomToFit()
{
    if (!pages_)
        return;
    const QSizeF paper = pages_->paperSize();
    // The tighter direction decides, so neither side overflows.
    setZoom(qMin(zoomFor(viewport()->width(), paper.width()), zoomFor(viewport()->height(), paper.height())));
}

void PreviewControl::zoomToWidth()
{
    if (!pages_)
        return;
    setZoom(zoomFor(viewport()->width(), pages_->paperSize().width()));
}

QSize PreviewControl::pageSizeOnScreen() const
{
    if (!pages_)
        return QSize();
    const QSizeF paper = pages_->paperSize() * pixelsPerMm(zoom_);
    return QSize(qRound(paper.width()), qRound(paper.height()));
}

void PreviewControl::updateScrollBars()
{
    const QSize page = pageSizeOnScreen();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, page.width() + 2 * kGap - view.width()));
    verticalScrollBar()->setRange(0, qMax(0, page.height() + 2 * kGap - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void PreviewControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Until the operator zooms, the view follows the window as it opens (maximised).
    if (fitWidthPending_ && pages_) {
        zoomToWidth();
        fitWidthPending_ = true;
    }
    // Needed even after a fit, since a refused zoom leaves the ranges of the old view size.
    updateScrollBars();
}

void PreviewControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(0, 128, 0));
    if (!pages_ || page_ < 1)
        return;
    const QSize page = pageSizeOnScreen();
    // A narrower page is centred, a wider one starts at the gap: 1200 pixels in a view of 1000
    // scroll by up to 220, which leaves 10 pixels of background at the right end.
    const int left = qMax(kGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const QRect paper(left, kGap - verticalScrollBar()->value(), page.width(), page.height());
    painter.fillRect(paper, Qt::white);
    painter.setClipRect(event->rect());
    // Page numbers start at 1, store indexes at 0.
    paintPage(painter, *pages_, page_ - 1, paper);
}

} // namespace rep
