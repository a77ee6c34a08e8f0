/*
 * Wraps the shell's folder browser. GetDirectoryDialog passes the caller's path to the BrowseEvent
 * callback, which preselects that path when the dialog opens and shows each newly selected
 * folder's path in the status line. The chosen item list is then turned into a path and released.
 */
#include "util/ShellHelpers.h"

#include <shlobj.h>

namespace {

int CALLBACK BrowseEvent(HWND dialog, UINT event, LPARAM item, LPARAM startFolder) {
    if (event == BFFM_INITIALIZED) {
        // TRUE tells the dialog that startFolder is a path string, not an item list.
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, startFolder);
    } else if (event == BFFM_SELCHANGED) {
        char folder[MAX_PATH] = "";
        SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(item), folder);
        SendMessageA(dialog, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(folder));
    }
    return 0;
}

} // namespace

bool GetDirectoryDialog(HWND owner, CString& path, const char* title) {
    char displayName[MAX_PATH] = "";
    BROWSEINFOA browse = {};
    browse.hwndOwner = owner;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    browse.lpfn = BrowseEvent;
    // The dialog reads this string through BrowseEvent while it is open, so path must stay
    // unchanged until the dialog returns.
    browse.lParam = reinterpret_cast<LPARAM>(path.GetString());
    LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
    if (!chosen) return false;
    char folder[MAX_PATH] = "";
    bool found = SHGetPathFromIDListA(chosen, folder) != FALSE;
    CoTaskMemFree(chosen); // the shell's allocator
    // If the chosen item has no file-system path, path keeps its starting value even though the
    // dialog was confirmed.
    if (found) path = folder;
    return found;
}
