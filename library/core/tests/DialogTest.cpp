// Windows, frames and dialogs under Wine: modal runs with their results and
// their owners disabled and enabled again, modeless dialogs, captions, Tab
// navigation, frames as top-level and as child windows, resizable frames,
// icons, the message box's bookkeeping, and a screenshot of a dialog.
#include "WindowTestSupport.h"

#include "core/IDialog.h"
#include "core/IFrame.h"
#include "core/IPanel.h"
#include "framework/CDC.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// An owner for dialogs as an application has one: a hidden pop-up owned by
// a hidden top-level window, which the safe-owner lookup disables as well.
// Hidden windows come and go without waiting for the X server.
struct Owners {
    // Created hidden, with no WS_VISIBLE, and declared before owner: members initialize in
    // declaration order, so this handle already exists when owner names it as its owner.
    HWND top = CreateWindowExA(0, TestWindowClass(), "top", WS_POPUP, 20, 20, 400, 300, nullptr,
                               nullptr, AfxGetModuleHandle(), nullptr);
    HWND owner = CreateWindowExA(0, TestWindowClass(), "owner", WS_POPUP, 40, 30, 300, 200, top,
                                 nullptr, AfxGetModuleHandle(), nullptr);
    // Destroys in reverse order of creation, so the owned pop-up is gone before the window that
    // owns it.
    ~Owners() {
        DestroyWindow(owner);
        DestroyWindow(top);
    }
};

// The handle of a window that no longer exists.
HWND GoneWindow() {
    // The handle really was a window once, so IsWindow on it is false afterwards, unlike a made-up
    // value.
    HWND window = CreateWindowExA(0, TestWindowClass(), "gone", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, AfxGetModuleHandle(), nullptr);
    DestroyWindow(window);
    return window;
}

// A dialog that records the events reaching it and runs a script on each
// of its show events: script(dialog, record code, event).
class ScriptedDialog : public IDialog {
    DECLARE_DYNAMIC(ScriptedDialog)
public:
    // No content and no extra or extended styles; the tests read a non-null handle right after
    // construction, so the window exists before show().
    ScriptedDialog(HWND owner, int modal, const char* title)
        : IDialog(owner, modal, title, nullptr, 0, 0) {}

    // Every event is logged before anything else. The script runs only for notifications aimed at
    // this dialog that carry a notify payload, and it runs before IDialog's own handling, which
    // still follows in every case.
    int handleEvent(IEvent* event) override {
        log.record(event);
        if (script && event->id == evNotify && event->target == this && event->notify)
            script(*this, event->notify->code, event);
        return IDialog::handleEvent(event);
    }
    // Menu commands end the dialog with their identifier, as the installer's
    // pages end theirs with their button codes.
    int action(IEvent* event) override {
        // The command identifier arrives in event->key: posting WM_COMMAND with wParam 7 makes
        // show() return 7.
        EndDialog(event->key);
        return 1;
    }

    EventLog log;
    // Empty by default, so handleEvent logs events but runs nothing.
    std::function<void(ScriptedDialog&, int, IEvent*)> script;
};
IMPLEMENT_DYNAMIC(ScriptedDialog, IDialog)

// What a script saw while the dialog was up.
struct RunState {
    bool ownerEnabled = true;
    bool topEnabled = true;
    bool visible = false;
    bool modelessEnabled = true;
};

// Without a CWinApp, modelessEnabled reads as true.
RunState Observe(const Owners& owners, ScriptedDialog& dialog) {
    CWinApp* app = AfxGetApp();
    return {IsWindowEnabled(owners.owner) != 0, IsWindowEnabled(owners.top) != 0,
            IsWindowVisible(dialog.getHandle()) != 0, !app || app->IsModelessEnabled()};
}

