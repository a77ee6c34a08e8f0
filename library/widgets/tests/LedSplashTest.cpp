// The status light and the splash window under Wine: the light's colours by
// pixels, its blinking driven by ticks the test sends, the timer by whether
// the window still has one; the splash's size and place on the screen.
#include "widgets/ISplash.h"
#include "widgets/cLed.h"
#include "widgets/iBitmap.h"

#include "BitmapFiles.h"
#include "WindowTestSupport.h"
#include "core/IBorderLayout.h"
#include "util/cBuffer.h"

#include <gtest/gtest.h>

namespace {

const UINT_PTR kBlinkTimer = 19;

// The lights' middle colours, as the strip draws them.
const COLORREF kGreen = RGB(30, 190, 40);
const COLORREF kRed = RGB(220, 30, 30);
const COLORREF kYellow = RGB(240, 210, 20);

class LedTest : public testing::Test {
protected:
    LedTest() : m_window(new IBorderLayout(0, 0), WS_CHILD | WS_VISIBLE, {0, 0, 40, 30}) {}

    cLed* open(cLed* led) {
        m_window.add("c", led, "led");
        EXPECT_TRUE(m_window.open());
        UpdateWindow(led->getHandle());
        return led;
    }
    // The middle of the light on the screen.
    COLORREF middle(cLed* led) {
        Pixels screen(40, 30);
        screen.copyClient(led->getHandle());
        return screen.at((40 - 14) / 2 + 7, (30 - 14) / 2 + 7);
    }
    // Whether the window had the blink timer; it has none afterwards.
    static bool takeTimer(cLed* led) { return KillTimer(led->getHandle(), kBlinkTimer) != 0; }
    static void tick(cLed* led) { led->sendMessage(WM_TIMER, kBlinkTimer, 0); }

    TestWindow m_window;
};

TEST_F(LedTest, SteadyLightHasNoTimer) {
    cLed* led = open(new cLed("State"));
    led->setColor(kLedGreen, -1);
    EXPECT_EQ(middle(led), kGreen);
    EXPECT_FALSE(led->isBlinking());
    EXPECT_FALSE(takeTimer(led));
    EXPECT_STREQ(led->getTooltip(), "State");
    EXPECT_EQ(led->preferredSize({0, 0, 100, 100}).cx, 16);
}

TEST_F(LedTest, TwoColoursBlinkUntilTheyAreEqual) {
    cLed* led = open(new cLed());
    led->setColor(kLedRed, kLedYellow);
    EXPECT_TRUE(led->isBlinking());
    EXPECT_EQ(middle(led), kRed);
    tick(led);
    EXPECT_EQ(middle(led), kYellow);
    tick(led);
    EXPECT_EQ(middle(led), kRed);
    tick(led);
    led->setColor(kLedRed, kLedRed);
    EXPECT_FALSE(led->isBlinking());
    EXPECT_EQ(middle(led), kRed); // back to the first colour
    EXPECT_FALSE(takeTimer(led));
}

TEST_F(LedTest, BlinkAskedBeforeTheWindowStartsWithIt) {
    auto* led = new cLed();
    led->setColor(kLedRed, kLedGreen);
    open(led);
    EXPECT_TRUE(takeTimer(led));
}

TEST(SplashTest, PictureSplashIsCentredWithItsFrame) {
    cBuffer buffer;
    std::vector<uint8_t> bytes = BitmapFile({200, 100, 24});
    buffer.Add(bytes.data(), static_cast<int>(bytes.size()));
    auto* picture = new iBitmap();
    ASSERT_EQ(picture->init(buffer), 1);
    ISplash splash(picture);
    HWND window = splash.getHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 204);
    EXPECT_EQ(rect.bottom - rect.top, 104);
    EXPECT_EQ((rect.left + rect.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_EQ((rect.top + rect.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    RECT placed = picture->getWindowRect();
    EXPECT_EQ(placed.left - rect.left, 2);
    EXPECT_EQ(placed.top - rect.top, 2);
}

TEST(SplashTest, EmptySplashIsAFramedWindow) {
    ISplash splash;
    ASSERT_NE(splash.getHandle(), nullptr);
    EXPECT_EQ(splash.countComponents(), 0);
    RECT rect = splash.getWindowRect();
    EXPECT_GT(rect.right - rect.left, 0);
    Pixels screen(20, 20);
    screen.copyClient(splash.getHandle());
    EXPECT_EQ(screen.at(10, 10), GetSysColor(COLOR_BTNFACE));
}

} // namespace
