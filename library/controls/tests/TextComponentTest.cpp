// Text fields, areas and the hinted field over real edit windows under Wine:
// typing through the message loop, sizes, the alignment change that
// recreates the window, edits, focus and the painted hint.
#include "ControlTestSupport.h"

#include "controls/ITextComponent.h"

#include <gtest/gtest.h>

namespace {

// The stock GUI font, which a recreated edit window must be given again.
HFONT GuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Reads the style from the window itself, not from the component's stored style.
DWORD StyleOf(IComponent* component) {
    return static_cast<DWORD>(GetWindowLongA(component->getHandle(), GWL_STYLE));
}

TEST(TextFieldTest, TypedCharactersPassTheFieldsTypeFilter) {
    struct Case {
        const char* label;
        int type;
        const char* expected;
    };
    // Typed: 1 a . 2 Backspace 3 Enter
    const Case cases[] = {
        {"any text", 0, "1a.3"},
        {"digits only: letters, dot and backspace are swallowed", 1, "123"},
        {"digits and dot: backspace is swallowed", 2, "1.23"},
    };
    PlacingWindow window;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        window.window->log.events.clear();
        // Each case gets a fresh field, so text typed in the previous case is not carried over.
        auto* field = window.put(new ITextField(), 0, 0, 150, 24);
        field->setType(test.type);
        // 'A' arrives as a lowercase a. Type 0 keeps every character, and Backspace removes the 2.
        // Type 1 drops letters, the dot and Backspace, so the 2 stays. Type 2 keeps the dot but
        // drops Backspace.
        Type(field->getHandle(), {'1', 'A', VK_OEM_PERIOD, '2', VK_BACK, '3', VK_RETURN});
        EXPECT_STREQ(field->getText(), test.expected);
        EXPECT_EQ(window.window->actionsOf(field), 1) << "Enter raises one action, types nothing";
        window.window->remove(field);
    }
}

TEST(TextFieldTest, PreferredSizeFollowsColumnsOrTheWidthOfWMWM) {
    PlacingWindow window;
    auto* wide = window.put(new ITextField(10, false), 0, 0, 200, 24);
    auto* plain = window.put(new ITextField("text", false), 0, 30, 200, 24);
    TEXTMETRICA font = DisplayFontMetrics();
    // A zero width would make the comparison below trivially true.
    ASSERT_GT(DisplayTextSize("WMWM").cx, 0);
    RECT any = {0, 0, 400, 400};
    // Without columns, the width is that of "WMWM" plus 6 and the height is the font height plus
    // 6.
    EXPECT_EQ(plain->preferredSize(any).cx, DisplayTextSize("WMWM").cx + 6);
    EXPECT_EQ(plain->preferredSize(any).cy, font.tmHeight + 6);
    // With 10 columns the width is 10 average characters plus 6, e.g. 10 * 7 + 6 = 76.
    EXPECT_EQ(wide->preferredSize(any).cx, 10 * font.tmAveCharWidth + 6);
    EXPECT_EQ(wide->minimumSize().cx, wide->preferredSize(any).cx);
    ITextField windowless(4, false);
    EXPECT_EQ(windowless.preferredSize(any).cx, 0);
    EXPECT_EQ(windowless.preferredSize(any).cy, 0);
}

TEST(TextFieldTest, TheWindowKeepsItsPreferredHeightCentredInTallerSpace) {
    PlacingWindow window;
    auto* field = window.put(new ITextField("x", false), 10, 20, 120, 60);
    int height = field->preferredSize(RECT{}).cy;
    RECT rect = field->getWindowRect();
    POINT corner = {rect.left, rect.top};
    ScreenToClient(window.window->getHandle(), &corner);
    EXPECT_EQ(rect.bottom - rect.top, height);
    // The field keeps its own height and is centred in the 60 pixels it is given. With a height of
    // 22, the top is 20 + (60 - 22) / 2 = 39.
    EXPECT_EQ(corner.y, 20 + (60 - height) / 2);
    EXPECT_EQ(rect.right - rect.left, 120);
}

