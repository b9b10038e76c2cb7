/*
 * Finds which picture band, if one, holds a press, and centres a block three button widths wide.
 */
#include "mainwin/navigation.h"

namespace nav {

int BandAt(int x, int y)
{
    if (x < kHitLeft || x > kHitRight)
        return 0;
    for (int i = 0; i < int(kBands.size()); ++i)
        if (y > kBands[i].top && y <= kBands[i].bottom)
            return i + 1;
    return 0;
}

int PictureColumnLeft(int panelWidth, int buttonWidth) { return (panelWidth - 3 * buttonWidth) / 2; }

} // namespace nav
