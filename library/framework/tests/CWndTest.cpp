// The window object under Wine: tying objects to windows from the first
// message on, subclassing, default processing, pre-translation, the modal
// loop and its end, idle work and the window-class helper.
#include "framework/CDC.h"
#include "framework/CGdiObject.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records every message its window receives.
class RecordingWnd : public CWnd {
public:
    // Every message OnWndMsg received, in arrival order.
    std::vector<UINT> messages;
    // When set, PreTranslateMessage claims key-down messages, which lets the tree-walk test choose
    // which window handles them.
    bool consumeKeys = false; // PreTranslateMessage takes WM_KEYDOWN
    // How often PostNcDestroy ran, so tests can check that it ran exactly once.
    int destroyedCalls = 0;

    // Returns false after recording, so every message still goes on to default processing and the
    // window behaves as its class would.
    bool OnWndMsg(UINT message, WPARAM, LPARAM, LRESULT*) override {
        messages.push_back(message);
        return false;
    }
    bool PreTranslateMessage(MSG* message) override {
        return consumeKeys && message->message == WM_KEYDOWN;
    }
    void PostNcDestroy() override { ++destroyedCalls; }
    bool Saw(UINT message) const {
        for (UINT seen : messages)
            if (seen == message) return true;
        return false;
    }
};

// AfxRegisterWndClass registers once per set of values, so each call returns the same class name.
CString PlainClass() { return AfxRegisterWndClass(CS_DBLCLKS); }

bool CreateTopLevel(CWnd& window, DWORD style = WS_OVERLAPPEDWINDOW) {
    // A window with no parent and no menu, at 10,10 with size 200 by 120.
    return window.CreateEx(0, PlainClass(), "test", style, 10, 10, 200, 120, nullptr, nullptr);
}

// Dispatches everything already queued, so messages left over from creation are handled before the
// modal loop starts.
void PumpPending() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

TEST(CWndTest, ObjectSeesTheFirstMessagesOfItsOwnClass) {
    RecordingWnd window;
    ASSERT_TRUE(CreateTopLevel(window));
    EXPECT_EQ(CWnd::FromHandlePermanent(window.m_hWnd), &window);
    // WM_NCCREATE and WM_CREATE arrive before CreateEx returns, so they are recorded only if the
    // object was tied during creation.
    EXPECT_TRUE(window.Saw(WM_NCCREATE));
    EXPECT_TRUE(window.Saw(WM_CREATE));
}