TEST(TextFieldTest, AlignmentChangeOfAFocusedFieldKeepsTextSelectionAndFocus) {
    PlacingWindow window;
    auto* field = window.put(new ITextField("Harbor Atlas", false), 0, 0, 150, 24);
    field->limitText(40);
    field->setFocus();
    // Selects characters 2 to 6 of "Harbor Atlas", that is "rbor", which the recreated window must
    // restore.
    field->select(2, 6, false);
    HWND before = field->getHandle();
    ASSERT_EQ(GetFocus(), before);

    field->setAlignment(ES_RIGHT);
    EXPECT_NE(field->getHandle(), before) << "an edit window is recreated for a new alignment";
    EXPECT_TRUE(StyleOf(field) & ES_RIGHT);
    EXPECT_STREQ(field->getText(), "Harbor Atlas");
    EXPECT_EQ(field->getSelectionStart(), 2);
    EXPECT_EQ(field->getSelectionEnd(), 6);
    EXPECT_EQ(GetFocus(), field->getHandle());
    // The recreated window keeps the old window's control id, text limit and font, checked in turn
    // below.
    EXPECT_EQ(GetDlgCtrlID(field->getHandle()), 61445);
    EXPECT_EQ(SendMessageA(field->getHandle(), EM_GETLIMITTEXT, 0, 0), 40);
    EXPECT_EQ(SendMessageA(field->getHandle(), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(GuiFont()));

    HWND same = field->getHandle();
    field->setAlignment(ES_RIGHT);
    EXPECT_EQ(field->getHandle(), same) << "an unchanged alignment does nothing";

    // A field without a window only stores the alignment.
    ITextField windowless("x", false);
    windowless.setAlignment(ES_CENTER);
    EXPECT_EQ(windowless.getAlignment(), ES_CENTER);
}

// Read-only, password and digits-only survive the recreation: losing them
// would let a protected field be edited or show a password.
TEST(TextFieldTest, AlignmentChangeKeepsProtectingStyles) {
    PlacingWindow window;
    auto* field = new ITextField("secret", true);
    // Password, read-only and the limit are set before the window exists, so create must apply
    // them and the alignment change must carry them over.
    field->setESPassword(true);
    field->setEditable(false);
    field->limitText(8);
    window.put(field, 0, 0, 150, 24);
    EXPECT_EQ(SendMessageA(field->getHandle(), EM_GETLIMITTEXT, 0, 0), 8) << "set at create";
    field->setAlignment(ES_CENTER);
    DWORD style = StyleOf(field);
    EXPECT_TRUE(style & ES_PASSWORD);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_NUMBER);
    EXPECT_TRUE(style & ES_CENTER);
    EXPECT_FALSE(field->isEditable());
    EXPECT_EQ(SendMessageA(field->getHandle(), EM_GETLIMITTEXT, 0, 0), 8);
}

TEST(TextFieldTest, SelectionEditsAndFlags) {
    PlacingWindow window;
    auto* field = window.put(new ITextField("Harbor", false), 0, 0, 150, 24);
    field->appendText(" Atlas");
    EXPECT_STREQ(field->getText(), "Harbor Atlas");
    field->insertText("Big ", 0);
    EXPECT_STREQ(field->getText(), "Big Harbor Atlas");
    // An index past the end, 999 here, appends.
    field->insertText("!", 999);
    EXPECT_STREQ(field->getText(), "Big Harbor Atlas!") << "past the end appends";
    // Characters 0 to 3, "Big", are replaced.
    field->replaceText("Small", 0, 3);
    EXPECT_STREQ(field->getText(), "Small Harbor Atlas!");
    field->select(6, 12, true);
    EXPECT_STREQ(field->getSelectedText(), "Harbor");
    int start = -1, end = -1;
    field->getSelection(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 12);
    field->selectAll();
    // "Small Harbor Atlas!" has 19 characters, so selecting all ends at 19.
    EXPECT_EQ(field->getSelectionEnd(), 19);

    field->setModified(false);
    EXPECT_FALSE(field->isModified());
    // Typing replaces the whole selection with a lowercase x and marks the field modified.
    Type(field->getHandle(), {'X'});
    EXPECT_TRUE(field->isModified());
    field->setEditable(false);
    Type(field->getHandle(), {'Y'});
    EXPECT_STREQ(field->getText(), "x") << "a read-only field takes no typing";
    EXPECT_TRUE(StyleOf(field) & ES_READONLY);
}

TEST(TextFieldTest, WithoutAWindowQueriesAreNeutralAndEditsDoNothing) {
    ITextField field("kept", false);
    // Without a window the start and end queries give -1, while getSelection gives 0 and 0.
    EXPECT_EQ(field.getSelectionStart(), -1);
    EXPECT_EQ(field.getSelectionEnd(), -1);
    int start = 5, end = 5;
    field.getSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    EXPECT_STREQ(field.getSelectedText(), "");
    EXPECT_FALSE(field.isModified());
    field.appendText("x");
    field.insertText("x", 1);
    field.replaceText("x", 0, 1);
    field.select(0, 1, true);
    field.setModified(true);
    field.limitText(3);
    // Every edit above is dropped, so the constructor's text remains.
    EXPECT_STREQ(field.getText(), "kept");
}