// Each case builds fresh owners and a fresh dialog, so one case's disabled owners cannot leak into
// the next. Cancel and the close box both end with 2, and dispose() ends with 1.
TEST(ModalDialogTest, RunEndsWithItsResultAndEnablesTheOwnersOnTheWayOut) {
    struct Case {
        const char* label;
        UINT message; // posted once the dialog is shown; 0: dispose() instead
        WPARAM wParam;
        int expected;
    } cases[] = {
        {"menu command 7, ended by EndDialog(7)", WM_COMMAND, 7, 7},
        {"IDCANCEL", WM_COMMAND, IDCANCEL, 2},
        {"close box", WM_SYSCOMMAND, SC_CLOSE, 2},
        {"dispose", 0, 0, 1},
    };
    // An application object must exist so that IsModelessEnabled can be read before, during and
    // after the run.
    CWinApp app("dialog tests");
    for (const Case& c : cases) {
        Owners owners;
        ScriptedDialog dialog(owners.owner, 1, "Modal");
        HWND window = dialog.getHandle();
        ASSERT_NE(window, nullptr) << c.label;
        // The owner is disabled by construction already, before show() starts any loop.
        EXPECT_FALSE(IsWindowEnabled(owners.owner)) << c.label << ": disabled at creation";
        RunState during;
        // Captures by reference, so during is filled inside the run and read after show() returns.
        dialog.script = [&](ScriptedDialog& self, int code, IEvent*) {
            if (code != dialogShown) return;
            during = Observe(owners, self);
            // Posted, not sent, so the message is handled by the modal loop after the script has
            // returned.
            if (c.message)
                PostMessageA(self.getHandle(), c.message, c.wParam, 0);
            else
                self.dispose();
        };
        EXPECT_EQ(dialog.show(), c.expected) << c.label;
        EXPECT_FALSE(during.ownerEnabled) << c.label;
        EXPECT_FALSE(during.topEnabled) << c.label << ": the safe-owner lookup disabled it";
        EXPECT_TRUE(during.visible) << c.label;
        EXPECT_FALSE(during.modelessEnabled) << c.label;
        EXPECT_TRUE(IsWindowEnabled(owners.owner)) << c.label;
        EXPECT_TRUE(IsWindowEnabled(owners.top)) << c.label;
        EXPECT_TRUE(app.IsModelessEnabled()) << c.label;
        // After the run both the window and the object's handle are gone. A second show() then
        // behaves like a dialog that never had a window and gives 2.
        EXPECT_FALSE(IsWindow(window)) << c.label << ": the window is destroyed";
        EXPECT_EQ(dialog.getHandle(), nullptr) << c.label;
        EXPECT_EQ(dialog.show(), 2) << c.label << ": shown again without create";
    }
}

// The about-to-show notification comes first, then the shown notification. Ending the dialog
// inside the shown notification gives 4 as show()'s result.
TEST(ModalDialogTest, ShowEventsComeInOrderAroundTheRun) {
    Owners owners;
    ScriptedDialog dialog(owners.owner, 1, "Modal");
    std::vector<int> codes;
    dialog.script = [&](ScriptedDialog& self, int code, IEvent* event) {
        codes.push_back(code);
        // A modal run always offers -1 in event->result, unlike the 1 a modeless show offers.
        EXPECT_EQ(event->result, -1) << "a modal run does not ask to stay hidden";
        if (code == dialogShown) self.EndDialog(4);
    };
    EXPECT_EQ(dialog.show(), 4);
    EXPECT_EQ(codes, (std::vector<int>{dialogAboutToShow, dialogShown}));
}

TEST(ModalDialogTest, EndDialogBeforeTheLoopEndsTheRunWithoutIt) {
    Owners owners;
    ScriptedDialog dialog(owners.owner, 1, "Modal");
    dialog.script = [&](ScriptedDialog& self, int code, IEvent*) {
        if (code != dialogAboutToShow) return;
        self.EndDialog(9);
        // Would end a loop that ran anyway, with another result.
        PostMessageA(self.getHandle(), WM_COMMAND, 99, 0);
    };
    // Result 9 rather than 99 shows that no loop ran to process the posted command, and the owner
    // is still enabled again on the way out.
    EXPECT_EQ(dialog.show(), 9);
    EXPECT_TRUE(IsWindowEnabled(owners.owner));
}