TEST(CWndTest, SystemClassIsSubclassedAndKeepsItsOwnBehaviour) {
    RecordingWnd button;
    // A system class: the object is tied and the button's own procedure becomes default
    // processing, which answers the text and dialog-code queries below.
    ASSERT_TRUE(button.CreateEx(0, "BUTTON", "Press", WS_POPUP | BS_PUSHBUTTON, 0, 0, 80, 24,
                                nullptr, nullptr));
    EXPECT_TRUE(button.Saw(WM_NCCREATE));
    char text[16] = "";
    GetWindowTextA(button.m_hWnd, text, sizeof text); // handled by the button's procedure
    EXPECT_STREQ(text, "Press");
    EXPECT_EQ(SendMessageA(button.m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON, DLGC_BUTTON);

    // Restores the button's procedure and unties the object, so the WM_SETTEXT below no longer
    // reaches OnWndMsg; the test then destroys the window itself, since the object no longer holds
    // it.
    HWND handle = button.UnsubclassWindow();
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
    size_t seen = button.messages.size();
    SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Again"));
    EXPECT_EQ(button.messages.size(), seen) << "the old procedure is back";
    DestroyWindow(handle);
}

TEST(CWndTest, AttachAndSubclassRefuseWindowsThatAreTaken) {
    RecordingWnd owner;
    ASSERT_TRUE(CreateTopLevel(owner));
    RecordingWnd other;
    // The window already belongs to owner, so both Attach and SubclassWindow refuse; a null handle
    // is refused as well.
    EXPECT_FALSE(other.Attach(owner.m_hWnd));
    EXPECT_FALSE(other.SubclassWindow(owner.m_hWnd));
    EXPECT_FALSE(other.Attach(nullptr));

    // A window made directly through Win32, which no object holds yet.
    HWND raw = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_TRUE(other.Attach(raw));
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), &other);
    EXPECT_EQ(other.Detach(), raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    ASSERT_TRUE(other.Attach(raw));
    EXPECT_TRUE(other.DestroyWindow()); // an attached-only window is untied too
    EXPECT_EQ(other.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
}

TEST(CWndTest, DestroyUntiesTheObjectAndDeletingTheObjectDestroysTheWindow) {
    RecordingWnd window;
    ASSERT_TRUE(CreateTopLevel(window));
    HWND handle = window.m_hWnd;
    // Destroying clears m_hWnd, removes the map entry and runs PostNcDestroy once; a second call
    // returns false because no window is tied any more.
    EXPECT_TRUE(window.DestroyWindow());
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(window.destroyedCalls, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
    EXPECT_FALSE(window.DestroyWindow());

    auto* owned = new RecordingWnd;
    ASSERT_TRUE(CreateTopLevel(*owned));
    handle = owned->m_hWnd;
    // The destructor destroys the window the object still holds, so the handle stops being a
    // window.
    delete owned;
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
}

TEST(CWndTest, PreTranslationClimbsFromTheChildToItsTopLevelWindow) {
    RecordingWnd top;
    ASSERT_TRUE(CreateTopLevel(top));
    RecordingWnd child;
    ASSERT_TRUE(child.CreateEx(0, PlainClass(), "", WS_CHILD, 0, 0, 10, 10, top.m_hWnd, nullptr));
    // Fields in order: the child window, WM_KEYDOWN, key 'A', lParam 0, time 0 and point (0,0).
    MSG key = {child.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    // With no stop, the walk goes from the child up to top; neither object claims the key yet.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(nullptr, &key));
    top.consumeKeys = true;
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(nullptr, &key));
    // With stop set to the child, only the child is asked and it does not claim keys, so top is
    // never reached.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(child.m_hWnd, &key)) << "the walk stops at stop";
}

TEST(CWndTest, DialogFromAnInMemoryTemplateIsTiedBeforeItsFirstMessage) {
    // A template without controls, menu, class or title: the header and
    // three empty strings (WORD aligned).
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } blank = {{WS_POPUP | WS_CAPTION, 0, 0, 0, 0, 100, 30}, 0, 0, 0};
    RecordingWnd dialog;
    ASSERT_TRUE(dialog.CreateDlgIndirect(&blank.header, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.m_hWnd), &dialog);
    EXPECT_TRUE(dialog.Saw(WM_NCCREATE));
    // WM_INITDIALOG reaching OnWndMsg shows the dialog's messages go through the object.
    EXPECT_TRUE(dialog.Saw(WM_INITDIALOG));
    char className[16] = "";
    GetClassNameA(dialog.m_hWnd, className, sizeof className);
    // The dialog keeps the system dialog class, not one of the framework's classes.
    EXPECT_STREQ(className, "#32770");
    // A second creation fails while the object is still tied to the first dialog.
    EXPECT_FALSE(dialog.CreateDlgIndirect(&blank.header, nullptr, nullptr)) << "already tied";
    EXPECT_TRUE(dialog.DestroyWindow());
}

// Ends its own modal loop when it receives WM_APP or is shown.
class EndingWnd : public RecordingWnd {
public:
    // The value passed to EndModalLoop, which RunModalLoop then returns.
    int result = 0;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* out) override {
        // A nonzero wParam with WM_SHOWWINDOW means the window is being shown.
        if (message == WM_APP || (message == WM_SHOWWINDOW && wParam)) EndModalLoop(result);
        return RecordingWnd::OnWndMsg(message, wParam, lParam, out);
    }
};

TEST(CWndTest, ModalLoopRunsUntilEndModalLoopAndShowsTheWindowWhenIdle) {
    EndingWnd window;
    window.result = 7;
    ASSERT_TRUE(CreateTopLevel(window));
    EXPECT_FALSE(window.IsInModalLoop());
    // MLF_SHOWONIDLE shows the window when the queue first runs empty; the resulting WM_SHOWWINDOW
    // ends the loop with 7, and the window stays visible.
    EXPECT_EQ(window.RunModalLoop(MLF_SHOWONIDLE), 7);
    EXPECT_FALSE(window.IsInModalLoop());
    EXPECT_TRUE(IsWindowVisible(window.m_hWnd));
}

