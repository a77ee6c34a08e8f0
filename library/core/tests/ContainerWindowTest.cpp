// Containers with real windows under Wine: one deferred batch per window and
// relayout, the resize guard, deletion order, tab order, sizing to content,
// splitter dragging, panels, component window operations, and a screenshot
// of a composed layout.
#include "ImportHook.h"
#include "WindowTestSupport.h"

#include "core/DeferralTable.h"
#include "core/IFlowLayout.h"
#include "core/IPanel.h"
#include "core/ISplitterLayout.h"
#include "framework/CDC.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What the library asks of the system to move windows.
struct MoveCounts {
    int begin = 0;
    int defer = 0;
    int end = 0;
    int set = 0;
    UINT lastSetFlags = 0;
};
// Reset by each MoveHooks; the counting functions raise these counts and then call the saved
// originals.
MoveCounts g_moves;
// The original functions, filled in from the hooks so each counting function can forward its call.
HDWP(WINAPI* g_begin)(int) = nullptr;
HDWP(WINAPI* g_defer)(HDWP, HWND, HWND, int, int, int, int, UINT) = nullptr;
BOOL(WINAPI* g_end)(HDWP) = nullptr;
BOOL(WINAPI* g_set)(HWND, HWND, int, int, int, int, UINT) = nullptr;

HDWP WINAPI CountingBegin(int count) {
    ++g_moves.begin;
    return g_begin(count);
}
HDWP WINAPI CountingDefer(HDWP batch, HWND window, HWND after, int x, int y, int cx, int cy,
                          UINT flags) {
    ++g_moves.defer;
    return g_defer(batch, window, after, x, y, cx, cy, flags);
}
BOOL WINAPI CountingEnd(HDWP batch) {
    ++g_moves.end;
    return g_end(batch);
}
BOOL WINAPI CountingSet(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags) {
    ++g_moves.set;
    // Keeps the flags, so a test can see how a single move was asked for.
    g_moves.lastSetFlags = flags;
    return g_set(window, after, x, y, cx, cy, flags);
}

// Counts the library's window moves while it lives.
class MoveHooks {
public:
    // Hooks the four calls as the library module imports them, saves the originals for forwarding
    // and starts the counts from zero.
    MoveHooks()
        : m_begin(VelmarModule(), "BeginDeferWindowPos", reinterpret_cast<void*>(CountingBegin)),
          m_defer(VelmarModule(), "DeferWindowPos", reinterpret_cast<void*>(CountingDefer)),
          m_end(VelmarModule(), "EndDeferWindowPos", reinterpret_cast<void*>(CountingEnd)),
          m_set(VelmarModule(), "SetWindowPos", reinterpret_cast<void*>(CountingSet)) {
        g_begin = reinterpret_cast<decltype(g_begin)>(m_begin.original());
        g_defer = reinterpret_cast<decltype(g_defer)>(m_defer.original());
        g_end = reinterpret_cast<decltype(g_end)>(m_end.original());
        g_set = reinterpret_cast<decltype(g_set)>(m_set.original());
        g_moves = MoveCounts();
    }
    // Tests check this before trusting a count of zero.
    bool installed() const {
        return m_begin.installed() && m_defer.installed() && m_end.installed() && m_set.installed();
    }

private:
    ImportHook m_begin;
    ImportHook m_defer;
    ImportHook m_end;
    ImportHook m_set;
};

