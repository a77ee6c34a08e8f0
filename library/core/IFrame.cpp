/*
 * Creates, shows and destroys IFrame windows. create makes a hidden top-level window near its
 * owner, and createChild makes a visible child inside a parent; both then build the child
 * components and size them. dispose destroys only the window, so either kind of create can run
 * again. show sizes the window to its content before making it visible.
 */
#include "core/IFrame.h"

#include "core/ComponentRoles.h"
#include "core/ComponentWindow.h"

IMPLEMENT_DYNAMIC(IFrame, IWindow)

namespace {

// Also the fixed size preferredSize reports.
const int kFrameSide = 200; // width and height of a new frame

// Inside a container a frame is created as a child window of the container.
// Registered while the one library DLL loads, before any caller runs.
const bool g_frameRole = (ComponentRoles::frame.runtimeClass = RUNTIME_CLASS(IFrame), true);

} // namespace

IFrame::IFrame(IFrame* owner, const char* title, int deferCreate)
    : IWindow(owner), m_ownerWindow(owner ? owner->getHandle() : nullptr), m_icon(nullptr) {
    useWindowDefaults();
    if (title) m_text = title;
    // With deferCreate set, the window waits for a later create or for a container calling
    // create(HWND).
    if (!deferCreate) create();
}

IFrame::IFrame(HWND owner, const char* title, int deferCreate)
    : m_ownerWindow(owner), m_icon(nullptr) {
    useWindowDefaults();
    if (title) m_text = title;
    if (!deferCreate) create();
}

CString IFrame::windowClass() {
    // The class is built from the current cursor type and m_icon, so setIconImage before create
    // changes the class of the next window.
    return AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                               LoadCursorA(nullptr, defineCursor(m_cursorType)),
                               GetSysColorBrush(COLOR_WINDOW), m_icon);
}

// An owner window that is gone is left out: the frame is still created.
int IFrame::create() {
    // A stored owner that has been destroyed since is dropped rather than failing the creation.
    HWND owner = (m_ownerWindow && IsWindow(m_ownerWindow)) ? m_ownerWindow : nullptr;
    RECT start = {0, 0, kFrameSide, kFrameSide};
    if (owner) {
        RECT ownerRect;
        GetWindowRect(owner, &ownerRect);
        start = {ownerRect.left, ownerRect.top, ownerRect.left + kFrameSide,
                 ownerRect.top + kFrameSide};
    }
    if (!createWindow(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, windowClass(), m_text,
                      WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, start, owner, 0))
        return 0;
    // The children are built only once the frame's window exists; the frame itself stays hidden
    // until show.
    createComponents();
    resizeComponents();
    if (!m_text.IsEmpty()) setText(m_text);
    return 1;
}

int IFrame::create(HWND parentWindow) { return createChild(parentWindow); }

int IFrame::createChild(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    if (!createWindow(WS_EX_CLIENTEDGE, windowClass(), m_text, WS_CHILD,
                      {0, 0, kFrameSide, kFrameSide}, parentWindow, 0))
        return 0;
    // The parent replaces the stored owner, so a later top-level create after dispose is owned by
    // this parent when it still exists.
    m_ownerWindow = parentWindow;
    createComponents();
    resizeComponents();
    showWindow(1);
    return 1;
}

void IFrame::dispose() {
    if (getHandle()) m_window->DestroyWindow();
}

int IFrame::show() {
    if (!getHandle()) return 0;
    // Sizing comes before showing, so the window appears at its content size.
    firstSize();
    showWindow(1);
    return 1;
}

HICON IFrame::getIconImage(int type) {
    return reinterpret_cast<HICON>(sendMessage(WM_GETICON, type, 0));
}

void IFrame::setIconImage(HICON newIcon, int type) {
    // The icon is kept even without a window so the next windowClass uses it.
    m_icon = newIcon;
    if (newIcon) sendMessage(WM_SETICON, type, reinterpret_cast<LPARAM>(newIcon));
}

SIZE IFrame::preferredSize(RECT) { return {kFrameSide, kFrameSide}; }
