#pragma once

#include <QtGlobal>

class QFont;

namespace ui {

// Widths in the layouts are pixels for the design font, 9-point
// 宋体, whose digits are 6 and ideographs 12 pixels wide. A wider font needs
// them widened by the larger of the two ratios to hold the same text; a
// narrower one keeps them. Until the program turns the widening on at start-up
// (installDialogRules) the scale is 1, the layouts' own pixels.
qreal widthScale(const QFont& font);
int scaledWidth(int designPixels, const QFont& font);
void setWidthsFollowFont(bool on);

} // namespace ui
