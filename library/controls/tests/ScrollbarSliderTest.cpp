// Scroll bars over real "SCROLLBAR" windows and sliders over track bars
// under Wine: values kept before create, visibility, sizes, styles, and the
// scroll events that keys raise.
#include "ControlTestSupport.h"

#include "controls/IScrollbar.h"
#include "controls/ISlider.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

// The first event with the id about the component that reached the window.
const Recorded* EventAbout(const ControlWindow* window, IComponent* component, int id) {
    // Scans the log in arrival order and returns the first event whose target and id both match,
    // or null when none does.
    for (const Recorded& event : window->log.events)
        if (event.target == component && event.id == id) return &event;
    return nullptr;
}

TEST(ScrollbarTest, ValuesSetBeforeCreateTakeEffectWithTheWindow) {
    IScrollbar* bar = new IScrollbar(0, 5, 10, 0, 50);
    // Values set before the window exists are held back. The getters below report 0, and the bar
    // hidden, until put creates the window.
    bar->setValues(30, 10, 0, 100);
    bar->setValue(40);
    EXPECT_EQ(bar->getValue(), 0);
    EXPECT_EQ(bar->getMaximum(), 0);
    EXPECT_FALSE(bar->getVisible());
    EXPECT_EQ(bar->preferredSize(RECT{}).cx, 0);
    PlacingWindow window;
    window.put(bar, 0, 0, 150, 16);
    // The window takes the last values given: setValue(40) within setValues' range of 0 to 100.
    EXPECT_EQ(bar->getValue(), 40);
    EXPECT_EQ(bar->getMinimum(), 0);
    EXPECT_EQ(bar->getMaximum(), 100);
    EXPECT_TRUE(bar->getVisible());
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE;
    GetScrollInfo(bar->getHandle(), SB_CTL, &info);
    // The page size is the visible amount of 10 passed to setValues.
    EXPECT_EQ(info.nPage, 10u);
    bar->setValue(70);
    EXPECT_EQ(bar->getValue(), 70);
}

TEST(ScrollbarTest, OrientationVisibilityAndSize) {
    struct Case {
        const char* label;
        int orientation, visibleAmount;
        bool visible, vertical;
    };
    const Case cases[] = {
        {"horizontal", 0, 10, true, false},
        {"vertical", 1, 10, true, true},
        {"any other orientation is horizontal", 7, 10, true, false},
        {"visible amount 0: hidden", 0, 0, false, false},
    };
    // System scroll bar widths. A vertical bar prefers one vertical-bar width across and three of
    // them high; a horizontal bar prefers three horizontal-bar heights across and one high.
    int across = GetSystemMetrics(SM_CXVSCROLL), high = GetSystemMetrics(SM_CYHSCROLL);
    PlacingWindow window;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        // Each bar is put at 100 by 100 and removed before the next, so the window holds only one
        // bar at a time.
        auto* bar = window.put(new IScrollbar(test.orientation, 0, test.visibleAmount, 0, 100), 0,
                               0, 100, 100);
        EXPECT_EQ(bar->getVisible(), test.visible);
        // Only orientation 1 sets SBS_VERT; 0 and any other number, such as 7, give a horizontal
        // bar.
        EXPECT_EQ((bar->getStyle() & SBS_VERT) != 0, test.vertical);
        SIZE preferred = bar->preferredSize(RECT{});
        if (test.vertical) {
            EXPECT_EQ(preferred.cx, across);
            EXPECT_EQ(preferred.cy, 3 * across);
        } else {
            EXPECT_EQ(preferred.cx, 3 * high);
            EXPECT_EQ(preferred.cy, high);
        }
        // getOrientation returns the number given, 7 included, even though that bar's window is
        // horizontal.
        EXPECT_EQ(bar->getOrientation(), test.orientation);
        window.window->remove(bar);
    }
}

TEST(ScrollbarTest, ABarThatCannotScrollStaysShown) {
    PlacingWindow window;
    auto* bar = window.put(new IScrollbar(0, 0, 10, 0, 100), 0, 0, 150, 16);
    // A visible amount of 200 over a range of 100 leaves nothing to scroll, yet the bar stays
    // visible and keeps its maximum.
    bar->setValues(0, 200, 0, 100);
    EXPECT_TRUE(bar->getVisible());
    EXPECT_EQ(bar->getMaximum(), 100);
}

