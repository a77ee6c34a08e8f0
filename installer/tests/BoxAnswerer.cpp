/*
 * Answers message boxes for the tests on the calling thread. The constructor starts a thread
 * timer; each Tick looks through the thread's windows for the first visible dialog-class window
 * that no framework object owns. Tick hands that box to the one registered answerer, which records
 * the box's caption, first static text, icon and button ids. The answerer asks its callback which
 * button to press and posts that click to the box. Because the check runs on a timer, a box is
 * found while its own modal loop is pumping, and each box is answered only once.
 */
#include "BoxAnswerer.h"

#include "framework/CWnd.h"

#include <algorithm>

namespace {

// Each constructor replaces this pointer and each destructor clears it.
BoxAnswerer* g_answerer = nullptr; // the one answerer of the thread

const UINT kTickMs = 30;

std::string WindowText(HWND window) {
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Message boxes are dialog boxes that no framework object owns.
bool IsMessageBox(HWND window) {
    // #32770 is the dialog class.
    return IsWindowVisible(window) && ClassOf(window) == "#32770" &&
           !CWnd::FromHandlePermanent(window);
}

BOOL CALLBACK NoteChild(HWND child, LPARAM seenBox) {
    SeenBox& box = *reinterpret_cast<SeenBox*>(seenBox);
    std::string className = ClassOf(child);
    if (_stricmp(className.c_str(), "Button") == 0) {
        // Button ids are collected in enumeration order.
        box.buttons.push_back(GetDlgCtrlID(child));
    } else if (_stricmp(className.c_str(), "Static") == 0) {
        if (GetWindowLongA(child, GWL_STYLE) & SS_ICON)
            box.icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
        else if (box.text.empty())
            box.text = WindowText(child);
    }
    return TRUE;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    if (!IsMessageBox(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // Returning FALSE stops the enumeration at the first box found.
    return FALSE;
}

} // namespace

BoxAnswerer::BoxAnswerer(std::function<int(const SeenBox&)> answer)
    : m_answer(std::move(answer)), m_timer(SetTimer(nullptr, 0, kTickMs, Tick)) {
    g_answerer = this;
}

BoxAnswerer::BoxAnswerer(int button) : BoxAnswerer([button](const SeenBox&) { return button; }) {}

BoxAnswerer::~BoxAnswerer() {
    KillTimer(nullptr, m_timer);
    g_answerer = nullptr;
}

void CALLBACK BoxAnswerer::Tick(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (box && g_answerer) g_answerer->answerBox(box);
}

void BoxAnswerer::answerBox(HWND box) {
    // Destroyed handles are dropped first, so a new box that reuses an old handle value is still
    // answered.
    m_answered.erase(std::remove_if(m_answered.begin(), m_answered.end(),
                                    [](HWND gone) { return !IsWindow(gone); }),
                     m_answered.end());
    if (std::find(m_answered.begin(), m_answered.end(), box) != m_answered.end()) return;
    m_answered.push_back(box);
    SeenBox seen{WindowText(box), "", {}, nullptr};
    EnumChildWindows(box, NoteChild, reinterpret_cast<LPARAM>(&seen));
    boxes.push_back(seen);
    int button = m_answer(seen);
    // The click is posted, not sent, so the box handles it in its own loop after Tick returns.
    // lParam carries the chosen button's handle.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

int TakeQuitMessage() {
    MSG message;
    // Removes a waiting WM_QUIT and returns its exit code, or -1 if none is waiting.
    if (!PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return -1;
    return static_cast<int>(message.wParam);
}
