// The library's message box under Wine: how it is built, that a second box
// replaces the first, a modal box that runs until its button is pressed, the
// process-wide box, and a screenshot.
#include "ControlTestSupport.h"

#include "controls/IBar.h"
#include "controls/IButton.h"
#include "controls/IMessageDialog.h"
#include "controls/LibraryResources.h"
#include "core/IHeapLayout.h"
#include "core/IPanel.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"

#include <gtest/gtest.h>

namespace {

// Reads the weight from the font's LOGFONTA; the box's bold font must report 700.
LONG FontWeight(HFONT font) {
    LOGFONTA description = {};
    GetObjectA(font, sizeof description, &description);
    return description.lfWeight;
}

// True when blue exceeds red by more than 60, e.g. RGB(40, 90, 200) since 200 > 100; green is not
// compared.
bool IsBlue(COLORREF colour) { return GetBValue(colour) > GetRValue(colour) + 60; }

// True only when green exceeds both red and blue by more than 50 each.
bool IsGreen(COLORREF colour) {
    return GetGValue(colour) > GetRValue(colour) + 50 && GetGValue(colour) > GetBValue(colour) + 50;
}

// True when every channel is below 80, so black text and the darker smoothed pixels at its edges
// both count.
bool IsDark(COLORREF colour) {
    return GetRValue(colour) < 80 && GetGValue(colour) < 80 && GetBValue(colour) < 80;
}

// The area of a child window inside the dialog's client area.
RECT PlaceIn(HWND dialog, HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    // With a null source, the rectangle's two corners are taken as screen points and mapped into
    // the dialog's client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(MessageBoxTest, BoxShowsPictureBoldTextSeparatorAndButton) {
    ControlWindow top;
    ASSERT_TRUE(top.open());
    // A third argument of 0 asks for a box that is not modal, so the call returns 1 at once while
    // the box stays up.
    ASSERT_EQ(top.messageBox("The product was installed.", MB_OK, 0), 1);
    auto* dialog = static_cast<IMessageDialog*>(top.getMessageDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsKindOf(RUNTIME_CLASS(IMessageDialog)));
    HWND window = dialog->getHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window)) << "shown at once";
    EXPECT_EQ(GetWindow(window, GW_OWNER), GetParent(top.getHandle()))
        << "owned by the top-level window above the component";
    EXPECT_EQ(dialog->getText(), " ");
    EXPECT_EQ(dialog->isModal(), 0);
    EXPECT_TRUE(dialog->getLayout()->IsKindOf(RUNTIME_CLASS(IHeapLayout)));
    EXPECT_EQ(FontWeight(dialog->getFont()), 700);

    // The box holds four parts in a fixed order: picture, text, separator bar and the panel with
    // the button. The indices below rely on that order.
    ASSERT_EQ(dialog->countComponents(), 4);
    IComponent* picture = dialog->getComponent(0);
    IComponent* text = dialog->getComponent(1);
    IComponent* bar = dialog->getComponent(2);
    auto* buttons = static_cast<IContainer*>(dialog->getComponent(3));
    EXPECT_TRUE(picture->IsKindOf(RUNTIME_CLASS(iLabel)));
    EXPECT_EQ(picture->getEdge(), edgeWest);
    EXPECT_NE(picture->getBitmap(0), nullptr);
    EXPECT_TRUE(text->IsKindOf(RUNTIME_CLASS(iLabel)));
    EXPECT_EQ(text->getEdge(), edgeNorth);
    EXPECT_EQ(text->getText(), "The product was installed.");
    EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(IBar)));
    EXPECT_EQ(bar->getEdge(), edgeNorth);
    EXPECT_TRUE(buttons->IsKindOf(RUNTIME_CLASS(IPanel)));
    EXPECT_EQ(buttons->getEdge(), edgeSouth);
    EXPECT_EQ(buttons->getLayout(), dialog->getLayout()) << "the panel shares the layout";
    IButton* button = dialog->getButton();
    ASSERT_EQ(buttons->getComponent(0), button);
    EXPECT_EQ(button->getEdge(), edgeEast);
    EXPECT_NE(button->getBitmap(0), nullptr);
    EXPECT_EQ(GetFocus(), button->getHandle());

    // LR_SHARED returns the handle already loaded for the same resource and size, so the icon the
    // dialog holds can be compared by handle.
    HICON smallIcon = static_cast<HICON>(
        LoadImageA(AfxGetModuleHandle(), MAKEINTRESOURCEA(kIconMessageBox), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    ASSERT_NE(smallIcon, nullptr);
    EXPECT_EQ(dialog->sendMessage(WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(smallIcon));

    // Lets the box paint before its window and its parts are captured.
    Pump(200);
    EXPECT_TRUE(SaveWindowBitmap(window, BesideProgram("controls_message_box.bmp")));
    // Each sample counts the pixels of one part that pass its colour test over the part's whole
    // window, and the count must exceed that sample's floor, e.g. more than 300 blue pixels in the
    // picture.
    struct Sample {
        const char* label;
        IComponent* control;
        bool (*test)(COLORREF);
        int atLeast;
    } samples[] = {{"the picture's disk", picture, IsBlue, 300},
                   {"the bold text", text, IsDark, 100},
                   {"the button's tick", button, IsGreen, 20}};
    for (const Sample& sample : samples) {
        Picture shot = Picture::ofWindow(sample.control->getHandle());
        EXPECT_GT(shot.count({0, 0, shot.width(), shot.height()}, sample.test), sample.atLeast)
            << sample.label;
    }
    // All three places are in the dialog's client coordinates, so they can be ordered against each
    // other and against the client width.
    RECT pictureArea = PlaceIn(window, picture->getHandle());
    RECT textArea = PlaceIn(window, text->getHandle());
    RECT buttonArea = PlaceIn(window, button->getHandle());
    EXPECT_LT(pictureArea.right, textArea.left) << "the picture left of the text";
    EXPECT_LT(textArea.bottom, buttonArea.top) << "the button below the text";
    RECT client = dialog->getClientRect();
    EXPECT_GE(buttonArea.left, client.right / 2) << "the button on the right";
}

TEST(MessageBoxTest, SecondBoxDeletesTheFirst) {
    ControlWindow top;
    ASSERT_TRUE(top.open());
    ASSERT_EQ(top.messageBox("first", MB_OK, 0), 1);
    HWND first = top.getMessageDialog()->getHandle();
    // Opening a second box through the same window deletes the first box's window, so the old
    // handle is no longer a window.
    ASSERT_EQ(top.messageBox("second", MB_OK, 0), 1);
    EXPECT_FALSE(IsWindow(first));
    HWND second = top.getMessageDialog()->getHandle();
    EXPECT_TRUE(IsWindowVisible(second));
    // Component 1 is the text label, as in the order checked in the first test.
    EXPECT_EQ(top.getMessageDialog()->getComponent(1)->getText(), "second");
}

// Carries the owner to match into the enumeration and brings the first match back.
struct DialogSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    // Skips windows whose class is not "#32770", the standard dialog class, and also windows with
    // another owner or that are hidden. Returning FALSE stops the enumeration at the first match.
    if (lstrcmpA(className, "#32770") || GetWindow(window, GW_OWNER) != search->owner ||
        !IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}

// The visible dialog window owned by the window, or null.
HWND OwnedDialog(HWND owner) {
    DialogSearch search = {owner, nullptr};
    // Only the top-level windows of the test's own thread are visited, and that thread creates the
    // boxes.
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Presses the focused button of a running modal box from the modal loop.
void CALLBACK PressFocusedButton(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer set with no window gets an id of its own, so the id passed in is the one to kill.
    // Killing it first keeps the click from repeating.
    KillTimer(nullptr, timer);
    // The modal box gives its button the focus, so the focused window is that button.
    Click(GetFocus());
}

TEST(MessageBoxTest, ModalBoxRunsUntilItsButtonIsPressed) {
    ControlWindow top;
    ASSERT_TRUE(top.open());
    HWND owner = GetParent(top.getHandle());
    // The timer fires after 100 ms inside the box's modal loop, which dispatches it. Without the
    // timer, messageBox would not return.
    SetTimer(nullptr, 0, 100, PressFocusedButton);
    EXPECT_EQ(top.messageBox("Continue?", MB_OK, 1), 1);
    IDialog* dialog = top.getMessageDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getHandle(), nullptr) << "the run is over";
    // The owner is disabled during a modal run and must be enabled again once the run ends.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(MessageBoxTest, ProcessWideBoxIsOneBox) {
    CWinApp app("message box test");
    ControlWindow top;
    ASSERT_TRUE(top.open());
    // appMessageBox takes the application's main window as its owner, here the window above the
    // test component.
    app.m_hMainWnd = GetParent(top.getHandle());
    ASSERT_EQ(IComponent::appMessageBox("one", MB_OK, 0), 1);
    HWND first = OwnedDialog(app.m_hMainWnd);
    ASSERT_NE(first, nullptr) << "owned by the main window";
    ASSERT_EQ(IComponent::appMessageBox("two", MB_OK, 0), 1);
    EXPECT_FALSE(IsWindow(first));
    HWND second = OwnedDialog(app.m_hMainWnd);
    EXPECT_TRUE(IsWindowVisible(second));

    // Without a maker the old box goes and no new one comes.
    auto* maker = IDialog::messageDialogMaker;
    IDialog::messageDialogMaker = nullptr;
    // With no maker, the call returns 0 and the earlier box is still removed.
    EXPECT_EQ(IComponent::appMessageBox("three", MB_OK, 0), 0);
    IDialog::messageDialogMaker = maker;
    EXPECT_FALSE(IsWindow(second));

    // Left open: the program must still end cleanly (this is its last test).
    EXPECT_EQ(IComponent::appMessageBox("left open", MB_OK, 0), 1);
}

} // namespace
