#include "core/IDialog.h"

#include "core/ComponentRoles.h"
#include "core/ComponentWindow.h"
#include "core/IFrame.h"
#include "core/TabStops.h"
#include "framework/CWinApp.h"
#include "util/cPtrArray.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(IDialog, IWindow)

IDialog* (*IDialog::messageDialogMaker)(HWND, const char*, HFONT, int) = nullptr;

namespace {

const int kCancelResult = 2;  // evCancel, and show() without a window
const int kDisposeResult = 1; // dispose()
const int kLibraryIcon = 156; // resources/core/core.rc

// A dialog keeps mouse events from its parent and turns menu commands into
// evAction.
// Registered while the one library DLL loads, before any caller runs.
const bool g_dialogRole = (ComponentRoles::dialog.runtimeClass = RUNTIME_CLASS(IDialog), true);

static_assert(sizeof(DLGTEMPLATE) == 18, "the template header is packed to WORDs");

// A dialog template without controls: the header, no menu, the default
// class, an empty title and, when the style asks for it, the font.
// The vector's storage is DWORD aligned, as the system requires.
std::vector<WORD> DialogTemplate(DWORD style, DWORD extendedStyle) {
    const DLGTEMPLATE header = {style, extendedStyle, 0, 0, 0, 100, 30};
    std::vector<WORD> words(sizeof header / sizeof(WORD));
    std::memcpy(words.data(), &header, sizeof header);
    words.insert(words.end(), {0, 0, 0}); // menu, class, title
    if (style & DS_SETFONT) {
        words.push_back(8); // points
        for (const char* face = "MS Sans Serif";; ++face) {
            words.push_back(static_cast<WORD>(*face));
            if (!*face) break;
        }
    }
    return words;
}

const DLGTEMPLATE* AsTemplate(const std::vector<WORD>& words) {
    return reinterpret_cast<const DLGTEMPLATE*>(words.data());
}

// Depth first in z-order: visible, enabled windows with WS_TABSTOP; hidden
// or disabled windows are skipped together with their children.
void CollectTabStops(HWND parent, cPtrArray& stops) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) continue;
        if (style & WS_TABSTOP) stops.Add(child);
        CollectTabStops(child, stops);
    }
}

HWND MainWindow() {
    CWinApp* app = AfxGetApp();
    return (app && app->m_hMainWnd && IsWindow(app->m_hMainWnd)) ? app->m_hMainWnd : nullptr;
}

HICON LoadLibraryIcon(int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageA(AfxGetModuleHandle(), MAKEINTRESOURCEA(kLibraryIcon),
                                         IMAGE_ICON, GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), 0));
}

// The library's icon in the size of the type; loaded once, kept for the
// process like the system's shared icons.
HICON LibraryIcon(int type) {
    static const HICON bigIcon = LoadLibraryIcon(SM_CXICON, SM_CYICON);
    static const HICON smallIcon = LoadLibraryIcon(SM_CXSMICON, SM_CYSMICON);
    return type == ICON_SMALL ? smallIcon : bigIcon;
}

} // namespace

IDialog::IDialog() { useWindowDefaults(); }

IDialog::IDialog(IFrame* owner, int modal, const char* title)
    : IWindow(owner), m_title(title ? title : ""), m_modal(modal), m_untitled(title == nullptr) {
    useWindowDefaults();
    setParent(owner ? owner->getHandle() : nullptr);
    create();
}

IDialog::IDialog(HWND owner, int modal, const char* title, IComponent* content, int extraStyle,
                 DWORD extendedStyle)
    : m_title(title ? title : ""), m_modal(modal), m_untitled(title == nullptr),
      m_extraStyle(extraStyle), m_extendedStyle(extendedStyle) {
    useWindowDefaults();
    setParent(owner);
    if (create() == 1 && content) {
        add("center", content, nullptr);
        if (modal == 1) show();
    }
    takeIcons();
}

IDialog::~IDialog() {
    if (m_inModalRun) closeModal();
}

int IDialog::create() {
    if (getHandle()) return 0;
    DWORD style = static_cast<DWORD>(m_extraStyle) | WS_POPUP | WS_THICKFRAME;
    if (!m_untitled) style |= WS_CAPTION | WS_SYSMENU;
    std::vector<WORD> dialogTemplate = DialogTemplate(style, m_extendedStyle);
    return m_modal ? createModal(AsTemplate(dialogTemplate))
                   : createModeless(AsTemplate(dialogTemplate));
}

int IDialog::createModeless(const DLGTEMPLATE* dialogTemplate) {
    HWND owner = (m_parentWindow && IsWindow(m_parentWindow)) ? m_parentWindow : MainWindow();
    if (!m_window->CreateDlgIndirect(dialogTemplate, owner, nullptr)) return 0;
    if (!m_untitled) setText(m_title);
    return 1;
}