// Without any show(), the destructor alone must undo what construction disabled: both owner
// windows and the application's modeless windows.
TEST(ModalDialogTest, DialogThatIsNeverShownEnablesItsOwnersWhenDeleted) {
    CWinApp app("dialog tests");
    Owners owners;
    {
        ScriptedDialog dialog(owners.owner, 1, "Modal");
        ASSERT_NE(dialog.getHandle(), nullptr);
        EXPECT_FALSE(IsWindowEnabled(owners.owner));
        EXPECT_FALSE(IsWindowEnabled(owners.top));
        EXPECT_FALSE(app.IsModelessEnabled());
    }
    EXPECT_TRUE(IsWindowEnabled(owners.owner));
    EXPECT_TRUE(IsWindowEnabled(owners.top));
    EXPECT_TRUE(app.IsModelessEnabled());
}

// Ends its dialog with 5 when it is first painted: content that closes the
// dialog that a constructor runs.
class ClosingContent : public Probe {
public:
    int onPaint(IEvent* event) override {
        // Reacts only to the paint of its own window, not of children, and only once, so later
        // repaints do not call EndDialog again.
        if (!ended && event->hwnd == getHandle()) {
            ended = true;
            // getParent() is the dialog this content was given to.
            static_cast<IDialog*>(getParent())->EndDialog(5);
        }
        return Probe::onPaint(event);
    }
    bool ended = false;
};

// A dialog built with content runs modally inside its constructor. By the time the next line runs,
// the content has painted, ended the run with 5, and the window is destroyed.
TEST(ModalDialogTest, ConstructorWithContentRunsAModalDialogAtOnce) {
    Owners owners;
    auto* content = new ClosingContent();
    IDialog dialog(owners.owner, 1, "Content", content, 0, 0);
    EXPECT_TRUE(content->ended);
    EXPECT_EQ(dialog.getHandle(), nullptr) << "the run is over";
    EXPECT_EQ(dialog.getComponent(0), content);
    // The content is placed at the centre edge.
    EXPECT_EQ(content->getEdge(), edgeCenter);
    EXPECT_TRUE(IsWindowEnabled(owners.owner));
}

// A default-built dialog has no window. show() gives 2, and setResizable and dispose() must simply
// do nothing.
TEST(DialogTest, ShowWithoutAWindowGives2) {
    IDialog dialog;
    EXPECT_EQ(dialog.getHandle(), nullptr);
    EXPECT_EQ(dialog.isModal(), 0);
    EXPECT_EQ(dialog.getTitle(), "");
    EXPECT_EQ(dialog.show(), 2);
    EXPECT_EQ(dialog.isResizable(), 0);
    dialog.setResizable(1); // nothing to change
    dialog.dispose();
}

// A modeless show() returns 1 whether or not the window appears. The handler is offered 1 in
// event->result, and writing 0 there keeps the dialog hidden.
TEST(DialogTest, ModelessDialogStaysHiddenWhenItsHandlerSaysSo) {
    struct Case {
        const char* label;
        bool keepHidden;
    } cases[] = {{"handler leaves the result", false}, {"handler sets the result to 0", true}};
    for (const Case& c : cases) {
        Owners owners;
        ScriptedDialog dialog(owners.owner, 0, "Modeless");
        LONG_PTR offered = 0;
        dialog.script = [&](ScriptedDialog&, int code, IEvent* event) {
            if (code != dialogAboutToShow) return;
            offered = event->result;
            if (c.keepHidden) event->result = 0;
        };
        // show() is called before anything is read, and the owner stays enabled because only modal
        // dialogs disable their owners.
        EXPECT_EQ(dialog.show(), 1) << c.label;
        EXPECT_EQ(offered, 1) << c.label;
        EXPECT_EQ(IsWindowVisible(dialog.getHandle()) != 0, !c.keepHidden) << c.label;
        EXPECT_EQ(GetWindow(dialog.getHandle(), GW_OWNER), owners.owner) << c.label;
        EXPECT_TRUE(IsWindowEnabled(owners.owner)) << c.label << ": a modeless dialog";
    }
}

