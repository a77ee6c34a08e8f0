/*
 * Routes a component's native window messages. Client-area mouse messages are relayed to the tool
 * tip first, then every message goes to the owner's WindowProc, which can reach the framework's
 * own handling through defaultProcessing. Default processing picks the frame or child procedure by
 * mdiMode. The message map turns WM_PAINT into an evPaint event for the owner. The tool tip is
 * made lazily by the relay's factory and deleted with the window object.
 */
#include "core/ComponentWindow.h"

#include "core/IComponent.h"
#include "core/IToolTipRelay.h"

IMPLEMENT_DYNAMIC(ComponentWindow, CWnd)

namespace {

bool IsNonClientCalculation(UINT message) { return message >= 0x83 && message <= 0x86; }

bool IsNonClientMouse(UINT message) { return message >= 0xA0 && message <= 0xA9; }

// Messages that DefFrameProc must see in a multiple-document frame.
bool IsFrameMessage(UINT message) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_SETTEXT:
    case WM_NCCREATE:
    case WM_COMMAND:
    case WM_MENUCHAR:
        return true;
    default:
        return IsNonClientCalculation(message) || IsNonClientMouse(message);
    }
}

// Messages that DefMDIChildProc must see in a multiple-document child.
bool IsMdiChildMessage(UINT message) {
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_SETTEXT:
    case WM_CHILDACTIVATE:
    case WM_GETMINMAXINFO:
    case WM_NCCREATE:
    case WM_SYSCOMMAND:
    case WM_MENUCHAR:
        return true;
    default:
        return IsNonClientCalculation(message) || IsNonClientMouse(message);
    }
}

// Mouse messages over the client area, double clicks excepted.
bool IsRelayedMouseMessage(UINT message) {
    // Takes the contiguous client mouse range from WM_MOUSEMOVE to WM_MBUTTONUP and drops the left
    // and right double clicks inside it.
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP && message != WM_LBUTTONDBLCLK &&
           message != WM_RBUTTONDBLCLK;
}

} // namespace

ComponentWindow::ComponentWindow(IComponent* owningComponent) : owner(owningComponent) {}

ComponentWindow::~ComponentWindow() {
    // The system may already have destroyed the window; IsWindow keeps a stale handle from being
    // destroyed again.
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow();
    delete tooltip;
}

LRESULT ComponentWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The relay sees the mouse message before the owner, so it runs even when the owner handles
    // the message completely.
    if (tooltip && IsRelayedMouseMessage(message)) tooltip->RelayEvent(message, m_hWnd);
    if (owner) return owner->WindowProc(message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

bool ComponentWindow::PreTranslateMessage(MSG* message) {
    if (owner && owner->preTranslateMessage(message)) return true;
    return CWnd::PreTranslateMessage(message);
}

LRESULT ComponentWindow::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Mode 1 needs mdiClient set, since DefFrameProcA forwards to that client window.
    if (mdiMode == 1 && IsFrameMessage(message))
        return DefFrameProcA(m_hWnd, mdiClient, message, wParam, lParam);
    if (mdiMode == 2 && IsMdiChildMessage(message))
        return DefMDIChildProcA(m_hWnd, message, wParam, lParam);
    return CWnd::DefWindowProc(message, wParam, lParam);
}

LRESULT ComponentWindow::defaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
    // Skips the owner, so an owner's WindowProc can call this for the framework path without
    // coming back into itself.
    return CWnd::WindowProc(message, wParam, lParam);
}

bool ComponentWindow::OnWndMsg(UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_PAINT || !owner) return false;
    IEvent event(owner, evPaint, m_hWnd);
    // The event carries this window's handle, which IComponent::onPaint compares to decide which
    // component lets the system paint.
    owner->handleEvent(&event);
    *result = 0;
    return true;
}

void ComponentWindow::setTool(const char* text) {
    // Without a factory no tool tip exists and the text is dropped.
    if (!tooltip && IToolTipRelay::factory) tooltip = IToolTipRelay::factory();
    if (tooltip) tooltip->setTool(text, m_hWnd);
}

void ComponentWindow::resetTool() {
    if (tooltip) tooltip->Reset();
}