TEST(TextFieldTest, FocusLossIsAnActionOnlyForTheReportingForm) {
    PlacingWindow window;
    // The three-argument constructor with a column count makes the reporting form, whose loss of
    // focus counts as an action.
    auto* reporting = window.put(new ITextField("a", 10, false), 0, 0, 100, 24);
    auto* plain = window.put(new ITextField("b", false), 0, 30, 100, 24);
    EXPECT_TRUE(reporting->getActionKillFocus());
    EXPECT_FALSE(plain->getActionKillFocus());
    reporting->setFocus();
    // Moving the focus away from the reporting field raises its single action.
    plain->setFocus();
    EXPECT_EQ(window.window->actionsOf(reporting), 1);
    // Taking the focus back makes the plain field lose it, which must raise no action.
    reporting->setFocus();
    EXPECT_EQ(window.window->actionsOf(plain), 0);
    EXPECT_EQ(window.window->log.count(evLostFocus), 1) << "the plain field reports focus loss";
}

TEST(TextAreaTest, SizeTabsEscapeAndLines) {
    PlacingWindow window;
    // Three rows and 12 columns size the area, and the width and height each add two scroll bar
    // widths.
    auto* area = window.put(new ITextArea("one", 3, 12, false), 0, 0, 200, 80);
    auto* sample = window.put(new ITextArea("", false), 0, 90, 200, 80);
    TEXTMETRICA font = DisplayFontMetrics();
    int bars = 2 * GetSystemMetrics(SM_CXVSCROLL);
    RECT any = {0, 0, 400, 400};
    EXPECT_EQ(area->preferredSize(any).cx, 12 * font.tmAveCharWidth + bars);
    EXPECT_EQ(area->preferredSize(any).cy, 3 * font.tmHeight + bars);
    // With no rows or columns given, the area prefers the width of nine W characters and the
    // height of four lines.
    EXPECT_EQ(sample->preferredSize(any).cx, DisplayTextSize("WWWWWWWWW").cx + bars);
    EXPECT_EQ(sample->preferredSize(any).cy, 4 * font.tmHeight + bars);
    EXPECT_TRUE(StyleOf(area) & WS_HSCROLL) << "without word wrap it scrolls sideways";

    area->selectAll();
    // Tab and Escape type nothing and Enter starts a new line. The letters arrive in lowercase and
    // replace the selected "one".
    Type(area->getHandle(), {VK_TAB, 'X', VK_RETURN, 'Y', VK_ESCAPE});
    EXPECT_STREQ(area->getText(), "x\r\ny") << "Tab types nothing by default";
    EXPECT_EQ(area->getRows(), 2);
    // Once tabs are accepted, Tab types a tab character at the caret.
    area->setAcceptTab(true);
    Type(area->getHandle(), {VK_TAB});
    EXPECT_STREQ(area->getText(), "x\r\ny\t");

    ITextArea windowless("a\r\nb", true);
    // Without a window the row count is 0.
    EXPECT_EQ(windowless.getRows(), 0);
}

TEST(TextAreaTest, AWordWrappingAreaFormatsToItsClientAreaWhenResized) {
    PlacingWindow window;
    auto* area = window.put(new ITextArea("wrapped words", 2, 10, true), 0, 0, 150, 60);
    EXPECT_FALSE(StyleOf(area) & WS_HSCROLL);
    // The area grows from 150 by 60 to 180 by 90, and the formatting rectangle must follow the new
    // client area.
    area->setWindowPos(0, 0, 180, 90, 1, 1);
    RECT formatting = {}, client = area->getClientRect();
    SendMessageA(area->getHandle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&formatting));
    // The edit window keeps its margins inside the rectangle it is given.
    EXPECT_GE(formatting.right, client.right - 6);
    // 150 - 4 - scroll bar width bounds the old width, e.g. 130 with a 16-pixel bar. A right edge
    // beyond it shows the new width is in use.
    EXPECT_GT(formatting.right, 150 - 4 - GetSystemMetrics(SM_CXVSCROLL)) << "the new width";
    EXPECT_GE(formatting.bottom, client.bottom - 8);
    // Changing the alignment recreates the window, and word wrap and multiline must survive that.
    area->setAlignment(ES_RIGHT);
    EXPECT_FALSE(StyleOf(area) & WS_HSCROLL) << "a wrapping area keeps wrapping";
    EXPECT_TRUE(StyleOf(area) & ES_MULTILINE);
    EXPECT_STREQ(area->getText(), "wrapped words");
}

