/*
 * The window walks the installation sequence. runStep asks startStep for a step's page; pages post
 * kNextStepMessage or kAbortMessage, and WindowProc turns these into nextStep or abort, which
 * close the current page and run the next step or end the sequence. m_ownProcedures counts this
 * window's procedures on the stack: a closed page waits in m_closedPages until no other procedure
 * runs, and every message entry tries to free it. While the close question is open, m_asking holds
 * incoming requests in m_heldRequests. The background is the script's gradient, painted on erase,
 * with the shadowed title painted on WM_PAINT.
 */
#include "BackgroundWindow.h"

#include "AgreementDialog.h"
#include "Diagnostics.h"
#include "EngineCheck.h"
#include "InstallState.h"
#include "ProgressDialog.h"
#include "SetupScript.h"
#include "SetupWizard.h"
#include "core/IDialog.h"
#include "framework/CWinApp.h"
#include "framework/CWnd.h"

#include <cstring>

IMPLEMENT_DYNAMIC(BackgroundWindow, IContainer)

namespace {

const DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
const SIZE kMinimumSize = {450, 200};
const UINT kProgramIcon = 128;
// Used with a denominator of 255, so band 1 gets 255/255 of the colour and band 256 gets 0/255,
// which is black.
const int kGradientBands = 256;

// The title's shadow and face colours.
const COLORREF kShadowColour = RGB(0, 0, 0);
const COLORREF kTitleColour = RGB(255, 255, 255);

// RGB keeps the low 8 bits of each component, as the script's colours are
// not clamped.
COLORREF ScaledColour(const int colour[3], int numerator, int denominator) {
    // MulDiv rounds, so blue 255 scaled by 128/255 gives 128.
    return RGB(MulDiv(numerator, colour[0], denominator), MulDiv(numerator, colour[1], denominator),
               MulDiv(numerator, colour[2], denominator));
}

void FillBand(HDC dc, const RECT& area, int top, int bottom, COLORREF colour) {
    RECT band = {area.left, top, area.right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &band, brush);
    DeleteObject(brush);
}

HICON ProgramIcon() {
    CWinApp* app = AfxGetApp();
    // Falls back to the executable's own module when there is no application object or it has no
    // instance.
    HINSTANCE module = app && app->m_hInstance ? app->m_hInstance : GetModuleHandleA(nullptr);
    return LoadIconA(module, MAKEINTRESOURCEA(kProgramIcon));
}

// Only the menu item is greyed; askToClose still refuses SC_CLOSE through m_busy.
void SetCloseItem(HWND window, bool enabled) {
    EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE,
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace

void PaintGradient(HDC dc, const RECT& area, const int colour[3]) {
    int height = area.bottom - area.top;
    // A height of 512 gives bands 2 rows high, band k at (256 - k)/255 of the colour; heights near
    // 255 can give bands 0 rows high, which fill nothing.
    if (height >= 255) {
        int top = area.top;
        for (int band = 1; band <= kGradientBands; ++band) {
            int bottom = area.top + MulDiv(band, height, kGradientBands);
            FillBand(dc, area, top, bottom, ScaledColour(colour, kGradientBands - band, 255));
            top = bottom;
        }
    } else {
        // Height 100: row 0 gets 100/100 of the colour and row 99 gets 1/100; a height of 0 or
        // less runs no row.
        for (int row = 0; row < height; ++row)
            FillBand(dc, area, area.top + row, area.top + row + 1,
                     ScaledColour(colour, height - row, height));
    }
}

BackgroundWindow::BackgroundWindow() = default;

BackgroundWindow::~BackgroundWindow() {
    // closePage moves the current page among the closed ones, so the loop also frees it when
    // releaseClosedPages could not.
    closePage();
    for (IDialog* page : m_closedPages) delete page;
    if (m_titleFont) DeleteObject(m_titleFont);
}

// The class has no background brush: the gradient is the whole background,
// and the system must not erase it first.
int BackgroundWindow::create(HWND) {
    if (getHandle()) return 0;
    CString windowClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                            static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    if (!createWindow(0, windowClass, ScriptValue("INSTCAPTION"), kWindowStyle, {0, 0, 0, 0},
                      nullptr, 0))
        return 0;
    HICON icon = ProgramIcon();
    // The same icon serves as both the big and the small icon.
    sendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    sendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    firstSize();
    centerWindow(GetDesktopWindow());
    return 1;
}

SIZE BackgroundWindow::minimumSize() { return kMinimumSize; }

LRESULT BackgroundWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Counted before releaseClosedPages, so the comparison with the procedure depth includes this
    // call.
    ++m_ownProcedures;
    releaseClosedPages();
    LRESULT result = 0;
    switch (message) {
    case WM_SIZE:
        // The gradient stretches with the height, so the whole client area is invalidated and
        // erased on every size change.
        invalidateRect(nullptr, 1);
        result = IContainer::WindowProc(message, wParam, lParam);
        break;
    case WM_ERASEBKGND: {
        int colour[3];
        // Three numbers from "BACKGND", blue by default.
        ScriptNumbers("BACKGND", "0,0,255", colour, 3);
        PaintGradient(reinterpret_cast<HDC>(wParam), getClientRect(), colour);
        // Nonzero tells the system that the background is erased.
        result = 1;
        break;
    }
    case WM_PAINT:
        // paintTitle calls BeginPaint and EndPaint itself, so the default procedure is not called.
        paintTitle();
        break;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {kMinimumSize.cx, kMinimumSize.cy};
        break;
    case WM_SETCURSOR:
        // Only over the client area; the frame keeps its sizing cursors.
        if (m_busy && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorA(nullptr, IDC_WAIT));
            result = 1;
        } else {
            result = IContainer::WindowProc(message, wParam, lParam);
        }
        break;
    case kNextStepMessage:
        if (!holdWhileAsking(message)) nextStep();
        break;
    case kAbortMessage:
        if (!holdWhileAsking(message)) abort();
        break;
    case WM_CLOSE: // sent by SC_CLOSE's default processing, or from outside
        // After askToClose has said yes, m_quitting lets the WM_CLOSE of SC_CLOSE's default
        // processing through without a second question.
        if (m_quitting || askToClose()) result = IContainer::WindowProc(message, wParam, lParam);
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE && !askToClose()) break;
        result = IContainer::WindowProc(message, wParam, lParam);
        // After a restore from the minimised state, the page comes back in front of the
        // background.
        if ((wParam & 0xFFF0) == SC_RESTORE) bringPageForward();
        break;
    default:
        result = IContainer::WindowProc(message, wParam, lParam);
    }
    // No case returns early, so the count always comes back down.
    --m_ownProcedures;
    return result;
}

