// Points, sizes and rectangles in pixels over the Win32 records. A rectangle's
// right and bottom edges are exclusive: {0,0,10,5} is 10 wide and holds x 0..9.
#pragma once

#include "framework/Win32Types.h"

// Adds no data members to SIZE, so a CSize can be passed wherever a SIZE is expected.
class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(LONG width, LONG height) : SIZE{width, height} {}
    CSize(const SIZE& size) : SIZE(size) {}

    bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
    // Adds component by component: {3,4} + {1,2} gives {4,6}.
    CSize operator+(const SIZE& other) const { return CSize(cx + other.cx, cy + other.cy); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(LONG px, LONG py) : POINT{px, py} {}
    CPoint(const POINT& point) : POINT(point) {}

    bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    // Moves the point by the size's cx and cy, so (5,5) + {2,-1} gives (7,4).
    CPoint operator+(const SIZE& offset) const { return CPoint(x + offset.cx, y + offset.cy); }
    void Offset(LONG dx, LONG dy) {
        x += dx;
        y += dy;
    }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    // Right and bottom are the top-left plus the size, so (2,3) with {10,5} gives {2,3,12,8},
    // whose Width is 10 again.
    CRect(const POINT& topLeft, const SIZE& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // A zero or negative width or height counts as empty, so an inverted rectangle such as
    // {5,0,2,4} is empty too.
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool PtInRect(const POINT& p) const {
        // Right and bottom are exclusive, so {0,0,10,5} holds (9,4) but not (10,4) or (9,5).
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool operator==(const RECT& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }

    void SetRect(LONG l, LONG t, LONG r, LONG b) { *this = CRect(l, t, r, b); }
    void OffsetRect(LONG dx, LONG dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Grows every edge outwards by the given amounts; negative amounts shrink.
    void InflateRect(LONG dx, LONG dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // Calls InflateRect with negated amounts: {0,0,10,10} deflated by (2,3) becomes {2,3,8,7}.
    void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
};
