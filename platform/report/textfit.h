#pragma once

#include "platform/report/font.h"
#include "platform/report/page_store.h"

#include <QString>

namespace rep {

// Below this size a text that may break (Overflow::Wrap) takes a second line instead.
constexpr qreal kLegiblePointSize = 6;

// The width of `text` printed in `font`, in millimetres, as the outline font
// measures it: the same at any size and on any device.
qreal textWidthMm(const Font& font, const QString& text);

// Gives a Shrink or Wrap item the size, and a Wrap item the lines, at which its
// whole text prints inside its rectangle; a RunOver item stays as designed.
void fitText(TextItem& item);

} // namespace rep
