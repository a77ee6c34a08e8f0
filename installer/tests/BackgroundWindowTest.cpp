// The background window under Wine: its gradient and title by pixels, its
// font read back, and the installation sequence driven by real messages with
// stand-in pages, the message boxes answered as a user would.
#include "BackgroundWindow.h"

#include "AgreementDialog.h"
#include "BoxAnswerer.h"
#include "InstallState.h"
#include "OstrandApp.h"
#include "PageTestSupport.h"
#include "SetupScript.h"
#include "StubBackground.h"
#include "WindowTestSupport.h"
#include "controls/IButton.h"
#include "core/IDialog.h"
#include "util/wConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Holds the caption and the close-question and final-message texts. Tests that need drawing keys
// load their own script.
const char kScript[] = "INSTCAPTION=Product Setup\r\n"
                       "CLOSEMSG=Quit the setup?\r\n"
                       "INSTALLOK=Installed.\r\n"
                       "INSTALLWASERROR=Installed with errors.\r\n"
                       "INSTALLCANCELLED=Cancelled.\r\n";

// The gradient's colour of a row, straight from the rule: 256 bands at 255
// rows and more, else one band per row.
COLORREF ModelRowColour(int row, int height, const int colour[3]) {
    // Worked example for 600 rows: MulDiv(1, 600, 256) is 2, so rows 0 and 1 are band 1 with
    // numerator 255, the full colour. Row 599 first falls below the end of band 256, whose end is
    // 600, giving numerator 0, which is black. Below 255 rows, row r of h gets (h − r)/h of the
    // colour.
    int numerator, denominator;
    if (height >= 255) {
        int band = 1;
        while (MulDiv(band, height, 256) <= row) ++band;
        numerator = 256 - band;
        denominator = 255;
    } else {
        numerator = height - row;
        denominator = height;
    }
    // RGB keeps only the low byte of each scaled part. That is what the "above 255" case expects
    // from painting too.
    return RGB(MulDiv(numerator, colour[0], denominator), MulDiv(numerator, colour[1], denominator),
               MulDiv(numerator, colour[2], denominator));
}

// The constructor raises this and the destructor lowers it, so tests can read how many StandInPage
// objects the background window has not yet freed.
int g_livePages = 0; // stand-in pages not yet freed

// A private message that tests send to a page to start its long work.
const UINT kWorkMessage = WM_USER + 100;

// A page of a step. Its work message posts a request to the background
// window and pumps messages, as long work does, before it looks at itself
// again.
class StandInPage : public IDialog {
public:
    StandInPage(BackgroundWindow& background, UINT request, WPARAM wParam)
        : IDialog(background.getHandle(), 0, "Page", nullptr, 0, 0), m_background(background),
          m_request(request), m_requestParameter(wParam) {
        ++g_livePages;
    }
    ~StandInPage() override { --g_livePages; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Every other message goes to IDialog.
        if (message != kWorkMessage) return IDialog::WindowProc(message, wParam, lParam);
        m_background.postMessage(m_request, m_requestParameter, 0);
        PumpPendingMessages();
        // Both values are recorded while this handler is still running. Tests then see whether the
        // page was hidden or freed during the pump.
        livePagesAfterPump = g_livePages;
        visibleAfterPump = IsWindowVisible(getHandle()) != 0;
        return 1;
    }

    // These are the values before any work message has run.
    int livePagesAfterPump = -1;
    bool visibleAfterPump = true;

private:
    BackgroundWindow& m_background;
    UINT m_request;
    WPARAM m_requestParameter;
};

class BackgroundWindowTest : public testing::Test {
protected:
    BackgroundWindowTest() {
        // The script, both install flags and the page counter are shared between tests, so each
        // test starts by resetting them.
        SetupScript().LoadFromText(kScript);
        TheInstallState().m_cancelled = 0;
        TheInstallState().m_error = 0;
        g_livePages = 0;
    }
    ~BackgroundWindowTest() override {
        delete m_background;
        // Deleting the window and draining a leftover WM_QUIT keep one test's quit from being
        // taken by the next test.
        TakeQuitMessage();
    }

