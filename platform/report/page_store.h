#pragma once

#include "platform/report/font.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace rep {

// What a laid-out page holds, in millimetres from the paper's top left corner.
// How a text that is wider than its rectangle prints.
enum class Overflow {
    RunOver, // labels: as designed, past the rectangle's edge
    Shrink,  // values: as small as it takes to print whole inside the rectangle
    Wrap,    // long texts (an amount in capitals): smaller down to a legible size, then on two lines
};

struct TextItem {
    QRectF rect;
    QString text;
    Font font; // laid out: the size at which the text fits
    Align align = Align::Left;
    Overflow overflow = Overflow::RunOver;
    QStringList lines{}; // the text broken onto lines that share the rectangle; empty: one line
};

struct FrameItem {
    QRectF rect;
};

using PageItem = std::variant<TextItem, FrameItem>;

struct Page {
    std::vector<PageItem> items;
    // The texts of the page in the order they were laid out (tests, searching).
    QStringList texts() const;
};

// The generated pages of one report: laid out once, then drawn as often as the
// preview, the printer or a PDF file asks, whatever happens to the dataset.
class PageStore {
public:
    explicit PageStore(QSizeF paperSize) : paperSize_(paperSize) {}

    QSizeF paperSize() const { return paperSize_; } // millimetres, portrait as laid out
    int pageCount() const { return int(pages_.size()); }
    const Page& page(int index) const { return pages_.at(size_t(index)); }

    Page& addPage();

private:
    QSizeF paperSize_;
    std::vector<Page> pages_;
};

} // namespace rep
