// The shared tool tip under Wine. The pointer is really moved over the
// components; time comes from a clock the test advances, and the tip's
// 50 ms timer is fired by sending WM_TIMER, so no test waits for the delays.
#include "ControlTestSupport.h"

#include "controls/IButton.h"
#include "controls/IToolTipCtrl.h"
#include "controls/IToolTipWindow.h"

#include <gtest/gtest.h>

namespace {

// The clock only moves forward and is never reset between tests, so each test reasons from the
// differences that hover and tick create rather than from the absolute value.
DWORD g_now = 100000; // the test clock, in milliseconds

// SetUp installs this in place of the tip's clock, so every delay the tip measures is read from
// g_now.
DWORD TestClock() { return g_now; }

// The timer identifier carried by each WM_TIMER that tick and the screen test send by hand.
const UINT_PTR kTipTimer = 1;

class ToolTipFixture : public ::testing::Test {
protected:
    // The clock is swapped before the window opens so every wait starts on test time; the tips are
    // set before the components are added, and the shared tip window is fetched only once the
    // window is open and is asserted to exist.
    void SetUp() override {
        previousClock = IToolTipWindow::clock;
        IToolTipWindow::clock = TestClock;
        a->setTooltip("Tip of A");
        b->setTooltip("Tip of B");
        window->add(a, nullptr);
        window->add(b, nullptr);
        ASSERT_TRUE(window->open());
        tip = IToolTipCtrl::sharedWindow();
        ASSERT_NE(tip, nullptr);
    }
    // Only the window is deleted, since the buttons were handed to it by add; the clock is
    // restored afterwards so later tests see the previous one.
    void TearDown() override {
        delete window;
        IToolTipWindow::clock = previousClock;
    }

