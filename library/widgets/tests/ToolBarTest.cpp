// Tool bars built from the library's strip of lights: one flat button per
// picture, the button kinds, one radio group per bar, tips from one text,
// separators, and strips added later.
#include "widgets/IToolBar.h"

#include "WindowTestSupport.h"
#include "controls/LibraryResources.h"
#include "core/IFlowLayout.h"
#include "framework/CWnd.h"

#include <gtest/gtest.h>

namespace {

// Passed as the last argument to every bar built here.
const COLORREF kSeeThrough = RGB(128, 0, 128);
// 84 / 6 gives pictures 14 pixels wide.
const int kLights = 6; // the strip is 84 pixels wide

// Builds a bar of the six lights; second names a further strip resource, or 0 for none.
IToolBar* LightBar(UINT second = 0) {
    return new IToolBar(AfxGetModuleHandle(), kBitmapLeds, nullptr, kLights, second, kSeeThrough);
}

TEST(ToolBarTest, OneFlatButtonPerPictureOfTheStrip) {
    IToolBar* bar = LightBar(kBitmapLeds);
    ASSERT_EQ(bar->countComponents(), kLights);
    int width = 0, height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(bar->firstImages(), &width, &height));
    // Each picture is the strip's width split evenly over kLights.
    EXPECT_EQ(width, 84 / kLights);
    EXPECT_EQ(ImageList_GetImageCount(bar->secondImages()), kLights);
    for (int index = 0; index < kLights; ++index) {
        IButton* button = bar->button(index);
        ASSERT_NE(button, nullptr);
        // Every button starts as a flat push button and sits in the bar in picture order.
        EXPECT_EQ(button->getFlags(), static_cast<unsigned>(bfFlat | bfPush));
        EXPECT_EQ(bar->getComponentIndex(button), index);
    }
    delete bar;
}

TEST(ToolBarTest, MissingStripGivesAnEmptyBar) {
    // Resource 60000 gives a bar with no buttons and no image list. setCheck(0) changes nothing,
    // getCheck(0) gives 0, and getCheck without an index gives -1 when no button is checked.
    IToolBar bar(AfxGetModuleHandle(), 60000, nullptr, 4, 0, kSeeThrough);
    EXPECT_EQ(bar.countComponents(), 0);
    EXPECT_EQ(bar.firstImages(), nullptr);
    bar.setCheck(0);
    EXPECT_EQ(bar.getCheck(0), 0);
    EXPECT_EQ(bar.getCheck(), -1);
}

TEST(ToolBarTest, ButtonKindsSetFlagsAndBackground) {
    IToolBar* bar = LightBar();
    bar->setCheckbox(0);
    bar->setRadiobutton(1);
    bar->setPushButton(2);
    EXPECT_EQ(bar->button(0)->getFlags(), static_cast<unsigned>(bfFlat | bfCheck));
    // A check box gets a light grey background. A plain push button keeps the button face colour
    // but has only bfFlat, without bfPush.
    EXPECT_EQ(bar->button(0)->getBackground(), RGB(224, 224, 224));
    EXPECT_EQ(bar->button(1)->getFlags(), static_cast<unsigned>(bfFlat | bfRadio));
    EXPECT_EQ(bar->button(2)->getFlags(), static_cast<unsigned>(bfFlat));
    EXPECT_EQ(bar->button(2)->getBackground(), GetSysColor(COLOR_BTNFACE));
    // 0 takes the flat flag away and 1 gives it back; the button kind stays.
    bar->setShadowInvisible(0);
    EXPECT_EQ(bar->button(0)->getFlags(), static_cast<unsigned>(bfCheck));
    bar->setShadowInvisible(1);
    EXPECT_EQ(bar->button(0)->getFlags(), static_cast<unsigned>(bfFlat | bfCheck));
    bar->setCheck(0, 1);
    EXPECT_EQ(bar->getCheck(0), 1);
    bar->setCheck(7, 1); // outside the bar: ignored
    delete bar;
}

// Radio buttons of a bar are one group, whatever their windows' group bits.
TEST(ToolBarTest, RadioButtonsOfABarAreOneGroup) {
    TestWindow window;
    IToolBar* bar = LightBar();
    window.add("n", bar, "tools");
    ASSERT_TRUE(window.open());
    // Without an index every button of the bar becomes a radio button, and checking one unchecks
    // the one checked before.
    bar->setRadiobutton();
    bar->setCheck(2);
    EXPECT_EQ(bar->getCheck(), 2);
    bar->setCheck(4);
    EXPECT_EQ(bar->getCheck(), 4);
    EXPECT_EQ(bar->getCheck(2), 0);
}

TEST(ToolBarTest, TipsFromOneText) {
    IToolBar* bar = LightBar();
    // The text is split at semicolons and handed out from the given button on. A lone dash gives
    // an empty tip, and buttons past the texts keep an empty tip.
    bar->setTooltips(0, "Open;-;Save");
    EXPECT_STREQ(bar->button(0)->getTooltip(), "Open");
    EXPECT_STREQ(bar->button(1)->getTooltip(), "");
    EXPECT_STREQ(bar->button(2)->getTooltip(), "Save");
    EXPECT_STREQ(bar->button(3)->getTooltip(), "");
    bar->setTooltips(4, "Four;Five;Six;Seven"); // more texts than buttons
    // Four goes to button 4 and Five to button 5; Six and Seven have no button left.
    EXPECT_STREQ(bar->button(5)->getTooltip(), "Five");
    delete bar;
}

TEST(ToolBarTest, SeparatorOnAndOff) {
    IToolBar* bar = LightBar();
    bar->setSeparator(1, 1);
    // Turning a separator on also disables the button.
    EXPECT_TRUE(bar->button(1)->getState() & bsSeparator);
    EXPECT_TRUE(bar->button(1)->getState() & bsDisabled);
    bar->setSeparator(1, 0);
    EXPECT_FALSE(bar->button(1)->getState() & bsSeparator);
    EXPECT_TRUE(bar->button(1)->getState() & bsDisabled); // left as it was
    IToolbarSeparator separator;
    EXPECT_TRUE(separator.getState() & bsSeparator);
    EXPECT_TRUE(separator.getState() & bsDisabled);
    delete bar;
}

TEST(ToolBarTest, AddedStripAppendsButtonsAndAlignmentSwapsTheLayout) {
    IToolBar* bar = LightBar(kBitmapLeds);
    // The added strip appends six buttons and six pictures to each image list, even with 0 given
    // for the second strip.
    bar->addButtons(AfxGetModuleHandle(), kBitmapLeds, nullptr, kLights, 0, kSeeThrough);
    EXPECT_EQ(bar->countComponents(), 2 * kLights);
    EXPECT_EQ(ImageList_GetImageCount(bar->firstImages()), 2 * kLights);
    EXPECT_EQ(ImageList_GetImageCount(bar->secondImages()), 2 * kLights);
    // Alignment 1 replaces the bar's layout with a flow layout.
    bar->alignment(1);
    EXPECT_TRUE(bar->getLayout()->IsKindOf(RUNTIME_CLASS(IFlowLayout)));
    delete bar;
}

} // namespace
