// The button family under Wine: actions from the mouse and the keys, toggles
// and radio groups, disabled buttons, sizes, and what the buttons draw.
#include "ControlTestSupport.h"

#include "controls/IButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with the given buttons, opened.
class Buttons {
public:
    explicit Buttons(std::initializer_list<IButton*> buttons) {
        for (IButton* button : buttons) window->add(button, nullptr);
        window->open();
    }
    ~Buttons() { delete window; }

    // Puts the buttons one under the other, 30 pixels apart, all of a size.
    void stack(std::initializer_list<IButton*> buttons, int width = 80, int height = 24) {
        // Each button gets the given size, 30 pixels below the one before it; with the default 24
        // pixels high this leaves a 6-pixel gap.
        int y = 0;
        for (IButton* button : buttons) {
            button->setWindowPos(0, y, width, height, 0, 1);
            y += 30;
        }
    }
    Buttons(const Buttons&) = delete;
    Buttons& operator=(const Buttons&) = delete;

    ControlWindow* window = new ControlWindow();
};

// Measures one line in DEFAULT_GUI_FONT: DT_CALCRECT grows the empty rectangle to the text's
// extent. The size tests compare against this, so they expect the buttons to use that font.
SIZE TextSize(const char* text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT rect = {0, 0, 0, 0};
    DrawTextA(dc, text, -1, &rect, DT_CALCRECT);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {rect.right, rect.bottom};
}

// make builds a fresh button for each case, input sends messages to its window, and actions is the
// number of evAction events expected.
struct InputCase {
    const char* label;
    IButton* (*make)();
    void (*input)(HWND);
    int actions;
};

// Enter acts on a push button but not on a check box. A keyless button ignores space but still
// acts on a click. A drag that ends outside the button gives no action.
const InputCase kInputCases[] = {
    {"click", [] { return new IButton("OK"); }, Click, 1},
    {"space", [] { return new IButton("OK"); }, [](HWND w) { Key(w, VK_SPACE); }, 1},
    {"enter", [] { return new IButton("OK"); }, [](HWND w) { Key(w, VK_RETURN); }, 1},
    {"auto-repeated space", [] { return new IButton("OK"); },
     [](HWND w) { Key(w, VK_SPACE, true); }, 1},
    {"other key", [] { return new IButton("OK"); }, [](HWND w) { Key(w, 'A'); }, 0},
    {"right click", [] { return new IButton("OK"); },
     [](HWND w) {
         // The right-button messages go straight to the window, bypassing the Click and Press
         // helpers.
         SendMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
         SendMessageA(w, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
     },
     0},
    {"space on a keyless button", []() -> IButton* { return new IButton2("OK"); },
     [](HWND w) { Key(w, VK_SPACE); }, 0},
    {"click on a keyless button", []() -> IButton* { return new IButton2("OK"); }, Click, 1},
    {"click on a flat button", []() -> IButton* { return new IButton3("Tool"); }, Click, 1},
    {"drag out and release", [] { return new IButton("OK"); },
     [](HWND w) {
         Press(w, Middle(w));
         // MAKELPARAM keeps the low 16 bits of each negative coordinate, which the receiver reads
         // back as a point above and to the left of the client area.
         SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-20, -20));
         Release(w, {-20, -20});
     },
     0},
    {"drag out and back in", [] { return new IButton("OK"); },
     [](HWND w) {
         Press(w, Middle(w));
         SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-20, -20));
         SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Middle(w).x, Middle(w).y));
         Release(w, Middle(w));
     },
     1},
    {"check box click", []() -> IButton* { return new ICheckbox("Box"); }, Click, 1},
    {"check box space", []() -> IButton* { return new ICheckbox("Box"); },
     [](HWND w) { Key(w, VK_SPACE); }, 1},
    {"check box enter", []() -> IButton* { return new ICheckbox("Box"); },
     [](HWND w) { Key(w, VK_RETURN); }, 0},
    {"radio click", []() -> IButton* { return new IRadiobutton("Radio"); }, Click, 1},
};