// Pixels of the hint: drawn in the button shadow colour, smoothed at the
// edges of the letters, on the window colour.
int InkPixels(const Picture& picture, const RECT& area) {
    // Any pixel other than the window colour counts as ink, so the smoothed edges of the letters
    // count too.
    COLORREF paper = GetSysColor(COLOR_WINDOW);
    return picture.count(area, [paper](COLORREF pixel) { return pixel != paper; });
}

TEST(TextFieldHintedTest, TheHintShowsWhileTheFieldIsEmpty) {
    PlacingWindow window;
    auto* field = window.put(new ITextFieldHinted("", "folder", false), 0, 0, 200, 24);
    EXPECT_STREQ(field->getTooltip(), "folder");
    ASSERT_TRUE(field->isEmpty());
    Picture empty = Picture::ofWindow(field->getHandle());
    int width = empty.width(), height = empty.height();
    // More than 10 pixels in the exact shadow colour show that the hint is drawn.
    EXPECT_GT(empty.count(RECT{0, 0, width, height}, GetSysColor(COLOR_BTNSHADOW)), 10);
    EXPECT_EQ(InkPixels(empty, RECT{0, 0, width / 2, height}), 0) << "nothing on the left";
    // Ink in the last 8 columns but none in the last 2 means the hint is right-aligned with a
    // 2-pixel margin.
    EXPECT_GT(InkPixels(empty, RECT{width - 8, 0, width, height}), 0) << "up to the right edge";
    EXPECT_EQ(InkPixels(empty, RECT{width - 2, 0, width, height}), 0) << "2 pixels kept free";
    // Finds the first and last rows with ink. The blank margins above and below the hint may
    // differ by at most 3 rows.
    int top = 0, bottom = height - 1;
    while (top < height && !InkPixels(empty, RECT{0, top, width, top + 1})) ++top;
    while (bottom > top && !InkPixels(empty, RECT{0, bottom, width, bottom + 1})) --bottom;
    EXPECT_LE(std::abs(top - (height - 1 - bottom)), 3) << "centred vertically";

    Type(field->getHandle(), {'C'});
    EXPECT_FALSE(field->isEmpty());
    Picture typed = Picture::ofWindow(field->getHandle());
    EXPECT_EQ(InkPixels(typed, RECT{width / 2, 0, width, height}), 0)
        << "the first character removes the hint";
    Type(field->getHandle(), {VK_BACK});
    EXPECT_TRUE(field->isEmpty());
    Picture emptied = Picture::ofWindow(field->getHandle());
    EXPECT_GT(InkPixels(emptied, RECT{width - 8, 0, width, height}), 0) << "emptied, it returns";
}

TEST(TextFieldHintedTest, UpAndDownMoveTheFocusAmongTabStops) {
    PlacingWindow window;
    auto* first = window.put(new ITextFieldHinted("ab", "first", false), 0, 0, 100, 24);
    auto* second = window.put(new ITextFieldHinted("", "second", false), 0, 30, 100, 24);
    auto* third = window.put(new ITextField("third", false), 0, 60, 100, 24);
    first->setFocus();
    // The focus selects all of "ab", so the selection ends at 2.
    EXPECT_EQ(first->getSelectionEnd(), 2) << "the focus selects all";
    Type(first->getHandle(), {VK_DOWN});
    EXPECT_EQ(GetFocus(), second->getHandle());
    Type(second->getHandle(), {VK_UP});
    EXPECT_EQ(GetFocus(), first->getHandle());
    Type(first->getHandle(), {VK_UP});
    EXPECT_EQ(GetFocus(), third->getHandle()) << "wraps around";

    first->setFocus();
    first->select(1, 1, false);
    Type(first->getHandle(), {VK_LEFT});
    EXPECT_EQ(GetFocus(), first->getHandle()) << "Left inside the text moves the caret";
    Type(first->getHandle(), {VK_LEFT});
    EXPECT_EQ(GetFocus(), third->getHandle()) << "Left at position 0 counts as Up";
    second->setFocus();
    // The second field is empty, so its caret is already at the end.
    Type(second->getHandle(), {VK_RIGHT});
    EXPECT_EQ(GetFocus(), third->getHandle()) << "Right at the end counts as Down";
}

} // namespace