TEST(ScrollbarTest, IncrementsAreKeptForTheUsers) {
    IScrollbar bar;
    // A bar made with no arguments starts at 10 a line and 20 a page.
    EXPECT_EQ(bar.getLineIncrement(), 10);
    EXPECT_EQ(bar.getPageIncrement(), 20);
    bar.setLineIncrement(3);
    bar.setPageIncrement(9);
    EXPECT_EQ(bar.getLineIncrement(), 3);
    EXPECT_EQ(bar.getPageIncrement(), 9);
}

TEST(ScrollbarTest, KeysRaiseScrollEventsAboutTheBar) {
    struct Case {
        const char* label;
        int orientation;
        WPARAM key;
        int id;
    };
    const Case cases[] = {
        {"right arrow", 0, VK_RIGHT, evScrollLineDown},
        {"left arrow", 0, VK_LEFT, evScrollLineUp},
        {"page down", 1, VK_NEXT, evScrollPageDown},
        {"page up", 1, VK_PRIOR, evScrollPageUp},
    };
    PlacingWindow window;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        auto* bar = window.put(new IScrollbar(test.orientation, 50, 10, 0, 100), 0, 0, 100, 100);
        // The log is cleared so that only events from this key are searched.
        window.window->log.events.clear();
        Type(bar->getHandle(), {test.key});
        const Recorded* scrolled = EventAbout(window.window, bar, test.id);
        ASSERT_TRUE(scrolled);
        EXPECT_EQ(scrolled->hwnd, bar->getHandle());
        // Horizontal bars report a flag of 1 and vertical bars a flag of 0.
        EXPECT_EQ(scrolled->flag, test.orientation == 1 ? 0 : 1);
        window.window->remove(bar);
    }
}

TEST(SliderTest, RangeAndPosition) {
    PlacingWindow window;
    auto* slider = window.put(new ISlider(0, 0, 10, false, false, false), 0, 0, 150, 30);
    // The range 0 to 10 reaches the track bar as its maximum.
    EXPECT_EQ(SendMessageA(slider->getHandle(), TBM_GETRANGEMAX, 0, 0), 10);
    slider->setPos(7);
    EXPECT_EQ(slider->getPos(), 7);
    // 50 lies past the maximum of 10, so the track bar keeps the thumb at 10.
    slider->setPos(50);
    EXPECT_EQ(slider->getPos(), 10) << "held to the range";
    slider->setRange(-20, 20, true);
    slider->setPos(-15);
    EXPECT_EQ(slider->getPos(), -15);
    // The first two values become the line size 2 and the page size 5.
    slider->setParameters(2, 5, 10);
    EXPECT_EQ(SendMessageA(slider->getHandle(), TBM_GETLINESIZE, 0, 0), 2);
    EXPECT_EQ(SendMessageA(slider->getHandle(), TBM_GETPAGESIZE, 0, 0), 5);

    ISlider windowless(0, 0, 10, false, false, false);
    windowless.setPos(3);
    // Without a window the position is not kept, so it reads 0.
    EXPECT_EQ(windowless.getPos(), 0);
    EXPECT_EQ(windowless.preferredSize(RECT{}).cx, 0);
}

