/*
 * Checks CRect, CPoint and CSize arithmetic with gtest: right and bottom edges fall outside a
 * rectangle, zero or inverted extents count as empty, and offset, inflate and deflate move the
 * edges as each expectation traces.
 */
#include "framework/Geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryTest, RectangleEdgesAreExclusive) {
    CRect rect(0, 0, 10, 5);
    EXPECT_EQ(rect.Width(), 10);
    EXPECT_EQ(rect.Height(), 5);
    EXPECT_TRUE(rect.PtInRect(CPoint(9, 4)));
    // (10, 4) lies on the right edge, which belongs to no point inside, so a 10-wide rectangle
    // holds x from 0 to 9 only.
    EXPECT_FALSE(rect.PtInRect(CPoint(10, 4)));
    EXPECT_FALSE(rect.PtInRect(CPoint(9, 5)));
    EXPECT_FALSE(rect.PtInRect(CPoint(-1, 0)));
}

TEST(GeometryTest, EmptinessCases) {
    struct Case {
        const char* label;
        CRect rect;
        bool empty;
    } cases[] = {
        {"default", CRect(), true},
        {"zero width", CRect(5, 5, 5, 9), true},
        {"inverted", CRect(5, 5, 1, 9), true},
        {"one pixel", CRect(5, 5, 6, 6), false},
    };
    // The label is streamed into the failure message so a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(c.rect.IsRectEmpty(), c.empty) << c.label;
}

TEST(GeometryTest, OffsetInflateAndDeflate) {
    CRect rect(CPoint(2, 3), CSize(4, 5));
    EXPECT_TRUE(rect == CRect(2, 3, 6, 8));
    rect.OffsetRect(-2, 1);
    EXPECT_TRUE(rect == CRect(0, 4, 4, 9));
    // Each side moves out: left 0 - 1 = -1, top 4 - 2 = 2, right 4 + 1 = 5, bottom 9 + 2 = 11.
    rect.InflateRect(1, 2);
    EXPECT_TRUE(rect == CRect(-1, 2, 5, 11));
    rect.DeflateRect(1, 2);
    EXPECT_TRUE(rect.Size() == CSize(4, 5));
    EXPECT_TRUE(rect.TopLeft() == CPoint(0, 4));
    EXPECT_TRUE(rect.BottomRight() == CPoint(4, 9));
}

TEST(GeometryTest, PointAndSizeArithmetic) {
    CPoint point(1, 2);
    point.Offset(3, 4);
    EXPECT_TRUE(point == CPoint(4, 6));
    EXPECT_TRUE(point + CSize(1, 1) == CPoint(5, 7));
    EXPECT_TRUE(CSize(1, 2) + CSize(3, 4) == CSize(4, 6));
}

} // namespace
