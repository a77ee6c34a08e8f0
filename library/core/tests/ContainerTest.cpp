// Containers and components without windows: the child list and its
// ownership, names and constraints, the minimum-size cache, shared layouts,
// event bubbling, the print-font profile, the help handlers and the run-time
// class records.
#include "WindowTestSupport.h"

#include "core/ComponentRoles.h"
#include "core/IBorderLayout.h"
#include "core/ICenterLayout.h"
#include "core/IFixedLayout.h"
#include "core/IFlowLayout.h"
#include "core/IGridLayout.h"
#include "core/IHeapLayout.h"
#include "core/ILayoutMediumPanel.h"
#include "core/IPanel.h"
#include "core/ISplitterLayout.h"
#include "core/ITabLayout.h"
#include "core/IToolbarLayout.h"
#include "core/Panel.h"
#include "core/cHelpHandler.h"
#include "framework/CWinApp.h"

#include <gtest/gtest.h>

namespace {

// The order in which tracked objects were destroyed.
std::vector<int>& Deleted() {
    // Function-local static, so every `Tracked`, `TrackedPanel` and `TrackedLayout` appends to the
    // same list whichever test made it; each test that reads the list clears it first.
    static std::vector<int> order;
    return order;
}

// A windowless 10 x 10 child that records its tag when destroyed, so a test can see which children
// a container deleted and in what order.
class Tracked : public Block {
public:
    explicit Tracked(int tag) : Block({10, 10}), m_tag(tag) {}
    ~Tracked() override { Deleted().push_back(m_tag); }

private:
    int m_tag;
};

class TrackedPanel : public IPanel {
public:
    explicit TrackedPanel(int tag, ILayout* layout = nullptr) : IPanel(layout, 0), m_tag(tag) {}
    ~TrackedPanel() override { Deleted().push_back(m_tag); }

private:
    int m_tag;
};

// A flow layout that records -1 when destroyed, so the layout's deletion can be told apart from
// any child's tag.
class TrackedLayout : public IFlowLayout {
public:
    TrackedLayout() : IFlowLayout(0, 1, 0, 0) {}
    ~TrackedLayout() override { Deleted().push_back(-1); }
};

// Per the cases, only the first letter counts, in either case: n, w, s, e and c each pick an edge,
// so "nowhere" still goes north and "sx" south, and anything else, the empty string included,
// gives edgeNone.
TEST(ContainerTest, ConstraintChoosesTheEdgeByItsFirstLetter) {
    struct Case {
        const char* constraint;
        int edge;
    } cases[] = {{"north", edgeNorth}, {"N", edgeNorth},   {"nowhere", edgeNorth},
                 {"w", edgeWest},      {"West", edgeWest}, {"south", edgeSouth},
                 {"S", edgeSouth},     {"sx", edgeSouth},  {"east", edgeEast},
                 {"E", edgeEast},      {"c", edgeCenter},  {"Center", edgeCenter},
                 {"x", edgeNone},      {"", edgeNone},     {"1", edgeNone}};
    for (const Case& c : cases) {
        // A fresh panel for each case, so one child's edge cannot carry into the next case.
        IPanel panel;
        IComponent* child = panel.add(c.constraint, new Block({1, 1}), nullptr);
        EXPECT_EQ(child->getEdge(), c.edge) << '"' << c.constraint << '"';
    }
    IPanel panel;
    auto* kept = new Block({1, 1});
    kept->setRect(edgeWest, 0, 1, 1); // the edge shares its storage with the cell
    // With a null constraint, `add` leaves the edge that was already set, edgeWest here.
    panel.add(nullptr, kept, nullptr);
    EXPECT_EQ(kept->getEdge(), edgeWest) << "a null constraint keeps the edge";
    // After a letter constraint, the edge must be readable through `getCell().left`.
    panel.add("e", kept = new Block({1, 1}), nullptr);
    EXPECT_EQ(kept->getCell().left, edgeEast) << "and the edge shows in the cell";
}

TEST(ContainerTest, AddAppendsOrInsertsAndNullChangesNothing) {
    IPanel panel;
    auto* a = new Block({1, 1});
    auto* b = new Block({1, 1});
    auto* c = new Block({1, 1});
    auto* d = new Block({1, 1});
    EXPECT_EQ(panel.add(a, "a"), a);
    panel << b;
    // Index 5 is past the two children so far, so c goes to the end rather than leaving a gap.
    EXPECT_EQ(panel.add(c, 5, "c"), c) << "past the end appends";
    // Index 0 inserts before a, giving the order d, a, b, c checked below.
    EXPECT_EQ(panel.add(d, 0, "d"), d);
    // A null child is neither added nor counted, and `add` returns null.
    EXPECT_EQ(panel.add("n", nullptr, 0, "none"), nullptr);
    ASSERT_EQ(panel.countComponents(), 4);
    EXPECT_EQ(panel[0], d);
    EXPECT_EQ(panel[1], a);
    EXPECT_EQ(panel[2], b);
    EXPECT_EQ(panel[3], c);
    // An out-of-range index on either side gives null rather than failing.
    EXPECT_EQ(panel[4], nullptr);
    EXPECT_EQ(panel[-1], nullptr);
    EXPECT_EQ(a->getParent(), &panel);
    EXPECT_EQ(panel.indexof(c), 3);
    EXPECT_EQ(panel.indexof(nullptr), -1);
}

TEST(ContainerTest, NamesMatchPlainChildrenIgnoringCaseAndContainersExactly) {
    IPanel root;
    root.setText("root");
    auto* inner = new IPanel();
    root.add(inner, "Group");
    auto* field = new Block({1, 1});
    inner->add(field, "Field");
    // The lookup goes down into the inner panel: field is a grandchild of root, found with its
    // name in any letter case.
    EXPECT_EQ(root["field"], field);
    EXPECT_EQ(root["FIELD"], field);
    EXPECT_EQ(root["Group"], inner);
    EXPECT_EQ(root["group"], nullptr) << "a container's own name counts letter case";
    EXPECT_EQ(root["missing"], nullptr);
    EXPECT_EQ(root.getComponent(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_FALSE(root.isComponent(nullptr, "Field"));
    EXPECT_EQ(root.countAllComponents(), 0) << "no windows yet";
}

TEST(ContainerTest, RemovingDeletesAndEverythingGoesFromLastToFirst) {
    Deleted().clear();
    {
        // The layout passed to the constructor belongs to the panel: its -1 comes last in the
        // expected order.
        IPanel outer(new TrackedLayout(), 0);
        for (int tag = 1; tag <= 3; ++tag) outer.add(new Tracked(tag), nullptr);
        auto* inner = new TrackedPanel(4);
        outer.add(inner, nullptr);
        inner->add(new Tracked(5), nullptr);
        inner->add(new Tracked(6), nullptr);

        // Index 99 is beyond the four children, and the null pointer and a block in no panel are
        // not children: all three must be ignored and nothing deleted.
        outer.remove(99);
        outer.remove(static_cast<IComponent*>(nullptr));
        Block stranger({1, 1});
        outer.remove(&stranger);
        EXPECT_TRUE(Deleted().empty()) << "out of range and strangers are ignored";

        // Removing index 1 deletes the second `Tracked` (tag 2) at once, leaving 1, 3 and the
        // inner panel.
        outer.remove(1);
        EXPECT_EQ(Deleted(), (std::vector<int>{2}));
        // Traced to the end of the scope: outer holds 1, 3 and inner; going from last to first,
        // inner's destructor records 4, then its children 6 and 5 go, then 3 and 1, and the
        // layout's -1 comes last.
        EXPECT_EQ(outer.countComponents(), 3);
    }
    // Children from the last to the first (a container's own destructor body
    // runs before its children go), then the layout.
    EXPECT_EQ(Deleted(), (std::vector<int>{2, 4, 6, 5, 3, 1, -1}));
}

// The cases show shift and move taking the element out of one index and putting it in at another.
// For example, `shiftComponent(0, 2)` turns abc into bca. The same index twice, an index equal to
// the count or a negative index returns false and leaves the order as it was.
TEST(ContainerTest, ShiftMoveAndExchangeRefuseBadIndexes) {
    struct Case {
        const char* label;
        bool (*operation)(IPanel&);
        bool result;
        const char* order;
    } cases[] = {
        {"shift forward", [](IPanel& p) { return p.shiftComponent(0, 2); }, true, "bca"},
        {"move back", [](IPanel& p) { return p.moveComponent(2, 0); }, true, "cab"},
        {"shift to itself", [](IPanel& p) { return p.shiftComponent(1, 1); }, false, "abc"},
        {"shift past the end", [](IPanel& p) { return p.shiftComponent(0, 3); }, false, "abc"},
        {"shift from below", [](IPanel& p) { return p.shiftComponent(-1, 0); }, false, "abc"},
        {"exchange", [](IPanel& p) { return p.xchgComponents(0, 2); }, true, "cba"},
        {"exchange out of range", [](IPanel& p) { return p.xchgComponents(0, 3); }, false, "abc"},
        {"exchange with itself", [](IPanel& p) { return p.xchgComponents(1, 1); }, false, "abc"},
    };
    // A fresh a, b, c panel for each case, so every operation starts from the same order.
    for (const Case& c : cases) {
        IPanel panel;
        for (const char* name : {"a", "b", "c"}) panel.add(new Block({1, 1}), name);
        EXPECT_EQ(c.operation(panel), c.result) << c.label;
        std::string order;
        // `getName` gives the name passed to `add`, so the letters spell out the order.
        for (int i = 0; i < panel.countComponents(); ++i) order += panel[i]->getName().GetString();
        EXPECT_EQ(order, c.order) << c.label;
    }
}

TEST(ContainerTest, SharedLayoutIsDeletedWithTheLastContainer) {
    Deleted().clear();
    auto* layout = new TrackedLayout();
    auto* first = new IPanel(layout, 0);
    auto* second = new IPanel();
    second->setLayout(layout);
    // Each container that takes the layout adds one reference: the constructor for first,
    // `setLayout` for second.
    EXPECT_EQ(layout->getRefCount(), 2);
    second->setLayout(layout); // the same layout again must survive
    EXPECT_EQ(layout->getRefCount(), 2);
    // Deleting first drops one reference; the layout must outlive it, since second still holds it.
    delete first;
    EXPECT_TRUE(Deleted().empty());
    EXPECT_EQ(layout->getRefCount(), 1);
    delete second;
    EXPECT_EQ(Deleted(), (std::vector<int>{-1}));
}

// Remembers the rectangle its preferred size is asked in.
class AskedLayout : public IFlowLayout {
public:
    AskedLayout() : IFlowLayout(0, 1, 0, 0) {}
    // Records the rectangle it is offered and answers a fixed 50 x 20, so whatever the panel adds
    // around that can be read off.
    SIZE calcPreferredSize(IContainer*, RECT space) override {
        asked = space;
        return {50, 20};
    }
    RECT asked = {};
};

TEST(ContainerTest, MinimumSizeIsCachedUntilTheContentChanges) {
    IPanel panel(new IFlowLayout(0, 1, 2, 0), 0);
    panel.add(new Block({10, 5}), nullptr);
    EXPECT_EQ(Show(panel.minimumSize()), Show(SIZE{10, 5}));
    panel.add(new Block({20, 8}), nullptr);
    // Two children: 10 + 20, plus the 12 this flow layout puts between them, gives 42 across; the
    // height is the taller child's 8.
    EXPECT_EQ(Show(panel.minimumSize()), Show(SIZE{42, 8})) << "cleared by add";
    panel.setInsets(1, 2, 3, 4);
    // The insets add 4 across and 6 down: 42 + 4 by 8 + 6.
    EXPECT_EQ(Show(panel.minimumSize()), Show(SIZE{46, 14}));
    panel.setMinimumsize({7, 7});
    // `setMinimumsize` writes the cache directly, so the layout is not asked again until something
    // clears the cache.
    EXPECT_EQ(Show(panel.minimumSize()), Show(SIZE{7, 7})) << "the cache answers";
    panel.remove(0);
    // Only the 20 x 8 child is left, so there is no gap: 20 + 4 by 8 + 6.
    EXPECT_EQ(Show(panel.minimumSize()), Show(SIZE{24, 14})) << "cleared by remove";
    panel.setLayout(nullptr);
    // With no layout, the children add nothing and the minimum is the insets' 4 x 6.
    EXPECT_EQ(Show(panel.minimumSize()), Show(SIZE{4, 6})) << "no layout: only the insets";
}

TEST(ContainerTest, FramedPanelLeavesRoomForItsFrame) {
    auto* asked = new AskedLayout();
    IPanel framed(asked, 1);
    framed.add(new Block({10, 10}), nullptr);
    framed.setInsets(1, 2, 3, 4);
    // The frame adds 6 to each dimension on top of the insets' 4 across and 6 down.
    EXPECT_EQ(Show(framed.minimumSize()), Show(SIZE{10 + 4 + 6, 10 + 6 + 6}));
    // The framed panel asks its layout inside a smaller rectangle, the 100 x 100 less the insets
    // and frame as the expected rectangle spells out, and adds the same margins back to the 50 x
    // 20 answer.
    SIZE preferred = framed.preferredSize({0, 0, 100, 100});
    EXPECT_EQ(Show(preferred), Show(SIZE{50 + 6 + 4, 20 + 6 + 6}));
    EXPECT_EQ(Show(asked->asked), Show(RECT{1 + 3, 2 + 6, 100 - 3 - 3, 100 - 4 - 6}));

    IPanel plain(new IFlowLayout(0, 1, 0, 0), 3);
    plain.add(new Block({10, 10}), nullptr);
    EXPECT_EQ(Show(plain.minimumSize()), Show(SIZE{10, 10})) << "style 3 has no frame";
}

TEST(ContainerTest, WindowlessComponentAnswersFromItsFields) {
    Block block({1, 1});
    EXPECT_EQ(block.isEnabled(), 1);
    block.enable(0);
    EXPECT_EQ(block.isEnabled(), 0);
    EXPECT_EQ(block.isWindowVisible(), 0);
    EXPECT_EQ(Show(block.size()), Show(SIZE{0, 0}));
    POINT location = block.location();
    // A component that has never been placed reports -1, -1 as its location.
    EXPECT_EQ(location.x, -1);
    EXPECT_EQ(location.y, -1);
    EXPECT_EQ(block.getHandle(), nullptr);
    EXPECT_EQ(block.getHWND(), nullptr);
    EXPECT_EQ(block.destroyWindow(), 0);
    EXPECT_FALSE(block.setFocus());
    block.setText("caption");
    // A null text is ignored, so the caption set before stays.
    block.setText(nullptr);
    EXPECT_STREQ(block.getText(), "caption");
    EXPECT_EQ(block.sendMessage(WM_NULL, 0, 0), 0);
    POINT point = {1, 2};
    EXPECT_FALSE(block.screenToClient(point));
    // With no font set, the stock GUI font is reported.
    EXPECT_EQ(block.getFont(), GetStockObject(DEFAULT_GUI_FONT));
    // A plain component has no children, so even a name that matches its own caption finds
    // nothing.
    EXPECT_EQ(block.getComponent("CAPTION"), nullptr);
    EXPECT_EQ(block.getComponent(static_cast<HWND>(nullptr)), nullptr);
}

TEST(ContainerTest, PanelReportsItsBoundsAndVisibility) {
    IPanel panel;
    // A windowless panel keeps the bounds it is given and reports them as its client rectangle.
    panel.setWindowPos(5, 6, 30, 40, 0, 1);
    EXPECT_EQ(Show(panel.getClientRect()), Show(Place{5, 6, 30, 40}));
    EXPECT_EQ(Show(panel.getWindowRect()), Show(Place{5, 6, 30, 40})) << "no ancestor window";
    // The style starts as WS_CHILD | WS_VISIBLE; `showWindow(0)` takes away only WS_VISIBLE.
    EXPECT_EQ(panel.getStyle(), static_cast<unsigned>(WS_CHILD | WS_VISIBLE));
    panel.showWindow(0);
    EXPECT_EQ(panel.getStyle(), static_cast<unsigned>(WS_CHILD));
    EXPECT_EQ(panel.isWindowVisible(), 0);
    auto* child = new Block({1, 1});
    panel.add(child, nullptr);
    panel.enable(0);
    EXPECT_EQ(child->isEnabled(), 0) << "enabling reaches the children";
    // Without a window, `redrawWindow` still reports 1.
    EXPECT_EQ(panel.redrawWindow(nullptr, nullptr, 0), 1);
}

TEST(ContainerTest, FontIsInheritedAndOwnedFontsAreDeleted) {
    IPanel panel;
    auto* child = new Block({1, 1});
    panel.add(child, nullptr);
    // A real GDI font, so `GetObjectA` can tell later whether it still exists.
    HFONT font = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    // true hands the font to the panel, which then deletes it when it is replaced.
    panel.setFont(font, true);
    EXPECT_EQ(child->getFont(), font);
    panel.setFont(font, true); // the same owned font again must survive
    LOGFONTA info;
    EXPECT_NE(GetObjectA(font, sizeof info, &info), 0);
    // Replacing the owned font with null deletes it, and `GetObjectA` then returns 0 for its
    // handle.
    panel.setFont(nullptr, false);
    EXPECT_EQ(GetObjectA(font, sizeof info, &info), 0) << "the replaced owned font is deleted";
}

// Answers mouse-downs with a fixed result and remembers what reached it.
class Listener : public IPanel {
public:
    int answer = 0;
    std::vector<int> ids;
    IComponent* lastTarget = nullptr;
    // Records each event's id and target, then lets IPanel's own handling go on; its result
    // decides whether the event climbs further.
    int handleEvent(IEvent* event) override {
        ids.push_back(event->id);
        lastTarget = event->target;
        return IPanel::handleEvent(event);
    }
    // A nonzero answer marks the press handled and stops it climbing.
    int mouseDown(IEvent*, int, int) override { return answer; }
    int action(IEvent* event) override {
        lastData = event->data;
        // The value given to `postAction` arrives in the event's result field.
        lastValue = static_cast<int>(event->result);
        return answer;
    }
    const void* lastData = nullptr;
    int lastValue = 0;
};

class StandInDialog : public Listener {
    DECLARE_DYNAMIC(StandInDialog)
};
IMPLEMENT_DYNAMIC(StandInDialog, IPanel)

TEST(ContainerTest, UnhandledEventsClimbAndDialogsKeepMouseEvents) {
    // While dialogRole lives, StandInDialog plays the dialog role, so the middle container counts
    // as a dialog.
    RoleScope dialogRole(ComponentRoles::dialog, RUNTIME_CLASS(StandInDialog));
    Listener top;
    auto* dialog = new StandInDialog();
    top.add(dialog, nullptr);
    auto* panel = new Listener();
    dialog->add(panel, nullptr);
    auto* button = new Block({1, 1});
    panel->add(button, nullptr);

    // The chain is button, panel, dialog, top. The block and panel (answer 0) leave the press
    // unhandled, so it climbs to the dialog and stops there.
    IEvent click(button, evMouseDown, nullptr);
    EXPECT_EQ(button->handleEvent(&click), 0);
    EXPECT_EQ(panel->lastTarget, button) << "the target stays the clicked component";
    EXPECT_EQ(dialog->ids, (std::vector<int>{evMouseDown}));
    EXPECT_TRUE(top.ids.empty()) << "a dialog keeps mouse events";

    IEvent drag(button, evMouseDrag, nullptr);
    // The dialog does not keep a drag, so top sees it.
    button->handleEvent(&drag);
    EXPECT_EQ(top.ids, (std::vector<int>{evMouseDrag})) << "but lets drags climb";

    panel->answer = 7;
    IEvent handled(button, evMouseDown, nullptr);
    // Now panel answers 7, so the press stops at panel and the dialog sees nothing new: its two
    // ids are the earlier press and drag.
    EXPECT_EQ(button->handleEvent(&handled), 7);
    EXPECT_EQ(dialog->ids.size(), 2u) << "a handled event stops";
    // A null event gives 0.
    EXPECT_EQ(button->handleEvent(nullptr), 0);
}

TEST(ContainerTest, PostActionAndNotifyEventReachTheirHandlers) {
    Listener parent;
    auto* child = new Block({1, 1});
    parent.add(child, nullptr);
    // A null target sends nothing and reports false.
    EXPECT_FALSE(parent.postAction(nullptr, 1, nullptr));
    int payload = 0;
    // The listener's answer is still 0, so the action goes unhandled, but its target, value and
    // data still reach the parent.
    EXPECT_FALSE(parent.postAction(child, 42, &payload)) << "unhandled";
    EXPECT_EQ(parent.lastTarget, child);
    EXPECT_EQ(parent.lastValue, 42);
    EXPECT_EQ(parent.lastData, &payload);
    parent.answer = 1;
    EXPECT_TRUE(parent.postAction(child, 1, nullptr));

    // Sets the notify record's result.
    class Answering : public IPanel {
    public:
        // Sets the record's result to code plus wParam, so code 8 and wParam 100 give the 108 that
        // `notifyEvent` returns below.
        int handleEvent(IEvent* event) override {
            if (event->id == evNotify && event->notify) {
                code = event->notify->code;
                event->notify->result = event->notify->code + event->notify->wParam;
            }
            return 0;
        }
        int code = 0;
    } answering;
    auto* sender = new Block({1, 1});
    answering.add(sender, nullptr);
    EXPECT_EQ(sender->notifyEvent(8, 100, 0, nullptr), 108);
    EXPECT_EQ(answering.code, 8);
    Block orphan({1, 1});
    EXPECT_EQ(orphan.notifyEvent(8, 1, 0, nullptr), 0) << "no parent";
}

// Writes profile values under a test key and removes them afterwards.
class PrintFontTest : public ::testing::Test {
protected:
    // Profile values go under this application name, below the registry key set in SetUp.
    CWinApp app{"VelmarPrintFontTest"};
    void SetUp() override {
        app.SetRegistryKey("VelmarTests");
        // Deleting the section first means values left by an earlier run cannot meet the
        // expectations.
        RegDeleteKeyA(HKEY_CURRENT_USER, app.ProfileKeyPath("Print font"));
    }
    // RegDeleteKeyA cannot delete a key that has subkeys, so the section goes first, then the
    // application key, then its parent.
    void TearDown() override {
        RegDeleteKeyA(HKEY_CURRENT_USER, app.ProfileKeyPath("Print font"));
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VelmarTests\\VelmarPrintFontTest");
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\VelmarTests");
    }
};

// Grants or refuses the print-font transfer.
class PrintFontGate : public Block {
public:
    PrintFontGate() : Block({1, 1}) {}
    // Counts evPrintFont events. When forbidding, it flips the event's flag between 0 and 1, which
    // the tests show stops the read or write.
    int handleEvent(IEvent* event) override {
        if (event->id == evPrintFont) {
            ++asked;
            if (forbid) event->flag = event->flag ? 0 : 1;
        }
        return 0;
    }
    bool forbid = false;
    int asked = 0;
};

TEST_F(PrintFontTest, StartsAsTheDeviceFontAtHeightMinus42) {
    Block block({1, 1});
    EXPECT_EQ(block.getPrintFont().lfHeight, -42);
    RECT margins = block.getPrintMargins();
    // The default margins are 2 on every side.
    EXPECT_EQ(Show(margins), Show(RECT{2, 2, 2, 2}));
}

TEST_F(PrintFontTest, SavedFontLoadsBackIntoAnotherComponent) {
    PrintFontGate source;
    LOGFONTA font = source.getPrintFont();
    font.lfHeight = -30;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 204;
    strcpy(font.lfFaceName, "Courier New");
    source.setPrintFont(font);
    source.savePrintFontIni();
    // Saving sends one evPrintFont event to the component itself.
    EXPECT_EQ(source.asked, 1);
    EXPECT_EQ(app.GetProfileInt("Print font", "Weight", 0), 700);
    EXPECT_STREQ(app.GetProfileString("Print font", "FaceName"), "Courier New");

    PrintFontGate target;
    // The target was never given the font, so everything it reports comes from the profile
    // section.
    target.loadPrintFontIni();
    EXPECT_EQ(target.getPrintFont().lfHeight, -30);
    EXPECT_EQ(target.getPrintFont().lfWeight, 700);
    EXPECT_EQ(target.getPrintFont().lfItalic, 1);
    EXPECT_EQ(target.getPrintFont().lfCharSet, 204);
    EXPECT_STREQ(target.getPrintFont().lfFaceName, "Courier New");
}

TEST_F(PrintFontTest, HandlersCanForbidTheTransfer) {
    PrintFontGate gate;
    gate.forbid = true;
    // With forbid set, the flag is flipped and save writes nothing.
    gate.savePrintFontIni();
    EXPECT_EQ(app.GetProfileInt("Print font", "Height", 0), 0) << "nothing written";
    // A height written by hand must also be ignored by load while the gate forbids.
    app.WriteProfileInt("Print font", "Height", -20);
    gate.loadPrintFontIni();
    EXPECT_EQ(gate.getPrintFont().lfHeight, -42) << "nothing read";
}

TEST_F(PrintFontTest, LoadingSkipsMissingValuesAndCutsLongFaceNames) {
    PrintFontGate gate;
    LONG width = gate.getPrintFont().lfWidth;
    app.WriteProfileInt("Print font", "Width", width + 9);
    // Only Width is stored, and load reads nothing without a Height.
    gate.loadPrintFontIni();
    EXPECT_EQ(gate.getPrintFont().lfWidth, width) << "without a height nothing is read";

    app.WriteProfileInt("Print font", "Height", -25);
    app.WriteProfileInt("Print font", "Weight", -1); // -1 means absent
    // 36 characters, but lfFaceName holds 32 including the terminator, so 31 are kept.
    app.WriteProfileString("Print font", "FaceName", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    LOGFONTA before = gate.getPrintFont();
    gate.loadPrintFontIni();
    EXPECT_EQ(gate.getPrintFont().lfHeight, -25);
    // Once Height is present, the Width written earlier is read too.
    EXPECT_EQ(gate.getPrintFont().lfWidth, width + 9);
    EXPECT_EQ(gate.getPrintFont().lfWeight, before.lfWeight);
    EXPECT_STREQ(gate.getPrintFont().lfFaceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
}

// Succeeds or fails on demand and remembers its calls.
class FakeHelp : public cHelpHandler {
public:
    bool succeed = false;
    std::vector<unsigned> commands;
    // Replaces the WinHelp call, so the order `call` asks handlers in can be watched without a
    // help file.
    bool execcmd(unsigned command, unsigned) override {
        commands.push_back(command);
        return succeed;
    }
};

TEST(HelpHandlerTest, CallAsksHandlersInOrderUntilOneSucceeds) {
    // Each default-constructed FakeHelp joins the list: first, second, third, in that order.
    FakeHelp first;
    FakeHelp second;
    FakeHelp third;
    second.succeed = third.succeed = true;
    // first fails and second succeeds, so third is never asked.
    EXPECT_TRUE(cHelpHandler::call(HELP_CONTEXT, 5));
    EXPECT_EQ(first.commands.size(), 1u);
    EXPECT_EQ(second.commands.size(), 1u);
    EXPECT_TRUE(third.commands.empty());
    second.succeed = false;
    third.succeed = false;
    // All three fail now, so `call` returns false after asking each of them.
    EXPECT_FALSE(cHelpHandler::call(HELP_CONTEXT, 5));
}

TEST(HelpHandlerTest, CopiesAreNotRegisteredAndDestroyedOnesLeave) {
    {
        FakeHelp transient;
        transient.succeed = true;
        // transient is the only handler registered here, since the earlier test's handlers have
        // been destroyed.
        EXPECT_TRUE(cHelpHandler::call(HELP_QUIT, 0));
    }
    EXPECT_FALSE(cHelpHandler::call(HELP_QUIT, 0)) << "the destroyed handler left the list";
    FakeHelp original;
    // The copy constructor does not register, so only original is in the list, and it fails.
    FakeHelp copy(original);
    copy.succeed = true;
    EXPECT_FALSE(cHelpHandler::call(HELP_QUIT, 0));
    EXPECT_TRUE(copy.commands.empty()) << "a copy is not asked";
    // A real handler with no window: `execcmd` fails before WinHelp is called.
    cHelpHandler empty;
    EXPECT_FALSE(empty.execcmd(HELP_CONTEXT, 1)) << "no window";
    // A window with an empty path still fails.
    empty.setWndFile(GetDesktopWindow(), "");
    EXPECT_FALSE(empty.execcmd(HELP_CONTEXT, 1)) << "no file";
}

TEST(HelpHandlerTest, HelpRequestUsesTheNearestHelpContext) {
    FakeHelp help;
    help.succeed = true;
    IPanel parent;
    parent.setHelpContext(77);
    auto* child = new Block({1, 1});
    parent.add(child, nullptr);
    // child has no help context of its own, so the request uses parent's 77 and sends HELP_CONTEXT
    // through the registered handlers.
    EXPECT_TRUE(child->on_WM_HELP(nullptr));
    EXPECT_EQ(help.commands, (std::vector<unsigned>{HELP_CONTEXT}));
    Block orphan({1, 1});
    // With no help context anywhere above it, the request fails.
    EXPECT_FALSE(orphan.on_WM_HELP(nullptr));
}

TEST(RuntimeClassTest, EveryCoreClassHasItsRecord) {
    struct Case {
        CObject* object;
        const CRuntimeClass* expected;
        const CRuntimeClass* base;
    };
    IPanel panel;
    Panel windowPanel;
    IBorderLayout border(0, 0);
    IFlowLayout flow(0, 1, 0, 0);
    IGridLayout grid(1, 0, 0, 0);
    ICenterLayout center;
    IFixedLayout fixed(1, 1, 0, 0);
    IHeapLayout heap(0, 0);
    ITabLayout tab;
    ISplitterLayout splitter(1, 4, 0, 1, 2);
    IToolbarLayout toolbar(0, 0);
    ILayoutMediumPanel medium(1, 0);
    IEvent event;
    cHelpHandler help;
    // Each object must report its own class record and be a kind of the base listed beside it.
    const Case cases[] = {
        {&panel, RUNTIME_CLASS(IPanel), RUNTIME_CLASS(IContainer)},
        {&windowPanel, RUNTIME_CLASS(Panel), RUNTIME_CLASS(IContainer)},
        {&border, RUNTIME_CLASS(IBorderLayout), RUNTIME_CLASS(ILayout)},
        {&flow, RUNTIME_CLASS(IFlowLayout), RUNTIME_CLASS(ILayout)},
        {&grid, RUNTIME_CLASS(IGridLayout), RUNTIME_CLASS(ILayout)},
        {&center, RUNTIME_CLASS(ICenterLayout), RUNTIME_CLASS(ILayout)},
        {&fixed, RUNTIME_CLASS(IFixedLayout), RUNTIME_CLASS(ILayout)},
        {&heap, RUNTIME_CLASS(IHeapLayout), RUNTIME_CLASS(ILayout)},
        {&tab, RUNTIME_CLASS(ITabLayout), RUNTIME_CLASS(ILayout)},
        {&splitter, RUNTIME_CLASS(ISplitterLayout), RUNTIME_CLASS(ILayout)},
        {&toolbar, RUNTIME_CLASS(IToolbarLayout), RUNTIME_CLASS(ILayout)},
        {&medium, RUNTIME_CLASS(ILayoutMediumPanel), RUNTIME_CLASS(ILayout)},
        {&event, RUNTIME_CLASS(IEvent), RUNTIME_CLASS(CObject)},
        {&help, RUNTIME_CLASS(cHelpHandler), RUNTIME_CLASS(CObject)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected->m_lpszClassName);
        EXPECT_EQ(c.object->GetRuntimeClass(), c.expected);
        EXPECT_TRUE(c.object->IsKindOf(c.base));
    }
    EXPECT_TRUE(panel.IsKindOf(RUNTIME_CLASS(IComponent)));
    // Panel derives from IContainer, not from IPanel.
    EXPECT_FALSE(windowPanel.IsKindOf(RUNTIME_CLASS(IPanel)));
    // Only the splitter and tab layouts answer the casts to themselves; the border layout answers
    // null to both.
    EXPECT_EQ(splitter.getSplitterLayout(), &splitter);
    EXPECT_EQ(tab.getTabLayout(), &tab);
    EXPECT_EQ(border.getSplitterLayout(), nullptr);
    EXPECT_EQ(border.getTabLayout(), nullptr);
}

} // namespace
