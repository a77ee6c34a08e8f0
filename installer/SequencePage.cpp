/*
 * Pages of the installation sequence: a modeless dialog parented to the background window's
 * handle, whose Close item, Alt+F4 and Escape are swallowed, so only the subclass's own buttons
 * end it through postNextStep or postAbort.
 */
#include "SequencePage.h"

#include "BackgroundWindow.h"
#include "core/IEvent.h"

IMPLEMENT_DYNAMIC(SequencePage, IDialog)

SequencePage::SequencePage(BackgroundWindow* background, const char* title)
    : IDialog(background ? background->getHandle() : nullptr, 0, title, nullptr,
              WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0),
      m_background(background) {
    // The Close item is greyed only when the window was created.
    if (HWND window = getHandle())
        EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

LRESULT SequencePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system uses the low four bits of wParam, so they are masked off before comparing with
    // SC_CLOSE; Alt+F4 also arrives here as SC_CLOSE.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) return 0;
    return IDialog::WindowProc(message, wParam, lParam);
}

// Escape would hide the page and leave the sequence waiting for it.
int SequencePage::handleEvent(IEvent* event) {
    // Only a cancel aimed at this page is answered with 1 and kept from IDialog; every other event
    // is passed on.
    if (event && event->id == evCancel && event->target == this) return 1;
    return IDialog::handleEvent(event);
}

// Without a background window, both posts do nothing.
void SequencePage::postNextStep() {
    if (m_background) m_background->postNextStep();
}

void SequencePage::postAbort() {
    if (m_background) m_background->postAbort();
}