// A dead owner handle is swapped for the application's main window, for modal and modeless dialogs
// alike.
TEST(DialogTest, OwnerWindowThatIsGoneIsReplacedByTheMainWindow) {
    Owners owners;
    CWinApp app("owner test");
    app.m_hMainWnd = owners.top;
    for (int modal : {0, 1}) {
        IDialog dialog(GoneWindow(), modal, "Orphan", nullptr, 0, 0);
        ASSERT_NE(dialog.getHandle(), nullptr) << modal;
        EXPECT_EQ(GetWindow(dialog.getHandle(), GW_OWNER), owners.top) << modal;
    }
}

// A null title drops both the caption and the system menu, but an empty title still gets a
// caption. Every dialog is a sizable pop-up.
TEST(DialogTest, TitleGivesTheCaptionAndNullTitleNoCaption) {
    struct Case {
        const char* label;
        const char* title;
        bool caption;
        const char* text;
    } cases[] = {{"null title", nullptr, false, ""},
                 {"empty title", "", true, ""},
                 {"title", "Setup", true, "Setup"}};
    Owners owners;
    for (const Case& c : cases) {
        for (int modal : {0, 1}) {
            ScriptedDialog dialog(owners.owner, modal, c.title);
            ASSERT_NE(dialog.getHandle(), nullptr) << c.label;
            DWORD style = dialog.getStyle();
            EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, c.caption) << c.label;
            EXPECT_EQ((style & WS_SYSMENU) != 0, c.caption) << c.label;
            EXPECT_TRUE(style & WS_THICKFRAME) << c.label;
            EXPECT_TRUE(style & WS_POPUP) << c.label;
            EXPECT_EQ(dialog.getText(), c.text) << c.label;
            EXPECT_EQ(dialog.isModal(), modal) << c.label;
        }
    }
}

