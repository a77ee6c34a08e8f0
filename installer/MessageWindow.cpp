#include "MessageWindow.h"

#include "controls/IButton.h"
#include "controls/sProgressBar.h"
#include "core/IHeapLayout.h"
#include "core/IPanel.h"

IMPLEMENT_DYNAMIC(MessageWindow, IDialog)

namespace {

const int kGap = 5;
const int kInset = 10;
const int kBarHeight = 16; // the bar's width is the dialog's

HBITMAP StopPicture() {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kBitmapStop));
}

} // namespace

// 1. A modeless dialog with heaped children, its Close item greyed.
// 2. The message in the middle; below it the stop button at the right of a
//    panel of its own; below that the progress bar.
// 3. Shown and painted at once.
MessageWindow::MessageWindow(HWND owner, const char* caption, const char* message, int range,
                             const char* stopText)
    : IDialog(owner, 0, caption, nullptr, WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0),
      m_label(new iLabel(message)), m_bar(nullptr), m_stop(nullptr) {
    setLayout(new IHeapLayout(kGap, kGap));
    setInsets(kInset, kInset, kInset, kInset);
    if (HWND window = getHandle())
        EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    add("c", m_label, nullptr);
    if (stopText) {
        m_stop = new IButton(stopText, StopPicture());
        auto* row = new IPanel(new IHeapLayout(0, 0));
        row->add("e", m_stop, nullptr);
        add("s", row, nullptr);
    }
    if (range > 0) {
        m_bar = new sProgressBar(0, kBarHeight);
        add("s", m_bar, nullptr);
        m_bar->setRange(0, range);
    }
    show();
    updateWindow();
}

// The system bar's own step starts over past the end of the range, which
// would show finished work as none: the position is held at the end instead.
void MessageWindow::advance() {
    if (!m_bar) return;
    m_bar->setPosition(m_bar->getPosition() + 1);
    m_bar->updateWindow();
}

void MessageWindow::setMessage(const char* text) { m_label->setText(text); }

void MessageWindow::destroy() {
    if (!getHandle()) return;
    showWindow(0);
    destroyWindow();
}

int MessageWindow::action(IEvent* event) {
    if (!m_stop || event->target != m_stop) return IDialog::action(event);
    stopPressed();
    return 1;
}

// Escape would end the dialog; the work it shows goes on, so it presses
// the stop button instead, when there is one.
int MessageWindow::handleEvent(IEvent* event) {
    if (event && event->id == evCancel && event->target == this) {
        if (m_stop) stopPressed();
        return 1;
    }
    return IDialog::handleEvent(event);
}

void MessageWindow::stopPressed() { requestStop(); }
