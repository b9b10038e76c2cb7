#pragma once

#include "platform/report/font.h"
#include "platform/report/page_store.h"

#include <QHash>
#include <QString>

namespace rep {

// Below this size a text that may break (Overflow::Wrap) takes a second line instead.
constexpr qreal kLegiblePointSize = 6;

// The width of `text` printed in `font`, in millimetres, as the outline font
// measures it: the same at any size and on any device.
qreal textWidthMm(const Font& font, const QString& text);

// The widths of one layout's texts, each measured once: a layout's texts repeat
// (every page's labels, a column's values). It lives as long as the layout.
class TextWidths {
public:
    // textWidthMm(font, text), to the last bit.
    qreal mm(const Font& font, const QString& text);

private:
    QHash<QString, qreal> advances_; // at the measuring size, by weight, family and text
};

// Gives a Shrink or Wrap item the size, and a Wrap item the lines, at which its
// whole text prints inside its rectangle; a RunOver item stays as designed.
void fitText(TextItem& item, TextWidths& widths);

} // namespace rep
