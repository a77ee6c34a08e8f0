// The progress dialog under Wine: it shows only when its timer fires, keeps
// its owner disabled while shown, changes its picture by quarters and is
// cancelled, not closed, by its button and by Escape.
#include "ControlTestSupport.h"

#include "controls/IButton.h"
#include "controls/sProgress.h"

#include <gtest/gtest.h>

namespace {

const UINT_PTR kShowTimer = 278;

// The dialog is made while a button of a test window has the focus, so the
// test desktop is its owner.
class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window->add(focus, nullptr);
        ASSERT_TRUE(window->open());
        ASSERT_TRUE(focus->setFocus());
        owner = GetAncestor(focus->getHandle(), GA_ROOT);
    }
    void TearDown() override {
        delete progress;
        delete window;
    }

    ControlWindow* window = new ControlWindow();
    IButton* focus = new IButton("Focus");
    HWND owner = nullptr;
    sProgress* progress = nullptr;
};

TEST_F(ProgressFixture, PictureFollowsTheQuartersOfTheRange) {
    progress = new sProgress("Copying", "Copying files", 8, nullptr);
    EXPECT_EQ(progress->getStage(), 1);
    progress->step();
    progress->step();
    EXPECT_EQ(progress->getStage(), 2) << "25 percent";
    for (int i = 0; i < 4; ++i) progress->step();
    EXPECT_EQ(progress->getStage(), 4) << "75 percent";
    progress->setPosition(4);
    EXPECT_EQ(progress->getStage(), 3) << "50 percent";
    progress->setRange(0);
    EXPECT_EQ(progress->getStage(), 1);
    EXPECT_EQ(progress->getCount(), 0);
    progress->step();
    EXPECT_EQ(progress->getStage(), 1) << "no range, no progress";
}

TEST_F(ProgressFixture, ShowsByItsTimerDisablesTheOwnerAndIsCancelledNotClosed) {
    progress = new sProgress("Copying", nullptr, 4, nullptr);
    HWND dialog = progress->getHandle();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog)) << "hidden for the first half second";
    EXPECT_TRUE(IsWindowEnabled(owner));
    SendMessageA(dialog, WM_TIMER, kShowTimer, 0);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(IsWindowEnabled(owner)) << "the owner waits";

    for (int i = 0; i < 4; ++i) progress->step();
    EXPECT_EQ(progress->getStage(), 4);

    IButton* cancel = nullptr; // the only button of the dialog that is not a label
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        auto* button = dynamic_cast<IButton*>(progress->getComponent(child));
        if (button && !(button->getState() & bsDisabled)) cancel = button;
    }
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(progress->isCancelled());
    Click(cancel->getHandle());
    EXPECT_TRUE(progress->isCancelled());
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";

    delete progress;
    progress = nullptr;
    EXPECT_TRUE(IsWindowEnabled(owner)) << "enabled again with the dialog gone";
}

TEST_F(ProgressFixture, EscapeCancelsAndHidingEnablesTheOwner) {
    progress = new sProgress("Copying", "Wait", 4, nullptr);
    HWND dialog = progress->getHandle();
    SendMessageA(dialog, WM_TIMER, kShowTimer, 0);
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(progress->isCancelled());
    EXPECT_TRUE(IsWindow(dialog));
    progress->showWindow(0);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

} // namespace