    StubBackground& open() {
        // The fixture owns this window. Loops that reopen it delete it and set the pointer to null
        // themselves, so the destructor does not delete it twice.
        m_background = new StubBackground();
        EXPECT_TRUE(m_background->create(nullptr));
        ShowWindow(m_background->getHandle(), SW_SHOWNORMAL);
        return *m_background;
    }
    // The background window at step 3, showing a stand-in page; step 4 has
    // one too.
    StandInPage& openAtPage(UINT request = kNextStepMessage, WPARAM wParam = 0) {
        StubBackground& background = open();
        // onStep gets a step number and returns that step's page, or nullptr for a step without
        // one. Only steps 3 and 4 get a StandInPage here.
        background.onStep = [&background, request, wParam](int step) -> IDialog* {
            bool withPage = step == 3 || step == 4;
            return withPage ? new StandInPage(background, request, wParam) : nullptr;
        };
        // The run starts straight at step 3.
        background.runStep(3);
        // The cast is right only because onStep returned a StandInPage for step 3.
        return *static_cast<StandInPage*>(background.currentPage());
    }
    void setClientSize(int width, int height) {
        RECT frame = {0, 0, width, height};
        // AdjustWindowRectEx grows the wanted client rectangle to the frame size for this style,
        // with no menu and no extended style. The client area then comes out at exactly width ×
        // height. Pumping lets the resize and paint messages run.
        AdjustWindowRectEx(&frame, GetWindowLongA(m_background->getHandle(), GWL_STYLE), FALSE, 0);
        SetWindowPos(m_background->getHandle(), HWND_TOP, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_SHOWWINDOW);
        PumpPendingMessages();
    }
    // The command is posted, not sent, so it goes through the queue like a click on the Close
    // item.
    void postClose() { m_background->postMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

    StubBackground* m_background = nullptr;
};

// --- painting

TEST_F(BackgroundWindowTest, GradientFollowsTheBandRule) {
    struct Case {
        const char* label;
        int height;
        int colour[3];
    } cases[] = {
        {"600 rows: 256 bands", 600, {0, 0, 255}},
        {"255 rows: 256 bands", 255, {90, 200, 30}},
        {"254 rows: one band a row", 254, {90, 200, 30}},
        {"100 rows: one band a row", 100, {0, 0, 255}},
        {"one row", 1, {10, 20, 30}},
        {"above 255: low 8 bits", 300, {256, 511, 300}},
    };
    for (const Case& c : cases) {
        // A bitmap 3 pixels wide; column 1 is compared with the model for every row. ASSERT stops
        // at the first wrong row.
        Pixels pixels(3, c.height);
        RECT area = {0, 0, 3, c.height};
        PaintGradient(pixels.dc(), area, c.colour);
        for (int row = 0; row < c.height; ++row)
            ASSERT_EQ(pixels.at(1, row), ModelRowColour(row, c.height, c.colour))
                << c.label << ", row " << row;
    }
}

TEST_F(BackgroundWindowTest, GradientEndsInPureColours) {
    const int blue[3] = {0, 0, 255};
    Pixels tall(2, 600);
    PaintGradient(tall.dc(), {0, 0, 2, 600}, blue);
    EXPECT_EQ(tall.at(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(tall.at(0, 599), RGB(0, 0, 0));
    // MulDiv(1, 600, 256) is 2, so rows 0 and 1 are full blue and row 2 starts band 2 at 254.
    EXPECT_EQ(tall.at(0, MulDiv(1, 600, 256) - 1), RGB(0, 0, 255)); // the first band's last row
    EXPECT_EQ(tall.at(0, MulDiv(1, 600, 256)), RGB(0, 0, 254));     // the second band starts

    Pixels low(2, 100);
    PaintGradient(low.dc(), {0, 0, 2, 100}, blue);
    EXPECT_EQ(low.at(0, 0), RGB(0, 0, 255));
    // For 100 rows the last row has numerator 1: 255/100 = 2.55, which MulDiv rounds to 3.
    EXPECT_EQ(low.at(0, 99), RGB(0, 0, MulDiv(1, 255, 100))); // 1/100 of the colour
}

TEST_F(BackgroundWindowTest, NothingIsPaintedWithoutHeight) {
    const int blue[3] = {0, 0, 255};
    Pixels pixels(4, 4);
    pixels.fill(RGB(1, 2, 3));
    // One rectangle has top equal to bottom and one has top below bottom. All 16 pixels must keep
    // the fill colour.
    PaintGradient(pixels.dc(), {0, 2, 4, 2}, blue);
    PaintGradient(pixels.dc(), {0, 3, 4, 1}, blue);
    EXPECT_EQ(pixels.count(RGB(1, 2, 3), {0, 0, 4, 4}), 16);
}

// The window erases its background with the script's colour over its client
// area; a missing number reads as 0.
TEST_F(BackgroundWindowTest, EraseUsesTheScriptColourAndTheClientArea) {
    // The value yields 200 and then 100; the empty field and the spaces add nothing. The third
    // number is missing and reads as 0, giving the colour 200, 100, 0 used below.
    SetupScript().LoadFromText("BACKGND=200;;  100\r\n");
    open();
    setClientSize(500, 400);
    RECT client = m_background->getClientRect();
    // Checks that the client size took effect before rows are compared against a 400-row model.
    ASSERT_EQ(client.bottom, 400);
    Pixels pixels(500, 400);
    // The handler paints into the bitmap's DC instead of the screen and returns 1 to say the
    // background is erased.
    EXPECT_EQ(m_background->sendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pixels.dc()), 0),
              1);
    const int colour[3] = {200, 100, 0};
    // Every seventh row is sampled.
    for (int row = 0; row < 400; row += 7)
        ASSERT_EQ(pixels.at(250, row), ModelRowColour(row, 400, colour)) << "row " << row;
}

// A default script colour; the window grows from 300 to 500 rows, and every
// row on the screen follows the new height, not only the uncovered ones.
TEST_F(BackgroundWindowTest, ResizingRepaintsTheWholeGradient) {
    open();
    setClientSize(460, 300);
    setClientSize(460, 500);
    Pixels screen(460, 500);
    // copyClient reads what is on the screen. A gradient left over from 300 rows would differ even
    // in the rows that were already visible, because each row's band depends on the height.
    screen.copyClient(m_background->getHandle());
    const int blue[3] = {0, 0, 255};
    int wrong = 0;
    for (int row = 0; row < 500; ++row)
        wrong += screen.at(230, row) != ModelRowColour(row, 500, blue);
    EXPECT_EQ(wrong, 0);
}

TEST_F(BackgroundWindowTest, TitleHasAWhiteFaceAndABlackShadow) {
    // The white face is expected from (20, 30) and the black shadow 8 pixels right and down, as
    // the rectangles checked below show. The dark-blue background keeps pure white only in the
    // title.
    SetupScript().LoadFromText("BACKGND=0,0,128\r\nSTTL=MMMM\r\nSHGT=40\r\n"
                               "SSHFT=20 30\r\nSSHDW=8,8\r\nSFNT=Tahoma\r\nSEFF=B\r\n");
    open();
    setClientSize(460, 300);
    UpdateWindow(m_background->getHandle());
    Pixels screen(460, 300);
    screen.copyClient(m_background->getHandle());
    // The bitmap is saved to look at by eye; whether the save worked is not checked.
    SaveWindowBitmap(m_background->getHandle(), BesideProgram("background-title.bmp"));
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    EXPECT_GT(screen.count(white, {20, 30, 200, 80}), 100);
    EXPECT_GT(screen.count(black, {28, 38, 208, 88}), 100);
    EXPECT_EQ(screen.count(white, {0, 0, 20, 300}), 0);    // left of the title
    EXPECT_EQ(screen.count(white, {0, 120, 460, 300}), 0); // below it
}

TEST_F(BackgroundWindowTest, TitleFontComesFromTheScriptOnce) {
    // Lower-case b and u still give weight 800 and underline. The long face name is cut to 31
    // letters because lfFaceName holds 32 characters with its terminator.
    SetupScript().LoadFromText("STTL=Product\r\nSEFF=bu\r\nSHGT=-28\r\nSCST=204\r\n"
                               "SFNT=A face name much longer than thirty-one letters\r\n");
    open();
    UpdateWindow(m_background->getHandle());
    HFONT font = m_background->titleFont();
    ASSERT_NE(font, nullptr);
    LOGFONTA logFont = {};
    ASSERT_EQ(GetObjectA(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    EXPECT_EQ(logFont.lfWeight, 800);
    EXPECT_TRUE(logFont.lfUnderline);
    EXPECT_FALSE(logFont.lfItalic);
    EXPECT_EQ(logFont.lfHeight, -28);
    EXPECT_EQ(logFont.lfCharSet, 204);
    EXPECT_STREQ(logFont.lfFaceName, "A face name much longer than th"); // 31 letters

    // After a different effect is loaded and the window repaints, the same HFONT must come back.
    // The font is built once from the first script and kept.
    SetupScript().LoadFromText("STTL=Product\r\nSEFF=I\r\n");
    m_background->invalidateRect(nullptr, 1);
    UpdateWindow(m_background->getHandle());
    EXPECT_EQ(m_background->titleFont(), font);
}

TEST_F(BackgroundWindowTest, NoTitleNoFont) {
    // A face and an effect are given but no STTL, so no font is made.
    SetupScript().LoadFromText("SFNT=Tahoma\r\nSEFF=B\r\n");
    open();
    setClientSize(460, 300);
    UpdateWindow(m_background->getHandle());
    EXPECT_EQ(m_background->titleFont(), nullptr);
}

TEST_F(BackgroundWindowTest, WindowHasTheInstallersLook) {
    StubBackground& background = open();
    HWND window = background.getHandle();
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Product Setup");
    DWORD style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_EQ(style & 0x00FF0000u, 0x00CE0000u);
    // With NULL_BRUSH the system paints no class background itself, leaving the gradient to
    // WM_ERASEBKGND. CS_HREDRAW and CS_VREDRAW invalidate the whole window on every resize, which
    // the resize test depends on.
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND),
              reinterpret_cast<ULONG_PTR>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(GetClassLongA(window, GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW),
              static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW));
    MINMAXINFO limits = {};
    // The window fills in a minimum tracking size of 450 × 200 in the zeroed structure.
    background.sendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 450);
    EXPECT_EQ(limits.ptMinTrackSize.y, 200);
}