// 1. The step is stored before its work starts, so a step that posts its
//    request at once moves the sequence on correctly.
// 2. A step's page becomes the current page and is shown.
void BackgroundWindow::runStep(int step) {
    m_step = step;
    IDialog* page = startStep(step);
    // A step without a page leaves m_page as closePage left it, null after nextStep, so nothing is
    // shown.
    if (page) m_page = page;
    if (m_page) m_page->showWindow(1);
}

IDialog* BackgroundWindow::startStep(int step) {
    switch (step) {
    case 1:
        return startLicenceStep();
    case 2:
        // The check's result names the request to post, so step 2 moves on by itself.
        postMessage(CheckDatabaseEngine(*this), 0, 0);
        return nullptr;
    case 3:
        return new SetupWizard(this);
    case 4:
        return new ProgressDialog(*this);
    default:
        showFinalMessage();
        return nullptr;
    }
}

IDialog* BackgroundWindow::startLicenceStep() {
    TheInstallState().SetDefaultInstallFolder();
    CString licence = ScriptValue("LICFILE");
    ExpandAliases(licence);
    if (!licence.IsEmpty()) return new AgreementDialog(this, licence);
    // Without a licence file the step is reported and skipped.
    ReportDiagnostic("LICFILE=?");
    postNextStep();
    return nullptr;
}

