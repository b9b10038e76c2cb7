#pragma once

#include <QIcon>

namespace ui {

// A printer: paper fed in at the top, the printed sheet coming out in front.
// Drawn here, so every desktop shows the same one, theme or none.
QIcon printerIcon();

} // namespace ui
