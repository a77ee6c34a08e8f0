// Labels, separator bars, progress bars and the framed panel under Wine:
// sizes, alignment, drawing, values and the panel's own Tab handling.
#include "ControlTestSupport.h"

#include "controls/IBar.h"
#include "controls/IButton.h"
#include "controls/ILabel.h"
#include "controls/IStatic.h"
#include "controls/sProgressBar.h"
#include "core/IFlowLayout.h"

#include <gtest/gtest.h>

namespace {

using Window = PlacingWindow;

// Each label is compared with the display's default GUI font, so the test follows the system font
// rather than fixed pixel counts.
TEST(LabelTest, ILabelMeasuresItsTextAndAnEmptyLabelAsDisplay) {
    Window window;
    auto* label = window.put(new ILabel("Destination folder", 1), 0, 0, 200, 20);
    auto* empty = window.put(new ILabel(), 0, 30, 200, 20);
    RECT any = {0, 0, 400, 400};
    SIZE text = DisplayTextSize("Destination folder");
    EXPECT_EQ(label->preferredSize(any).cx, text.cx);
    EXPECT_EQ(label->preferredSize(any).cy, text.cy);
    // The empty label's expected width is the extent of the text "DISPLAY" in that font.
    EXPECT_EQ(empty->preferredSize(any).cx, DisplayTextSize("DISPLAY").cx);
    EXPECT_EQ(label->minimumSize().cx, text.cx) << "layouts by minimum size show the text";
    ILabel windowless("text");
    // A label that was never created reports a preferred width of 0.
    EXPECT_EQ(windowless.preferredSize(any).cx, 0);
}

TEST(LabelTest, ILabelPlacesItsTextByAlignment) {
    Window window;
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    struct Case {
        const char* label;
        int alignment;
    };
    const Case cases[] = {{"centred", 0}, {"left", 1}, {"right", 2}};
    // Each case puts a fresh 200 x 30 label at the origin and removes it at the end, so the next
    // picture holds only its own text.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        auto* label = window.put(new ILabel("Wide", test.alignment), 0, 0, 200, 30);
        Picture picture = Picture::ofWindow(label->getHandle());
        int first = picture.firstColumn(ink);
        int last = picture.lastColumn(ink);
        ASSERT_GE(first, 0);
        // The label is 200 wide, so its last column is 199; right-aligned ink ending at column 197
        // gives a right gap of 2.
        int leftGap = first, rightGap = 199 - last;
        // Each check is written as "other alignment or condition", so it only applies to the case
        // that has that alignment.
        EXPECT_TRUE(test.alignment != 1 || leftGap < 3) << leftGap;
        EXPECT_TRUE(test.alignment != 2 || rightGap < 3) << rightGap;
        EXPECT_TRUE(test.alignment != 0 || std::abs(leftGap - rightGap) <= 3)
            << leftGap << " " << rightGap;
        // No ink in rows 0 to 7 of a 30-row label shows the text sits away from the top, i.e.
        // vertically centred.
        RECT topRows = {0, 0, 200, 8};
        EXPECT_EQ(picture.count(topRows, ink), 0) << "centred vertically";
        window.window->remove(label);
    }
    auto* label = window.put(new ILabel("Moves", 1), 0, 0, 200, 30);
    // Changing the alignment of a created label must update the window style and the painting; the
    // ink then starts past column 150 of 200.
    label->setAlignment(2);
    EXPECT_NE(label->getStyle() & SS_RIGHT, 0u);
    EXPECT_GT(Picture::ofWindow(label->getHandle()).firstColumn(ink), 150);
    label->setText("Changed");
    EXPECT_STREQ(label->getText(), "Changed");
}