// The window's rectangle in its parent's client coordinates.
RECT PlacedRect(HWND window) {
    // Screen coordinates mapped into the parent's client area, for comparing with a component's
    // bounds.
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(BatchTest, RelayoutMovesAllChildWindowsOfAWindowInOneBatch) {
    TestWindow top(new IFlowLayout(1, 1, 2, 2));
    std::vector<Probe*> probes;
    for (int i = 0; i < 3; ++i) {
        probes.push_back(new Probe());
        top.add(probes.back(), nullptr);
    }
    auto* row = new IPanel(); // windowless: its children live in top's window
    top.add(row, nullptr);
    for (int i = 0; i < 2; ++i) {
        probes.push_back(new Probe());
        row->add(probes.back(), nullptr);
    }
    ASSERT_TRUE(top.open());

    MoveHooks hooks;
    ASSERT_TRUE(hooks.installed());
    // `setInsets` relayouts at once: all five child windows, the windowless panel's two included,
    // are moved in the one batch of top's window.
    top.setInsets(5, 5, 5, 5);
    EXPECT_EQ(g_moves.begin, 1);
    EXPECT_EQ(g_moves.end, 1);
    EXPECT_EQ(g_moves.defer, 5) << "every child window, the windowless panel's too";
    EXPECT_EQ(g_moves.set, 0) << "no window moved on its own";
    // No deferral entries are left over after the batch ends.
    EXPECT_EQ(DeferralTable::count(), 0);
    for (Probe* probe : probes)
        EXPECT_EQ(Show(PlacedRect(probe->getHandle())), Show(probe->getBounds()));
    // The first child starts at the left inset, 5.
    EXPECT_EQ(probes[0]->getBounds().left, 5);
}

TEST(BatchTest, NestedWindowRelayoutsInABatchOfItsOwn) {
    TestWindow top;
    auto* heading = new Probe();
    top.add("north", heading, nullptr);
    auto* panel = new Panel();
    top.add("center", panel, nullptr);
    auto* first = new Probe();
    auto* second = new Probe();
    panel->add("north", first, nullptr);
    panel->add("center", second, nullptr);
    ASSERT_TRUE(top.open());

    MoveHooks hooks;
    top.setInsets(5, 5, 5, 5);
    EXPECT_EQ(g_moves.begin, 2) << "one batch for the window, one for the panel's window";
    EXPECT_EQ(g_moves.end, 2);
    // Four deferred moves: heading and panel in top's batch, first and second in the panel's.
    EXPECT_EQ(g_moves.defer, 4);
    EXPECT_EQ(g_moves.set, 0);
    EXPECT_EQ(Show(PlacedRect(second->getHandle())), Show(second->getBounds()));
    // second's bounds are in the panel's client coordinates, so its right edge equals the panel's
    // width.
    EXPECT_EQ(second->getBounds().right, panel->getBounds().right - panel->getBounds().left);
}

TEST(BatchTest, SetWindowPosLeavesAWindowThatIsAlreadyThere) {
    TestWindow top(nullptr);
    auto* probe = new Probe();
    top.add(probe, nullptr);
    ASSERT_TRUE(top.open());
    HWND window = probe->getHandle();

    MoveHooks hooks;
    // The first move takes one SetWindowPos with no z-order change, no WM_WINDOWPOSCHANGING and no
    // copied bits.
    probe->setWindowPos(10, 10, 20, 10, 0, 1);
    EXPECT_EQ(g_moves.set, 1);
    EXPECT_EQ(g_moves.lastSetFlags,
              static_cast<UINT>(SWP_NOZORDER | SWP_NOSENDCHANGING | SWP_NOCOPYBITS));
    probe->setWindowPos(10, 10, 20, 10, 1, 1);
    EXPECT_EQ(g_moves.set, 1) << "already there: untouched, even when forced";

    MoveWindow(window, 50, 50, 20, 10, TRUE); // moved behind the component's back
    // The component's own position is still 10, 10, so only the size is sent and the window stays
    // at 50, 50; repaint 0 adds SWP_NOREDRAW.
    probe->setWindowPos(10, 10, 30, 10, 0, 0);
    EXPECT_EQ(Show(PlacedRect(window)), Show(Place{50, 50, 30, 10})) << "same position: size only";
    EXPECT_TRUE(g_moves.lastSetFlags & SWP_NOREDRAW);
    // forceMove 1 sends the position as well, bringing the window back to 10, 10.
    probe->setWindowPos(10, 10, 40, 10, 1, 1);
    EXPECT_EQ(Show(PlacedRect(window)), Show(Place{10, 10, 40, 10})) << "forced: moved as well";
}

// Counts its relayouts; while growing, it widens its container's window from
// inside the relayout, as a child reacting to its new size might.
class GrowingLayout : public IFlowLayout {
public:
    GrowingLayout() : IFlowLayout(0, 1, 0, 0) {}
    // Widening the window by 7 from inside arrangeComponents raises another resize while the first
    // one is still being handled.
    void arrangeComponents(IContainer* container, CRect area, int count) override {
        ++arranged;
        if (grow) {
            RECT rect;
            GetWindowRect(container->getHandle(), &rect);
            SetWindowPos(container->getHandle(), nullptr, 0, 0, rect.right - rect.left + 7,
                         rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
        }
        IFlowLayout::arrangeComponents(container, area, count);
    }
    int arranged = 0;
    bool grow = false;
};

TEST(ResizeTest, OwnResizeRelayoutsOnceEvenWhenTheRelayoutResizesAgain) {
    auto* layout = new GrowingLayout();
    TestWindow top(layout);
    top.add(new Probe(), nullptr);
    ASSERT_TRUE(top.open());
    layout->arranged = 0;
    layout->grow = true;
    // The outer resize must cause exactly one relayout, even though GrowingLayout's inner resize
    // follows from it.
    SetWindowPos(top.getHandle(), nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(layout->arranged, 1);
    RECT rect;
    GetWindowRect(top.getHandle(), &rect);
    EXPECT_EQ(rect.right - rect.left, 327) << "the inner resize happened";
    layout->grow = false;
    // A WM_SIZE sent directly, outside any relayout, with SIZE_MAXIMIZED relayouts again.
    SendMessageA(top.getHandle(), WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(327, 220));
    EXPECT_EQ(layout->arranged, 2) << "maximizing relayouts";
}

// Notes its destruction and whether its window and its parent's still existed.
class TrackedProbe : public Probe {
public:
    struct Note {
        int tag;
        bool ownWindow;
        bool parentWindow;
    };
    static std::vector<Note>& notes() {
        static std::vector<Note> list;
        return list;
    }
    explicit TrackedProbe(int tag) : m_tag(tag) {}
    // Reads its handle in its own destructor: a non-null handle and a live parent window show that
    // the container deleted it before the windows were destroyed.
    ~TrackedProbe() override {
        HWND window = getHandle();
        notes().push_back({m_tag, window != nullptr, window && IsWindow(GetParent(window))});
    }

private:
    int m_tag;
};

class TrackedLayout : public IBorderLayout {
public:
    TrackedLayout() : IBorderLayout(0, 0) {}
    // Counts deletions of any TrackedLayout, so a shared instance being deleted once shows up as
    // 1.
    ~TrackedLayout() override { ++deleted(); }
    static int& deleted() {
        static int count = 0;
        return count;
    }
};

TEST(DeletionTest, ContainerDeletesItsChildrenLastToFirstWhileItsWindowExists) {
    TrackedProbe::notes().clear();
    TrackedLayout::deleted() = 0;
    auto* top = new TestWindow(new IFlowLayout(1, 1, 0, 0));
    std::vector<HWND> windows;
    for (int tag = 1; tag <= 3; ++tag) top->add(new TrackedProbe(tag), nullptr);
    auto* shared = new TrackedLayout();
    auto* left = new Panel();
    auto* right = new Panel();
    // left and right share one layout, so it is deleted only when the second of them goes.
    left->setLayout(shared);
    right->setLayout(shared);
    top->add(left, nullptr);
    top->add(right, nullptr);
    left->add("center", new TrackedProbe(4), nullptr);
    ASSERT_TRUE(top->open());
    for (int i = 0; i < top->countComponents(); ++i) windows.push_back((*top)[i]->getHandle());
    windows.push_back(top->getHandle());

    // Removing left deletes it and the probe with tag 4 inside it, but the layout lives on in
    // right.
    top->remove(left);
    EXPECT_EQ(TrackedLayout::deleted(), 0) << "the other panel still holds the layout";
    EXPECT_EQ(TrackedProbe::notes().size(), 1u);
    // Deleting top deletes right, and with it the layout, then the probes 3, 2 and 1, which are
    // noted after the 4.
    delete top;
    EXPECT_EQ(TrackedLayout::deleted(), 1) << "deleted with the last panel";
    ASSERT_EQ(TrackedProbe::notes().size(), 4u);
    int order[] = {4, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TrackedProbe::notes()[i].tag, order[i]);
        EXPECT_TRUE(TrackedProbe::notes()[i].ownWindow);
        EXPECT_TRUE(TrackedProbe::notes()[i].parentWindow);
    }
    // Afterwards every window recorded, top's included, is gone.
    for (HWND window : windows) EXPECT_FALSE(IsWindow(window));
}

TEST(TabOrderTest, NextTabStopIsFoundDepthFirstAndWrapsToTheFirst) {
    TestWindow top(new IFlowLayout(1, 1, 2, 2));
    auto* first = new Probe(WS_TABSTOP);
    auto* noStop = new Probe();
    auto* group = new IPanel();
    auto* inner = new Probe(WS_TABSTOP);
    auto* hidden = new Probe(WS_TABSTOP);
    auto* last = new Probe(WS_TABSTOP);
    top.add(first, nullptr);
    top.add(noStop, nullptr);
    top.add(group, nullptr);
    group->add(inner, nullptr);
    group->add(hidden, nullptr);
    group->add(last, nullptr);
    ASSERT_TRUE(top.open());
    // Hidden after opening, so it has WS_TABSTOP in its style but is not visible.
    hidden->showWindow(0);

    // Tab order goes depth first, into the windowless group.
    EXPECT_EQ(top.getNextTabComponent(first->getHandle()), inner) << "into the panel";
    EXPECT_EQ(top.getNextTabComponent(inner->getHandle()), last) << "hidden ones are skipped";
    EXPECT_EQ(top.getNextTabComponent(last->getHandle()), first) << "wraps to the first";
    // A window that is not a tab stop still has a place in the tree: the next stop after it is
    // inner, not the first.
    EXPECT_EQ(top.getNextTabComponent(noStop->getHandle()), inner);
    // No window, or one outside the container, starts at the first stop.
    EXPECT_EQ(top.getNextTabComponent(nullptr), first);
    EXPECT_EQ(top.getNextTabComponent(GetDesktopWindow()), first) << "unknown: the first";

    CPtrArray stops;
    top.getTabStopList(stops);
    ASSERT_EQ(stops.GetSize(), 3);
    EXPECT_EQ(stops[0], first->getHandle());
    EXPECT_EQ(stops[1], inner->getHandle());
    EXPECT_EQ(stops[2], last->getHandle());
    // Disabling inner takes it out of the list, leaving first and last.
    inner->enable(0);
    stops.RemoveAll();
    top.getTabStopList(stops);
    EXPECT_EQ(stops.GetSize(), 2) << "disabled windows are no tab stops";

    // Brings the window to the foreground, so the focus it takes can be checked with GetFocus.
    SetForegroundWindow(GetAncestor(top.getHandle(), GA_ROOT));
    EXPECT_TRUE(top.setFocus());
    EXPECT_EQ(GetFocus(), first->getHandle()) << "the first child that takes the focus";
    // A window without WS_TABSTOP refuses the focus.
    EXPECT_FALSE(noStop->setFocus());
}

TEST(SizeTest, FirstSizeMakesRoomForTheContentAndTheFrameAtLeast100By50) {
    TestWindow top(new IFlowLayout(0, 1, 0, 0), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                   {100, 100, 110, 110});
    top.add(new Probe(0, {40, 20}), nullptr);
    ASSERT_TRUE(top.create(nullptr));
    CRect window = top.getWindowRect();
    CRect client = top.getClientRect();
    // The frame's share is the difference between the window size and the client size.
    int frameWidth = window.Width() - client.Width();
    int frameHeight = window.Height() - client.Height();
    top.firstSize();
    // The 40 x 20 probe plus the frame, each raised to at least 100 across and 50 down; for
    // example, a frame 16 wide gives max(56, 100) = 100.
    SIZE expected = {std::max(40 + frameWidth, 100), std::max(20 + frameHeight, 50)};
    EXPECT_EQ(Show(top.getMinimumsize()), Show(expected));
    // firstSize only grows the window: any side that is already larger is kept.
    SIZE grown = {std::max<LONG>(window.Width(), expected.cx),
                  std::max<LONG>(window.Height(), expected.cy)};
    EXPECT_EQ(Show(CRect(top.getWindowRect()).Size()), Show(grown));
    EXPECT_NE(top[0]->getHandle(), nullptr) << "the children were created";

    SetWindowPos(top.getHandle(), nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
    // fitToSize brings the 600 x 400 window down to the minimum size.
    top.fitToSize();
    // The system may keep a sizable window at its own minimum tracking size.
    EXPECT_EQ(Show(CRect(top.getBounds()).Size()), Show(expected)) << "shrinks to fit";
    EXPECT_LT(CRect(top.getWindowRect()).Width(), 600);

    int screenWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    // Placed 20 pixels from the right edge of the screen, so firstSize has to move it back until
    // its right edge is on the screen edge.
    SetWindowPos(top.getHandle(), nullptr, screenWidth - 20, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    top.firstSize();
    EXPECT_EQ(top.getWindowRect().right, screenWidth) << "kept on the screen";
}

TEST(SizeTest, DraggedEdgesStopAtTheMinimumSize) {
    TestWindow top(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(top.open());
    struct Case {
        const char* label;
        WPARAM edge;
        RECT dragged;
        RECT expected;
    } cases[] = {
        {"left", WMSZ_LEFT, {0, 0, 50, 100}, {-50, 0, 50, 100}},
        {"right", WMSZ_RIGHT, {10, 0, 50, 100}, {10, 0, 110, 100}},
        {"top", WMSZ_TOP, {0, 10, 200, 30}, {0, -30, 200, 30}},
        {"bottom right", WMSZ_BOTTOMRIGHT, {0, 0, 50, 30}, {0, 0, 100, 60}},
        {"top left", WMSZ_TOPLEFT, {0, 0, 50, 30}, {-50, -30, 50, 30}},
        {"large enough", WMSZ_BOTTOMLEFT, {0, 0, 300, 300}, {0, 0, 300, 300}},
    };
    for (Case& c : cases) {
        // Set again before each case, so each drag is checked against 100 x 60.
        top.setMinimumsize({100, 60});
        // The edge being dragged is the one pushed back. For example, dragging the left edge to a
        // 50-wide rectangle puts left at 50 - 100 = -50 while right stays; a rectangle already
        // large enough is left alone.
        SendMessageA(top.getHandle(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&c.dragged));
        EXPECT_EQ(Show(c.dragged), Show(c.expected)) << c.label;
    }
}

TEST(CursorTest, ContainerSetsTheCursorOfItsType) {
    TestWindow top(nullptr);
    ASSERT_TRUE(top.open());
    top.setCursor(cursorIBeam);
    // A WM_SETCURSOR for the client area, as the system sends it on a mouse move.
    LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    EXPECT_EQ(
        SendMessageA(top.getHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(top.getHandle()), hit),
        1);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_IBEAM));
    // Cursor identifiers are resource numbers, compared as they are.
    EXPECT_EQ(IContainer::defineCursor(cursorSizeWE), IDC_SIZEWE);
    EXPECT_EQ(IContainer::defineCursor(cursorSystem), IDC_ARROW);
    EXPECT_EQ(IContainer::defineCursor(cursorCross), IDC_CROSS);
}

// Moves the mouse and lets the button go from inside the drag's own loop.
HWND g_dragWindow = nullptr;
POINT g_dragTo = {0, 0};
// Runs once from the timer inside the drag loop: it moves the cursor, then posts the move and the
// button release that end the drag.
void CALLBACK FinishDrag(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SetCursorPos(g_dragTo.x, g_dragTo.y);
    PostMessageA(g_dragWindow, WM_MOUSEMOVE, MK_LBUTTON, 0);
    PostMessageA(g_dragWindow, WM_LBUTTONUP, 0, 0);
}

TEST(SplitterTest, DraggingTheBarMovesTheSplit) {
    for (int live : {0, 1}) {
        SCOPED_TRACE(live ? "live" : "outline");
        // Run once with an outline drag (0) and once live (1); the expected numbers are the same
        // for both.
        auto* split = new ISplitterLayout(1, 6, live, 1, 2);
        TestWindow top(split);
        auto* left = new Probe();
        auto* right = new Probe();
        top.add(left, nullptr);
        top.add(right, nullptr);
        ASSERT_TRUE(top.open());
        // In the 300-wide window, the 6-pixel bar is centred at 150, after a 147-wide left pane.
        ASSERT_EQ(Show(left->getBounds()), Show(Place{0, 0, 147, 200}));
        HWND window = top.getHandle();

        // Client x 150 is screen x 250, so the client area starts at screen x 100.
        SetCursorPos(250, 200); // on the bar: client x 147 to 153
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(150, 100));
        EXPECT_EQ(top.getCursorType(), cursorSizeWE);
        EXPECT_EQ(GetCapture(), window) << "the bar holds the mouse";

        g_dragWindow = window;
        g_dragTo = {200, 210};
        // The SendMessage below does not return until the drag ends, so the button release has to
        // come from this timer.
        SetTimer(nullptr, 0, 10, FinishDrag);
        // The drag ends with the cursor at screen x 200, client x 100. The split becomes 100 of a
        // total 300, the left pane 97 wide (100 - 3) and the right pane starting at 103, 197 wide.
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
        EXPECT_EQ(split->getPosition(), 100);
        EXPECT_EQ(split->getTotal(), 300);
        EXPECT_EQ(Show(left->getBounds()), Show(Place{0, 0, 97, 200}));
        EXPECT_EQ(Show(right->getBounds()), Show(Place{103, 0, 197, 200}));
        // Letting the button go ends the capture.
        EXPECT_EQ(GetCapture(), nullptr);

        SetCursorPos(200, 200); // on the bar again
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
        EXPECT_EQ(GetCapture(), window);
        // Client (30, 50) is off the bar, so the cursor goes back to the system one and the
        // capture is let go.
        SetCursorPos(130, 150);
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 50));
        EXPECT_EQ(top.getCursorType(), cursorSystem);
        EXPECT_EQ(GetCapture(), nullptr) << "off the bar the capture goes";
        SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 50));
        EXPECT_EQ(split->getPosition(), 100) << "the right button starts no drag";
    }
}