// Each case builds its own window, so action counts and the mouse capture start fresh every time.
TEST(ButtonInputTest, ActionsFromMouseAndKeys) {
    for (const InputCase& test : kInputCases) {
        SCOPED_TRACE(test.label);
        IButton* button = test.make();
        Buttons buttons{button};
        HWND window = button->getHandle();
        ASSERT_NE(window, nullptr);
        test.input(window);
        EXPECT_EQ(buttons.window->actionsOf(button), test.actions);
        // Only push buttons are checked here, because for check boxes and radio buttons the check
        // is their toggled state rather than a press.
        if (button->getFlags() & bfPush) {
            EXPECT_EQ(button->getCheck(), 0) << "no press remains";
        }
        EXPECT_EQ(GetCapture(), nullptr) << "the capture is released";
    }
}

// The press and the release are at different points. The action must report the release point, 6
// and 7, not the press point.
TEST(ButtonInputTest, ActionCarriesTheReleasePosition) {
    auto* button = new IButton("OK");
    Buttons buttons{button};
    HWND window = button->getHandle();
    Press(window, {4, 5});
    Release(window, {6, 7});
    // find gives the first evAction in the log.
    const Recorded* action = buttons.window->log.find(evAction);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->target, button);
    EXPECT_EQ(action->hwnd, window);
    EXPECT_EQ(action->x, 6);
    EXPECT_EQ(action->y, 7);
}

TEST(ButtonInputTest, PushButtonIsDownOnlyWhileThePointerIsInside) {
    auto* button = new IButton("OK");
    Buttons buttons{button};
    HWND window = button->getHandle();
    Press(window, Middle(window));
    EXPECT_EQ(button->getState() & bsDown, bsDown);
    EXPECT_EQ(GetCapture(), window);
    // While the mouse is captured, x = -3 lies left of the button and x = 3 lies inside, so the
    // down state follows the pointer in and out.
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-3, 2));
    EXPECT_EQ(button->getState() & bsDown, 0);
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 2));
    EXPECT_EQ(button->getState() & bsDown, bsDown);
    Release(window, {3, 2});
    EXPECT_EQ(button->getState() & bsDown, 0);
}

TEST(ButtonInputTest, CheckBoxesToggle) {
    auto* plain = new ICheckbox("Plain");
    auto* checked = new ICheckbox("Checked", true);
    auto* keyless = new ICheckbox2("Keyless");
    Buttons buttons{plain, checked, keyless};
    EXPECT_EQ(plain->getCheck(), 0);
    EXPECT_EQ(checked->getCheck(), 1) << "checked at construction";

    Click(plain->getHandle());
    EXPECT_EQ(plain->getCheck(), 1);
    Click(plain->getHandle());
    EXPECT_EQ(plain->getCheck(), 0);
    // The third argument marks the key as auto-repeated. Two clicks and this one key make the 3
    // actions counted below.
    Key(plain->getHandle(), VK_SPACE, true);
    EXPECT_EQ(plain->getCheck(), 1) << "an auto-repeated key toggles once";
    EXPECT_EQ(buttons.window->actionsOf(plain), 3);

    // The keyless check box ignores space just as the keyless push button does.
    Key(keyless->getHandle(), VK_SPACE);
    EXPECT_EQ(keyless->getCheck(), 0);
    Click(keyless->getHandle());
    EXPECT_EQ(keyless->getCheck(), 1);

    // A state set from code toggles the box without an event.
    checked->setCheck(0);
    EXPECT_EQ(checked->getCheck(), 0);
    EXPECT_EQ(buttons.window->actionsOf(checked), 0) << "setCheck raises nothing";
}

TEST(ButtonInputTest, CheckBoxPressesNeverReachTheNativeButton) {
    auto* box = new ICheckbox("Box");
    Buttons buttons{box};
    // The focus is cleared first, so any focus change after the click would show that the native
    // button handled the press.
    SetFocus(nullptr);
    Click(box->getHandle());
    EXPECT_NE(GetFocus(), box->getHandle()) << "the native button would have taken the focus";
    EXPECT_EQ(box->getCheck(), 1);
}

