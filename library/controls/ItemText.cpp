#include "controls/ItemText.h"

// Reads one item's text from a list or combo box window, sizing a string buffer by the window's
// length answer before copying the text.
CString ReadItemText(HWND window, UINT lengthMessage, UINT textMessage, int index) {
    CString text;
    if (!window) return text;
    LRESULT length = SendMessageA(window, lengthMessage, index, 0);
    if (length <= 0) return text;
    char* buffer = text.GetBuffer(static_cast<int>(length));
    LRESULT copied = SendMessageA(window, textMessage, index, reinterpret_cast<LPARAM>(buffer));
    // -1 takes the length up to the terminator; a negative answer from the copy leaves the text
    // empty.
    text.ReleaseBuffer(copied < 0 ? 0 : -1);
    return text;
}
