// The rich edit component over the system's "RICHEDIT" window under Wine:
// RTF against plain text, the raised limit, the character format from a
// font, the background colour and the module's life.
#include "ControlTestSupport.h"
#include "ImportHook.h"

#include "controls/sRichEdit.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <string>

namespace {

// An RTF document with one font, one colour entry and three runs. Its plain text is "Bold italic
// red": bold covers 0 to 4, italic 5 to 11 and red 12 to 15.
const char kDocument[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}"
    "\\f0\\fs20 {\\b Bold} {\\i italic} {\\cf1 red}\\par}";

// The character format of the characters from start to end.
CHARFORMATA FormatOf(sRichEdit* edit, int start, int end) {
    // The selection has to be set first because SCF_SELECTION reports the format of the current
    // selection.
    SendMessageA(edit->getHandle(), EM_SETSEL, start, end);
    CHARFORMATA format = {};
    format.cbSize = sizeof format;
    SendMessageA(edit->getHandle(), EM_GETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&format));
    return format;
}

int PixelsPerInch() {
    // An information context for the display gives its vertical dots per inch. The expected height
    // below needs this value to turn the font's pixel height into points.
    HDC info = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    int perInch = GetDeviceCaps(info, LOGPIXELSY);
    DeleteDC(info);
    return perInch;
}

TEST(RichEditTest, TextStartingWithRtfIsFormattedAnyOtherIsPlain) {
    PlacingWindow window;
    auto* edit = window.put(new sRichEdit("", true, false, 0), 0, 0, 300, 120);
    ASSERT_TRUE(edit->getHandle());
    EXPECT_EQ(GetDlgCtrlID(edit->getHandle()), 61445);

    edit->setText(kDocument);
    CString shown = edit->getText();
    EXPECT_EQ(shown.Find("Bold italic red"), 0) << shown.GetString();
    // No control word shows in the text, so it went in as RTF rather than as characters.
    EXPECT_EQ(shown.Find("rtf"), -1);
    EXPECT_TRUE(FormatOf(edit, 0, 4).dwEffects & CFE_BOLD);
    EXPECT_FALSE(FormatOf(edit, 5, 11).dwEffects & CFE_BOLD);
    EXPECT_TRUE(FormatOf(edit, 5, 11).dwEffects & CFE_ITALIC);
    CHARFORMATA red = FormatOf(edit, 12, 15);
    EXPECT_EQ(red.crTextColor, RGB(200, 0, 0));
    EXPECT_FALSE(red.dwEffects & CFE_AUTOCOLOR);

    // A leading blank means the text no longer starts with the RTF header, so it must go in as
    // plain characters.
    std::string blankFirst = std::string(" ") + kDocument;
    edit->setText(blankFirst.c_str());
    EXPECT_STREQ(edit->getText(), blankFirst.c_str()) << "shown as it stands";
    EXPECT_FALSE(FormatOf(edit, 0, 5).dwEffects & CFE_BOLD);
    EXPECT_TRUE(FormatOf(edit, 0, 5).dwEffects & CFE_AUTOCOLOR) << "plain text in the font";
}

// The constructor's text is loaded after the font, so RTF stays formatted.
TEST(RichEditTest, AnRtfTextGivenAtConstructionIsShownFormatted) {
    PlacingWindow window;
    auto* edit = window.put(new sRichEdit(kDocument, false, true, 0), 0, 0, 300, 120);
    EXPECT_EQ(edit->getText().Find("Bold"), 0);
    EXPECT_TRUE(FormatOf(edit, 0, 4).dwEffects & CFE_BOLD);
    DWORD style = static_cast<DWORD>(GetWindowLongA(edit->getHandle(), GWL_STYLE));
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_AUTOHSCROLL) << "no word wrap";
}

TEST(RichEditTest, ALongTextRaisesTheLimitToItsLengthAndAThousand) {
    PlacingWindow window;
    auto* edit = window.put(new sRichEdit("", false, false, 0), 0, 0, 300, 120);
    // The default limit must be below the one the long text needs, or the raise would go unseen.
    ASSERT_LT(edit->getLimitText(), 301000);
    std::string text(300000, 'a'); // long lines, no wrapping: quick to lay out
    // A newline every 2001 characters, starting at index 2000, splits the text into lines and
    // keeps the length at 300000.
    for (size_t i = 2000; i < text.size(); i += 2001) text[i] = '\n';
    edit->setText(text.c_str());
    // The new limit is the length plus 1000: 300000 + 1000 = 301000.
    EXPECT_EQ(edit->getLimitText(), 301000);
    EXPECT_EQ(GetWindowTextLengthA(edit->getHandle()), 300000);

    edit->setLimitText(500000);
    edit->setText("short");
    EXPECT_EQ(edit->getLimitText(), 500000) << "a higher limit is left alone";
}