// Two groups: the first starts at a, the second at d.
TEST(RadioGroupTest, CheckingUnchecksTheOthersOfItsGroupOnly) {
    auto* a = new IRadiobutton("a", true, true);
    auto* b = new IRadiobutton("b");
    auto* c = new IRadiobutton("c");
    auto* d = new IRadiobutton("d", true, true);
    auto* e = new IRadiobutton("e");
    Buttons buttons{a, b, c, d, e};
    auto checks = [&] {
        std::string result;
        // One character per button in the order a to e. For example, "10010" means a and d are
        // checked.
        for (IButton* radio : {a, b, c, d, e}) result += radio->getCheck() ? '1' : '0';
        return result;
    };
    EXPECT_EQ(checks(), "10010") << "checked at construction";
    // Clicking c unchecks only a. d belongs to the other group and stays checked.
    Click(c->getHandle());
    EXPECT_EQ(checks(), "00110");
    Click(e->getHandle());
    EXPECT_EQ(checks(), "00101");
    Click(e->getHandle());
    EXPECT_EQ(checks(), "00101") << "a checked radio button stays checked";
    // setCheck on b unchecks c, and c's count stays at 1, from its own click.
    b->setCheck(1);
    EXPECT_EQ(checks(), "01001");
    EXPECT_EQ(buttons.window->actionsOf(c), 1);
}

TEST(RadioGroupTest, TheFocusedRadioButtonIsCheckedAndTheOnlyTabStopOfItsGroup) {
    auto* a = new IRadiobutton("a", true, true);
    auto* b = new IRadiobutton("b");
    auto* c = new IRadiobutton("c");
    auto* ok = new IButton("OK");
    Buttons buttons{a, b, c, ok};
    // Giving b the focus also checks it and takes the check from a.
    ASSERT_TRUE(b->setFocus());
    EXPECT_EQ(b->getCheck(), 1);
    EXPECT_EQ(a->getCheck(), 0);
    auto tabStop = [](IButton* button) { return (button->getStyle() & WS_TABSTOP) != 0; };
    EXPECT_FALSE(tabStop(a));
    EXPECT_TRUE(tabStop(b));
    EXPECT_FALSE(tabStop(c));
    EXPECT_TRUE(tabStop(ok)) << "the push button starts its own group";
}

TEST(DisabledButtonTest, RaisesNothingAndLeavesTheTabOrder) {
    IButton* push = new IButton("OK");
    IButton* box = new ICheckbox("Box");
    IButton* radio = new IRadiobutton("Radio");
    Buttons buttons{push, box, radio};
    for (IButton* button : {push, box, radio}) {
        // Each button is disabled and then tried in turn: tab stop, focus, click and space must
        // all do nothing.
        button->enable(0);
        HWND window = button->getHandle();
        EXPECT_EQ(button->getStyle() & WS_TABSTOP, 0u);
        EXPECT_FALSE(button->setFocus());
        Click(window);
        Key(window, VK_SPACE);
        EXPECT_EQ(buttons.window->actionsOf(button), 0);
        EXPECT_EQ(button->getCheck(), 0);
    }
    // Enabling the push button again brings back its tab stop and its actions.
    push->enable(1);
    EXPECT_NE(push->getStyle() & WS_TABSTOP, 0u);
    Click(push->getHandle());
    EXPECT_EQ(buttons.window->actionsOf(push), 1);
}

TEST(DisabledButtonTest, DrawsEmbossedTextAndItsDisabledImage) {
    auto* button = new IButton("Disabled");
    HBITMAP normal = SquareImage(16, 16, RGB(255, 0, 0));
    HBITMAP disabledImage = SquareImage(16, 16, RGB(255, 0, 0));
    auto* pictured = new IButton("Image", normal, nullptr, nullptr, disabledImage);
    auto* fallback = new IButton("Grey", SquareImage(16, 16, RGB(255, 0, 0)));
    Buttons buttons{button, pictured, fallback};
    button->setWindowPos(0, 0, 90, 24, 0, 1);
    // The content area lies 3 pixels in from each edge of the 90 by 24 button.
    RECT content = {3, 3, 87, 21};
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    Picture enabled = Picture::ofDraw(button);
    EXPECT_GT(enabled.count(content, text), 10);
    EXPECT_EQ(enabled.count(content, shadow), 0);

    button->enable(0);
    Picture greyed = Picture::ofDraw(button);
    EXPECT_EQ(greyed.count(content, text), 0);
    EXPECT_GT(greyed.count(content, shadow), 10);
    EXPECT_GT(greyed.count(content, light), 10);
    // The loops stop one pixel short of the content's right and bottom edges, so the neighbour at
    // x + 1, y + 1 is still inside it.
    int embossed = 0; // shadow pixels with highlight one pixel down and right
    for (int y = 3; y < 20; ++y)
        for (int x = 3; x < 86; ++x)
            embossed += greyed.at(x, y) == shadow && greyed.at(x + 1, y + 1) == light;
    EXPECT_GT(embossed, 5);

    // The disabled image replaces the normal one: make it green to tell.
    FillBitmap(disabledImage, {4, 4, 12, 12}, RGB(0, 255, 0));
    pictured->setWindowPos(0, 30, 90, 24, 0, 1);
    RECT all = {0, 0, 90, 24};
    EXPECT_GT(Picture::ofDraw(pictured).count(all, RGB(255, 0, 0)), 0);
    pictured->enable(0);
    EXPECT_EQ(Picture::ofDraw(pictured).count(all, RGB(255, 0, 0)), 0);
    EXPECT_GT(Picture::ofDraw(pictured).count(all, RGB(0, 255, 0)), 0);

    fallback->setWindowPos(0, 60, 90, 24, 0, 1);
    fallback->enable(0);
    Picture grey = Picture::ofDraw(fallback);
    EXPECT_EQ(grey.count(all, RGB(255, 0, 0)), 0) << "without a disabled image it is greyed";
    auto greyish = [](COLORREF pixel) {
        return GetRValue(pixel) == GetGValue(pixel) && GetGValue(pixel) == GetBValue(pixel) &&
               GetRValue(pixel) >= 128;
    };
    RECT square = {7, 10, 15, 18}; // the red square's middle, 3 + 4 from the left
    // The square is 8 by 8, so all 64 pixels must be a grey of at least 128.
    EXPECT_EQ(grey.count(square, greyish), 64);
}