TEST(DialogTest, ExtraAndExtendedStylesReachTheWindow) {
    Owners owners;
    IDialog dialog(owners.owner, 0, "Styled", nullptr, WS_CLIPCHILDREN, WS_EX_TOOLWINDOW);
    EXPECT_TRUE(dialog.getStyle() & WS_CLIPCHILDREN);
    EXPECT_TRUE(GetWindowLongA(dialog.getHandle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    // DS_SETFONT makes the dialog use its template's font, read back through WM_GETFONT.
    IDialog withFont(owners.owner, 0, "Font", nullptr, DS_SETFONT, 0);
    LOGFONTA font = {};
    GetObjectA(reinterpret_cast<HFONT>(withFont.sendMessage(WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif") << "the template's font";
}

// Bit 0x80 marks a key as down in the keyboard state array. Because the state belongs to the
// thread, the next key message handled sees Shift as pressed.
void SetShiftKey(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Only enabled, visible controls with WS_TABSTOP are stops, and the panel is searched into. The
// order is first, nested, last: plain has no tab-stop style, and disabled and hidden are skipped.
TEST(DialogTest, TabAndShiftTabWrapAroundTheTabStops) {
    Owners owners;
    ScriptedDialog dialog(owners.owner, 0, "Tabs");
    auto* first = new Probe(WS_TABSTOP);
    auto* panel = new Panel();
    auto* nested = new Probe(WS_TABSTOP);
    auto* plain = new Probe();
    auto* disabled = new Probe(WS_TABSTOP);
    auto* hidden = new Probe(WS_TABSTOP);
    auto* last = new Probe(WS_TABSTOP);
    dialog.add("north", first, nullptr);
    dialog.add("center", panel, nullptr);
    panel->add("center", nested, nullptr);
    for (IComponent* component : {plain, disabled, hidden, last}) dialog.add(component, nullptr);
    disabled->enable(0);
    hidden->showWindow(0);
    // A modeless show() returns 1.
    ASSERT_TRUE(dialog.show());

    HWND outside = dialog.getHandle();
    struct Case {
        const char* label;
        // Focus on the dialog itself lies outside the stop list. Tab from there goes to the first
        // stop, Shift+Tab to the last.
        IComponent* from; // null: the dialog's own window
        bool shift;
        IComponent* expected;
    } cases[] = {{"Tab", first, false, nested},
                 {"Tab into the panel and out", nested, false, last},
                 {"Tab on the last wraps", last, false, first},
                 {"Shift+Tab", last, true, nested},
                 {"Shift+Tab on the first wraps", first, true, last},
                 {"Tab from outside the list", nullptr, false, first},
                 {"Shift+Tab from outside the list", nullptr, true, last}};
    for (const Case& c : cases) {
        HWND from = c.from ? c.from->getHandle() : outside;
        SetFocus(from);
        SetShiftKey(c.shift);
        // Sent straight to the focused child, so the Tab reaches the dialog only by climbing up
        // from the child.
        SendMessageA(from, WM_KEYDOWN, VK_TAB, 0);
        // Cleared after each case so a Shift press cannot carry over into the next case's Tab.
        SetShiftKey(false);
        EXPECT_EQ(GetFocus(), c.expected->getHandle()) << c.label;
    }
    // The first case starts from first, so the earliest key-down in the log is expected to name
    // first as its target.
    const Recorded* key = dialog.log.find(evKeyDown);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->target, first) << "the child's key climbed to the dialog";
    EXPECT_EQ(key->key, VK_TAB);
}

TEST(FrameTest, FrameIsCreatedDisposedAndCreatedAgain) {
    Owners owners;
    // Flag 0 creates the window at once. The frame has a caption, a system menu and a sizing
    // border, and it is neither a child nor visible.
    IFrame frame(owners.owner, "Tables", 0);
    HWND first = frame.getHandle();
    ASSERT_NE(first, nullptr);
    DWORD style = frame.getStyle();
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CHILD | WS_VISIBLE),
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongA(first, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(frame.getText(), "Tables");
    EXPECT_EQ(GetWindow(first, GW_OWNER), owners.owner);
    EXPECT_EQ(Show(frame.getWindowRect()), Show(Place{40, 30, 200, 200}))
        << "at the owner's corner";
    // create() gives 0 while a window exists and 1 when it makes one, as after dispose() below.
    EXPECT_EQ(frame.create(), 0) << "a window exists";

    frame.dispose();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(frame.getHandle(), nullptr);
    // After dispose(), show() gives 0 and the title survives re-creation.
    EXPECT_EQ(frame.show(), 0);
    ASSERT_EQ(frame.create(), 1);
    EXPECT_NE(frame.getHandle(), nullptr);
    EXPECT_EQ(frame.getText(), "Tables");
    // The preferred size stays 200 by 200 whatever area is offered; here it is only 50 by 50.
    EXPECT_EQ(Show(frame.preferredSize({0, 0, 50, 50})), Show(SIZE{200, 200}));

    // Flag 1 defers creation to a later create().
    IFrame later(owners.owner, "Later", 1);
    EXPECT_EQ(later.getHandle(), nullptr) << "creation deferred";
    // A frame owned by another frame takes it as its parent object, and that frame's window as its
    // owner window.
    IFrame owned(&frame, "Owned", 0);
    EXPECT_EQ(owned.getParent(), &frame);
    EXPECT_EQ(GetWindow(owned.getHandle(), GW_OWNER), frame.getHandle());

    // Unlike a dialog, a frame does not substitute the main window for a dead owner; it is left
    // with no owner at all.
    IFrame orphan(GoneWindow(), "Orphan", 0);
    ASSERT_NE(orphan.getHandle(), nullptr) << "an owner that is gone is left out";
    EXPECT_EQ(GetWindow(orphan.getHandle(), GW_OWNER), nullptr);
}

TEST(FrameTest, FrameInsideAContainerIsAChildWindowWithItsChildren) {
    TestWindow top;
    ASSERT_TRUE(top.open());
    // Starts as a top-level window holding a child probe.
    auto* frame = new IFrame(static_cast<HWND>(nullptr), "Inner", 0);
    auto* inside = new Probe();
    frame->add("center", inside, nullptr);
    HWND topLevel = frame->getHandle();
    ASSERT_NE(topLevel, nullptr);
    EXPECT_FALSE(frame->getStyle() & WS_CHILD);

    // Adding the frame to a container destroys the top-level window and makes a visible child
    // window of the container. The probe is re-created inside the new window.
    top.add("center", frame, nullptr);
    EXPECT_FALSE(IsWindow(topLevel));
    HWND child = frame->getHandle();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(frame->getStyle() & (WS_CHILD | WS_VISIBLE),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(GetParent(child), top.getHandle());
    EXPECT_EQ(GetParent(inside->getHandle()), child);
    EXPECT_EQ(frame->getParent(), &top);

    frame->dispose();
    EXPECT_EQ(frame->getHandle(), nullptr);
    // createChild needs a parent window: with null it gives 0, and with a handle it gives 1 and
    // re-creates the children inside.
    EXPECT_EQ(frame->createChild(nullptr), 0);
    EXPECT_EQ(frame->createChild(top.getHandle()), 1) << "created again as a child";
    EXPECT_EQ(GetParent(inside->getHandle()), frame->getHandle());
    EXPECT_EQ(frame->show(), 1);
}

TEST(FrameTest, SetResizableExchangesTheSizingBorderAndTheDialogFrame) {
    Owners owners;
    IFrame frame(owners.owner, "Frame", 0);
    ScriptedDialog dialog(owners.owner, 0, "Dialog");
    // Frames and dialogs both start resizable and are checked the same way.
    for (IWindow* window : {static_cast<IWindow*>(&frame), static_cast<IWindow*>(&dialog)}) {
        const char* label = window->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(window->isResizable(), 1) << label;
        int wideClient = CRect(window->getClientRect()).Width();
        // Turning resizing off trades WS_THICKFRAME for DS_MODALFRAME. The thinner border leaves a
        // wider client area, which shows the frame was recomputed. Turning it back on restores the
        // exact width.
        window->setResizable(0);
        EXPECT_EQ(window->isResizable(), 0) << label;
        EXPECT_EQ(window->getStyle() & (WS_THICKFRAME | DS_MODALFRAME),
                  static_cast<DWORD>(DS_MODALFRAME))
            << label;
        EXPECT_GT(CRect(window->getClientRect()).Width(), wideClient)
            << label << ": the frame was recomputed";
        window->setResizable(1);
        EXPECT_EQ(window->getStyle() & (WS_THICKFRAME | DS_MODALFRAME),
                  static_cast<DWORD>(WS_THICKFRAME))
            << label;
        EXPECT_EQ(CRect(window->getClientRect()).Width(), wideClient) << label;
    }
}

// Gives 0 for a null handle or a failed lookup. For a monochrome icon there is no colour bitmap,
// so the mask supplies the width. GetIconInfo hands the caller bitmaps it owns, so both are
// deleted.
int IconWidth(LRESULT icon) {
    ICONINFO info = {};
    if (!icon || !GetIconInfo(reinterpret_cast<HICON>(icon), &info)) return 0;
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST(IconTest, DialogTakesTheMainWindowsIconsOrTheLibrarysOwn) {
    Owners owners;
    {
        // With no main window to copy from, the dialog gets the library's own icons, sized to the
        // system's big and small icon metrics.
        IDialog dialog(owners.owner, 0, "Icons", nullptr, 0, 0);
        EXPECT_EQ(IconWidth(dialog.sendMessage(WM_GETICON, ICON_BIG, 0)),
                  GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(IconWidth(dialog.sendMessage(WM_GETICON, ICON_SMALL, 0)),
                  GetSystemMetrics(SM_CXSMICON));
        // Both dialogs hold the same small-icon handle.
        IDialog second(owners.owner, 0, "Icons", nullptr, 0, 0);
        EXPECT_EQ(second.sendMessage(WM_GETICON, ICON_SMALL, 0),
                  dialog.sendMessage(WM_GETICON, ICON_SMALL, 0))
            << "loaded once for all dialogs";
    }
    // Once a main window carries icons, a new dialog takes that window's big and small icons as
    // they are.
    CWinApp app("icon test");
    app.m_hMainWnd = owners.top;
    HICON bigIcon = LoadIconA(nullptr, IDI_APPLICATION);
    HICON smallIcon = LoadIconA(nullptr, IDI_WARNING);
    SendMessageA(owners.top, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageA(owners.top, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    IDialog dialog(owners.owner, 0, "Icons", nullptr, 0, 0);
    EXPECT_EQ(dialog.sendMessage(WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(bigIcon));
    EXPECT_EQ(dialog.sendMessage(WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(smallIcon));
}

TEST(IconTest, FrameSetsAndReadsItsIcon) {
    IFrame frame(static_cast<HWND>(nullptr), "Frame", 1);
    HICON icon = LoadIconA(nullptr, IDI_INFORMATION);
    // Before the window exists, the icon is kept but cannot be read back.
    frame.setIconImage(icon, ICON_BIG);
    EXPECT_EQ(frame.getIconImage(ICON_BIG), nullptr) << "no window yet";
    // Flag 1 deferred creation, so create() makes the window here and gives 1. The icon set
    // earlier ends up in the window class, which is checked through the class name.
    ASSERT_EQ(frame.create(), 1);
    WNDCLASSA windowClass = {};
    char className[64] = "";
    GetClassNameA(frame.getHandle(), className, sizeof className);
    ASSERT_TRUE(GetClassInfoA(AfxGetModuleHandle(), className, &windowClass));
    EXPECT_EQ(windowClass.hIcon, icon) << "the class carries the icon";
    frame.setIconImage(icon, ICON_SMALL);
    EXPECT_EQ(frame.getIconImage(ICON_SMALL), icon);
}

// Message dialogs as a maker in the controls module makes them, counted.
struct MakerCalls {
    int made = 0;
    int deleted = 0;
    HWND owner = nullptr;
    HFONT font = nullptr;
    CString text;
    int modal = -1;
};
MakerCalls g_maker;

class CountedDialog : public IDialog {
public:
    // Counts each deleted box, so the tests can see when a component or the process replaces or
    // frees one.
    ~CountedDialog() override { ++g_maker.deleted; }
};

// Records its arguments and returns a dialog that has no window.
IDialog* CountingMaker(HWND owner, const char* text, HFONT font, int modal) {
    ++g_maker.made;
    g_maker.owner = owner;
    g_maker.text = text;
    g_maker.font = font;
    g_maker.modal = modal;
    return new CountedDialog();
}

// Swaps the static maker for one scope and restores the saved one on exit, so no test leaves its
// maker to the others. Copying is disabled so the restore happens exactly once.
class MakerScope {
public:
    explicit MakerScope(IDialog* (*maker)(HWND, const char*, HFONT, int))
        : m_saved(IDialog::messageDialogMaker) {
        IDialog::messageDialogMaker = maker;
    }
    ~MakerScope() { IDialog::messageDialogMaker = m_saved; }
    MakerScope(const MakerScope&) = delete;
    MakerScope& operator=(const MakerScope&) = delete;

private:
    IDialog* (*m_saved)(HWND, const char*, HFONT, int);
};

class MessageBoxTest : public testing::Test {
protected:
    void SetUp() override { g_maker = MakerCalls(); }
};

// Each component keeps one box. A component's new box deletes its previous one, while another
// component's box is left alone.
TEST_F(MessageBoxTest, SecondBoxDeletesTheFirstAndIsOwnedByTheTopLevelWindow) {
    MakerScope scope(CountingMaker);
    TestWindow top;
    // The inner probe's nearest window is the top window's, through the windowless panel.
    auto* panel = new IPanel(); // windowless: the nearest window is top's
    top.add("center", panel, nullptr);
    auto* inner = new Probe();
    panel->add("center", inner, nullptr);
    ASSERT_TRUE(top.open());
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    top.setFont(font, false);

    // Returns 1 once a maker has given a dialog. The first call passes 0, which reaches the maker
    // as modal 0.
    EXPECT_EQ(inner->messageBox("first", MB_OK, 0), 1);
    HWND desktop = GetParent(top.getHandle());
    // The owner passed is GetParent of the top window.
    EXPECT_EQ(g_maker.owner, desktop) << "the top-level window above the child windows";
    EXPECT_EQ(g_maker.text, "first");
    EXPECT_EQ(g_maker.font, font) << "the component's font";
    EXPECT_EQ(g_maker.modal, 0);
    EXPECT_EQ(g_maker.deleted, 0);
    // The panel's box is its own, so inner's first box survives: after three boxes only one is
    // deleted, the one inner's third box replaced.
    EXPECT_EQ(panel->messageBox("second", MB_OK, 1), 1);
    EXPECT_EQ(g_maker.owner, desktop);
    EXPECT_EQ(inner->messageBox("third", MB_OK, 1), 1);
    EXPECT_EQ(g_maker.made, 3);
    EXPECT_EQ(g_maker.deleted, 1) << "the inner component's first box";
    // Removing the components deletes the two boxes still held.
    top.removeAll();
    EXPECT_EQ(g_maker.deleted, 3) << "deleted with their components";
}

TEST_F(MessageBoxTest, BoxFailsWithoutAWindowOrAMaker) {
    IPanel windowless;
    {
        MakerScope scope(CountingMaker);
        // A component with no window gives 0 and never calls the maker.
        EXPECT_EQ(windowless.messageBox("text", MB_OK, 0), 0);
        EXPECT_EQ(g_maker.made, 0);
    }
    // With a window but no maker, messageBox gives 0 too.
    MakerScope none(nullptr);
    TestWindow top;
    ASSERT_TRUE(top.open());
    EXPECT_EQ(top.messageBox("text", MB_OK, 0), 0);
}

TEST_F(MessageBoxTest, ProcessWideBoxIsOneBoxOwnedByTheSafeOwner) {
    MakerScope scope(CountingMaker);
    Owners owners;
    CWinApp app("message test");
    app.m_hMainWnd = owners.top;
    // The process-wide box takes the main window as owner and no font. Each new box deletes the
    // previous one.
    EXPECT_EQ(IComponent::appMessageBox("one", MB_OK, 0), 1);
    EXPECT_EQ(g_maker.owner, owners.top);
    EXPECT_EQ(g_maker.font, nullptr);
    EXPECT_EQ(IComponent::appMessageBox("two", MB_OK, 0), 1);
    EXPECT_EQ(g_maker.deleted, 1);
    MakerScope none(nullptr);
    // With no maker, the call gives 0 but still deletes the box it held, so two are deleted in
    // all.
    EXPECT_EQ(IComponent::appMessageBox("three", MB_OK, 0), 0);
    EXPECT_EQ(g_maker.deleted, 2) << "the old box goes even when no new one comes";
}

TEST(ScreenshotTest, DialogIsSizedToItsContentAndPaintedInTheFaceColour) {
    Owners owners;
    ScriptedDialog dialog(owners.owner, 0, "Velmar dialog");
    // Gaps of 8 between regions and insets of 10. The width is 10 + 240 + 10 = 260, since the
    // north band's 240 beats the 100 + 8 + 60 = 168 of centre, gap and east. The height is 10 + 30
    // + 8 + 80 + 10 = 138.
    dialog.setLayout(new IBorderLayout(8, 8));
    dialog.setInsets(10, 10, 10, 10);
    dialog.add("north", new Swatch(RGB(250, 220, 120), {240, 30}), nullptr);
    dialog.add("center", new Swatch(RGB(150, 200, 250), {100, 80}), nullptr);
    dialog.add("east", new Swatch(RGB(180, 240, 180), {60, 80}), nullptr);
    ASSERT_EQ(dialog.show(), 1);
    // Lets the dialog paint before the bitmap is saved and pixels are read.
    Pump(200);
    EXPECT_TRUE(SaveWindowBitmap(dialog.getHandle(), BesideProgram("core_dialog_screenshot.bmp")));

    CRect client = dialog.getClientRect();
    EXPECT_GE(client.Width(), 260);
    EXPECT_GE(client.Height(), 138);
    CClientDC dc(dialog.getHandle());
    struct Sample {
        const char* label;
        POINT at;
        COLORREF colour;
    } samples[] = {{"north band", {20, 20}, RGB(250, 220, 120)},
                   {"center", {20, 60}, RGB(150, 200, 250)},
                   {"east", {client.right - 20, 60}, RGB(180, 240, 180)},
                   {"inset", {4, 4}, GetSysColor(COLOR_BTNFACE)},
                   {"gap", {20, 44}, GetSysColor(COLOR_BTNFACE)}};
    for (const Sample& sample : samples)
        EXPECT_EQ(GetPixel(dc, sample.at.x, sample.at.y), sample.colour) << sample.label;
}

} // namespace
