// Native messages becoming events under Wine: the translation table, the
// routing of control notifications by class, bubbling to the dialog, hover
// tracking, pre-translation, the tool tip relay, and a per-message event
// that allocates nothing.
#include "ImportHook.h"
#include "WindowTestSupport.h"

#include "core/ComponentWindow.h"
#include "core/IFlowLayout.h"
#include "core/IToolTipRelay.h"
#include "framework/CWinApp.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

// A top-level window with one probe child, opened.
class ProbeFixture : public ::testing::Test {
protected:
    // Every test here relies on the probe having a window: open() must succeed and getHandle must
    // be non-null before messages are sent to it. TearDown deletes only top.
    void SetUp() override {
        top = new TestWindow();
        probe = new Probe();
        top->add("center", probe, "probe");
        ASSERT_TRUE(top->open());
        window = probe->getHandle();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { delete top; }

    TestWindow* top = nullptr;
    Probe* probe = nullptr;
    HWND window = nullptr;
};

// One row of kMessageCases. key, x, y, flag and result are compared with the same-named fields of
// the first event the probe records, and id -1 demands that no event is recorded at all.
struct MessageCase {
    const char* label;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int id; // -1: no event
    int key, x, y, flag;
    LONG_PTR result;
};

// Patterns in the table: key counts clicks, 1 for a press or release and 2 for a double click.
// flag is 1 for right-button events and horizontal bars. Keys put the whole lParam into x, and
// thumb track puts its position 30 from the high word into x and y. result carries wParam for
// focus and mouse messages (the other window or the button state) and -1 otherwise.
const MessageCase kMessageCases[] = {
    {"move", WM_MOVE, 0, MAKELPARAM(-5, 7), evWindowMoved, 0, -5, 7, 0, -1},
    {"size", WM_SIZE, SIZE_RESTORED, MAKELPARAM(60, 40), evWindowResized, 0, 60, 40, 0, -1},
    {"minimized", WM_SIZE, SIZE_MINIMIZED, 0, evWindowMinimized, 0, 0, 0, 0, -1},
    {"maximized", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(800, 600), evWindowMaximized, 0, 800, 600, 0,
     -1},
    {"activated", WM_ACTIVATE, WA_CLICKACTIVE, 0, evWindowActivated, 0, 0, 0, 0, -1},
    {"deactivated", WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0, evWindowDeactivated, 0, 0, 0, 0,
     -1},
    {"focus", WM_SETFOCUS, 0x1234, 0, evGotFocus, 0, 0, 0, 0, 0x1234},
    {"focus lost", WM_KILLFOCUS, 0x4321, 0, evLostFocus, 0, 0, 0, 0, 0x4321},
    {"key down", WM_KEYDOWN, 'A', 0x001E0001, evKeyDown, 'A', 0x001E0001, 0, 0, -1},
    {"key up", WM_KEYUP, VK_F5, 0x403F0001, evKeyUp, VK_F5, 0x403F0001, 0, 0, -1},
    {"system key", WM_SYSKEYDOWN, VK_MENU, 0x20380001, evSysKeyDown, VK_MENU, 0x20380001, 0, 0, -1},
    {"enter outside a text field", WM_KEYDOWN, VK_RETURN, 1, evKeyDown, VK_RETURN, 1, 0, 0, -1},
    {"mouse move", WM_MOUSEMOVE, 0, MAKELPARAM(10, -3), evMouseMove, 0, 10, -3, 0, 0},
    {"left drag", WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4, 5), evMouseDrag, 0, 4, 5, 0, MK_LBUTTON},
    {"right drag", WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(4, 5), evMouseDrag, 0, 4, 5, 1, MK_RBUTTON},
    {"two-button drag", WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(4, 5), evMouseDrag, 0, 4,
     5, 0, MK_LBUTTON | MK_RBUTTON},
    {"left down", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), evMouseDown, 1, 3, 4, 0,
     MK_LBUTTON},
    {"right down", WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(3, 4), evMouseDown, 1, 3, 4, 1,
     MK_RBUTTON | MK_SHIFT},
    {"left up", WM_LBUTTONUP, 0, MAKELPARAM(6, 2), evMouseUp, 1, 6, 2, 0, 0},
    {"right up", WM_RBUTTONUP, 0, MAKELPARAM(6, 2), evMouseUp, 1, 6, 2, 1, 0},
    {"left double click", WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 1), evMouseDown, 2, 1, 1, 0,
     MK_LBUTTON},
    {"right double click", WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(1, 1), evMouseDown, 2, 1, 1, 1,
     MK_RBUTTON},
    {"middle button", WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(1, 1), -1, 0, 0, 0, 0, 0},
    {"cancel", WM_COMMAND, IDCANCEL, 0, evCancel, 0, 0, 0, 0, -1},
    {"menu command outside a dialog", WM_COMMAND, 100, 0, -1, 0, 0, 0, 0, 0},
    {"line right", WM_HSCROLL, SB_LINEDOWN, 0, evScrollLineDown, 0, 0, 0, 1, -1},
    {"line up", WM_VSCROLL, SB_LINEUP, 0, evScrollLineUp, 0, 0, 0, 0, -1},
    {"page right", WM_HSCROLL, SB_PAGEDOWN, 0, evScrollPageDown, 0, 0, 0, 1, -1},
    {"page up", WM_VSCROLL, SB_PAGEUP, 0, evScrollPageUp, 0, 0, 0, 0, -1},
    {"thumb track", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), 0, evScrollTrack, 0, 30, 30, 0, -1},
    {"end of scrolling", WM_VSCROLL, SB_ENDSCROLL, 0, -1, 0, 0, 0, 0, 0},
    {"other timer", WM_TIMER, 77, 0, -1, 0, 0, 0, 0, 0},
    {"private message", WM_USER + 5, 0, 0, -1, 0, 0, 0, 0, 0},
};

