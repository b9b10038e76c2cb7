#pragma once

class QApplication;
class QWidget;

namespace ui {

// Controls whose property "tag" holds this keep the platform's own look.
inline constexpr int kUnstyledTag = 99;

// The application's look, one style sheet for every window, applied once at
// start-up before the windows are created. A control whose "tag" property is
// 99 (set before or after it is shown) is left out of it.
void applyApplicationStyle(QApplication& app);

// Sets a control's tag to 99.
void keepPlatformStyle(QWidget* widget);

} // namespace ui