TEST(PanelTest, PanelIsAChildWindowPaintedInTheFaceColour) {
    Panel orphan;
    // Without a parent window, a Panel creates nothing and returns 0.
    EXPECT_EQ(orphan.create(nullptr), 0);
    TestWindow top;
    auto* panel = new Panel();
    top.add("center", panel, nullptr);
    ASSERT_TRUE(top.open());
    HWND window = panel->getHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(panel->getStyle() & (WS_CHILD | WS_VISIBLE),
              static_cast<unsigned>(WS_CHILD | WS_VISIBLE));
    // The panel's window class accepts double clicks.
    EXPECT_TRUE(GetClassLongA(window, GCL_STYLE) & CS_DBLCLKS);
    EXPECT_EQ(Show(PlacedRect(window)), Show(Place{0, 0, 300, 200}));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CClientDC dc(window);
    // Sampled in the middle of the 300 x 200 panel after a forced repaint.
    EXPECT_EQ(GetPixel(dc, 150, 100), GetSysColor(COLOR_BTNFACE));
    // The panel's window is the one component window that top counts.
    EXPECT_EQ(top.countAllComponents(), 1);
}

TEST(WindowOperationTest, ComponentOperationsActOnItsWindow) {
    TestWindow top(nullptr);
    auto* group = new IPanel(nullptr, 0);
    top.add(group, nullptr);
    auto* probe = new Probe();
    group->add(probe, "probe");
    ASSERT_TRUE(top.open());
    HWND window = probe->getHandle();
    // The checks below assume top's client area starts at screen 100, 100, so the probe placed at
    // 10, 20 appears at 110, 120.
    group->setWindowPos(0, 0, 300, 200, 0, 1);
    probe->setWindowPos(10, 20, 30, 40, 0, 1);

    EXPECT_EQ(probe->getHWND(), window);
    EXPECT_EQ(group->getHWND(), top.getHandle()) << "a windowless panel's nearest window";
    EXPECT_EQ(probe->firstWindowContainer(), probe);
    EXPECT_EQ(group->firstWindowContainer(), &top);
    EXPECT_EQ(group->windowContainer(), &top);
    EXPECT_EQ(group->topContainer(), &top);
    EXPECT_EQ(top.getComponent(window), probe);
    EXPECT_TRUE(top.isComponent(window, "probe"));
    EXPECT_EQ(top.countAllComponents(), 1);

    POINT corner = probe->location();
    EXPECT_EQ(corner.x, 110);
    EXPECT_EQ(corner.y, 120);
    EXPECT_EQ(Show(probe->size()), Show(SIZE{30, 40}));
    // inside takes screen points: 115, 125 lies in the 30 x 40 probe at 110, 120, while 105 is
    // left of it.
    EXPECT_TRUE(probe->inside({115, 125}));
    EXPECT_FALSE(probe->inside({105, 125}));
    EXPECT_EQ(top.locate({115, 125}), group) << "the windowless panel holds the point";
    EXPECT_EQ(top.topContainer(POINT{115, 125}), group);
    POINT point = {115, 125};
    // 115 - 110 = 5 in the probe's client coordinates.
    EXPECT_TRUE(probe->screenToClient(point));
    EXPECT_EQ(point.x, 5);
    RECT rect = {0, 0, 10, 10};
    EXPECT_TRUE(probe->clientToScreen(rect));
    EXPECT_EQ(rect.left, 110);
    EXPECT_EQ(Show(group->getWindowRect()), Show(Place{100, 100, 300, 200}));

    probe->setText("Name");
    char text[16] = "";
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "Name");
    EXPECT_STREQ(probe->getText(), "Name");

    probe->enable(0);
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(probe->isEnabled(), 0);
    probe->enable(1);
    probe->setTabStop(true);
    EXPECT_TRUE(probe->getStyle() & WS_TABSTOP);
    probe->setTabStop(false);
    EXPECT_FALSE(probe->getStyle() & WS_TABSTOP);
    // Turning redraw off stops painting but must not hide the window.
    probe->setRedraw(0);
    EXPECT_TRUE(IsWindowVisible(window)) << "redraw off keeps the window visible";
    probe->setRedraw(1);

    probe->messages.clear();
    // Setting the font on a window sends exactly one WM_SETFONT.
    probe->setFont(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), false);
    EXPECT_EQ(std::count(probe->messages.begin(), probe->messages.end(), WM_SETFONT), 1);

    probe->resize({50, 60}, 1);
    EXPECT_EQ(Show(probe->size()), Show(SIZE{50, 60}));
    probe->move({0, 0});
    // move takes coordinates in the parent's client area, so the window lands at 0, 0 there.
    EXPECT_EQ(Show(PlacedRect(window)), Show(Place{0, 0, 50, 60}));
    probe->showWindow(0);
    EXPECT_EQ(probe->isWindowVisible(), 0);
    EXPECT_EQ(probe->isShowing(), 0);
    // Point 105, 105 lies in the group but not in the hidden probe.
    EXPECT_EQ(top.locate({105, 105}), group) << "the panel stays visible";
    group->showWindow(0);
    // With the group hidden too, nothing is found there.
    EXPECT_EQ(top.locate({105, 105}), nullptr);
}