// Without this first move, the first mouse message of the table would also raise an enter event
// ahead of its own, as the hover test shows, and front() would be the wrong event.
TEST_F(ProbeFixture, MessagesBecomeEventsWithTheirFields) {
    // Hover tracking runs from here on, so mouse messages carry only their own event.
    SendMessageA(window, WM_MOUSEMOVE, 0, 0);
    ASSERT_NE(probe->getHoverTimer(), 0u);
    for (const MessageCase& c : kMessageCases) {
        SCOPED_TRACE(c.label);
        probe->log.events.clear();
        SendMessageA(window, c.message, c.wParam, c.lParam);
        if (c.id == -1) {
            EXPECT_TRUE(probe->log.events.empty());
            continue;
        }
        ASSERT_FALSE(probe->log.events.empty());
        const Recorded& event = probe->log.events.front();
        EXPECT_EQ(event.id, c.id);
        EXPECT_EQ(event.target, probe);
        bool scroll = c.message == WM_HSCROLL || c.message == WM_VSCROLL;
        // The scroll messages here carry lParam 0, so the bar they name is null; every other event
        // names the probe's window.
        EXPECT_EQ(event.hwnd, scroll ? nullptr : window) << "scroll events name the bar";
        EXPECT_EQ(event.key, c.key);
        EXPECT_EQ(event.x, c.x);
        EXPECT_EQ(event.y, c.y);
        EXPECT_EQ(event.flag, c.flag);
        EXPECT_EQ(event.result, c.result);
        // Events made from plain messages keep message 0 and notifyCode -1; only routed
        // notifications, as in the draw item test, fill them.
        EXPECT_EQ(event.message, 0u);
        EXPECT_EQ(event.notifyCode, -1);
    }
}

// createdEvent() raises evCreated again when called after creation. Painting goes through the
// default handler, which leaves no update region. Destroying the window raises evWindowDestroy,
// stops the hover timer started by the move, and clears the handle.
TEST_F(ProbeFixture, CreationPaintAndDestructionHaveTheirEvents) {
    EXPECT_EQ(probe->log.count(evCreated), 1);
    probe->log.events.clear();
    probe->createdEvent();
    EXPECT_EQ(probe->log.ids(), (std::vector<int>{evCreated}));

    probe->log.events.clear();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    ASSERT_EQ(probe->log.count(evPaint), 1);
    EXPECT_EQ(probe->log.find(evPaint)->hwnd, window);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << "the default painted the window";

    SendMessageA(window, WM_MOUSEMOVE, 0, 0);
    ASSERT_NE(probe->getHoverTimer(), 0u);
    probe->log.events.clear();
    EXPECT_TRUE(probe->destroyWindow());
    EXPECT_EQ(probe->log.count(evWindowDestroy), 1);
    EXPECT_EQ(probe->getHoverTimer(), 0u) << "the hover timer dies with the window";
    EXPECT_EQ(probe->getHandle(), nullptr);
}

// The parent is invalidated without erase and the child with erase. The child's paint event is
// unhandled and climbs to top, yet top must still have an update region afterwards.
TEST(PaintTest, PaintOfAChildDoesNotValidateItsParent) {
    TestWindow top;
    auto* probe = new Probe();
    top.add("north", probe, nullptr); // a strip along the top of the window
    ASSERT_TRUE(top.open());
    InvalidateRect(top.getHandle(), nullptr, FALSE);
    InvalidateRect(probe->getHandle(), nullptr, TRUE);
    top.log.events.clear();
    SendMessageA(probe->getHandle(), WM_PAINT, 0, 0);
    EXPECT_EQ(top.log.count(evPaint), 1) << "the unhandled paint event climbed";
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top.getHandle(), &update, FALSE)) << "the parent still needs paint";
    // Paints the parent now, so no paint is left pending for it when top is destroyed.
    UpdateWindow(top.getHandle());
}

