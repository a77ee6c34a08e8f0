#include "controls/LibraryResources.h"

#include "framework/CWnd.h"

namespace {

const UINT kTextCodePage = 1251; // the system's 8-bit texts

} // namespace

HBITMAP LoadLibraryBitmap(UINT id) {
    return static_cast<HBITMAP>(LoadImageA(AfxGetModuleHandle(), MAKEINTRESOURCEA(id), IMAGE_BITMAP,
                                           0, 0, LR_DEFAULTCOLOR));
}

// Read as UTF-16 and converted to the system's code page, whatever code page
// the process runs in.
CString LoadLibraryString(UINT id) {
    wchar_t wide[256] = L"";
    int length = LoadStringW(AfxGetModuleHandle(), id, wide, 256);
    if (length <= 0) return "";
    char text[512] = "";
    WideCharToMultiByte(kTextCodePage, 0, wide, length, text, sizeof text - 1, nullptr, nullptr);
    return text;
}
