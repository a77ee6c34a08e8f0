/*
 * Helpers that act on a window the way a user would and read its state back, each taking only its
 * handle; a window text longer than 255 characters comes back cut.
 */
#include "PageTestSupport.h"

void ClickMiddle(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageA(window, WM_LBUTTONUP, 0, middle);
}

bool CloseItemGreyed(HWND window) {
    return GetMenuState(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED;
}

CString TextOf(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}