// Stand-ins for the classes of later modules.
class TextStandIn : public Probe {
    // DECLARE_DYNAMIC here and IMPLEMENT_DYNAMIC below give the class the runtime class that
    // RUNTIME_CLASS hands to RoleScope; each class that follows uses the same pattern.
    DECLARE_DYNAMIC(TextStandIn)
public:
    // Read by ReportsFocusLoss; RoleFixture sets it per case.
    bool actionOnFocusLoss = false;
};
class ListStandIn : public Probe {
    DECLARE_DYNAMIC(ListStandIn)
};
class ChoiceStandIn : public Probe {
    DECLARE_DYNAMIC(ChoiceStandIn)
};
class RadioStandIn : public Probe {
    DECLARE_DYNAMIC(RadioStandIn)
};
class ListViewStandIn : public Probe {
    DECLARE_DYNAMIC(ListViewStandIn)
};
// A real tree view, for the leaf test of double clicks.
class TreeStandIn : public Probe {
    DECLARE_DYNAMIC(TreeStandIn)
protected:
    // A real tree view window, so TreeView_InsertItem and TreeView_SelectItem work on it.
    // RoleFixture registers its class with InitCommonControlsEx before opening.
    const char* windowClass() override { return WC_TREEVIEWA; }
};
class DialogStandIn : public TestWindow {
    DECLARE_DYNAMIC(DialogStandIn)
};
class DialogPanelStandIn : public RecordingPanel {
    DECLARE_DYNAMIC(DialogPanelStandIn)
};
IMPLEMENT_DYNAMIC(TextStandIn, Probe)
IMPLEMENT_DYNAMIC(ListStandIn, Probe)
IMPLEMENT_DYNAMIC(ChoiceStandIn, Probe)
IMPLEMENT_DYNAMIC(RadioStandIn, Probe)
IMPLEMENT_DYNAMIC(ListViewStandIn, Probe)
IMPLEMENT_DYNAMIC(TreeStandIn, Probe)
IMPLEMENT_DYNAMIC(DialogStandIn, TestWindow)
IMPLEMENT_DYNAMIC(DialogPanelStandIn, RecordingPanel)

bool ReportsFocusLoss(const IComponent* component) {
    // The static cast is only sound for a TextStandIn, the class this predicate is registered with
    // in RoleFixture.
    return static_cast<const TextStandIn*>(component)->actionOnFocusLoss;
}

// Accepts every component for its role, leaving the selected item (none, a branch or a leaf) as
// what the tree test varies.
bool Always(const IComponent*) { return true; }

// Every role filled with its stand-in, and a window with one control of each.
class RoleFixture : public ::testing::Test {
public:
    // As members, the role registrations are in place from fixture construction, before SetUp
    // opens the window, until the fixture is destroyed after TearDown.
    RoleScope textRole{ComponentRoles::textComponent, RUNTIME_CLASS(TextStandIn)};
    RoleScope fieldRole{ComponentRoles::textField, RUNTIME_CLASS(TextStandIn)};
    RoleScope focusRole{ComponentRoles::actionOnFocusLoss, RUNTIME_CLASS(TextStandIn),
                        ReportsFocusLoss};
    RoleScope listRole{ComponentRoles::list, RUNTIME_CLASS(ListStandIn)};
    RoleScope choiceRole{ComponentRoles::choice, RUNTIME_CLASS(ChoiceStandIn)};
    RoleScope radioRole{ComponentRoles::radioButton, RUNTIME_CLASS(RadioStandIn)};
    RoleScope listViewRole{ComponentRoles::listView, RUNTIME_CLASS(ListViewStandIn)};
    RoleScope treeRole{ComponentRoles::leafActionTree, RUNTIME_CLASS(TreeStandIn), Always};
    RoleScope dialogRole{ComponentRoles::dialog, RUNTIME_CLASS(DialogStandIn)};

    // The tree view class must be registered before open() creates TreeStandIn's window. text and
    // textField name one TextStandIn, which fills both text roles and the focus role.
    void SetUp() override {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        top = new TestWindow(new IFlowLayout(1, 1, 2, 2));
        Probe* children[] = {text = textField = new TextStandIn(),
                             list = new ListStandIn(),
                             choice = new ChoiceStandIn(),
                             radio = new RadioStandIn(),
                             listView = new ListViewStandIn(),
                             tree = new TreeStandIn(),
                             plain = new Probe()};
        for (Probe* child : children) {
            child->answer = 1; // handled here: nothing climbs to the window
            top->add(child, nullptr);
        }
        ASSERT_TRUE(top->open());
        // Creation leaves events in every log; clearing them lets each test compare exact lists.
        top->log.events.clear();
        for (Probe* child : children) child->log.events.clear();
    }
    void TearDown() override { delete top; }