TEST(ButtonSizeTest, PreferredSizes) {
    auto* text = new IButton("Continue");
    auto* image = new IButton("Continue", SquareImage(24, 24, RGB(255, 0, 0)));
    auto* empty = new IButton();
    auto* separator = new IButton3();
    auto* stacked = new IButton4("Open", SquareImage(24, 24, RGB(255, 0, 0)));
    Buttons buttons{text, image, empty, separator, stacked};
    SIZE measured = TextSize("Continue");
    RECT any = {0, 0, 500, 500};
    SIZE size = text->preferredSize(any);
    // A text button is the text plus 12 wide and plus 8 high. If "Continue" measures 48 by 13,
    // that gives 60 by 21.
    EXPECT_EQ(size.cx, measured.cx + 12);
    EXPECT_EQ(size.cy, measured.cy + 8);
    size = image->preferredSize(any);
    // With a 24-pixel image the width grows by 34. With the same text that makes 34 + 48 + 12 =
    // 94, and the height is the larger of 32 and 21, so 32.
    EXPECT_EQ(size.cx, 34 + measured.cx + 12) << "image and margins, then the text's";
    EXPECT_EQ(size.cy, std::max<LONG>(32, measured.cy + 8));
    size = empty->preferredSize(any);
    EXPECT_EQ(size.cx, 20);
    EXPECT_EQ(size.cy, 20);
    separator->setState(bsSeparator);
    // A button marked as a separator prefers a width of 6 pixels.
    EXPECT_EQ(separator->preferredSize(any).cx, 6);
    size = stacked->preferredSize(any);
    // The stacked button is at least 34 wide and as tall as 34, plus the text, plus 2.
    EXPECT_EQ(size.cx, std::max<LONG>(34, TextSize("Open").cx + 8));
    EXPECT_EQ(size.cy, 34 + TextSize("Open").cy + 2);
    EXPECT_EQ(text->minimumSize().cx, text->preferredSize(any).cx);

    // A button never added to a window has no handle, so its preferred width is 0.
    IButton windowless("Continue");
    EXPECT_EQ(windowless.preferredSize(any).cx, 0);
}