TEST(WindowOperationTest, FirstContainerIsTheNearestTopLevelDialogFrameOrSplash) {
    // TestWindow plays the frame role, so the popup top counts as the first container.
    RoleScope frameRole(ComponentRoles::frame, RUNTIME_CLASS(TestWindow));
    TestWindow top(new IFlowLayout(0, 1, 0, 0), WS_POPUP | WS_VISIBLE);
    auto* inner = new Panel();
    top.add(inner, nullptr);
    auto* probe = new Probe();
    inner->add("center", probe, nullptr);
    ASSERT_TRUE(top.open());
    EXPECT_EQ(probe->firstContainer(), &top);
    // Once Panel takes the frame role, the nearest frame is inner, a child window, and the search
    // gives null.
    RoleScope innerAsFrame(ComponentRoles::frame, RUNTIME_CLASS(Panel));
    EXPECT_EQ(probe->firstContainer(), nullptr) << "a frame with WS_CHILD does not count";
}

// A frame as the frame module provides it: top-level by itself, and inside a
// container a child window that creates its own children.
class FrameStandIn : public TestWindow {
    DECLARE_DYNAMIC(FrameStandIn)
public:
    FrameStandIn() : TestWindow(new IBorderLayout(0, 0), WS_POPUP | WS_VISIBLE) {}
    // With no parent, it opens as a top-level popup. With a parent, it makes a 50 x 50 child
    // window, creates its children in it and counts each such creation.
    int create(HWND parentWindow) override {
        if (!parentWindow) return TestWindow::create(nullptr);
        ++childCreations;
        if (!createWindow(0, TestWindowClass(), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                          parentWindow, 0))
            return 0;
        createComponents();
        return 1;
    }
    int childCreations = 0;
};
IMPLEMENT_DYNAMIC(FrameStandIn, TestWindow)