// --- the sequence

// Step 1 without a licence file and step 2 without an engine to check post
// next step at once, and the wizard is skipped; step 5 shows the final
// message, after which the window closes without a question.
TEST_F(BackgroundWindowTest, StepsWithoutPagesRunThroughToTheFinalMessage) {
    // Every box on this thread is answered with OK.
    BoxAnswerer answerer(IDOK);
    StubBackground& background = open();
    background.skipped.insert(3);
    background.runStep(1);
    PumpPendingMessages();
    // Although step 3 is in skipped, all five steps are started, and only step 5 shows a box.
    EXPECT_EQ(background.started, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].caption, "Product Setup");
    EXPECT_EQ(answerer.boxes[0].text, "Installed.");
    EXPECT_EQ(answerer.boxes[0].buttons, (std::vector<int>{IDOK}));
    EXPECT_EQ(answerer.boxes[0].icon, LoadIconA(nullptr, IDI_INFORMATION));
    EXPECT_EQ(background.currentStep(), -1);
    // 0 means a WM_QUIT with exit code 0 was posted; -1 would mean none was.
    EXPECT_EQ(TakeQuitMessage(), 0);
    EXPECT_FALSE(IsWindow(background.getHandle()));
}

// A named licence file opens the licence page at step 1; accepting goes on
// through the steps, declining ends at once without the final message.
TEST_F(BackgroundWindowTest, LicencePageOpensAndItsButtonsDecide) {
    CString licence = BesideProgram("sequence-licence.txt");
    // The licence is written in binary beside the program, and LICFILE then points the script at
    // it, so step 1 opens the licence page.
    FILE* file = std::fopen(licence, "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("Terms.", file);
    std::fclose(file);
    std::string script = std::string(kScript) + "LICFILE=" + licence.GetString() + "\r\n";
    SetupScript().LoadFromText(script.c_str());
    for (bool accept : {true, false}) {
        BoxAnswerer answerer(IDOK);
        StubBackground& background = open();
        background.skipped.insert(3);
        background.runStep(1);
        PumpPendingMessages();
        // dynamic_cast makes sure the current page is the licence page and not some other IDialog.
        auto* page = dynamic_cast<AgreementDialog*>(background.currentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(background.currentStep(), 1);
        EXPECT_TRUE(IsWindowVisible(page->getHandle()));
        EXPECT_TRUE(answerer.boxes.empty());

        IButton* button = accept ? page->acceptButton() : page->declineButton();
        ClickMiddle(button->getHandle());
        PumpPendingMessages();
        // Accept runs all five steps, ending with one final box. Decline stops after step 1 with
        // no box. Both end at step -1 with a quit code of 0 and the window gone.
        std::vector<int> expectedSteps =
            accept ? std::vector<int>{1, 2, 3, 4, 5} : std::vector<int>{1};
        EXPECT_EQ(background.started, expectedSteps) << accept;
        EXPECT_EQ(answerer.boxes.size(), accept ? 1u : 0u);
        EXPECT_EQ(background.currentStep(), -1);
        EXPECT_EQ(TakeQuitMessage(), 0) << accept;
        EXPECT_FALSE(IsWindow(background.getHandle()));
        // Each pass opens a new window, so the old one is deleted and the pointer cleared before
        // the next pass.
        delete m_background;
        m_background = nullptr;
    }
    std::remove(licence);
}

TEST_F(BackgroundWindowTest, FinalMessageFollowsTheFlags) {
    struct Case {
        BYTE cancelled, error;
        const char* text;
    } cases[] = {
        {0, 0, "Installed."},
        {0, 1, "Installed with errors."},
        {1, 0, "Cancelled."},
        {1, 1, "Cancelled."},
    };
    for (const Case& c : cases) {
        TheInstallState().m_cancelled = c.cancelled;
        TheInstallState().m_error = c.error;
        BoxAnswerer answerer(IDOK);
        StubBackground& background = open();
        // Step 5 is started directly, without the earlier steps.
        background.runStep(5);
        PumpPendingMessages();
        ASSERT_EQ(answerer.boxes.size(), 1u) << c.text;
        EXPECT_EQ(answerer.boxes[0].text, c.text);
        EXPECT_EQ(TakeQuitMessage(), 0) << c.text;
        delete m_background;
        m_background = nullptr;
    }
}

TEST_F(BackgroundWindowTest, StepWithAPageWaitsForItsRequest) {
    StandInPage& page = openAtPage();
    PumpPendingMessages();
    EXPECT_EQ(m_background->currentStep(), 3);
    EXPECT_EQ(m_background->currentPage(), &page);
    EXPECT_TRUE(IsWindowVisible(page.getHandle()));

    m_background->postNextStep();
    PumpPendingMessages();
    EXPECT_EQ(m_background->started, (std::vector<int>{3, 4}));
    // Step 3's page is freed and step 4's page is the one alive.
    EXPECT_EQ(g_livePages, 1); // the first page freed, the second shown
    EXPECT_EQ(m_background->currentStep(), 4);
    ASSERT_NE(m_background->currentPage(), nullptr);
    EXPECT_TRUE(IsWindowVisible(m_background->currentPage()->getHandle()));
}

TEST_F(BackgroundWindowTest, AbortClosesWithoutAQuestion) {
    openAtPage();
    // Yes would confirm a question, but abort must show no box at all.
    BoxAnswerer answerer(IDYES);
    m_background->postAbort();
    PumpPendingMessages();
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(g_livePages, 0);
    EXPECT_EQ(m_background->currentStep(), -1);
    EXPECT_EQ(TakeQuitMessage(), 0);
    EXPECT_FALSE(IsWindow(m_background->getHandle()));
}

TEST_F(BackgroundWindowTest, CloseQuestionAnsweredNoKeepsThePage) {
    StandInPage& page = openAtPage();
    BoxAnswerer answerer(IDNO);
    postClose();
    PumpPendingMessages();
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].caption, "Product Setup");
    EXPECT_EQ(answerer.boxes[0].text, "Quit the setup?");
    EXPECT_EQ(answerer.boxes[0].buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(answerer.boxes[0].icon, LoadIconA(nullptr, IDI_QUESTION));
    EXPECT_EQ(m_background->currentStep(), 3);
    EXPECT_EQ(m_background->currentPage(), &page);
    EXPECT_TRUE(IsWindowVisible(page.getHandle()));
    // -1 means no WM_QUIT is waiting, so the run goes on.
    EXPECT_EQ(TakeQuitMessage(), -1);
}

TEST_F(BackgroundWindowTest, CloseQuestionAnsweredYesQuits) {
    openAtPage();
    BoxAnswerer answerer(IDYES);
    postClose();
    PumpPendingMessages();
    EXPECT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(g_livePages, 0);
    EXPECT_EQ(TakeQuitMessage(), 0);
    EXPECT_FALSE(IsWindow(m_background->getHandle()));
}

// WM_CLOSE from outside (the task list) asks the same question.
TEST_F(BackgroundWindowTest, CloseMessageFromOutsideAsksToo) {
    openAtPage();
    BoxAnswerer answerer(IDNO);
    // WM_CLOSE is posted directly, not through the system menu.
    m_background->postMessage(WM_CLOSE, 0, 0);
    PumpPendingMessages();
    EXPECT_EQ(answerer.boxes.size(), 1u);
    EXPECT_TRUE(IsWindow(m_background->getHandle()));
    EXPECT_EQ(TakeQuitMessage(), -1);
}

// A request that arrives while the question is open waits for the answer.
TEST_F(BackgroundWindowTest, RequestDuringTheCloseQuestionWaitsForTheAnswer) {
    struct Case {
        int answer;
        int stepAfter;
        int quit;
    } cases[] = {{IDNO, 4, -1}, {IDYES, -1, 0}};
    for (const Case& c : cases) {
        openAtPage();
        StubBackground& background = *m_background;
        // Every step now returns a page, so step 4 stops and waits instead of running on.
        background.onStep = [&background](int) -> IDialog* { // step 4 waits too
            return new StandInPage(background, kNextStepMessage, 0);
        };
        // The next step is posted from inside the answerer's timer tick, while the question box is
        // still open.
        BoxAnswerer answerer([this, &c](const SeenBox&) {
            m_background->postNextStep();
            return c.answer;
        });
        postClose();
        PumpPendingMessages();
        EXPECT_EQ(m_background->currentStep(), c.stepAfter) << c.answer;
        EXPECT_EQ(TakeQuitMessage(), c.quit) << c.answer;
        delete m_background;
        m_background = nullptr;
    }
}

TEST_F(BackgroundWindowTest, BusyWindowIgnoresClose) {
    openAtPage();
    HMENU menu = GetSystemMenu(m_background->getHandle(), FALSE);
    BoxAnswerer answerer(IDNO);
    // While busy, the Close item is greyed and neither SC_CLOSE nor WM_CLOSE shows a question.
    // After busyOff the next close asks again.
    m_background->busyOn();
    EXPECT_TRUE(m_background->isBusy());
    EXPECT_TRUE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    postClose();
    m_background->postMessage(WM_CLOSE, 0, 0);
    PumpPendingMessages();
    EXPECT_TRUE(answerer.boxes.empty());

    m_background->busyOff();
    EXPECT_FALSE(m_background->isBusy());
    EXPECT_FALSE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
    postClose();
    PumpPendingMessages();
    EXPECT_EQ(answerer.boxes.size(), 1u);
}

TEST_F(BackgroundWindowTest, BusyOffRestoresAMinimisedWindow) {
    openAtPage();
    ShowWindow(m_background->getHandle(), SW_MINIMIZE);
    m_background->busyOn();
    m_background->busyOff();
    // Pumping lets the restore take effect before the window is checked for being minimised.
    PumpPendingMessages();
    EXPECT_FALSE(IsIconic(m_background->getHandle()));
}

// The page's handler pumps messages while a request closes the page: the
// page is hidden at once but freed only after its handler has returned.
// Next step opens step 4's page meanwhile.
TEST_F(BackgroundWindowTest, PageClosedInsideItsOwnHandlerIsFreedAfterIt) {
    struct Case {
        const char* label;
        UINT request;
        WPARAM wParam;
        int answer;
        // The number of pages the request leaves alive besides the closed one: next step opens
        // step 4's page, while abort and Close answered Yes open none.
        int newPages;
    } cases[] = {
        {"next step", kNextStepMessage, 0, IDOK, 1},
        {"abort", kAbortMessage, 0, IDOK, 0},
        {"close, Yes", WM_SYSCOMMAND, SC_CLOSE, IDYES, 0},
    };
    for (const Case& c : cases) {
        StandInPage& page = openAtPage(c.request, c.wParam);
        BoxAnswerer answerer(c.answer);
        // sendMessage runs the handler to its end before returning, so the recorded values show
        // the state during the handler's pump.
        page.sendMessage(kWorkMessage, 0, 0);
        EXPECT_EQ(page.livePagesAfterPump, 1 + c.newPages) << c.label;
        EXPECT_FALSE(page.visibleAfterPump) << c.label;
        EXPECT_EQ(g_livePages, 1 + c.newPages) << c.label;
        // Only here is the closed page freed, leaving step 4's page if one was opened.
        m_background->releaseClosedPages();
        EXPECT_EQ(g_livePages, c.newPages) << c.label;
        delete m_background;
        m_background = nullptr;
        // Drains the WM_QUIT that abort or Close posted, so the next case starts with an empty
        // queue.
        TakeQuitMessage();
    }
}

} // namespace