TEST(CWndTest, QuitMessageEndsTheModalLoopAndIsPostedAgain) {
    EndingWnd window;
    ASSERT_TRUE(CreateTopLevel(window));
    // The loop ends with -1 on WM_QUIT and posts the quit message again, which keeps its exit code
    // 3.
    PostQuitMessage(3);
    EXPECT_EQ(window.RunModalLoop(0), -1);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(CWndTest, ModalLoopEndsWhenItsWindowIsDestroyed) {
    EndingWnd window;
    ASSERT_TRUE(CreateTopLevel(window));
    // Default processing of WM_CLOSE destroys the window, which ends the loop; no EndModalLoop
    // call sets a result, so the 5 stored beforehand comes back.
    PostMessageA(window.m_hWnd, WM_CLOSE, 0, 0);
    window.m_nModalResult = 5;
    EXPECT_EQ(window.RunModalLoop(0), 5);
}

// Counts idle calls and ends the loop after a few.
class IdleApp : public CWinApp {
public:
    std::vector<LONG> counts;
    CWnd* modal = nullptr;
    IdleApp() : CWinApp("VelmarFrameworkTest") {}
    // Asks for more idle work for counts 0 and 1, then at count 2 ends the modal loop and asks for
    // no more, which gives the recorded counts {0, 1, 2}.
    bool OnIdle(LONG count) override {
        counts.push_back(count);
        if (count < 2) return true;
        if (modal) modal->EndModalLoop(1);
        return false;
    }
};

TEST(CWndTest, IdleWorkRunsWhenTheQueueIsEmptyUntilItAsksForNoMore) {
    IdleApp app;
    EndingWnd window;
    window.result = 1;
    ASSERT_TRUE(CreateTopLevel(window));
    app.modal = &window;
    PumpPending();
    EXPECT_EQ(window.RunModalLoop(0), 1);
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2}));
    app.counts.clear();
    PostMessageA(window.m_hWnd, WM_APP, 0, 0);
    // MLF_NOKICKIDLE skips the application's idle work, so only the posted WM_APP, through
    // EndingWnd, can end this loop.
    EXPECT_EQ(window.RunModalLoop(MLF_NOKICKIDLE), 1) << "a posted message ends it";
}

TEST(CWndTest, SafeOwnerIsTheTopLevelWindowOfAChild) {
    RecordingWnd top;
    ASSERT_TRUE(CreateTopLevel(top));
    RecordingWnd child;
    ASSERT_TRUE(child.CreateEx(0, PlainClass(), "", WS_CHILD, 0, 0, 10, 10, top.m_hWnd, nullptr));
    // Starts non-null, so the check below shows that GetSafeOwner writes null there.
    HWND disabled = reinterpret_cast<HWND>(1);
    // A child's top-level window is top; since that is the owner itself, nothing is disabled.
    EXPECT_EQ(CWnd::GetSafeOwner(child.m_hWnd, &disabled), top.m_hWnd);
    EXPECT_EQ(disabled, nullptr) << "the owner itself is not disabled here";
    EXPECT_TRUE(IsWindowEnabled(top.m_hWnd));

    RecordingWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 10, 10, top.m_hWnd, nullptr));
    // For a pop-up owned by top the owner is the pop-up itself, and top, being a different window,
    // is disabled and reported.
    EXPECT_EQ(CWnd::GetSafeOwner(popup.m_hWnd, &disabled), popup.m_hWnd);
    EXPECT_EQ(disabled, top.m_hWnd) << "the top-level owner is disabled for the run";
    EXPECT_FALSE(IsWindowEnabled(top.m_hWnd));
    // GetSafeOwner leaves the disabled window for the caller to enable again.
    EnableWindow(top.m_hWnd, TRUE);
    // No parent and no main window give no owner.
    EXPECT_EQ(CWnd::GetSafeOwner(nullptr, nullptr), nullptr) << "no parent, no main window";
}

