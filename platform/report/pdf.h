#pragma once

#include <QString>

namespace rep {

class PageStore;

// Writes every page into a PDF file of the report's paper size; false when the
// file cannot be written.
bool writePdf(const PageStore& pages, const QString& path);

} // namespace rep