// Closing already while the box is open: a request that its loop
// dispatches finds the sequence ended.
void BackgroundWindow::showFinalMessage() {
    m_step = -1;
    CString text = ScriptValue(TheInstallState().FinalMessageKey());
    MessageBoxA(getHandle(), text, ScriptValue("INSTCAPTION"), MB_OK | MB_ICONINFORMATION);
    // With m_step at -1, askToClose closes without asking.
    postMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void BackgroundWindow::postNextStep() { postMessage(kNextStepMessage, 0, 0); }

void BackgroundWindow::postAbort() { postMessage(kAbortMessage, 0, 0); }

// Once closing, the sequence has ended: later requests change nothing.
void BackgroundWindow::nextStep() {
    if (m_step < 0) return;
    closePage();
    runStep(m_step + 1);
}

void BackgroundWindow::abort() {
    if (m_step < 0) return;
    closePage();
    m_step = -1;
    postMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool BackgroundWindow::askToClose() {
    // While busy the close is refused; once quitting, WM_CLOSE passes through m_quitting instead.
    if (m_busy || m_quitting) return false;
    if (m_step != -1) {
        // The message box runs its own loop, which can dispatch posted requests; m_asking makes
        // WindowProc hold them.
        m_asking = true;
        int answer = MessageBoxA(getHandle(), ScriptValue("CLOSEMSG"), ScriptValue("INSTCAPTION"),
                                 MB_YESNO | MB_ICONQUESTION);
        m_asking = false;
        std::vector<UINT> held;
        // The held requests are taken out first, so the list is empty for any later question.
        held.swap(m_heldRequests);
        if (answer != IDYES) {
            for (UINT request : held) postMessage(request, 0, 0);
            bringPageForward();
            return false;
        }
        // Yes ends the sequence, and the held requests are dropped.
        m_step = -1;
    }
    closePage();
    showWindow(0);
    // The quit message ends the message loop once the window is hidden.
    PostQuitMessage(0);
    m_quitting = true;
    return true;
}

bool BackgroundWindow::holdWhileAsking(UINT request) {
    if (!m_asking) return false;
    m_heldRequests.push_back(request);
    return true;
}

// Hidden at once; destroyed and freed as soon as no handler of the page can
// be on the stack.
void BackgroundWindow::closePage() {
    if (!m_page) return;
    m_page->showWindow(0);
    // Not deleted here: the page's own handler may be the one that posted the request.
    m_closedPages.push_back(m_page);
    m_page = nullptr;
    releaseClosedPages();
    invalidateRect(nullptr, 1);
}

void BackgroundWindow::releaseClosedPages() {
    if (m_closedPages.empty() || !onlyOwnProceduresRun()) return;
    std::vector<IDialog*> pages;
    // Swapped out before freeing, so a destroy that re-enters this method finds an empty list.
    pages.swap(m_closedPages);
    for (IDialog* page : pages) {
        page->destroyWindow();
        delete page;
    }
}

bool BackgroundWindow::onlyOwnProceduresRun() const {
    return CWnd::ProcedureDepth() <= m_ownProcedures;
}

void BackgroundWindow::bringPageForward() {
    if (m_page && m_page->getHandle()) SetForegroundWindow(m_page->getHandle());
}

void BackgroundWindow::busyOn() {
    SetCloseItem(getHandle(), false);
    m_savedCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    m_busy = 1;
}

void BackgroundWindow::busyOff() {
    SetCloseItem(getHandle(), true);
    SetCursor(m_savedCursor);
    m_busy = 0;
    // A minimised window is restored so the user sees that the work has ended.
    if (IsIconic(getHandle())) sendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    SetForegroundWindow(getHandle());
    bringPageForward();
}

// The shadow in black first, then the title in white over it.
void BackgroundWindow::paintTitle() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(getHandle(), &paint);
    // An empty "STTL" paints nothing, but BeginPaint and EndPaint still validate the area.
    CString title = ScriptValue("STTL");
    if (!title.IsEmpty()) {
        int position[2];
        int shadow[2];
        // By default the title is at 10,10 and its shadow 5,5 further, at 15,15.
        ScriptNumbers("SSHFT", "10,10", position, 2);
        ScriptNumbers("SSHDW", "5,5", shadow, 2);
        if (!m_titleFont) createTitleFont();
        int oldMode = SetBkMode(dc, TRANSPARENT);
        // When no font could be made, the device context's own font is used.
        HGDIOBJ oldFont = m_titleFont ? SelectObject(dc, m_titleFont) : nullptr;
        COLORREF oldColour = SetTextColor(dc, kShadowColour);
        TextOutA(dc, position[0] + shadow[0], position[1] + shadow[1], title, title.GetLength());
        SetTextColor(dc, kTitleColour);
        TextOutA(dc, position[0], position[1], title, title.GetLength());
        SetTextColor(dc, oldColour);
        if (oldFont) SelectObject(dc, oldFont);
        SetBkMode(dc, oldMode);
    }
    EndPaint(getHandle(), &paint);
}

// Made once: later changes of the script do not change the title's font.
void BackgroundWindow::createTitleFont() {
    CString effects = ScriptValue("SEFF");
    effects.MakeUpper();
    LOGFONTA font = {};
    // "SHGT" missing or not a number gives 0, the font mapper's default height.
    font.lfHeight = atoi(ScriptValue("SHGT"));
    font.lfWeight = effects.Find('B') >= 0 ? 800 : 400;
    font.lfItalic = effects.Find('I') >= 0;
    font.lfUnderline = effects.Find('U') >= 0;
    // The number in "SCST" is truncated to a byte.
    font.lfCharSet = static_cast<BYTE>(atoi(ScriptValue("SCST")));
    // Longer face names are cut to LF_FACESIZE - 1 characters and terminated.
    lstrcpynA(font.lfFaceName, ScriptValue("SFNT"), LF_FACESIZE);
    m_titleFont = CreateFontIndirectA(&font);
}
