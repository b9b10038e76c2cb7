/*
 * Appends pages and lists a page's texts, passing over its frames.
 */
#include "platform/report/page_store.h"

namespace rep {

QStringList Page::texts() const
{
    QStringList out;
    for (const PageItem& item : items)
        if (const auto* text = std::get_if<TextItem>(&item))
            out.append(text->text);
    return out;
}

// The reference holds only until the next addPage(), which may move the pages.
Page& PageStore::addPage()
{
    pages_.emplace_back();
    return pages_.back();
}

} // namespace rep
