// The licence page under Wine: its texts and buttons from the script, the
// requests its buttons post to the background window, the ways out it
// ignores, and the licence file read as bytes.
#include "AgreementDialog.h"

#include "PageTestSupport.h"
#include "SetupScript.h"
#include "WindowTestSupport.h"
#include "controls/IButton.h"
#include "controls/sRichEdit.h"
#include "core/IEvent.h"

#include <gtest/gtest.h>

namespace {

// The script gives the caption, the page title, the texts above and below the licence, and both
// button texts in one LICACCEPT value. The tests below expect each of these on the page.
const char kScript[] = "INSTCAPTION=Product Setup\r\n"
                       "LICTITLE=Licence agreement\r\n"
                       "LICUPPER=Please read the agreement.\r\n"
                       "LICLOWER=Do you accept it?\r\n"
                       "LICACCEPT=I accept;I decline\r\n";

// Two lines joined by one CRLF. The read-only test erases that pair before comparing, because
// ControlText drops every line break.
const char kLicence[] = "1. The licensee may install the product on one computer.\r\n"
                        "2. The licence ends when the product is removed.";

// Each test opens pages against the script above. licence.txt is already written when a test body
// runs.
class AgreementDialogTest : public PageTest<AgreementDialog> {
protected:
    // The file is added before any test body, so Open finds it. LongLicenceStartsAtItsFirstLine
    // calls AddFile again under the same name before it opens its page.
    AgreementDialogTest() : PageTest(kScript) { AddFile("licence.txt", kLicence); }

    std::unique_ptr<AgreementDialog> Open() {
        // Each call makes a new page for the caller to own. The page gets the fixture's background
        // window and the full path of licence.txt.
        return std::make_unique<AgreementDialog>(&m_background, PathOf("licence.txt").c_str());
    }
};

// The rich edit's text with its line breaks as the control keeps them.
std::string ControlText(HWND control) {
    // At most 511 characters and the terminator are read, so a longer text would be cut. The short
    // licences compared here stay well under that.
    char text[512] = {};
    GetWindowTextA(control, text, sizeof text);
    std::string result;
    // Every CR and LF is dropped. The result is then the same whether the control stores CRLF, a
    // lone CR or LF, as long as the other characters match.
    for (const char* c = text; *c; ++c)
        if (*c != '\r' && *c != '\n') result += *c;
    return result;
}

TEST_F(AgreementDialogTest, TextsAroundTheLicenceAndTwoButtons) {
    auto page = Open();
    HWND window = page->getHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_STREQ(TextOf(window), "Licence agreement");
    EXPECT_EQ(GetWindow(window, GW_OWNER), m_background.getHandle());
    EXPECT_TRUE(CloseItemGreyed(window));
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CLIPCHILDREN);
    // Only indices 0, 1 and 3 are checked by position. The two buttons are reached through their
    // own accessors.
    ASSERT_EQ(page->countComponents(), 5);
    EXPECT_STREQ(page->getComponent(0)->getText(), "Please read the agreement.");
    EXPECT_EQ(page->getComponent(1), page->licenceText());
    EXPECT_STREQ(page->getComponent(3)->getText(), "Do you accept it?");
    EXPECT_STREQ(page->acceptButton()->getText(), "I accept");
    EXPECT_STREQ(page->declineButton()->getText(), "I decline");

    // Accept over the second fifth of the width, decline over the fourth.
    RECT client, accept, decline;
    GetClientRect(window, &client);
    GetWindowRect(page->acceptButton()->getHandle(), &accept);
    GetWindowRect(page->declineButton()->getHandle(), &decline);
    EXPECT_LT(accept.right, decline.left);
    // Worked example: with a client width of 410, the 400 pixels left after 10 split into fifths
    // of 80. Accept must then be about 80 wide, and decline must start about 160 right of accept's
    // left, within 2 pixels of rounding.
    EXPECT_NEAR(decline.left - accept.left, (client.right - 10) * 2 / 5, 2);
    EXPECT_NEAR(accept.right - accept.left, (client.right - 10) / 5, 2);
}