TEST(CWndTest, CenterWindowPutsTheWindowInTheMiddleOfTheOther) {
    RecordingWnd big;
    ASSERT_TRUE(big.CreateEx(0, PlainClass(), "", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr));
    RecordingWnd small;
    ASSERT_TRUE(small.CreateEx(0, PlainClass(), "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
    small.CenterWindow(big.m_hWnd);
    RECT rect;
    GetWindowRect(small.m_hWnd, &rect);
    // The big window's centre is (300, 250); the 100 by 50 window centred there starts at 300 - 50
    // = 250 and 250 - 25 = 225.
    EXPECT_EQ(rect.left, 250);
    EXPECT_EQ(rect.top, 225);
}

TEST(CWndTest, WindowClassIsRegisteredOncePerSetOfValues) {
    CString first = AfxRegisterWndClass(CS_HREDRAW, nullptr, GetSysColorBrush(COLOR_WINDOW));
    EXPECT_FALSE(first.IsEmpty());
    // The same values give the same class name and a different class style a different one; the
    // class lives in the library module and uses the framework's window procedure.
    EXPECT_STREQ(AfxRegisterWndClass(CS_HREDRAW, nullptr, GetSysColorBrush(COLOR_WINDOW)), first);
    EXPECT_STRNE(AfxRegisterWndClass(CS_VREDRAW, nullptr, GetSysColorBrush(COLOR_WINDOW)), first);
    WNDCLASSA info;
    ASSERT_TRUE(GetClassInfoA(AfxGetModuleHandle(), first, &info));
    EXPECT_EQ(info.lpfnWndProc, AfxStandardWindowProc);
}

TEST(CWndTest, ClientContextFillsAndRegionsAreOwned) {
    RecordingWnd window;
    // Created visible, so the client context can draw and GetPixel can read the pixels back.
    ASSERT_TRUE(CreateTopLevel(window, WS_POPUP | WS_VISIBLE));
    {
        CClientDC dc(window.m_hWnd);
        ASSERT_NE(dc.GetSafeHdc(), nullptr);
        dc.FillSolidRect(CRect(0, 0, 20, 20), RGB(10, 200, 30));
        EXPECT_EQ(GetPixel(dc, 5, 5), RGB(10, 200, 30));
        // BLACKNESS paints the area black whatever was there, so the green pixel turns black.
        EXPECT_TRUE(dc.PatBlt(0, 0, 20, 20, BLACKNESS));
        EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
    }
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(0, 0, 10, 10));
    HRGN handle = region;
    EXPECT_TRUE(PtInRegion(handle, 5, 5));
    // DeleteObject frees the region and clears the handle, so a second call has nothing to delete
    // and returns false.
    EXPECT_TRUE(region.DeleteObject());
    EXPECT_EQ(region.GetSafeHandle(), nullptr);
    EXPECT_FALSE(region.DeleteObject());
}

// Profile values go to the test application's own key and are removed after.
class ProfileTest : public ::testing::Test {
protected:
    // The name given here becomes the application part of every profile key path.
    CWinApp app{"VelmarProfileTest"};
    void SetUp() override { app.SetRegistryKey("VelmarTests"); }
    // Subkeys are deleted before the keys that hold them, since RegDeleteKeyA does not delete a
    // key that still has subkeys.
    void TearDown() override {
        RegDeleteKeyA(HKEY_CURRENT_USER, app.ProfileKeyPath("Numbers"));
        RegDeleteKeyA(HKEY_CURRENT_USER, app.ProfileKeyPath("Texts"));
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VelmarTests\\VelmarProfileTest");
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VelmarTests");
    }
};

TEST_F(ProfileTest, KeyNamesTheCompanyAndTheApplication) {
    EXPECT_STREQ(app.ProfileKeyPath("Print font"),
                 "Software\\VelmarTests\\VelmarProfileTest\\Print font");
    // Without a registry key the path holds only the application name and the section.
    app.SetRegistryKey(nullptr);
    EXPECT_STREQ(app.ProfileKeyPath("Common"), "Software\\VelmarProfileTest\\Common");
}

TEST_F(ProfileTest, IntegersAndStringsRoundTripAndMissingOnesGiveTheDefault) {
    EXPECT_EQ(app.GetProfileInt("Numbers", "Height", -1), -1);
    EXPECT_STREQ(app.GetProfileString("Texts", "Face", "none"), "none");
    EXPECT_STREQ(app.GetProfileString("Texts", "Face"), "");
    ASSERT_TRUE(app.WriteProfileInt("Numbers", "Height", -42));
    ASSERT_TRUE(app.WriteProfileString("Texts", "Face", "Arial"));
    ASSERT_TRUE(app.WriteProfileString("Texts", "Empty", ""));
    EXPECT_EQ(app.GetProfileInt("Numbers", "Height", 0), -42);
    EXPECT_STREQ(app.GetProfileString("Texts", "Face"), "Arial");
    EXPECT_STREQ(app.GetProfileString("Texts", "Empty", "x"), "");
    // A value stored as a string is not read as an integer, so the default comes back.
    EXPECT_EQ(app.GetProfileInt("Texts", "Face", 9), 9) << "a string is not an integer";
}

TEST(CWinAppTest, ModelessDisablingNests) {
    CWinApp app("VelmarModelessTest");
    EXPECT_TRUE(app.IsModelessEnabled());
    app.EnableModeless(false);
    app.EnableModeless(false);
    // Two disables need two enables: after one enable modeless windows are still disabled, and
    // only after the enables have matched both disables are they enabled again.
    app.EnableModeless(true);
    EXPECT_FALSE(app.IsModelessEnabled());
    app.EnableModeless(true);
    app.EnableModeless(true);
    EXPECT_TRUE(app.IsModelessEnabled());
}

} // namespace
