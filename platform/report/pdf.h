#pragma once

#include <QString>

namespace rep {

class PageStore;

// Writes every page into a PDF file of the report's paper size, its text layer
// holding the characters printed; false when the file cannot be written.
bool writePdf(const PageStore& pages, const QString& path);

// Names the characters of the pages in the text layer of a PDF file they were
// drawn into (by writePdf, or a print into a file); false when it cannot be rewritten.
bool mendPdfText(const PageStore& pages, const QString& path);

} // namespace rep