    // All controls share id 1, so the routing seen in the tests can only come from the handle in
    // lParam.
    LRESULT command(Probe* control, WORD code) {
        return SendMessageA(top->getHandle(), WM_COMMAND, MAKEWPARAM(1, code),
                            reinterpret_cast<LPARAM>(control->getHandle()));
    }
    // The header lives on this stack frame, which is enough because SendMessageA returns only
    // after the message is handled.
    LRESULT notify(HWND from, UINT code) {
        NMHDR header = {from, 1, code};
        return SendMessageA(top->getHandle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
    }

    TestWindow* top = nullptr;
    TextStandIn* textField = nullptr; // the same control as text
    Probe* text = nullptr;
    Probe* list = nullptr;
    Probe* choice = nullptr;
    Probe* radio = nullptr;
    Probe* listView = nullptr;
    Probe* tree = nullptr;
    Probe* plain = nullptr;
};

// The same code sent for a control of the wrong class, or for the plain probe, must raise nothing.
// A choice selection raises two events: text changed, then action.
TEST_F(RoleFixture, ControlNotificationsGoToTheControlByItsClass) {
    struct Case {
        const char* label;
        Probe* RoleFixture::*control;
        WORD code;
        std::vector<int> expected;
    } cases[] = {
        {"edit change", &RoleFixture::text, EN_CHANGE, {evTextChanged}},
        {"edit change elsewhere", &RoleFixture::plain, EN_CHANGE, {}},
        {"radio click", &RoleFixture::radio, BN_CLICKED, {evAction}},
        {"other click", &RoleFixture::plain, BN_CLICKED, {}},
        {"choice selection", &RoleFixture::choice, CBN_SELCHANGE, {evTextChanged, evAction}},
        {"list selection", &RoleFixture::list, LBN_SELCHANGE, {evListSelect}},
        {"choice edit", &RoleFixture::choice, CBN_EDITCHANGE, {evTextChanged}},
        {"choice drop-down", &RoleFixture::choice, CBN_DROPDOWN, {evDropDown}},
        {"list edit code", &RoleFixture::list, CBN_EDITCHANGE, {}},
        {"text selection code", &RoleFixture::text, LBN_SELCHANGE, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Picks the case's control through the member pointer, so one table covers every field of
        // the fixture.
        Probe* control = this->*c.control;
        control->log.events.clear();
        command(control, c.code);
        EXPECT_EQ(control->log.ids(), c.expected);
        for (const Recorded& event : control->log.events) {
            EXPECT_EQ(event.target, control);
            EXPECT_EQ(event.hwnd, control->getHandle());
        }
        EXPECT_TRUE(top->log.events.empty()) << "the window itself receives nothing";
    }
    // A window with no component behind it checks that an unknown handle in lParam raises nothing
    // on top either.
    HWND stranger = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, top->getHandle(),
                                    nullptr, nullptr, nullptr);
    SendMessageA(top->getHandle(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED),
                 reinterpret_cast<LPARAM>(stranger));
    EXPECT_TRUE(top->log.events.empty()) << "a window without a component raises nothing";
    DestroyWindow(stranger);
}

// A menu command (wParam 100, no control in lParam) becomes evAction with key 100 in the
// DialogStandIn, which the dialog role names; the same message sent to top raises nothing.
TEST_F(RoleFixture, MenuCommandsAreActionsOfDialogsOnly) {
    DialogStandIn dialog;
    ASSERT_TRUE(dialog.open());
    dialog.log.events.clear();
    SendMessageA(dialog.getHandle(), WM_COMMAND, 100, 0);
    ASSERT_EQ(dialog.log.ids(), (std::vector<int>{evAction}));
    EXPECT_EQ(dialog.log.events[0].key, 100);
    top->log.events.clear();
    SendMessageA(top->getHandle(), WM_COMMAND, 100, 0);
    EXPECT_TRUE(top->log.events.empty());
}

// Only the first recorded event is checked. Focus loss becomes an action only when the predicate
// of the actionOnFocusLoss role returns true, and only left double clicks in a list become
// actions.
TEST_F(RoleFixture, KeysAndClicksFollowTheClassOfTheControl) {
    struct Case {
        const char* label;
        Probe* RoleFixture::*control;
        UINT message;
        WPARAM wParam;
        bool reportFocusLoss;
        int expected;
    } cases[] = {
        {"enter in a text field", &RoleFixture::text, WM_KEYDOWN, VK_RETURN, false, evAction},
        {"other key in a text field", &RoleFixture::text, WM_KEYDOWN, 'X', false, evKeyDown},
        {"focus loss reported", &RoleFixture::text, WM_KILLFOCUS, 0, true, evAction},
        {"focus loss plain", &RoleFixture::text, WM_KILLFOCUS, 0, false, evLostFocus},
        {"double click in a list", &RoleFixture::list, WM_LBUTTONDBLCLK, MK_LBUTTON, false,
         evAction},
        {"right double click in a list", &RoleFixture::list, WM_RBUTTONDBLCLK, MK_RBUTTON, false,
         evMouseDown},
        {"double click elsewhere", &RoleFixture::plain, WM_LBUTTONDBLCLK, MK_LBUTTON, false,
         evMouseDown},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        Probe* control = this->*c.control;
        // Set on every case, since textField is the text control and the two focus loss cases
        // differ only in this flag.
        textField->actionOnFocusLoss = c.reportFocusLoss;
        SendMessageA(control->getHandle(), WM_MOUSEMOVE, 0, 0); // hover already runs
        control->log.events.clear();
        SendMessageA(control->getHandle(), c.message, c.wParam, 0);
        ASSERT_FALSE(control->log.events.empty());
        EXPECT_EQ(control->log.events.front().id, c.expected);
    }
}

// notifyResult is what the probe answers, and the WM_NOTIFY send returns it. The event records the
// NMHDR code, the sender's window and a non-zero lParam.
TEST_F(RoleFixture, NotificationsCarryTheirRecordAndDoubleClicksBecomeActions) {
    plain->notifyResult = 5;
    EXPECT_EQ(notify(plain->getHandle(), NM_CLICK), 5) << "the record's result is returned";
    ASSERT_EQ(plain->log.ids(), (std::vector<int>{evNotify}));
    const Recorded& click = plain->log.events[0];
    EXPECT_EQ(click.notifyCode, static_cast<int>(NM_CLICK));
    EXPECT_EQ(click.hwnd, plain->getHandle());
    EXPECT_NE(click.notifyLParam, 0);

    // A double click in the list view role becomes an action; in the plain probe it stays a
    // notification.
    notify(listView->getHandle(), NM_DBLCLK);
    EXPECT_EQ(listView->log.ids(), (std::vector<int>{evAction}));
    notify(plain->getHandle(), NM_DBLCLK);
    EXPECT_EQ(plain->log.events.back().id, evNotify);

    // Three double clicks follow: with nothing selected, with the branch selected and with the
    // leaf selected; only the last becomes an action.
    HWND treeWindow = tree->getHandle();
    TVINSERTSTRUCTA item = {};
    item.hParent = TVI_ROOT;
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT;
    item.item.pszText = const_cast<char*>("branch");
    HTREEITEM branch = TreeView_InsertItem(treeWindow, &item);
    item.hParent = branch;
    item.item.pszText = const_cast<char*>("leaf");
    HTREEITEM leaf = TreeView_InsertItem(treeWindow, &item);
    tree->log.events.clear();
    notify(treeWindow, NM_DBLCLK);
    TreeView_SelectItem(treeWindow, branch);
    notify(treeWindow, NM_DBLCLK);
    TreeView_SelectItem(treeWindow, leaf);
    notify(treeWindow, NM_DBLCLK);
    std::vector<int> doubleClicks; // the tree also reports its own selection changes
    for (const Recorded& event : tree->log.events)
        if (event.notifyCode == static_cast<int>(NM_DBLCLK)) doubleClicks.push_back(event.id);
    EXPECT_EQ(doubleClicks, (std::vector<int>{evNotify, evNotify, evAction}))
        << "no selection, a branch, a leaf";

    // The desktop window is not a component, so the notification returns 0 and top records
    // nothing.
    EXPECT_EQ(notify(GetDesktopWindow(), NM_DBLCLK), 0);
    EXPECT_TRUE(top->log.events.empty());
}

// WM_DRAWITEM is routed by the item's hwndItem and answers 1. It reaches plain as evNotify, with
// the original wParam and lParam kept in notifyWParam and notifyLParam.
TEST_F(RoleFixture, DrawItemColourAndScrollGoToTheControl) {
    DRAWITEMSTRUCT item = {};
    item.hwndItem = plain->getHandle();
    LPARAM itemParam = reinterpret_cast<LPARAM>(&item);
    EXPECT_EQ(SendMessageA(top->getHandle(), WM_DRAWITEM, 3, itemParam), 1);
    ASSERT_EQ(plain->log.ids(), (std::vector<int>{evNotify}));
    const Recorded& draw = plain->log.events[0];
    EXPECT_EQ(draw.message, 6u);
    EXPECT_EQ(draw.notifyCode, 14);
    EXPECT_EQ(draw.notifyWParam, 3u);
    EXPECT_EQ(draw.notifyLParam, itemParam);

    plain->log.events.clear();
    HBRUSH brush = GetSysColorBrush(COLOR_HIGHLIGHT);
    // colourResult is what the probe answers to evControlColor. The test hands it a system brush
    // and expects the same handle back from the WM_CTLCOLORSTATIC send.
    plain->colourResult = reinterpret_cast<LONG_PTR>(brush);
    // The device context is only passed through and compared, then released straight away.
    HDC dc = GetDC(top->getHandle());
    LRESULT answered =
        SendMessageA(top->getHandle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(plain->getHandle()));
    ReleaseDC(top->getHandle(), dc);
    EXPECT_EQ(answered, reinterpret_cast<LRESULT>(brush));
    ASSERT_EQ(plain->log.ids(), (std::vector<int>{evControlColor}));
    EXPECT_EQ(plain->log.events[0].message, static_cast<UINT>(WM_CTLCOLORSTATIC));
    EXPECT_EQ(plain->log.events[0].wParam, reinterpret_cast<WPARAM>(dc));
    EXPECT_EQ(plain->log.events[0].lParam, reinterpret_cast<LPARAM>(plain->getHandle()));

    plain->log.events.clear();
    // Scroll messages naming plain in lParam go to plain. SB_ENDSCROLL still arrives as an event
    // with id -1, and the horizontal bar sets flag 1.
    SendMessageA(top->getHandle(), WM_HSCROLL, SB_LINEDOWN,
                 reinterpret_cast<LPARAM>(plain->getHandle()));
    SendMessageA(top->getHandle(), WM_VSCROLL, SB_ENDSCROLL,
                 reinterpret_cast<LPARAM>(plain->getHandle()));
    EXPECT_EQ(plain->log.ids(), (std::vector<int>{evScrollLineDown, -1}))
        << "the bar's component receives even an unknown code";
    EXPECT_EQ(plain->log.events[0].hwnd, plain->getHandle());
    EXPECT_EQ(plain->log.events[0].flag, 1);
    EXPECT_TRUE(top->log.events.empty());
}

// top > dialog stand-in > panel > probe, all with windows.
TEST(BubblingTest, UnhandledMouseEventsClimbToTheDialogAndNoFurther) {
    // Makes DialogPanelStandIn the dialog class for this test, so the dialog panel below top is
    // where the mouse press stops.
    RoleScope dialogRole(ComponentRoles::dialog, RUNTIME_CLASS(DialogPanelStandIn));
    TestWindow top;
    auto* dialog = new DialogPanelStandIn();
    top.add("center", dialog, nullptr);
    auto* panel = new RecordingPanel();
    dialog->add("center", panel, nullptr);
    auto* probe = new Probe();
    panel->add("center", probe, nullptr);
    ASSERT_TRUE(top.open());
    HWND window = probe->getHandle();
    SendMessageA(window, WM_MOUSEMOVE, 0, 0); // start hover tracking
    // Opening and the move left events in every log; clearing them makes the id lists exact.
    for (EventLog* log : {&top.log, &dialog->log, &panel->log, &probe->log}) log->events.clear();

    // The unhandled press passes through the panel and the dialog, keeping the probe as target,
    // and stops at the dialog before top.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 3));
    ASSERT_EQ(panel->log.ids(), (std::vector<int>{evMouseDown}));
    EXPECT_EQ(panel->log.events[0].target, probe) << "the target stays the clicked component";
    EXPECT_EQ(dialog->log.ids(), (std::vector<int>{evMouseDown}));
    EXPECT_TRUE(top.log.events.empty()) << "the dialog kept the mouse event";

    // A drag and a key press go on past the dialog to top.
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 3));
    SendMessageA(window, WM_KEYDOWN, 'K', 0);
    EXPECT_EQ(top.log.ids(), (std::vector<int>{evMouseDrag, evKeyDown})) << "these climb on";

    // With answer 1 the probe handles the key itself, so top's log stays at its two events.
    probe->answer = 1;
    SendMessageA(window, WM_KEYDOWN, 'K', 0);
    EXPECT_EQ(top.log.events.size(), 2u) << "a handled event stops";
}

