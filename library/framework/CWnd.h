// The window object: a C++ object tied to one native window. Every window of
// the framework reaches its object through one static window procedure and
// one handle-to-object map; an object is tied to its window while the window
// is being created (a creation hook), so even WM_NCCREATE and WM_CREATE reach
// the object. Messages the object does not handle go to default processing:
// the window procedure the framework replaced, else the system's default.
//
//   CWnd window;
//   window.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "Title", WS_OVERLAPPEDWINDOW,
//                   0, 0, 200, 100, nullptr, nullptr);
#pragma once

#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

// Flags of RunModalLoop.
enum : DWORD {
    MLF_NOIDLEMSG = 0x0001,  // no WM_ENTERIDLE to the owner while idle
    MLF_NOKICKIDLE = 0x0002, // no idle processing of the application object
    MLF_SHOWONIDLE = 0x0004, // show the window when the queue first runs empty
};

class VELMAR_API CWnd : public CObject {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    // Destroys the native window if it still belongs to this object.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Attaching.
    // The object of a window attached to the framework, or null.
    static CWnd* FromHandlePermanent(HWND window);
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Ties the object to an existing window without touching its procedure;
    // false when either is already tied.
    bool Attach(HWND window);
    // Unties the object from its window and returns the window.
    HWND Detach();
    // Ties the object to an existing window and routes the window's messages
    // through the framework; the old procedure becomes default processing.
    bool SubclassWindow(HWND window);
    // Restores the old procedure and unties the window.
    HWND UnsubclassWindow();

    // Creation.
    bool CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                  int y, int width, int height, HWND parent, HMENU menuOrId, void* param = nullptr);
    // Creates a modeless dialog from an in-memory template, tied to this object.
    bool CreateDlgIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner, HINSTANCE instance);
    virtual bool DestroyWindow();
    // The next window created on this thread is tied to the given object at
    // its first message; UnhookWindowCreate says whether that happened.
    static void HookWindowCreate(CWnd* window);
    static bool UnhookWindowCreate();

    // Overridables.
    // Every message of the window: the message map, else default processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The object's message map: true when the message was handled.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Default processing: the replaced window procedure, else the system's.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A chance to handle a message before it is translated and dispatched.
    virtual bool PreTranslateMessage(MSG* message);
    // Called after the last message of the window (WM_NCDESTROY).
    virtual void PostNcDestroy();

    // Offers the message to the objects of its window and that window's
    // ancestors, innermost first, up to and including stop; true when one
    // of them handled it.
    static bool WalkPreTranslateTree(HWND stop, MSG* message);

    // How many framework window procedures are running on this thread: 0 in a
    // message loop outside any handler, 1 in a handler that a loop called.
    // Code that frees a window's object checks it: at 1 no other handler,
    // whose object might be the one freed, can be waiting on the stack.
    static int ProcedureDepth();

    // Modal loop: pumps messages until EndModalLoop; returns its result, or
    // -1 when WM_QUIT ended the loop (the quit message is posted again).
    int RunModalLoop(DWORD flags = 0);
    virtual bool ContinueModal();
    virtual void EndModalLoop(int result);
    bool IsInModalLoop() const { return m_inModalLoop; }
    int m_nModalResult = -1; // the result of the last modal loop

    // The window a modal run should be owned by: the top-level window of
    // parent (or of the application's main window), or its last active
    // pop-up. When disabledTop is given, that top-level window is disabled
    // if it is not the owner itself, and reported there to be re-enabled.
    static HWND GetSafeOwner(HWND parent, HWND* disabledTop);
    // Centres the window over another window: the given one, else the owner or
    // parent, else the application's main window; else over the work area.
    void CenterWindow(HWND alternate = nullptr);

    // Wrappers.
    DWORD GetStyle() const;
    HWND m_hWnd = nullptr; // the native window, null when none is tied

protected:
    WNDPROC m_pfnSuper = nullptr; // the replaced window procedure, null for our classes

private:
    friend VELMAR_API LRESULT CALLBACK AfxStandardWindowProc(HWND, UINT, WPARAM, LPARAM);
    void FinishNcDestroy();

    bool m_continueModal = false; // cleared by EndModalLoop
    bool m_inModalLoop = false;   // RunModalLoop is running
};

// The window procedure of every framework window class.
VELMAR_API LRESULT CALLBACK AfxStandardWindowProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam);

// The module of the library: its window classes and resources live there.
VELMAR_API HINSTANCE AfxGetModuleHandle();

// Registers (once per distinct set of values) a window class served by the
// framework's window procedure and returns its name; empty on failure.
VELMAR_API CString AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr,
                                       HBRUSH background = nullptr, HICON icon = nullptr);