// 1. The safe owner (the lookup may disable the top-level window above it).
// 2. The owner itself is disabled for the run.
// 3. Success: caption, 1. Failure: everything undone, the framework's
//    modal result of a run that never started (-1).
int IDialog::createModal(const DLGTEMPLATE* dialogTemplate) {
    m_window->m_nModalResult = -1; // a failure never reports the result of an earlier run
    m_savedOwner = PreModal();
    if (m_savedOwner && IsWindowEnabled(m_savedOwner)) {
        EnableWindow(m_savedOwner, FALSE);
        m_ownerDisabled = 1;
    }
    if (m_window->CreateDlgIndirect(dialogTemplate, m_savedOwner, nullptr)) {
        if (!m_untitled) setText(m_title);
        m_modalPending = true;
        return 1;
    }
    closeModal();
    return m_window->m_nModalResult;
}

// The framework's dialog creation hooks and unhooks window creation itself.
HWND IDialog::PreModal() {
    HWND owner = CWnd::GetSafeOwner(m_parentWindow, &m_disabledOwner);
    if (CWinApp* app = AfxGetApp()) app->EnableModeless(false);
    m_inModalRun = true;
    return owner;
}

void IDialog::PostModal() {
    m_window->Detach();
    if (m_disabledOwner && IsWindow(m_disabledOwner)) EnableWindow(m_disabledOwner, TRUE);
    m_disabledOwner = nullptr;
    if (CWinApp* app = AfxGetApp()) app->EnableModeless(true);
    m_inModalRun = false;
}

void IDialog::closeModal() {
    HWND window = getHandle();
    if (m_ownerDisabled && m_savedOwner && IsWindow(m_savedOwner)) EnableWindow(m_savedOwner, TRUE);
    m_ownerDisabled = 0;
    if (window && GetActiveWindow() == window && m_savedOwner && IsWindow(m_savedOwner))
        SetActiveWindow(m_savedOwner);
    if (window) m_window->DestroyWindow();
    PostModal();
}

int IDialog::show() {
    if (!getHandle()) return kCancelResult;
    return m_modal ? runModal() : showModeless();
}

// 1. Sized to the content and centred over the owner; code 8, shown, code 15.
// 2. The modal loop runs until EndDialog (unless a handler ended it already).
// 3. Hidden, owner enabled and activated, window destroyed, PostModal.
int IDialog::runModal() {
    if (m_modalPending) {
        firstSize();
        centerWindow(m_savedOwner);
        notifyShow(dialogAboutToShow, -1);
        showWindow(1);
        updateWindow();
        notifyShow(dialogShown, -1);
    }
    if (m_modalPending) {
        DWORD flags = MLF_SHOWONIDLE;
        if (getStyle() & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
        m_window->RunModalLoop(flags);
    }
    m_modalPending = false;
    if (HWND window = getHandle())
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE);
    closeModal();
    return m_window->m_nModalResult;
}

int IDialog::showModeless() {
    firstSize();
    centerWindow(nullptr);
    showWindow(static_cast<int>(notifyShow(dialogAboutToShow, 1)));
    return 1;
}

LONG_PTR IDialog::notifyShow(int code, LONG_PTR result) {
    NotifyRecord record = {code, 0, 0, 0};
    IEvent event(this, evNotify, getHandle());
    event.notify = &record;
    event.result = result;
    handleEvent(&event);
    return event.result;
}

// The result is recorded even before the modal loop starts, so a handler of
// the show events can end the run too.
void IDialog::EndDialog(int result) {
    HWND window = getHandle();
    if (!window) return;
    m_modalPending = false;
    m_window->EndModalLoop(result);
    ::EndDialog(window, result);
}

void IDialog::dispose() { EndDialog(kDisposeResult); }

int IDialog::handleEvent(IEvent* event) {
    if (event && event->id == evCancel && event->target == this) EndDialog(kCancelResult);
    return IWindow::handleEvent(event);
}

// 1. The dialog's tab stops in window order.
// 2. The current window: the event's, else the focus.
// 3. The next one (Shift: the previous), wrapping; from outside the list the
//    first (Shift: the last).
int IDialog::keyDown(IEvent* event, int key) {
    HWND window = getHandle();
    if (key != VK_TAB || !window) return 0;
    cPtrArray stops;
    CollectTabStops(window, stops);
    HWND current = event->hwnd ? event->hwnd : GetFocus();
    if (HWND next = NextTabStop(stops, current, GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
    return 0;
}

void IDialog::takeIcons() {
    HWND main = MainWindow();
    for (int type : {ICON_BIG, ICON_SMALL}) {
        HICON icon = main ? reinterpret_cast<HICON>(SendMessageA(main, WM_GETICON, type, 0))
                          : LibraryIcon(type);
        sendMessage(WM_SETICON, type, reinterpret_cast<LPARAM>(icon));
    }
}
