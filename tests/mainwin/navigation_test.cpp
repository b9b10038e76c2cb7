/*
 * Checks the layout arithmetic of the main window on plain numbers, without creating a window.
 */
#include "mainwin/navigation.h"

#include <gtest/gtest.h>

namespace {

struct Press {
    int x;
    int y;
    int band;
};

TEST(Navigation, BandEdges)
{
    // Bands cover x from 10 to 176 and are 44 pixels high, 80 apart: 51 to 94, 131 to 174 and so
    // on. 0 means no band.
    const Press cases[] = {
        {10, 94, 1},   {176, 94, 1},  {10, 51, 1},   {100, 50, 0},  {100, 95, 0},  {9, 94, 0},    {177, 94, 0},  {100, 130, 0},
        {100, 131, 2}, {100, 174, 2}, {100, 175, 0}, {100, 211, 3}, {100, 254, 3}, {100, 290, 0}, {100, 291, 4}, {100, 334, 4},
        {100, 370, 0}, {100, 371, 5}, {100, 414, 5}, {100, 415, 0}, {0, 0, 0},     {176, 414, 5}, {177, 414, 0},
    };
    for (const Press& p : cases)
        EXPECT_EQ(nav::BandAt(p.x, p.y), p.band) << "x=" << p.x << " y=" << p.y;
}

TEST(Navigation, PictureColumnsAreCentred)
{
    EXPECT_EQ(nav::PictureColumnLeft(800, 162), 157);
    EXPECT_EQ(nav::PictureColumnLeft(487, 162), 0);
    EXPECT_EQ(nav::PictureColumnLeft(485, 162), 0); // truncated towards zero
    // (400 - 486) / 2 is -43, which is not raised to zero.
    EXPECT_EQ(nav::PictureColumnLeft(400, 162), -43);
}

} // namespace
