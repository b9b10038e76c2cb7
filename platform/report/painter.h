#pragma once

#include <QRectF>

class QPainter;

namespace rep {

class PageStore;

// Draws one stored page so that the paper fills `target` (device coordinates).
// The one painter of the preview, the printer and PDF files.
void paintPage(QPainter& painter, const PageStore& pages, int index, const QRectF& target);

// The largest rectangle of the paper's proportions inside `area`, at its top left.
QRectF fitPaper(const PageStore& pages, const QRectF& area);

} // namespace rep
