#pragma once

#include "platform/report/font.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <deque>

class QPainter;

namespace rep {

class PageStore;

// Draws the stored pages of one store so that the paper fills `target` (device
// coordinates): the one painter of the preview, the printer and PDF files.
// The fonts it makes and the widths it measures hold for the painter's device
// and that scale only, so one lives for one print, one file or one repaint.
class PagePainter {
public:
    PagePainter(QPainter& painter, const PageStore& pages, const QRectF& target);
    void paint(int index);

private:
    struct DeviceFont {
        Font given;
        QFont made;
        QHash<QString, qreal> widths; // device widths of the texts measured in it
    };
    DeviceFont& deviceFont(const Font& font);
    QFont fitted(DeviceFont& font, const QString& text, qreal width);

    QPainter& painter_;
    const PageStore& pages_;
    QRectF target_;
    qreal sx_;
    qreal sy_;
    qreal dpi_;
    std::deque<DeviceFont> fonts_; // a report uses a few; a deque keeps references
};

// One page drawn by a painter of its own.
void paintPage(QPainter& painter, const PageStore& pages, int index, const QRectF& target);

// The largest rectangle of the paper's proportions inside `area`, at its top left.
QRectF fitPaper(const PageStore& pages, const QRectF& area);

} // namespace rep