// These use iLabel, the button-based label, and capture it through Draw rather than window
// painting.
TEST(LabelTest, ILabelButtonIsInertAndAlignsItsTextAndPicture) {
    Window window;
    auto* right = window.put(new iLabel("Right", nullptr, true, 1), 0, 0, 150, 24);
    auto* left = window.put(new iLabel("Left", nullptr, false, 0), 0, 30, 150, 24);
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    Picture rightPicture = Picture::ofDraw(right);
    EXPECT_GT(rightPicture.firstColumn(ink), 100);
    // With a 150-pixel width and a 3-pixel margin, the text may reach column 147 at most.
    EXPECT_LE(rightPicture.lastColumn(ink), 147) << "inside the 3-pixel margin";
    EXPECT_LT(Picture::ofDraw(left).firstColumn(ink), 8);
    // No button-shadow pixels at all means the text is not drawn with the disabled, embossed look.
    EXPECT_EQ(Picture::ofDraw(left).count(RECT{0, 0, 150, 24}, GetSysColor(COLOR_BTNSHADOW)), 0)
        << "plain text, not embossed";
    EXPECT_STREQ(right->getTooltip(), "Right");
    EXPECT_STREQ(left->getTooltip(), "");

    // A click and a Space press, either of which would fire an action on an ordinary button,
    // produce no action and leave no down state.
    Click(right->getHandle());
    Key(right->getHandle(), VK_SPACE);
    EXPECT_EQ(window.window->actionsOf(right), 0);
    EXPECT_EQ(right->getState() & bsDown, 0);
    EXPECT_FALSE(right->setFocus());
    // The label refuses focus but keeps its window enabled, so tooltips can still appear.
    EXPECT_TRUE(IsWindowEnabled(right->getHandle())) << "the window stays enabled for tips";
}

TEST(LabelTest, ILabelBorderStyles) {
    Window window;
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    struct Case {
        const char* label;
        int style;
        COLORREF outerTop, innerTop, outerBottom;
    };
    // The columns are the colours expected in row 0, row 1 and row 19 of a 20-row label at column
    // 30; raised and sunken swap which edge is light.
    const Case cases[] = {
        {"black", 1, RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE), RGB(0, 0, 0)},
        {"raised outside", 2, light, dark, dark},
        {"sunken outside", 3, dark, light, light},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        auto* label = window.put(new iLabel("", nullptr, false, 2, 2, test.style), 0, 0, 60, 20);
        Picture picture = Picture::ofDraw(label);
        EXPECT_EQ(picture.at(30, 0), test.outerTop);
        EXPECT_EQ(picture.at(30, 1), test.innerTop);
        EXPECT_EQ(picture.at(30, 19), test.outerBottom);
        window.window->remove(label);
    }
}

TEST(LabelTest, ImagesAreDrawnSeeThroughAndScaledDownToFit) {
    Window window;
    // 40 x 40: a see-through frame of 10 around a blue square.
    HBITMAP image = SquareImage(40, 40, RGB(0, 0, 255));
    auto* label = window.put(new iLabel(nullptr, image), 0, 0, 100, 26);
    // The yellow background means a see-through pixel shows as yellow, so any grey left in the
    // picture would be a drawn image pixel.
    label->setBackground(RGB(255, 255, 0));
    Picture picture = Picture::ofDraw(label);
    RECT client = {0, 0, 100, 26};
    EXPECT_EQ(picture.count(client, RGB(192, 192, 192)), 0) << "the grey is see-through";
    int blueWidth = picture.lastColumn(RGB(0, 0, 255)) - picture.firstColumn(RGB(0, 0, 255)) + 1;
    // The blue square is the middle 20 of the 40 image pixels; scaling 40 down to the 20 of
    // content halves it to 10.
    EXPECT_NEAR(blueWidth, 10, 1) << "40 pixels scaled to the 20 of the content";
    // Centred in 100 columns, a 10-pixel square starts at 50 - 5 = 45.
    EXPECT_NEAR(picture.firstColumn(RGB(0, 0, 255)), 50 - 5, 2) << "centred without text";
}

struct BarCase {
    const char* label;
    bool vertical;
    const char* caption;
    RECT offered;
    SIZE expected;
};

