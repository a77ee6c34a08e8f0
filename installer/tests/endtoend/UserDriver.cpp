/*
 * Finds and steers windows of other processes. The finders enumerate top-level windows or their
 * descendants with callbacks that share a Search record. They consider only visible windows, match
 * by exact text, by class ignoring case, or by dialog class, caption and part of a message, and
 * stop at the first match. The Wait functions repeat a search through WaitUntil until a deadline.
 * Clicks and keys are posted, text is sent with a timeout, and pictures wait until two screen
 * captures agree.
 */
#include "UserDriver.h"

#include "ScreenBitmap.h"

#include <vector>

namespace {

// caption and text are references, so their strings must outlive the enumeration. FindChild and
// FindChildOfClass pass an empty local string for the unused caption. found stays null until a
// callback matches.
struct Search {
    const std::string& caption;
    const std::string& text;
    HWND found;
};

BOOL CALLBACK FindChildWithText(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (!IsWindowVisible(window) || TextOf(window) != search->text) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK FindTopWithChild(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (!IsWindowVisible(window)) return TRUE;
    if (!search->caption.empty() && TextOf(window) != search->caption) return TRUE;
    search->found = search->text.empty() ? window : FindChild(window, search->text);
    // The callback returns TRUE, which continues enumeration, while nothing is found. Among
    // several windows with the same caption, the first one that holds the child wins.
    return search->found == nullptr;
}

std::string ClassOf(HWND window) {
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

BOOL CALLBACK FindMessageText(HWND child, LPARAM lParam) {
    if (_stricmp(ClassOf(child).c_str(), "Static") != 0 ||
        (GetWindowLongA(child, GWL_STYLE) & SS_ICON))
        return TRUE;
    *reinterpret_cast<std::string*>(lParam) = TextOf(child);
    return FALSE;
}

BOOL CALLBACK FindChildWithClass(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (!IsWindowVisible(window) || _stricmp(ClassOf(window).c_str(), search->text.c_str()) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    // An empty part matches any message, because find("") returns 0.
    if (!IsWindowVisible(window) || ClassOf(window) != "#32770" ||
        TextOf(window) != search->caption ||
        BoxMessage(window).find(search->text) == std::string::npos)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The pixels of the screen, to tell whether drawing has settled.
std::vector<BYTE> ScreenPixels() {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO info = {};
    // A positive height gives a bottom-up layout, and 32 bits per pixel leave no row padding, so
    // the buffer is exactly width * height * 4 bytes. The rows are only compared, never saved.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<BYTE> pixels(static_cast<size_t>(width) * height * 4);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // The bitmap is selected out again before GetDIBits, which needs it free of any device
    // context.
    SelectObject(memory, old);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
    DWORD start = GetTickCount();
    while (!condition()) {
        // Unsigned subtraction keeps the elapsed time right when GetTickCount wraps. The condition
        // is always tested once before the deadline is checked, even with 0 ms.
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(10);
    }
    return true;
}

std::string TextOf(HWND window) {
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

HWND FindChild(HWND top, const std::string& text) {
    std::string none;
    Search search{none, text, nullptr};
    EnumChildWindows(top, FindChildWithText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindChildOfClass(HWND top, const std::string& className) {
    std::string none;
    Search search{none, className, nullptr};
    EnumChildWindows(top, FindChildWithClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindShown(const std::string& caption, const std::string& text) {
    Search search{caption, text, nullptr};
    EnumWindows(FindTopWithChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForShown(const std::string& caption, const std::string& text, DWORD milliseconds) {
    HWND found = nullptr;
    // found keeps the last search's result, so it is null when the time runs out.
    WaitUntil([&] { return (found = FindShown(caption, text)) != nullptr; }, milliseconds);
    return found;
}

HWND TopOf(HWND window) { return GetAncestor(window, GA_ROOT); }

HWND WaitForBox(const std::string& caption, const std::string& part, DWORD milliseconds) {
    Search search{caption, part, nullptr};
    WaitUntil(
        [&] {
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        milliseconds);
    return search.found;
}

// A message box's text is its first static control that is not the icon.
std::string BoxMessage(HWND box) {
    std::string message;
    EnumChildWindows(box, FindMessageText, reinterpret_cast<LPARAM>(&message));
    return message;
}

void PressBoxButton(HWND box, int id) {
    // Builds the same WM_COMMAND that a click on that button sends to its dialog. It is posted, so
    // this returns while the box is still closing.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
}

// Posted, not sent: a press that opens a modal box in the other process
// must not wait for that box.
void Press(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // Mouse messages take client coordinates, so a 75x23 client area is pressed at (37, 11).
    LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(window, WM_LBUTTONUP, 0, middle);
}

void PressKey(HWND window, UINT key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    // The key-up lParam has repeat count 1, with bit 30 (key was down) and bit 31 (being released)
    // set.
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

void TypeText(HWND field, const std::string& text) {
    DWORD_PTR result = 0;
    // The call is sent rather than posted, because the text pointer has to be carried to the other
    // process during the call. SMTO_ABORTIFHUNG and kPatience keep a hung installer from stopping
    // the test.
    SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, kPatience, &result);
}

void WaitUntilDrawn(HWND window) {
    DWORD_PTR result = 0;
    // Returns once the window's thread answers, after kPatience, or at once if the thread hangs.
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kPatience, &result);
    std::vector<BYTE> before = ScreenPixels();
    WaitUntil(
        [&] {
            Sleep(150);
            std::vector<BYTE> now = ScreenPixels();
            bool settled = now == before;
            // Each round compares a capture with the one taken about 150 ms earlier, and the newer
            // capture becomes the base. After 3000 ms the wait gives up and the picture is taken
            // anyway.
            before.swap(now);
            return settled;
        },
        3000);
}

bool SaveScreen(const std::string& path) {
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return SaveAreaBitmap(nullptr, screen, path.c_str());
}