    // Puts the pointer on the component and relays the move.
    void hover(IComponent* component) {
        // The real pointer is moved as well because the tip compares the cursor position on its
        // ticks, as the pause test shows when the pointer leaves; WM_MOUSEMOVE needs client
        // coordinates, hence ScreenToClient, e.g. a button spanning screen x 10..110 gets x 60 on
        // screen.
        RECT screen = component->getWindowRect();
        POINT middle = {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
        SetCursorPos(middle.x, middle.y);
        POINT client = middle;
        ScreenToClient(component->getHandle(), &client);
        SendMessageA(component->getHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    }
    // Advancing the clock before the message matters: the timer handler compares the new time
    // against when the wait began, so one call of tick(1001) after a hover is enough to show a
    // tip.
    void tick(DWORD advance) {
        g_now += advance;
        SendMessageA(tip->m_hWnd, WM_TIMER, kTipTimer, 0);
    }
    // The handle is tested first so a tip window without a handle reads as hidden instead of
    // passing null to IsWindowVisible.
    bool visible() const { return tip->m_hWnd && IsWindowVisible(tip->m_hWnd); }

    DWORD (*previousClock)() = nullptr;
    ControlWindow* window = new ControlWindow();
    IButton* a = new IButton("Button A");
    IButton* b = new IButton("Button B");
    IToolTipWindow* tip = nullptr;
};

TEST_F(ToolTipFixture, ShowsAfterASecondBelowThePointerAndHidesAfterSix) {
    // Trace: 500 ms after the hover the tip is still hidden, at 1001 it shows, at 5001 it remains,
    // at 6001 it has gone; a later move on the same component leaves it hidden.
    hover(a);
    tick(500);
    EXPECT_FALSE(visible());
    tick(501);
    ASSERT_TRUE(visible());
    EXPECT_STREQ(tip->getText(), "Tip of A");
    POINT cursor;
    GetCursorPos(&cursor);
    RECT placed;
    GetWindowRect(tip->m_hWnd, &placed);
    EXPECT_EQ(placed.left, cursor.x);
    EXPECT_GT(placed.top, cursor.y) << "below the pointer";
    tick(4000);
    EXPECT_TRUE(visible());
    tick(1000);
    EXPECT_FALSE(visible()) << "six seconds after the wait began";
    hover(a);
    tick(2000);
    EXPECT_FALSE(visible()) << "moving on the same component does not bring it back";
}

TEST_F(ToolTipFixture, HandsOverToANeighbourAtOnce) {
    hover(a);
    tick(1001);
    ASSERT_TRUE(visible());
    hover(b);
    EXPECT_FALSE(visible()) << "the old tip goes at once";
    tick(50);
    ASSERT_TRUE(visible()) << "the next tick shows the neighbour's tip";
    EXPECT_STREQ(tip->getText(), "Tip of B");
    EXPECT_EQ(tip->getToolWindow(), b->getHandle());
}

TEST_F(ToolTipFixture, AfterAPauseTheNeighbourWaitsItsSecond) {
    hover(a);
    tick(1001);
    ASSERT_TRUE(visible());
    // The corner 5 pixels inside the window's bottom right lies on the window background, away
    // from both buttons.
    RECT empty = window->getWindowRect(); // the window's own background
    SetCursorPos(empty.right - 5, empty.bottom - 5);
    tick(50);
    EXPECT_FALSE(visible()) << "the pointer left the component";
    // A 200 ms gap with no tick; the test then checks that b waits a full second: hidden 50 ms
    // after the hover, shown at 1050.
    g_now += 200;
    hover(b);
    tick(50);
    EXPECT_FALSE(visible());
    tick(1000);
    EXPECT_TRUE(visible());
}

TEST_F(ToolTipFixture, APressHidesTheTipUntilThePointerMovesAgain) {
    hover(a);
    tick(1001);
    ASSERT_TRUE(visible());
    POINT middle = Middle(a->getHandle());
    // The press hides the tip at once; the release and 3000 ms of ticks do not restore it, but the
    // hover at 121 starts a fresh one-second wait.
    Press(a->getHandle(), middle);
    EXPECT_FALSE(visible());
    Release(a->getHandle(), middle);
    tick(3000);
    EXPECT_FALSE(visible());
    hover(a);
    tick(500);
    EXPECT_FALSE(visible());
    tick(501);
    EXPECT_TRUE(visible()) << "the move started a new wait";
}

TEST_F(ToolTipFixture, NewTextOfAVisibleTipShowsAtOnce) {
    hover(a);
    tick(1001);
    // Changing the text of the component whose tip is showing updates it immediately, while a
    // change on b leaves the visible text alone.
    a->setTooltip("New tip");
    EXPECT_TRUE(visible());
    EXPECT_STREQ(tip->getText(), "New tip");
    b->setTooltip("Not current");
    EXPECT_STREQ(tip->getText(), "New tip");
}

TEST_F(ToolTipFixture, ResetBringsARecentTipBackAtTheNextTick) {
    hover(a);
    tick(1001);
    // The reset hides the tip, and the next 50 ms tick brings it back without a new one-second
    // wait.
    a->resetTooltip();
    EXPECT_FALSE(visible());
    tick(50);
    EXPECT_TRUE(visible());
}

// The width comes from the user value and the height is fixed, so the value 60 used below measures
// 60 by 20; with the shadow the window is 64 by 24.
SIZE SwatchSize(HDC, DWORD user) { return {static_cast<LONG>(user), 20}; }

// Fills the whole area it is given; the brush is deleted after use, so each paint creates its own.
void PaintSwatch(HDC dc, const RECT& area, DWORD) {
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(dc, &area, green);
    DeleteObject(green);
}

// Never registered, so if it were called the tip would be 500 by 500.
SIZE NeverMeasured(HDC, DWORD) { return {500, 500}; }

TEST_F(ToolTipFixture, CustomTipsAreMeasuredAndPaintedByTheirRegisteredOperations) {
    // Only SwatchSize and PaintSwatch are registered; the pixel at (30, 10) falls inside the 60 by
    // 20 area they measure and paint.
    IToolTipWindow::registerCustomTip(SwatchSize, PaintSwatch);
    a->setTooltip(IToolTipWindow::customText({60, SwatchSize, PaintSwatch}));
    hover(a);
    tick(1001);
    ASSERT_TRUE(visible());
    RECT placed;
    GetWindowRect(tip->m_hWnd, &placed);
    EXPECT_EQ(placed.right - placed.left, 64) << "the measured width and the shadow";
    EXPECT_EQ(placed.bottom - placed.top, 24);
    EXPECT_EQ(Picture::ofWindow(tip->m_hWnd).at(30, 10), RGB(0, 200, 0));

    b->setTooltip(IToolTipWindow::customText({60, NeverMeasured, PaintSwatch}));
    hover(b);
    tick(50);
    // A tick for the hand-over and then more than a second, yet the tip stays hidden because b's
    // measuring operation was never registered.
    tick(1001);
    EXPECT_FALSE(visible()) << "operations nobody registered never run";
}

TEST(ToolTipScreenTest, NearTheBottomEdgeTheTipIsShownAboveThePointer) {
    int height = GetSystemMetrics(SM_CYSCREEN);
    // The window covers the 40 bottom rows of the screen, so a tip placed below the pointer would
    // not fit.
    auto* window = new ControlWindow({100, height - 40, 300, height});
    auto* low = new IButton("Low");
    low->setTooltip("A tip near the bottom");
    window->add(low, nullptr);
    ASSERT_TRUE(window->open());
    // Unlike the fixture, the clock is swapped only after the window opens and restored before the
    // window is deleted.
    DWORD (*previous)() = IToolTipWindow::clock;
    IToolTipWindow::clock = TestClock;
    RECT screen = low->getWindowRect();
    SetCursorPos(screen.left + 5, screen.top + 5);
    SendMessageA(low->getHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    g_now += 1001;
    IToolTipWindow* tip = IToolTipCtrl::sharedWindow();
    SendMessageA(tip->m_hWnd, WM_TIMER, kTipTimer, 0);
    ASSERT_TRUE(IsWindowVisible(tip->m_hWnd));
    RECT placed;
    GetWindowRect(tip->m_hWnd, &placed);
    // The pointer is at screen.top + 5, and the tip's bottom edge ends 3 pixels above it.
    EXPECT_EQ(placed.bottom, screen.top + 5 - 3);
    IToolTipWindow::clock = previous;
    delete window;
    // The shared tip window is expected to go with the last window that held tips.
    EXPECT_EQ(IToolTipCtrl::sharedWindow(), nullptr) << "the last tip took the window along";
}

// The clock is left as it is and real messages are pumped in 20 ms steps for up to five seconds;
// the tip must show no earlier than 1000 ms after the move.
TEST(ToolTipTimerTest, TheRealTimerShowsTheTipAfterAboutASecond) {
    auto* window = new ControlWindow();
    auto* button = new IButton("Timed");
    button->setTooltip("Shown by the timer");
    window->add(button, nullptr);
    ASSERT_TRUE(window->open());
    RECT screen = button->getWindowRect();
    SetCursorPos(screen.left + 5, screen.top + 5);
    DWORD start = GetTickCount();
    SendMessageA(button->getHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    IToolTipWindow* tip = IToolTipCtrl::sharedWindow();
    while (!IsWindowVisible(tip->m_hWnd) && GetTickCount() - start < 5000) Pump(20);
    EXPECT_TRUE(IsWindowVisible(tip->m_hWnd));
    EXPECT_GE(GetTickCount() - start, 1000u);
    delete window;
}

} // namespace