TEST(BarTest, PreferredSizes) {
    SIZE caption = DisplayTextSize("Options");
    // Horizontal bars take the offered width and their thickness of 6, but never less than 10
    // along their length: an offer of 5 gives 10 and a height of 4 gives 10. A caption adds 4 to
    // its text extent in both directions.
    const BarCase cases[] = {
        {"wide layout", false, nullptr, {0, 0, 300, 50}, {300, 6}},
        {"narrow layout", false, nullptr, {0, 0, 5, 50}, {10, 6}},
        {"vertical", true, nullptr, {0, 0, 300, 50}, {6, 50}},
        {"short vertical", true, nullptr, {0, 0, 300, 4}, {6, 10}},
        {"caption", false, "Options", {0, 0, 300, 50}, {caption.cx + 4, caption.cy + 4}},
    };
    for (const BarCase& test : cases) {
        SCOPED_TRACE(test.label);
        IBar bar(6, test.vertical);
        if (test.caption) bar.setText(test.caption);
        SIZE size = bar.preferredSize(test.offered);
        EXPECT_EQ(size.cx, test.expected.cx);
        EXPECT_EQ(size.cy, test.expected.cy);
    }
}

TEST(BarTest, DrawsAnEtchedLineInterruptedByItsCaption) {
    Window window;
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    struct Case {
        const char* label;
        IBar* bar;
        RECT place;
        POINT first, second; // the two lines, across the middle of the bar
        COLORREF firstColour, secondColour;
    };
    // For thickness 6 the etched pair sits at (0 + 6 - 1) / 2 = 2: shadow on row 2 and highlight
    // on row 3. Raised swaps the two colours, a fourth argument of 1 moves the pair to rows 4 and
    // 5, and vertical bars use columns instead.
    const Case cases[] = {
        {"middle: (0 + 6 - 1) / 2", new IBar(), {0, 0, 100, 6}, {50, 2}, {50, 3}, shadow, light},
        {"left end", new IBar(), {0, 0, 100, 6}, {0, 2}, {0, 3}, shadow, light},
        {"right end", new IBar(), {0, 0, 100, 6}, {99, 2}, {99, 3}, shadow, light},
        {"raised", new IBar(6, false, true), {0, 0, 100, 6}, {50, 2}, {50, 3}, light, shadow},
        {"near the edge",
         new IBar(6, false, false, 1),
         {0, 0, 100, 6},
         {50, 4},
         {50, 5},
         shadow,
         light},
        {"vertical", new IBar(6, true), {0, 0, 6, 40}, {2, 20}, {3, 20}, shadow, light},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        CRect place = test.place;
        window.put(test.bar, place.left, place.top, place.Width(), place.Height());
        Picture picture = Picture::ofWindow(test.bar->getHandle());
        EXPECT_EQ(picture.at(test.first.x, test.first.y), test.firstColour);
        EXPECT_EQ(picture.at(test.second.x, test.second.y), test.secondColour);
        // Only the vertical case is 6 wide, so it expects 40 shadow pixels and the horizontal
        // cases expect 100: exactly one line's length and no other shadow.
        EXPECT_EQ(picture.count(place, [&](COLORREF pixel) { return pixel == shadow; }),
                  place.Width() == 6 ? place.Height() : place.Width())
            << "one line of shadow, nothing else";
        window.window->remove(test.bar);
    }
    auto* captioned = window.put(new IBar(), 0, 80, 200, 16);
    captioned->setText("Options");
    Picture withCaption = Picture::ofWindow(captioned->getHandle());
    // In a 16-row bar the line is on row (16 - 1) / 2 = 7, shadow at the left end but broken where
    // the caption is drawn.
    EXPECT_EQ(withCaption.at(2, 7), shadow);
    EXPECT_NE(withCaption.at(100, 7), shadow) << "the caption interrupts the line";
    EXPECT_GT(withCaption.count(RECT{60, 0, 140, 16}, GetSysColor(COLOR_WINDOWTEXT)), 10);
}

