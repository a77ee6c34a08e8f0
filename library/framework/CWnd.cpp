/*
 * Ties window handles to CWnd objects and routes the messages of subclassed windows through those
 * objects. A function-local map from handle to object lets the shared procedure
 * AfxStandardWindowProc find the object for each message. CreateEx and CreateDlgIndirect tie the
 * new window before its first message through a thread CBT hook that subclasses the handle being
 * created. Subclassing keeps the replaced procedure for DefWindowProc to chain to; at WM_NCDESTROY
 * that procedure is restored and the handle untied before PostNcDestroy runs. The rest builds a
 * modal loop on the application's pump and idle calls, plus owner lookup, centring and window
 * class registration.
 */
#include "framework/CWnd.h"

#include "framework/CWinApp.h"

#include <map>

// The linker places this symbol at the start of this module's image, so its address serves as the
// module handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

IMPLEMENT_DYNAMIC(CWnd, CObject)

namespace {

// Every window tied to an object, for the one static window procedure.
std::map<HWND, CWnd*>& HandleMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

int g_procedureDepth = 0;        // framework window procedures running on the stack
HHOOK g_creationHook = nullptr;  // the thread's creation hook while a creation is pending
// The creation hook clears it once used, which is how UnhookWindowCreate learns whether the tie
// happened.
CWnd* g_pendingWindow = nullptr; // the object waiting for the next window

// The system calls this before a new window gets its first message.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    // Only the first window created on this thread after HookWindowCreate takes the object.
    // Clearing the pointer before subclassing leaves later windows, such as a dialog's controls,
    // untouched.
    if (code == HCBT_CREATEWND && g_pendingWindow) {
        CWnd* window = g_pendingWindow;
        g_pendingWindow = nullptr;
        window->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(g_creationHook, code, wParam, lParam);
}

// Dialogs of the framework leave everything to their window objects.
INT_PTR CALLBACK StandardDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    // TRUE only for WM_INITDIALOG lets the system set the default focus; FALSE everywhere else
    // hands each message back to the dialog's default handling.
    return message == WM_INITDIALOG;
}

WNDPROC CurrentProcedure(HWND window) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
}

WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

RECT WorkArea() {
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// The window to centre over when the caller names none.
HWND DefaultCentreWindow(HWND window) {
    // A child centres over its parent and a pop-up over its owner, either falling back to the main
    // window, and never over itself.
    HWND over = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window)
                                                               : GetWindow(window, GW_OWNER);
    if ((!over || !IsWindow(over)) && AfxGetApp()) over = AfxGetApp()->m_hMainWnd;
    return (over && IsWindow(over) && over != window) ? over : nullptr;
}

} // namespace

LRESULT CALLBACK AfxStandardWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* window = CWnd::FromHandlePermanent(handle);
    if (!window) return ::DefWindowProcA(handle, message, wParam, lParam);
    ++g_procedureDepth;
    LRESULT result = window->WindowProc(message, wParam, lParam);
    --g_procedureDepth;
    // The object may have been deleted by the message; only a still-tied one is finished.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(handle) == window)
        window->FinishNcDestroy();
    return result;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Inside the destructor, virtual calls reach only CWnd's own versions, so the messages sent
    // during this destruction get default handling. A handle whose window is already gone is
    // simply untied.
    if (m_hWnd && IsWindow(m_hWnd))
        CWnd::DestroyWindow();
    else if (m_hWnd)
        Detach();
}

int CWnd::ProcedureDepth() { return g_procedureDepth; }

CWnd* CWnd::FromHandlePermanent(HWND window) {
    auto found = HandleMap().find(window);
    return found == HandleMap().end() ? nullptr : found->second;
}

bool CWnd::Attach(HWND window) {
    // Refuses a null handle, an object that is already tied, or a handle owned by another object,
    // which keeps the map one-to-one.
    if (!window || m_hWnd || FromHandlePermanent(window)) return false;
    HandleMap()[window] = this;
    m_hWnd = window;
    return true;
}

HWND CWnd::Detach() {
    HWND window = m_hWnd;
    if (window) HandleMap().erase(window);
    m_hWnd = nullptr;
    return window;
}

