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

// The picture buttons of the pages 1 to 4, each running a menu command; on a
// page they stand in two columns, left then right, in rows from the top.
struct PictureButton {
    int number; // SpeedButton39 ...
    int page;
    const char* item;
};
inline constexpr std::array<PictureButton, 28> kPictureButtons{{
    {39, 1, "N10"}, {40, 1, "N11"}, {41, 1, "N13"}, {42, 1, "N14"}, {43, 2, "N16"}, {44, 2, "N17"}, {45, 2, "N18"},
    {46, 2, "N19"}, {47, 2, "N20"}, {48, 2, "N21"}, {49, 2, "N6"},  {50, 2, "N15"}, {51, 3, "N22"}, {52, 3, "N23"},
    {53, 3, "N24"}, {54, 3, "N25"}, {55, 3, "N26"}, {56, 3, "N27"}, {57, 3, "N28"}, {58, 3, "N29"}, {59, 4, "N30"},
    {60, 4, "N31"}, {61, 4, "N32"}, {62, 4, "N6"},  {63, 4, "N34"}, {64, 4, "N35"}, {65, 4, "N36"}, {66, 4, "N37"},
}};
inline constexpr int kPictureButtonWidth = 162;
inline constexpr int kPictureButtonHeight = 50;

// The band (1 to 5) under a press at x, y of the picture, or 0 for none.
int BandAt(int x, int y);

// Left edge of the left column of picture buttons, centred in a panel of the
// given width; the right column stands one button width further right.
int PictureColumnLeft(int panelWidth, int buttonWidth);

} // namespace nav