TEST(FrameTest, TopLevelFrameAddedToAContainerBecomesItsChildWindow) {
    RoleScope frameRole(ComponentRoles::frame, RUNTIME_CLASS(FrameStandIn));
    auto* frame = new FrameStandIn();
    auto* inside = new Probe();
    frame->add("center", inside, nullptr);
    ASSERT_TRUE(frame->open());
    HWND topLevel = frame->getHandle();
    EXPECT_FALSE(frame->getStyle() & WS_CHILD);

    TestWindow top;
    ASSERT_TRUE(top.open());
    // Adding the opened frame to an open container rebuilds it as a child window of top.
    top.add("center", frame, nullptr);
    EXPECT_FALSE(IsWindow(topLevel)) << "the top-level window was destroyed";
    ASSERT_NE(frame->getHandle(), nullptr);
    EXPECT_TRUE(frame->getStyle() & WS_CHILD);
    EXPECT_EQ(GetParent(frame->getHandle()), top.getHandle());
    EXPECT_EQ(GetParent(inside->getHandle()), frame->getHandle()) << "its children came along";
    EXPECT_EQ(frame->childCreations, 1);
    // A second round of creation must leave the frame's window in place.
    top.createComponents();
    EXPECT_EQ(frame->childCreations, 1) << "a child frame keeps its window";
}

