#pragma once

#include <QString>
#include <array>

// The navigation picture at the left of the main window: five labelled bands,
// each switching the content area to one page. The pictures are drawn on these
// same rectangles, so the hit test and the drawing cannot drift apart.
namespace nav {

inline constexpr int kPictureWidth = 186;
inline constexpr int kPictureHeight = 442;

// A press counts only between these columns, both inclusive.
inline constexpr int kHitLeft = 10;
inline constexpr int kHitRight = 176;

struct Band {
    const char* caption;
    int top;    // exclusive
    int bottom; // inclusive
};

// Top to bottom; band n shows page n - 1 of the content area.
inline constexpr std::array<Band, 5> kBands{{
    {"日常管理", 50, 94},
    {"接待管理", 130, 174},
    {"老人管理", 210, 254},
    {"收费管理", 290, 334},
    {"其它管理", 370, 414},
}};

// The band (1 to 5) under a press at x, y of the picture, or 0 for none.
int BandAt(int x, int y);

// Left edge of the left column of picture buttons, centred in a panel of the
// given width; the right column stands one button width further right.
int PictureColumnLeft(int panelWidth, int buttonWidth);

} // namespace nav