// Enter carries the cursor's screen position while the move keeps client coordinates. The hover
// timer then checks the cursor: no exit while it is inside, none while the window holds the
// capture, and one exit at screen position 5, 5 once released, which also stops the timer.
TEST_F(ProbeFixture, HoverEntersWithScreenCoordinatesAndExitsWhenTheMouseLeaves) {
    probe->log.events.clear();
    RECT screen = probe->getWindowRect();
    // The centre of the window's screen rectangle, placed under the cursor so the hover timer
    // finds it inside.
    POINT inside = {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
    SetCursorPos(inside.x, inside.y);
    POINT client = inside;
    ScreenToClient(window, &client);
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    ASSERT_EQ(probe->log.ids(), (std::vector<int>{evMouseEnter, evMouseMove}));
    EXPECT_EQ(probe->log.events[0].x, inside.x);
    EXPECT_EQ(probe->log.events[0].y, inside.y);
    EXPECT_EQ(probe->log.events[1].x, client.x);
    EXPECT_NE(probe->getHoverTimer(), 0u);
    EXPECT_EQ(top->log.count(evMouseEnter), 1) << "an unhandled enter climbs";

    Pump(100);
    EXPECT_EQ(probe->log.count(evMouseExit), 0) << "the mouse is still here";

    SetCapture(window);
    SetCursorPos(5, 5);
    Pump(100);
    EXPECT_EQ(probe->log.count(evMouseExit), 0) << "not while the window holds the capture";
    ReleaseCapture();
    Pump(100);
    ASSERT_EQ(probe->log.count(evMouseExit), 1);
    EXPECT_EQ(probe->log.find(evMouseExit)->x, 5);
    EXPECT_EQ(probe->log.find(evMouseExit)->y, 5);
    EXPECT_EQ(probe->getHoverTimer(), 0u);

    // After the exit, hover is off. A double click raises only its own event, and the middle
    // button release, which has no event of its own, raises a fresh enter.
    probe->log.events.clear();
    SendMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    EXPECT_EQ(probe->log.ids(), (std::vector<int>{evMouseDown})) << "double clicks start no hover";
    SendMessageA(window, WM_MBUTTONUP, 0, 0);
    EXPECT_EQ(probe->log.ids(), (std::vector<int>{evMouseDown, evMouseEnter}))
        << "a message without an event of its own gives one enter";
}

// Keys are posted, not sent, so they pass through the message pump and the probe's
// preTranslateMessage before translation. Tab must produce no WM_CHAR, while 'A' produces one.
TEST_F(ProbeFixture, KeyDownsReachTheComponentBeforeTranslationAndTabMakesNoCharacter) {
    PostMessageA(window, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageA(window, WM_KEYDOWN, 'A', 0x001E0001);
    PostMessageA(window, WM_APP, 0, 0); // the end of the keys
    MSG msg;
    // Posted messages arrive in order, so by the time WM_APP has been pumped both key downs have
    // been handled.
    do AfxPumpMessage(msg);
    while (msg.message != WM_APP);
    // Translation posts the character, so it is only handled by a further pump.
    Pump(20); // the character that translation posted
    EXPECT_EQ(probe->log.count(evKeyDown), 2);
    int characters = 0;
    for (UINT message : probe->messages) characters += message == WM_CHAR;
    EXPECT_EQ(characters, 1) << "only the letter became a character";

    // preTranslateMessage leaves alone key downs aimed at other windows, and key releases even for
    // its own window, returning 0 for both.
    MSG other = {top->getHandle(), WM_KEYDOWN, 'B', 0, 0, {0, 0}};
    EXPECT_EQ(probe->preTranslateMessage(&other), 0) << "keys of other windows are not taken";
    MSG up = {window, WM_KEYUP, 'B', 0, 0, {0, 0}};
    EXPECT_EQ(probe->preTranslateMessage(&up), 0);
}

// Counts what the component window relays.
class RelayStandIn : public IToolTipRelay {
public:
    // The relay object comes from the factory inside the library, out of the test's reach, so what
    // it records lives in function-local statics that the test reads.
    static std::vector<UINT>& relayed() {
        static std::vector<UINT> messages;
        return messages;
    }
    static CString& tool() {
        static CString text;
        return text;
    }
    static int& resets() {
        static int count = 0;
        return count;
    }
    void setTool(const char* text, HWND) override { tool() = text; }
    void Reset() override { ++resets(); }
    void RelayEvent(UINT message, HWND) override { relayed().push_back(message); }
};

TEST_F(ProbeFixture, ToolTipGetsTheTextAndTheMouseMessages) {
    // The factory is swapped for one making RelayStandIn and restored at the end; the test uses
    // EXPECT only, so the restore is always reached.
    IToolTipRelay* (*previous)() = IToolTipRelay::factory;
    IToolTipRelay::factory = []() -> IToolTipRelay* { return new RelayStandIn(); };
    RelayStandIn::relayed().clear();
    // Before any tip text is set, mouse messages reach no relay.
    SendMessageA(window, WM_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(RelayStandIn::relayed().empty()) << "no tip text, no tool tip";
    probe->setTooltip("Saves the file");
    EXPECT_STREQ(probe->getTooltip(), "Saves the file");
    EXPECT_STREQ(RelayStandIn::tool(), "Saves the file");
    // Only the move, the left press and the middle release are expected to be relayed; the two
    // double clicks and the key are not.
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK,
                         WM_MBUTTONUP, WM_KEYDOWN})
        SendMessageA(window, message, 0, 0);
    EXPECT_EQ(RelayStandIn::relayed(),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MBUTTONUP}));
    probe->resetTooltip();
    EXPECT_EQ(RelayStandIn::resets(), 1);
    // Clearing the tip with null reads back as an empty string.
    probe->setTooltip(nullptr);
    EXPECT_STREQ(probe->getTooltip(), "");
    IToolTipRelay::factory = previous;
}

