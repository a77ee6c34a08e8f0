// Windowless children of fixed sizes for layout and container tests: each
// reports a fixed minimum and preferred size and remembers where it was put.
#pragma once

#include "core/IComponent.h"

#include <cstdio>
#include <string>
#include <vector>

class Block : public IComponent {
public:
    explicit Block(SIZE minimum, SIZE preferred = {-1, -1})
        : m_minimum(minimum), m_preferred(preferred.cx < 0 ? minimum : preferred) {}

    SIZE minimumSize() override { return m_minimum; }
    SIZE preferredSize(RECT) override { return m_preferred; }
    void setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint) override {
        ++placements;
        IComponent::setWindowPos(x, y, cx, cy, forceMove, repaint);
    }
    bool shown() const { return m_visible != 0; }

    int placements = 0; // setWindowPos calls

private:
    SIZE m_minimum;
    SIZE m_preferred;
};

// A child whose preferred height depends on the rectangle on offer, as
// wrapping text's does: half the offered height, the offered width.
class HalfOfferBlock : public Block {
public:
    using Block::Block;
    SIZE preferredSize(RECT space) override {
        return {space.right - space.left, (space.bottom - space.top) / 2};
    }
};

// A rectangle as x, y, width, height, for readable expectations.
struct Place {
    int x, y, w, h;
};

inline std::string Show(const Place& place) {
    char text[64];
    snprintf(text, sizeof text, "(%d, %d, %d, %d)", place.x, place.y, place.w, place.h);
    return text;
}

inline std::string Show(const RECT& rect) {
    return Show(Place{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
}

inline std::string Show(const SIZE& size) {
    char text[32];
    snprintf(text, sizeof text, "%d x %d", static_cast<int>(size.cx), static_cast<int>(size.cy));
    return text;
}