// The value is split at its first semicolon only. Without one, everything goes to accept and
// decline is empty; later semicolons stay in the decline text; an empty value leaves both empty.
TEST_F(AgreementDialogTest, ButtonTextsSplitAtTheFirstSemicolon) {
    struct Case {
        const char* value;
        const char* accept;
        const char* decline;
    } cases[] = {{"Yes;No", "Yes", "No"},
                 {"Accept", "Accept", ""},
                 {"A;B;C", "A", "B;C"},
                 {";No", "", "No"},
                 {"", "", ""}};
    for (const Case& c : cases) {
        // Each case sets one LICACCEPT line and opens a fresh page. The value after << names the
        // failing case.
        Script(std::string("LICACCEPT=") + c.value + "\r\n");
        auto page = Open();
        EXPECT_STREQ(page->acceptButton()->getText(), c.accept) << c.value;
        EXPECT_STREQ(page->declineButton()->getText(), c.decline) << c.value;
    }
}

TEST_F(AgreementDialogTest, AcceptAsksForTheNextStepDeclineForTheEnd) {
    auto page = Open();
    ClickMiddle(page->acceptButton()->getHandle());
    EXPECT_EQ(TakeRequest(), static_cast<UINT>(kNextStepMessage));
    // A second TakeRequest returning 0 shows that the accept click posted exactly one request.
    EXPECT_EQ(TakeRequest(), 0u);
    ClickMiddle(page->declineButton()->getHandle());
    EXPECT_EQ(TakeRequest(), static_cast<UINT>(kAbortMessage));
    // Decline only posts the request and leaves its own window visible.
    EXPECT_TRUE(IsWindowVisible(page->getHandle())) << "the background window closes it";
}

TEST_F(AgreementDialogTest, CloseAltF4AndEscapeDoNothing) {
    auto page = Open();
    // Three routes are sent straight to the page: the system Close command, an IDCANCEL command
    // and an Escape key-down.
    page->sendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    page->sendMessage(WM_COMMAND, IDCANCEL, 0);
    page->sendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    // Pumping lets anything these messages posted be handled before the page is checked.
    Pump(0);
    EXPECT_TRUE(IsWindow(page->getHandle()));
    EXPECT_TRUE(IsWindowVisible(page->getHandle()));
    EXPECT_EQ(TakeRequest(), 0u);
}

// The licence file stands in the middle, read-only and wrapped to the width
// (no sideways scrolling), between the upper text and the buttons.
TEST_F(AgreementDialogTest, LicenceStandsReadOnlyAndWrappedInTheMiddle) {
    auto page = Open();
    HWND licence = page->licenceText()->getHandle();
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(IsWindowVisible(licence));
    std::string expected = kLicence;
    // kLicence holds one CRLF, so erasing it gives the two numbered sentences run together, which
    // is what ControlText returns.
    expected.erase(expected.find("\r\n"), 2);
    EXPECT_EQ(ControlText(licence), expected);
    LONG style = GetWindowLongA(licence, GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY);
    // Without ES_AUTOHSCROLL the edit wraps at its width instead of scrolling sideways.
    EXPECT_FALSE(style & ES_AUTOHSCROLL);
    // A file that is read leaves no diagnostic, unlike the missing-file tests below.
    EXPECT_TRUE(Diagnostics().empty());

    RECT text, upper, accept;
    GetWindowRect(licence, &text);
    GetWindowRect(page->getComponent(0)->getHandle(), &upper);
    GetWindowRect(page->acceptButton()->getHandle(), &accept);
    // The licence box must lie between the bottom of the upper text and the top of the buttons,
    // with a positive height.
    EXPECT_GE(text.top, upper.bottom);
    EXPECT_LE(text.bottom, accept.top);
    EXPECT_GT(text.bottom - text.top, 0);

    // Typing changes nothing.
    SetFocus(licence);
    // The character is sent straight to the focused control. The read-only style must leave the
    // text unchanged.
    SendMessageA(licence, WM_CHAR, 'x', 0);
    EXPECT_EQ(ControlText(licence), expected);
}