TEST(ScreenshotTest, ComposedLayoutIsDrawnWhereItWasPlaced) {
    TestWindow top(new IBorderLayout(4, 4), WS_CHILD | WS_VISIBLE, {50, 50, 450, 350});
    top.setInsets(6, 6, 6, 6);
    top.add("north", new Swatch(RGB(250, 220, 120), {100, 30}), "north");
    top.add("west", new Swatch(RGB(150, 200, 250), {80, 40}), "west");
    auto* buttons = new IPanel(new IFlowLayout(2, 1, 6, 0), 0);
    top.add("south", buttons, nullptr);
    for (const char* name : {"Back", "Next", "Cancel"})
        buttons->add(new Swatch(RGB(220, 220, 220), {70, 24}), name);
    auto* split = new Panel();
    split->setLayout(new ISplitterLayout(3, 6, 0, 1, 3));
    top.add("center", split, nullptr);
    split->add(new Swatch(RGB(180, 240, 180), {40, 20}), "upper third");
    split->add(new Swatch(RGB(240, 180, 180), {40, 20}), "lower");
    ASSERT_TRUE(top.open());
    // Lets the windows paint before the bitmap is saved and the pixels are read.
    Pump(200);

    EXPECT_TRUE(SaveWindowBitmap(top.getHandle(), BesideProgram("core_layout_screenshot.bmp")));

    CClientDC dc(top.getHandle());
    struct Sample {
        const char* label;
        POINT at;
        COLORREF colour;
    } samples[] = {{"north band", {20, 12}, RGB(250, 220, 120)},
                   {"west column", {20, 120}, RGB(150, 200, 250)},
                   {"upper split", {250, 60}, RGB(180, 240, 180)},
                   {"lower split", {100, 250}, RGB(240, 180, 180)},
                   {"right button", {330, 290}, RGB(220, 220, 220)},
                   {"gap left of the buttons", {150, 290}, GetSysColor(COLOR_WINDOW)}};
    // Each point lies well inside its area; the gap left of the buttons shows the window's
    // background colour.
    for (const Sample& sample : samples)
        EXPECT_EQ(GetPixel(dc, sample.at.x, sample.at.y), sample.colour) << sample.label;
}

} // namespace
