/*
 * Draws stored pages into a PDF in two passes. The first paints them through one painter and
 * closes the file. The second gathers the printed characters with the fonts they were set in and
 * has the text layer rewritten in place. The second pass also works alone on a finished file, so
 * it relies only on the page store and the path.
 */
#include "platform/report/pdf.h"

#include "platform/report/page_store.h"
#include "platform/report/painter.h"
#include "platform/report/pdf_text.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <utility>
#include <vector>

namespace rep {

bool mendPdfText(const PageStore& pages, const QString& path)
{
    // A face maps characters to the same glyphs at any size.
    std::vector<std::pair<QString, bool>> faces;
    QList<QFont> fonts;
    QString printed;
    for (int index = 0; index < pages.pageCount(); ++index) {
        for (const PageItem& item : pages.page(index).items) {
            if (const auto* text = std::get_if<TextItem>(&item)) {
                const std::pair face(text->font.family, text->font.bold);
                if (std::find(faces.begin(), faces.end(), face) == faces.end()) {
                    faces.push_back(face);
                    const QFont font = qtFont(text->font, 1, 72);
                    // Two different faces can still give equal fonts, so the list is checked as
                    // well.
                    if (!fonts.contains(font))
                        fonts.append(font);
                }
                printed += text->text;
            }
        }
    }
    return mendTextLayer(path, fonts, printed);
}

bool writePdf(const PageStore& pages, const QString& path)
{
    {
        // The inner scope ends the painter and the writer before the mend below reopens the same
        // path.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(pages.paperSize(), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        PagePainter paper(painter, pages, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
        for (int index = 0; index < pages.pageCount(); ++index) {
            // The writer starts with its first page open, so a new one is begun only between
            // pages.
            if (index > 0)
                writer.newPage();
            paper.paint(index);
        }
        if (!painter.end())
            return false;
    }
    return mendPdfText(pages, path);
}

} // namespace rep