bool CWnd::SubclassWindow(HWND window) {
    if (!Attach(window)) return false;
    // A window whose class already uses AfxStandardWindowProc keeps m_pfnSuper null, so
    // DefWindowProc goes to DefWindowProcA instead of back into itself.
    if (CurrentProcedure(window) != AfxStandardWindowProc)
        m_pfnSuper = ReplaceProcedure(window, AfxStandardWindowProc);
    return true;
}

HWND CWnd::UnsubclassWindow() {
    if (m_hWnd && m_pfnSuper) ReplaceProcedure(m_hWnd, m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::FinishNcDestroy() {
    UnsubclassWindow();
    PostNcDestroy();
}

void CWnd::HookWindowCreate(CWnd* window) {
    if (!g_creationHook)
        g_creationHook = SetWindowsHookExA(WH_CBT, CreationHook, nullptr, GetCurrentThreadId());
    g_pendingWindow = window;
}

bool CWnd::UnhookWindowCreate() {
    if (g_creationHook) UnhookWindowsHookEx(g_creationHook);
    g_creationHook = nullptr;
    bool tied = g_pendingWindow == nullptr;
    g_pendingWindow = nullptr;
    return tied;
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId, void* param) {
    if (m_hWnd) return false;
    HookWindowCreate(this);
    HWND window = CreateWindowExA(exStyle, className, windowName, style, x, y, width, height,
                                  parent, menuOrId, AfxGetModuleHandle(), param);
    UnhookWindowCreate();
    // Both checks are needed, because the hook must have tied this window. If creation fails after
    // the tie, as when WM_CREATE refuses, WM_NCDESTROY unties the handle and this returns false.
    return window != nullptr && m_hWnd == window;
}

bool CWnd::CreateDlgIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner, HINSTANCE instance) {
    if (m_hWnd || !dialogTemplate) return false;
    HookWindowCreate(this);
    HWND window = CreateDialogIndirectParamA(instance ? instance : AfxGetModuleHandle(),
                                             dialogTemplate, owner, StandardDialogProc, 0);
    UnhookWindowCreate();
    return window != nullptr && m_hWnd == window;
}

bool CWnd::DestroyWindow() {
    HWND window = m_hWnd;
    if (!window) return false;
    bool destroyed = ::DestroyWindow(window) != FALSE;
    // A window that was only attached never shows this object its WM_NCDESTROY.
    if (destroyed && m_hWnd == window) Detach();
    return destroyed;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // When OnWndMsg returns true it has already stored its result; anything else falls through to
    // default handling.
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::OnWndMsg(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Chains to the procedure that SubclassWindow replaced, such as a dialog's or a control's
    // class procedure.
    if (m_pfnSuper) return CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

bool CWnd::PreTranslateMessage(MSG*) { return false; }

void CWnd::PostNcDestroy() {}

bool CWnd::WalkPreTranslateTree(HWND stop, MSG* message) {
    for (HWND window = message->hwnd; window; window = GetParent(window)) {
        CWnd* object = FromHandlePermanent(window);
        if (object && object->PreTranslateMessage(message)) return true;
        // The walk follows parents, not owners: it ends at a top-level window.
        if (window == stop || !(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) break;
    }
    return false;
}

int CWnd::RunModalLoop(DWORD flags) {
    m_continueModal = true;
    m_inModalLoop = true;
    // The window is shown only when the queue first runs empty.
    bool showPending = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    // For a pop-up, GetParent returns the owner, which receives WM_ENTERIDLE.
    HWND owner = GetParent(m_hWnd);
    bool idle = true;
    LONG idleCount = 0;
    bool quit = false;
    MSG msg = {};
    while (ContinueModal()) {
        if (idle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showPending) {
                ShowWindow(m_hWnd, SW_SHOWNORMAL);
                UpdateWindow(m_hWnd);
                showPending = false;
            }
            if (!(flags & MLF_NOIDLEMSG) && owner && idleCount == 0)
                SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            CWinApp* app = AfxGetApp();
            // Without an application, or with MLF_NOKICKIDLE, idle turns false after one round, so
            // the next pass blocks in AfxPumpMessage.
            idle = !(flags & MLF_NOKICKIDLE) && app && app->OnIdle(idleCount++);
            // Re-checking ContinueModal lets an EndModalLoop called during idle work end the loop
            // without waiting for a message.
            continue;
        }
        if (!AfxPumpMessage(msg)) {
            quit = true;
            break;
        }
        if (AfxIsIdleMessage(msg)) {
            idle = true;
            idleCount = 0;
        }
    }
    m_inModalLoop = false;
    m_continueModal = false;
    if (!quit) return m_nModalResult;
    // WM_QUIT was taken from the queue here, so it is posted again with its exit code for the
    // outer loop; -1 marks this kind of end.
    PostQuitMessage(static_cast<int>(msg.wParam));
    return -1;
}

// Destroying the window also ends the loop.
bool CWnd::ContinueModal() { return m_continueModal && m_hWnd && IsWindow(m_hWnd); }

void CWnd::EndModalLoop(int result) {
    m_nModalResult = result;
    // The result is kept even when no loop is running.
    if (!m_continueModal) return;
    m_continueModal = false;
    // Wakes the loop if it waits for a message.
    PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

HWND CWnd::GetSafeOwner(HWND parent, HWND* disabledTop) {
    if (disabledTop) *disabledTop = nullptr;
    HWND start = parent;
    if ((!start || !IsWindow(start)) && AfxGetApp()) start = AfxGetApp()->m_hMainWnd;
    if (!start || !IsWindow(start)) return nullptr;
    // A pop-up cannot be owned by a child window.
    HWND owner = GetAncestor(start, GA_ROOT);
    // With no parent given, the root's last active pop-up becomes the owner, so the new window
    // stacks above it.
    if (!parent) owner = GetLastActivePopup(owner);
    HWND top = GetAncestor(owner, GA_ROOTOWNER);
    // The root owner is disabled only when it differs from the owner and is still enabled; the
    // caller gets it back in disabledTop to re-enable it later.
    if (disabledTop && top && top != owner && IsWindowEnabled(top)) {
        EnableWindow(top, FALSE);
        *disabledTop = top;
    }
    return owner;
}

void CWnd::CenterWindow(HWND alternate) {
    if (!m_hWnd) return;
    HWND over = (alternate && IsWindow(alternate)) ? alternate : DefaultCentreWindow(m_hWnd);
    RECT area = WorkArea();
    RECT target = area;
    if (over) GetWindowRect(over, &target);
    RECT self;
    GetWindowRect(m_hWnd, &self);
    int width = self.right - self.left;
    int height = self.bottom - self.top;
    // Example: a window 300 wide over a target from 0 to 1000 gets x = 0 + (1000 - 0 - 300) / 2 =
    // 350.
    POINT corner = {target.left + (target.right - target.left - width) / 2,
                    target.top + (target.bottom - target.top - height) / 2};
    if (GetStyle() & WS_CHILD) {
        MapWindowPoints(nullptr, GetParent(m_hWnd), &corner, 1);
    } else {
        // A top-level window stays inside the work area.
        if (corner.x + width > area.right) corner.x = area.right - width;
        if (corner.y + height > area.bottom) corner.y = area.bottom - height;
        if (corner.x < area.left) corner.x = area.left;
        if (corner.y < area.top) corner.y = area.top;
    }
    SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DWORD CWnd::GetStyle() const {
    return m_hWnd ? static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)) : 0;
}

HINSTANCE AfxGetModuleHandle() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

CString AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    CString name;
    // The name encodes all four arguments, so equal requests share one class.
    name.Format("Velmar:%X:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                static_cast<void*>(background), static_cast<void*>(icon));
    WNDCLASSA existing;
    if (GetClassInfoA(AfxGetModuleHandle(), name, &existing)) return name;
    WNDCLASSA windowClass = {};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = AfxStandardWindowProc;
    windowClass.hInstance = AfxGetModuleHandle();
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = name;
    return RegisterClassA(&windowClass) ? name : CString();
}