// A licence longer than its box is shown from its first line, whatever
// wrapping the dialog's layout brought.
TEST_F(AgreementDialogTest, LongLicenceStartsAtItsFirstLine) {
    // Twelve paragraphs, each followed by a blank line, give at least 24 lines before any
    // wrapping. That makes sure the text is taller than its box before the first visible line is
    // checked.
    std::string longLicence;
    for (int paragraph = 1; paragraph <= 12; ++paragraph)
        longLicence += std::to_string(paragraph) +
                       ". A paragraph of the licence, long enough to wrap over more than one "
                       "line of the box that shows it.\r\n\r\n";
    AddFile("licence.txt", longLicence);
    auto page = Open();
    HWND licence = page->licenceText()->getHandle();
    ASSERT_GT(SendMessageA(licence, EM_GETLINECOUNT, 0, 0), 20);
    EXPECT_EQ(SendMessageA(licence, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(AgreementDialogTest, UnreadableLicenceShowsAnEmptyPage) {
    // A path to a file that does not exist.
    auto page = std::make_unique<AgreementDialog>(&m_background, PathOf("missing.txt").c_str());
    EXPECT_EQ(ControlText(page->licenceText()->getHandle()), "");
    // The diagnostic names the full path exactly once.
    EXPECT_EQ(Diagnostics(), std::vector<std::string>{"Failed to load: " + PathOf("missing.txt")});
    ClickMiddle(page->acceptButton()->getHandle());
    // Even with an empty licence, accept still posts the next-step request.
    EXPECT_EQ(TakeRequest(), static_cast<UINT>(kNextStepMessage));
}

TEST_F(AgreementDialogTest, MinimumHeightIsTwiceWhatTheChildrenNeed) {
    auto page = Open();
    // The qualified call reaches the container's own minimumSize, bypassing the dialog's version.
    // The dialog must keep that width and double that height.
    SIZE children = page->IContainer::minimumSize();
    SIZE minimum = page->minimumSize();
    EXPECT_EQ(minimum.cx, children.cx);
    EXPECT_EQ(minimum.cy, 2 * children.cy);
    EXPECT_GT(children.cy, 0);
}

TEST_F(AgreementDialogTest, Screenshot) {
    auto page = Open();
    // The page is resized to 480×360 and pumped so layout and painting finish before the bitmap is
    // saved beside the program.
    SetWindowPos(page->getHandle(), nullptr, 0, 0, 480, 360, SWP_NOMOVE | SWP_NOZORDER);
    Pump(0);
    EXPECT_TRUE(SaveWindowBitmap(page->getHandle(), BesideProgram("agreement.bmp")));
}

TEST_F(AgreementDialogTest, LicenceIsReadAsBytes) {
    // The bytes include a CRLF, the byte 0xB6 and an embedded NUL, followed by more text.
    std::string bytes = std::string("Line one\r\nLine two\xB6") + std::string(1, '\0') + "end";
    AddFile("bytes.txt", bytes);
    CString text = ReadLicenceText(PathOf("bytes.txt").c_str());
    // Comparing with GetLength, not the first NUL, shows that every byte came back unchanged,
    // including those after the NUL.
    EXPECT_EQ(std::string(text.GetString(), text.GetLength()), bytes);
    EXPECT_TRUE(Diagnostics().empty());
}

TEST_F(AgreementDialogTest, UnreadableLicenceIsEmptyWithANote) {
    // The same diagnostic text is used whether the file is read directly or by opening the page.
    EXPECT_STREQ(ReadLicenceText(PathOf("missing.txt").c_str()), "");
    EXPECT_EQ(Diagnostics(), std::vector<std::string>{"Failed to load: " + PathOf("missing.txt")});
}

} // namespace
