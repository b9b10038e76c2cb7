#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace rep {

class PageStore;

// Writes every page into a PDF file of the report's paper size, its text layer
// holding the characters printed; false when the file cannot be written.
bool writePdf(const PageStore& pages, const QString& path);

// The fonts that the pages are drawn in.
QList<QFont> pageFonts(const PageStore& pages);

} // namespace rep
