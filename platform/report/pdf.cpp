#include "platform/report/pdf.h"

#include "platform/report/page_store.h"
#include "platform/report/painter.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace rep {

bool writePdf(const PageStore& pages, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(pages.paperSize(), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QRectF paper(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    for (int index = 0; index < pages.pageCount(); ++index) {
        if (index > 0)
            writer.newPage();
        paintPage(painter, pages, index, paper);
    }
    return painter.end();
}

} // namespace rep