TEST(ButtonDrawTest, FocusRectangleOnlyOnFocusedButtonsThatAreNotFlat) {
    auto* push = new IButton("OK");
    auto* flat = new IButton3("Flat");
    Buttons buttons{push, flat};
    buttons.stack({push, flat});
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    // A one-pixel row at y = 3 running from x = 6 to 74 of the 80 by 24 button.
    RECT focusRow = {6, 3, 74, 4}; // the top edge of the focus rectangle
    auto notFace = [face](COLORREF pixel) { return pixel != face; };
    EXPECT_EQ(Picture::ofDraw(push).count(focusRow, notFace), 0);
    ASSERT_TRUE(push->setFocus());
    Picture focused = Picture::ofDraw(push);
    int dots = focused.count(focusRow, notFace);
    EXPECT_GT(dots, 20);
    // Between 20 and 50 marked pixels out of 68 means a dotted line, not a solid one.
    EXPECT_LT(dots, 50) << "a dotted line";
    EXPECT_GT(focused.count(RECT{3, 4, 4, 20}, notFace), 4) << "left edge";
    EXPECT_GT(focused.count(RECT{76, 4, 77, 20}, notFace), 4) << "right edge";

    EXPECT_FALSE(flat->setFocus());
    // Forcing the focus state still draws no focus rectangle on a flat button.
    flat->setState(bsFocus);
    EXPECT_EQ(Picture::ofDraw(flat).count(focusRow, notFace), 0);
}

} // namespace

namespace {

TEST(FlatButtonTest, HotWhileThePointerRestsOnItInTheActiveWindow) {
    auto* flat = new IButton3("Hot");
    auto* off = new IButton3("Off");
    Buttons buttons{flat, off};
    buttons.stack({flat, off});
    off->enable(0);
    // The hot look needs the button's top-level window to be active.
    SetActiveWindow(GetAncestor(flat->getHandle(), GA_ROOT));
    SetCursorPos(5, 5);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(Picture::ofDraw(flat).at(40, 0), face) << "not hot while the pointer is away";

    RECT place = flat->getWindowRect();
    // The pointer goes 40 and 12 pixels into the 80 by 24 button, which is the middle of it.
    SetCursorPos(place.left + 40, place.top + 12);
    Picture hot = Picture::ofDraw(flat);
    EXPECT_TRUE(flat->isHot());
    EXPECT_EQ(hot.at(40, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "a raised edge";
    EXPECT_EQ(hot.at(40, 23), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(flat->getHoverTimer(), 0u) << "watches for the pointer leaving";

    place = off->getWindowRect();
    SetCursorPos(place.left + 40, place.top + 12);
    EXPECT_EQ(Picture::ofDraw(off).at(40, 0), face) << "a disabled button is never hot";
    // Moving the pointer onto the disabled button leaves the first one. Pumping messages lets the
    // hover timer notice the pointer is gone and repaint.
    Pump(100);
    Picture::ofWindow(flat->getHandle());
    EXPECT_FALSE(flat->isHot()) << "repainted when the pointer left";
}

} // namespace

namespace {

// Records the rectangle it was asked to paint.
class OwnerDrawn : public cOwnerDrawButton {
public:
    // Keeps the content rectangle the button passes to the drawing hook, so the test can compare
    // it.
    void onOwnerDraw(CDC*, const RECT& content) override { painted = content; }
    RECT painted = {-1, -1, -1, -1};
};

TEST(ButtonDrawTest, StackedButtonDropsTextThatDoesNotFitAndOwnerDrawGetsTheContent) {
    auto* wide = new IButton4("Open", SquareImage(24, 24, RGB(255, 0, 0)));
    auto* narrow = new IButton4("Open", SquareImage(24, 24, RGB(255, 0, 0)));
    auto* owner = new OwnerDrawn();
    Buttons buttons{wide, narrow, owner};
    wide->setWindowPos(0, 0, 60, 60, 0, 1);
    narrow->setWindowPos(0, 70, 30, 60, 0, 1);
    owner->setWindowPos(0, 140, 50, 20, 0, 1);
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    RECT below = {0, 36, 60, 60}; // under the image: 5 + 24 + 2 and on
    EXPECT_GT(Picture::ofDraw(wide).count(below, ink), 10);
    // The narrow button leaves 30 - 6 = 24 pixels for the text, too little for "Open", so the text
    // is left out.
    EXPECT_EQ(Picture::ofDraw(narrow).count(below, ink), 0) << "wider than the button less 6";
    Picture image = Picture::ofDraw(wide);
    // x = 30 is the middle of the 60-pixel button, and y = 5 + 12 is the middle row of the
    // 24-pixel image.
    EXPECT_EQ(image.at(30, 5 + 12), RGB(255, 0, 0)) << "centred, 5 pixels below the top";
    Picture::ofDraw(owner);
    // The owner-drawn content lies 3 pixels in from each side of the 50 by 20 button.
    EXPECT_EQ(Show(owner->painted), Show(RECT{3, 3, 47, 17}));
}

} // namespace