TEST(SliderTest, StylesFollowTheFlags) {
    struct Case {
        const char* label;
        int orientation;
        bool selectionRange, noTicks, bothSides;
        DWORD expected;
    };
    // Only these style bits are compared, so other bits the slider sets do not affect the expected
    // values.
    const DWORD kChecked = TBS_VERT | TBS_BOTH | TBS_LEFT | TBS_NOTICKS | TBS_ENABLESELRANGE;
    // Both sides takes effect only on a vertical slider. A vertical slider without it gets
    // TBS_LEFT instead.
    const Case cases[] = {
        {"horizontal", 0, false, false, false, 0},
        {"horizontal, both sides has no effect", 0, false, false, true, 0},
        {"selection range, no ticks", 0, true, true, false, TBS_ENABLESELRANGE | TBS_NOTICKS},
        {"vertical, left", 1, false, false, false, TBS_VERT | TBS_LEFT},
        {"vertical, both sides", 1, false, false, true, TBS_VERT | TBS_BOTH},
    };
    PlacingWindow window;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        auto* slider = window.put(
            new ISlider(test.orientation, 0, 5, test.selectionRange, test.noTicks, test.bothSides),
            0, 0, 100, 100);
        DWORD style = slider->getStyle();
        EXPECT_EQ(style & kChecked, test.expected);
        // Every slider gets automatic ticks, even when no ticks are asked for.
        EXPECT_TRUE(style & TBS_AUTOTICKS);
        EXPECT_EQ(GetDlgCtrlID(slider->getHandle()), 61447);
        window.window->remove(slider);
    }
}

TEST(SliderTest, BothOrientationsPreferTheSameSize) {
    PlacingWindow window;
    auto* across = window.put(new ISlider(0, 0, 5, false, false, false), 0, 0, 100, 30);
    auto* upright = window.put(new ISlider(1, 0, 5, false, false, true), 0, 40, 30, 100);
    // The preferred size comes from the display font: height = tmHeight + 8 and width four times
    // that, e.g. 16 + 8 = 24 high and 96 wide. A vertical slider reports the same size, not
    // swapped.
    int height = DisplayFontMetrics().tmHeight + 8;
    SIZE preferred = across->preferredSize(RECT{});
    EXPECT_EQ(preferred.cx, 4 * height);
    EXPECT_EQ(preferred.cy, height);
    EXPECT_EQ(upright->preferredSize(RECT{}).cx, preferred.cx);
    EXPECT_EQ(upright->preferredSize(RECT{}).cy, preferred.cy);

    auto* fixed = window.put(new sSlider(0, 0, 5, false, false, false), 0, 150, 100, 30);
    // An sSlider prefers 10 by 10 until setFixedSize gives it a size.
    EXPECT_EQ(fixed->preferredSize(RECT{}).cx, 10);
    EXPECT_EQ(fixed->preferredSize(RECT{}).cy, 10);
    fixed->setFixedSize(120, 24);
    EXPECT_EQ(fixed->preferredSize(RECT{}).cx, 120);
}

TEST(SliderTest, TicksAreDrawnUnlessTurnedOff) {
    struct Case {
        const char* label;
        bool noTicks;
        bool ticks;
    };
    const Case cases[] = {{"automatic ticks", false, true}, {"no ticks", true, false}};
    PlacingWindow window;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        auto* slider = window.put(new ISlider(0, 0, 10, false, test.noTicks, false), 0, 0, 150, 30);
        Picture picture = Picture::ofWindow(slider->getHandle());
        // Below the thumb, where the ticks of a horizontal slider go.
        RECT below = {0, picture.height() - 8, picture.width(), picture.height()};
        // The bottom-right pixel is taken as the background. Any other colour in the 8 rows below
        // the thumb counts as a tick mark.
        COLORREF background = picture.at(picture.width() - 1, picture.height() - 1);
        int marks = picture.count(below, [&](COLORREF c) { return c != background; });
        EXPECT_EQ(marks > 0, test.ticks) << marks;
        window.window->remove(slider);
    }
}

TEST(SliderTest, KeysMoveTheThumbAndRaiseScrollEvents) {
    PlacingWindow window;
    auto* slider = window.put(new ISlider(0, 0, 10, false, false, false), 0, 0, 150, 30);
    slider->setPos(5);
    window.window->log.events.clear();
    Type(slider->getHandle(), {VK_RIGHT});
    // Right arrow moves the thumb one line, from 5 to 6, and raises a line-down event about the
    // slider.
    EXPECT_EQ(slider->getPos(), 6);
    const Recorded* scrolled = EventAbout(window.window, slider, evScrollLineDown);
    ASSERT_TRUE(scrolled);
    EXPECT_EQ(scrolled->hwnd, slider->getHandle());
    // As with horizontal scroll bars, the flag is 1.
    EXPECT_EQ(scrolled->flag, 1);
}

} // namespace
