/*
 * The base of the top-level windows: creation and disposal do nothing here. Resizability is read
 * from and written to the style bits of the native window.
 */
#include "core/IWindow.h"

#include "core/IBorderLayout.h"
#include "core/IFrame.h"

IMPLEMENT_DYNAMIC(IWindow, IContainer)

IWindow::IWindow() = default;

IWindow::IWindow(IFrame* owner) { m_parent = owner; }

void IWindow::dispose() {}

int IWindow::create() { return 0; }

int IWindow::isResizable() { return (getStyle() & WS_THICKFRAME) != 0; }

void IWindow::setResizable(int resizable) {
    HWND window = getHandle();
    if (!window) return;
    DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    DWORD added = resizable ? WS_THICKFRAME : DS_MODALFRAME;
    DWORD removed = resizable ? DS_MODALFRAME : WS_THICKFRAME;
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>((style & ~removed) | added));
    // SWP_FRAMECHANGED makes Windows recompute the non-client area for the new style without
    // moving, sizing or activating the window.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void IWindow::useWindowDefaults() {
    setLayout(new IBorderLayout(0, 0));
    setCursor(cursorSystem);
}