TEST(ProgressBarTest, RangePositionAndClamping) {
    Window window;
    auto* bar = window.put(new sProgressBar(), 0, 0, 200, 16);
    // The checks below show positions clamped to the range, setRange resetting the position to
    // low, and step adding 1.
    bar->setRange(0, 100);
    EXPECT_EQ(bar->getPosition(), 0);
    bar->setPosition(40);
    EXPECT_EQ(bar->getPosition(), 40);
    bar->setPosition(150);
    EXPECT_EQ(bar->getPosition(), 100) << "held at the end";
    bar->setPosition(-5);
    EXPECT_EQ(bar->getPosition(), 0);
    bar->setRange(10, 20);
    EXPECT_EQ(bar->getPosition(), 10) << "setRange starts at low";
    bar->step();
    EXPECT_EQ(bar->getPosition(), 11) << "step 1";
    bar->setRange(0, 100000);
    bar->setPosition(70000);
    EXPECT_EQ(bar->getPosition(), 70000) << "ranges beyond 16 bits";
    // With high below low the range collapses to low, so any position reads back as 50.
    bar->setRange(50, 20);
    bar->setPosition(60);
    EXPECT_EQ(bar->getPosition(), 50) << "a high below low is low";

    // A bar that was never created does not move on step; its constructor sizes become its
    // preferred size.
    sProgressBar windowless(120, 12);
    windowless.setRange(0, 10);
    windowless.step();
    EXPECT_EQ(windowless.getPosition(), 0);
    SIZE size = windowless.preferredSize(RECT{0, 0, 300, 40});
    EXPECT_EQ(size.cx, 120);
    EXPECT_EQ(size.cy, 12);
    // A default bar takes the whole offered rectangle.
    size = sProgressBar().preferredSize(RECT{0, 0, 300, 40});
    EXPECT_EQ(size.cx, 300);
    EXPECT_EQ(size.cy, 40);
}

TEST(ProgressBarTest, FillsThePartDone) {
    Window window;
    auto* bar = window.put(new sProgressBar(), 0, 0, 200, 16);
    bar->setRange(0, 100);
    bar->setPosition(50);
    Picture picture = Picture::ofWindow(bar->getHandle());
    COLORREF chunk = GetSysColor(COLOR_HIGHLIGHT);
    RECT done = {10, 4, 80, 12}, todo = {120, 4, 190, 12};
    EXPECT_GT(picture.count(done, chunk), 200);
    EXPECT_EQ(picture.count(todo, chunk), 0);
}

TEST(StaticPanelTest, TabAndShiftTabWrapAmongTheDescendants) {
    Window host;
    // With no parent component the panel itself must handle Tab for its descendants.
    IStatic panel(1); // top level: no parent component
    panel.setLayout(new IFlowLayout(1, 1, 4, 4));
    auto* first = new IButton("first");
    auto* inner = new IStatic();
    auto* second = new IButton("second");
    auto* hidden = new IButton("hidden");
    auto* third = new IButton("third");
    panel.add(first, nullptr);
    panel.add(inner, nullptr);
    inner->add("center", second, nullptr);
    panel.add(hidden, nullptr);
    panel.add(third, nullptr);
    ASSERT_TRUE(panel.create(host.window->getHandle()));
    panel.createComponents();
    panel.setWindowPos(0, 0, 380, 100, 1, 1);
    hidden->showWindow(0);
    // Shift is written into the thread's keyboard state before the Tab is sent and cleared
    // afterwards, so the panel sees Shift+Tab only when asked.
    auto tab = [](HWND to, bool shift) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        SendMessageA(to, WM_KEYDOWN, VK_TAB, 1);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        return GetFocus();
    };
    EXPECT_EQ(tab(panel.getHandle(), false), first->getHandle()) << "from outside: the first";
    EXPECT_EQ(tab(GetFocus(), false), second->getHandle()) << "into the inner panel";
    // The hidden button is skipped, and the walk goes on into the nested panel's children in
    // order.
    EXPECT_EQ(tab(GetFocus(), false), third->getHandle()) << "the hidden one is skipped";
    EXPECT_EQ(tab(GetFocus(), false), first->getHandle()) << "wraps around";
    EXPECT_EQ(tab(GetFocus(), true), third->getHandle()) << "Shift+Tab wraps back";
    SetFocus(panel.getHandle());
    EXPECT_EQ(tab(panel.getHandle(), true), third->getHandle()) << "from outside: the last";

    Picture picture = Picture::ofWindow(panel.getHandle());
    // The panel's frame: highlight on row 0 and dark shadow on row 99, its bottom row.
    EXPECT_EQ(picture.at(50, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(picture.at(50, 99), GetSysColor(COLOR_3DDKSHADOW));
}

} // namespace