TEST(RichEditTest, LogFontBecomesTheCharacterFormatInTwips) {
    PlacingWindow window;
    auto* edit = window.put(new sRichEdit("Sample", true, false, 0), 0, 0, 300, 120);
    LOGFONTA font = {};
    font.lfHeight = -13;
    font.lfWeight = FW_BOLD;
    font.lfItalic = 1;
    font.lfCharSet = ANSI_CHARSET;
    lstrcpyA(font.lfFaceName, "Arial");
    edit->setLogFont(font, SCF_ALL);
    CHARFORMATA format = FormatOf(edit, 0, 3);
    int perInch = PixelsPerInch();
    // Turns the 13-pixel height into points and multiplies by 20 twips a point. At 96 per inch
    // this gives (24 + 936) / 96 = 10 points, which is 200 twips.
    EXPECT_EQ(format.yHeight, ((perInch / 4 + 13 * 72) / perInch) * 20);
    if (perInch == 96) {
        EXPECT_EQ(format.yHeight, 200);
    }
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    EXPECT_TRUE(format.dwEffects & CFE_ITALIC);
    EXPECT_FALSE(format.dwEffects & CFE_UNDERLINE);
    EXPECT_STREQ(format.szFaceName, "Arial");
}

TEST(RichEditTest, BackgroundColourAndSizes) {
    PlacingWindow window;
    auto* edit = window.put(new sRichEdit("", true, false, 0), 0, 0, 200, 100);
    edit->setBkColor(RGB(0, 128, 0));
    Picture picture = Picture::ofWindow(edit->getHandle());
    // The sampled pixel lies 30 from the right and 10 from the bottom, in the edit's empty
    // background.
    EXPECT_EQ(picture.at(picture.width() - 30, picture.height() - 10), RGB(0, 128, 0));

    TEXTMETRICA metrics = DisplayFontMetrics();
    SIZE size = edit->preferredSize(RECT{0, 0, 500, 500});
    // The preferred size is 20 average characters across and 5 lines high, both taken from the
    // display font's metrics.
    EXPECT_EQ(size.cx, 20 * metrics.tmAveCharWidth);
    EXPECT_EQ(size.cy, 5 * metrics.tmHeight);
    EXPECT_EQ(edit->minimumSize().cx, size.cx);
}

TEST(RichEditTest, WithoutAWindowEverythingIsNeutral) {
    sRichEdit edit("text", true, false, 0);
    // create was never called, so no window exists. Each setter is dropped and each query gives 0.
    edit.setText(kDocument);
    edit.setLimitText(5);
    edit.setBkColor(RGB(1, 2, 3));
    EXPECT_EQ(edit.getLimitText(), 0);
    EXPECT_EQ(edit.preferredSize(RECT{}).cx, 0);
    EXPECT_EQ(edit.create(nullptr), 0);
    EXPECT_FALSE(edit.getHandle());
}

// The last object frees the module only after its window is gone, and the
// next one loads it again.
TEST(RichEditTest, TheModuleLivesWithTheObjects) {
    // Counts the objects that hold the rich edit module. The module must be unloaded before the
    // first one exists.
    ASSERT_EQ(sRichEdit::liveCount(), 0);
    EXPECT_FALSE(GetModuleHandleA("riched32.dll"));
    {
        PlacingWindow window;
        auto* edit = window.put(new sRichEdit("one", true, false, 0), 0, 0, 100, 50);
        EXPECT_EQ(sRichEdit::liveCount(), 1);
        EXPECT_TRUE(GetModuleHandleA("riched32.dll"));
        window.window->remove(edit);
        EXPECT_EQ(sRichEdit::liveCount(), 0);
        // The count reached zero above, so a new object must load the module again to get its
        // window.
        auto* again = window.put(new sRichEdit("two", true, false, 0), 0, 0, 100, 50);
        ASSERT_TRUE(again->getHandle());
        EXPECT_STREQ(again->getText(), "two");
        // Lets pending messages for the window drain before the end of the scope destroys the
        // window and the object.
        Pump(20);
    }
    EXPECT_EQ(sRichEdit::liveCount(), 0);
    EXPECT_FALSE(GetModuleHandleA("riched32.dll"));
}

// Takes the place of LoadLibraryA while the hook is installed and fails every load with a null
// module.
HMODULE WINAPI NoModule(const char*) { return nullptr; }

TEST(RichEditTest, WithoutTheModuleCreateFailsAndTheComponentStaysWindowless) {
    // The module must not be loaded yet; otherwise the test would not show what a failed load
    // does.
    ASSERT_FALSE(GetModuleHandleA("riched32.dll"));
    PlacingWindow window;
    sRichEdit* edit = nullptr;
    {
        // The hook lives only for this block, so only the constructor's load fails. create
        // afterwards still finds no module.
        ImportHook missing(VelmarModule(), "LoadLibraryA", reinterpret_cast<void*>(NoModule));
        ASSERT_TRUE(missing.installed());
        edit = new sRichEdit(kDocument, true, false, 0);
    }
    // After a failed load, create returns 0 and leaves the handle null.
    EXPECT_EQ(edit->create(window.window->getHandle()), 0);
    EXPECT_FALSE(edit->getHandle());
    edit->setText("still nothing");
    EXPECT_EQ(edit->getLimitText(), 0);
    delete edit;
    // Deleting the windowless object leaves no live object behind.
    EXPECT_EQ(sRichEdit::liveCount(), 0);
}

} // namespace
