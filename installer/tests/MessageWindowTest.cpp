// The installer's status dialog under Wine: what it holds for each way it
// is made, its stop button pressed with the mouse and with Escape, its
// progress held at the end, and a screenshot.
#include "MessageWindow.h"

#include "BoxAnswerer.h"
#include "OstrandApp.h"
#include "PageTestSupport.h"
#include "WindowTestSupport.h"
#include "controls/IButton.h"
#include "controls/sProgressBar.h"

#include <gtest/gtest.h>

namespace {

class MessageWindowTest : public testing::Test {
protected:
    // Each test gets a visible popup owner, so the status window's owner can be checked; the owner
    // is destroyed afterwards.
    MessageWindowTest() {
        m_owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                  nullptr, nullptr, nullptr, nullptr);
    }
    ~MessageWindowTest() override { DestroyWindow(m_owner); }

    HWND m_owner;
};

TEST_F(MessageWindowTest, WithoutRangeAndStopTextOnlyTheMessageShows) {
    MessageWindow status(m_owner, "Setup", "Preparing the list of files...");
    HWND window = status.getHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_STREQ(TextOf(window), "Setup");
    EXPECT_EQ(GetWindow(window, GW_OWNER), m_owner);
    EXPECT_EQ(status.countComponents(), 1);
    // With no stop text and no range, neither the button nor the bar exists, so both accessors
    // return null and the message is the only component.
    EXPECT_EQ(status.stopButton(), nullptr);
    EXPECT_EQ(status.progressBar(), nullptr);
    EXPECT_STREQ(status.getComponent(0)->getText(), "Preparing the list of files...");
    EXPECT_TRUE(CloseItemGreyed(window));
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CLIPCHILDREN);

    status.advance(); // no bar: nothing to do
    status.setMessage("Copying");
    EXPECT_STREQ(status.getComponent(0)->getText(), "Copying");
}

TEST_F(MessageWindowTest, StopButtonOnlyRaisesTheFlag) {
    MessageWindow status(m_owner, "Setup", "Copying", 0, "Stop");
    IButton* stop = status.stopButton();
    ASSERT_NE(stop, nullptr);
    EXPECT_STREQ(stop->getText(), "Stop");
    EXPECT_NE(stop->getBitmap(0), nullptr) << "bitmap 132";
    EXPECT_FALSE(status.stopRequested());
    ClickMiddle(stop->getHandle());
    EXPECT_TRUE(status.stopRequested());
    // A second click leaves the flag raised rather than toggling it, and the window stays open.
    ClickMiddle(stop->getHandle());
    EXPECT_TRUE(status.stopRequested());
    EXPECT_TRUE(IsWindowVisible(status.getHandle()));
}

// Escape would end a dialog; here it presses stop, or does nothing.
TEST_F(MessageWindowTest, EscapePressesStopAndNeverCloses) {
    // Each case builds a fresh window: one with a stop button, and one without, where Escape must
    // change nothing.
    struct Case {
        const char* stopText;
        bool stopped;
    } cases[] = {{"Stop", true}, {nullptr, false}};
    for (const Case& c : cases) {
        MessageWindow status(m_owner, "Setup", "Copying", 0, c.stopText);
        // WM_COMMAND with IDCANCEL is what Escape produces in a dialog. Pumping lets anything it
        // posts run before the flag is read.
        status.sendMessage(WM_COMMAND, IDCANCEL, 0);
        PumpPendingMessages();
        EXPECT_EQ(status.stopRequested(), c.stopped);
        EXPECT_TRUE(IsWindowVisible(status.getHandle()));
    }
}

TEST_F(MessageWindowTest, ProgressAdvancesAndHoldsAtTheEnd) {
    MessageWindow status(m_owner, "Setup", "Copying", 3, "Stop");
    sProgressBar* bar = status.progressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), 0);
    status.advance();
    EXPECT_EQ(bar->getPosition(), 1);
    // Five advances on a range of 3 leave the bar at 3. PBM_GETRANGE with FALSE returns the upper
    // limit, also 3.
    for (int i = 0; i < 4; ++i) status.advance();
    EXPECT_EQ(bar->getPosition(), 3);
    EXPECT_EQ(SendMessageA(bar->getHandle(), PBM_GETRANGE, FALSE, 0), 3);
}

TEST_F(MessageWindowTest, DestroyRemovesTheWindow) {
    MessageWindow status(m_owner, "Setup", "Done", 5, "Stop");
    HWND window = status.getHandle();
    // After destroy, the handle reads null. A second destroy and an advance on the destroyed
    // window must then run without failing.
    status.destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(status.getHandle(), nullptr);
    status.destroy();
    status.advance();
}

TEST_F(MessageWindowTest, Screenshot) {
    MessageWindow status(m_owner, "Harbor Atlas 2.1 Setup", "Copying C:\\Maps\\harbor-north.map",
                         10, "Stop");
    // Four of ten steps, then a pump so that pending painting is done before the bitmap is saved
    // beside the test program.
    for (int i = 0; i < 4; ++i) status.advance();
    PumpPendingMessages();
    RECT window = status.getWindowRect();
    EXPECT_GT(window.right - window.left, 100);
    EXPECT_TRUE(SaveWindowBitmap(status.getHandle(), BesideProgram("message-window.bmp")));
}

} // namespace