// Counts the C runtime's allocations made by the library.
int g_allocations = 0;
// Hold the originals that the hooks return, so each counting function can forward the call after
// counting it.
void* (*g_malloc)(size_t) = nullptr;
void* (*g_calloc)(size_t, size_t) = nullptr;
void* (*g_realloc)(void*, size_t) = nullptr;
void* CountingMalloc(size_t size) {
    ++g_allocations;
    return g_malloc(size);
}
void* CountingCalloc(size_t count, size_t size) {
    ++g_allocations;
    return g_calloc(count, size);
}
void* CountingRealloc(void* block, size_t size) {
    ++g_allocations;
    return g_realloc(block, size);
}

// A windowed component that records nothing, so only the library could allocate.
class Quiet : public IComponent {
public:
    // Only makes a visible 50 by 20 child window of the test window class; Quiet overrides nothing
    // else.
    int create(HWND parentWindow) override {
        return createWindow(0, TestWindowClass(), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20),
                            parentWindow, 0);
    }
};

// The windows are opened before the hooks go in, so creation is not counted. The hooks are
// declared after top and so are destroyed before it, putting the original functions back before
// any window is torn down.
TEST(AllocationTest, PerMessageEventAllocatesNothing) {
    TestWindow top;
    auto* quiet = new Quiet();
    top.add("center", quiet, nullptr);
    auto* other = new Quiet();
    top.add("north", other, nullptr);
    ASSERT_TRUE(top.open());
    HWND window = quiet->getHandle();
    LPARAM otherWindow = reinterpret_cast<LPARAM>(other->getHandle());
    NMHDR header = {other->getHandle(), 1, NM_CLICK};

    // Each hook patches the import table of the module VelmarModule returns, so only calls that
    // module makes through those imports are counted.
    ImportHook mallocHook(VelmarModule(), "malloc", reinterpret_cast<void*>(CountingMalloc));
    ImportHook callocHook(VelmarModule(), "calloc", reinterpret_cast<void*>(CountingCalloc));
    ImportHook reallocHook(VelmarModule(), "realloc", reinterpret_cast<void*>(CountingRealloc));
    // Only the malloc hook is required to have found an import.
    ASSERT_TRUE(mallocHook.installed());
    g_malloc = reinterpret_cast<void* (*)(size_t)>(mallocHook.original());
    g_calloc = reinterpret_cast<void* (*)(size_t, size_t)>(callocHook.original());
    g_realloc = reinterpret_cast<void* (*)(void*, size_t)>(reallocHook.original());
    // Reset after the setup above, so only the loop below is counted.
    g_allocations = 0;
    // Fifty rounds of mouse, key, timer, focus and move messages to quiet, plus command, notify
    // and scroll messages that top routes to other.
    for (int round = 0; round < 50; ++round) {
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4, 3));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(4, 3));
        SendMessageA(window, WM_KEYDOWN, 'A', 0);
        SendMessageA(window, WM_KEYUP, 'A', 0);
        // The timer id is the hover timer that the round's first move keeps running.
        SendMessageA(window, WM_TIMER, quiet->getHoverTimer(), 0);
        SendMessageA(window, WM_SETFOCUS, 0, 0);
        SendMessageA(window, WM_MOVE, 0, 0);
        SendMessageA(top.getHandle(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), otherWindow);
        SendMessageA(top.getHandle(), WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&header));
        SendMessageA(top.getHandle(), WM_HSCROLL, SB_LINEDOWN, otherWindow);
    }
    // The loop's count is taken before setText, which is expected to allocate.
    int allocations = g_allocations;
    // A long caption makes the library allocate, proving the hooks count at all; without this, the
    // zero below could mean the hooks saw nothing.
    quiet->setText("a caption long enough to need a block of its own");
    EXPECT_GT(g_allocations, allocations) << "the hooks do see the library's allocations";
    EXPECT_EQ(allocations, 0);
}

} // namespace
