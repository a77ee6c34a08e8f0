#include "controls/sProgress.h"

#include "controls/IBar.h"
#include "controls/IButton.h"
#include "controls/LibraryResources.h"
#include "controls/sProgressBar.h"
#include "core/IBorderLayout.h"
#include "core/IHeapLayout.h"
#include "core/IPanel.h"

IMPLEMENT_DYNAMIC(sProgress, IDialog)

namespace {

const UINT_PTR kShowTimer = 278;
const UINT kShowDelay = 500; // work done sooner never shows the dialog
const UINT kStagePictures[] = {kBitmapProgressStart, kBitmapProgressHalf, kBitmapProgressMost,
                               kBitmapProgressDone};

HWND FocusTopLevel() {
    HWND focus = GetFocus();
    return focus ? GetAncestor(focus, GA_ROOT) : nullptr;
}

} // namespace

// 1. A modeless dialog whose children are heaped: the cancel button at the
//    bottom right, above it a separator, the bar and a separator, the picture
//    at the left and the message at the top.
// 2. No small icon; the range set; shown by a timer half a second later.
sProgress::sProgress(const char* title, const char* message, int range, HFONT font)
    : sProgress(FocusTopLevel(), title, message, range, font) {}

sProgress::sProgress(HWND owner, const char* title, const char* message, int range, HFONT font)
    : IDialog(owner, 0, title, nullptr, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0), m_owner(owner),
      m_cancel(new IButton3(LoadLibraryString(kStringCancel), LoadLibraryBitmap(kBitmapCancel))),
      m_picture(new iLabel(nullptr, LoadLibraryBitmap(kBitmapProgressStart))),
      m_bar(new sProgressBar(0, 12)) {
    if (font) setFont(font, false);
    setLayout(new IHeapLayout(10, 5));
    setInsets(10, 5, 5, 5);
    auto* bottom = new IPanel(new IBorderLayout(0, 0));
    bottom->add("e", m_cancel, nullptr);
    add("s", bottom, nullptr);
    add("s", new IBar(), nullptr);
    add("s", m_bar, nullptr);
    add("s", new IBar(), nullptr);
    add("w", m_picture, nullptr);
    add("n", new iLabel(message ? message : "Please wait", nullptr, false, baLeft), nullptr);
    sendMessage(WM_SETICON, ICON_SMALL, 0);
    setRange(range);
    if (HWND window = getHandle()) SetTimer(window, kShowTimer, kShowDelay, nullptr);
}

sProgress::~sProgress() {
    if (HWND window = getHandle()) KillTimer(window, kShowTimer);
    setOwnerEnabled(true);
}

void sProgress::setOwnerEnabled(bool enabled) {
    if (m_owner && IsWindow(m_owner)) EnableWindow(m_owner, enabled);
}

void sProgress::showWindow(int show) {
    if (!show) setOwnerEnabled(true);
    IDialog::showWindow(show);
    if (show) setOwnerEnabled(false);
}

int sProgress::handleEvent(IEvent* event) {
    if (event && event->id == evCancel && event->target == this) {
        m_cancelled = true;
        return 1;
    }
    return IDialog::handleEvent(event);
}

int sProgress::action(IEvent* event) {
    if (event->target != m_cancel) return IDialog::action(event);
    m_cancelled = true;
    return 1;
}

LRESULT sProgress::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER || wParam != kShowTimer)
        return IDialog::WindowProc(message, wParam, lParam);
    KillTimer(getHandle(), kShowTimer);
    fitToSize();
    centerWindow(nullptr);
    showWindow(1);
    updateWindow();
    return 0;
}

void sProgress::setRange(int steps) {
    m_range = steps;
    m_bar->setRange(0, steps > 0 ? steps - 1 : 0);
    m_count = 0;
    updatePicture();
}

// The bar is set to the count rather than stepped: the system bar's own
// step starts over past the end, which would show finished work as none.
void sProgress::step() {
    ++m_count;
    if (m_range) m_bar->setPosition(m_count);
    updatePicture();
}

void sProgress::setPosition(int steps) {
    if (steps == m_count) return;
    m_count = steps;
    m_bar->setPosition(steps);
    updatePicture();
}

// Quarters of the range: up to 24 percent, below 50, below 75, the rest.
void sProgress::updatePicture() {
    int percent = m_range ? MulDiv(m_count, 100, m_range) : 0;
    int stage = percent <= 24 ? 1 : percent < 50 ? 2 : percent < 75 ? 3 : 4;
    if (stage == m_stage) return;
    m_stage = stage;
    m_picture->SetBitmap(LoadLibraryBitmap(kStagePictures[stage - 1]), nullptr, nullptr, nullptr);
    m_picture->invalidate();
}
