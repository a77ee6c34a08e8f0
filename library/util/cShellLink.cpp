/*
 * Wraps one shell-link COM object, created in the constructor, through two of its interfaces:
 * IShellLinkA for the shortcut's fields and IPersistFile for the link file. Each method first
 * checks IsCreated, which needs both interfaces, then makes a single call and turns its HRESULT
 * into a bool. Texts come back through stack buffers of kTextSize characters that TakeText
 * terminates and copies. File names go out as wide strings made by WideName. The destructor
 * releases the persistence interface first, then the link.
 */
#include "util/cShellLink.h"

#include <vector>

IMPLEMENT_DYNAMIC(cShellLink, CObject)

namespace {

const int kTextSize = 520;

// The ANSI name as the wide string that IPersistFile takes.
std::vector<wchar_t> WideName(const char* name) {
    // Because the source length is -1, this first call, which has no output buffer, measures the
    // length including the NUL; a null name converts as empty text.
    int length = MultiByteToWideChar(CP_ACP, 0, name ? name : "", -1, nullptr, 0);
    // A failed conversion still yields one wide NUL, so the caller always gets a terminated
    // string.
    std::vector<wchar_t> wide(length > 0 ? length : 1, L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, name ? name : "", -1, wide.data(), length);
    return wide;
}

// Takes a text that the shell wrote into a buffer of kTextSize characters.
bool TakeText(HRESULT result, char* buffer, CString& text) {
    if (FAILED(result)) return false;
    // Forces a terminator into the last slot in case the shell filled the whole buffer without
    // one.
    buffer[kTextSize - 1] = '\0';
    text = buffer;
    return true;
}

} // namespace

cShellLink::cShellLink() {
    // The persistence interface is requested only after the link object exists; either failure
    // leaves IsCreated false.
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&m_link))))
        m_link = nullptr;
    else if (FAILED(m_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&m_file))))
        m_file = nullptr;
}

cShellLink::~cShellLink() {
    if (m_file) m_file->Release();
    if (m_link) m_link->Release();
}

bool cShellLink::SetPath(const char* path) {
    return IsCreated() && SUCCEEDED(m_link->SetPath(path));
}

bool cShellLink::SetArguments(const char* arguments) {
    return IsCreated() && SUCCEEDED(m_link->SetArguments(arguments));
}

bool cShellLink::SetDescription(const char* description) {
    return IsCreated() && SUCCEEDED(m_link->SetDescription(description));
}

bool cShellLink::SetWorkingDirectory(const char* folder) {
    return IsCreated() && SUCCEEDED(m_link->SetWorkingDirectory(folder));
}

bool cShellLink::SetIconLocation(const char* path, int index) {
    return IsCreated() && SUCCEEDED(m_link->SetIconLocation(path, index));
}

bool cShellLink::SetHotkey(WORD hotkey) {
    return IsCreated() && SUCCEEDED(m_link->SetHotkey(hotkey));
}

bool cShellLink::SetShowCmd(int showCommand) {
    return IsCreated() && SUCCEEDED(m_link->SetShowCmd(showCommand));
}

bool cShellLink::GetPath(CString& path, DWORD flags) const {
    char buffer[kTextSize] = "";
    // found receives the target's find data, which is not passed on.
    WIN32_FIND_DATAA found;
    return IsCreated() && TakeText(m_link->GetPath(buffer, kTextSize, &found, flags), buffer, path);
}

bool cShellLink::GetArguments(CString& arguments) const {
    char buffer[kTextSize] = "";
    return IsCreated() && TakeText(m_link->GetArguments(buffer, kTextSize), buffer, arguments);
}

bool cShellLink::GetDescription(CString& description) const {
    char buffer[kTextSize] = "";
    return IsCreated() && TakeText(m_link->GetDescription(buffer, kTextSize), buffer, description);
}

bool cShellLink::GetWorkingDirectory(CString& folder) const {
    char buffer[kTextSize] = "";
    return IsCreated() && TakeText(m_link->GetWorkingDirectory(buffer, kTextSize), buffer, folder);
}

bool cShellLink::GetIconLocation(CString& path, int& index) const {
    char buffer[kTextSize] = "";
    return IsCreated() &&
           TakeText(m_link->GetIconLocation(buffer, kTextSize, &index), buffer, path);
}

bool cShellLink::GetHotkey(WORD& hotkey) const {
    return IsCreated() && SUCCEEDED(m_link->GetHotkey(&hotkey));
}

bool cShellLink::GetShowCmd(int& showCommand) const {
    return IsCreated() && SUCCEEDED(m_link->GetShowCmd(&showCommand));
}

bool cShellLink::Save(const char* fileName, bool remember) {
    // The temporary wide name lives until the end of the full expression, so its data stays valid
    // through the Save call.
    return IsCreated() && SUCCEEDED(m_file->Save(WideName(fileName).data(), remember));
}

bool cShellLink::Load(const char* fileName, DWORD mode) {
    return IsCreated() && SUCCEEDED(m_file->Load(WideName(fileName).data(), mode));
}

bool cShellLink::GetCurFile(CString& fileName) const {
    fileName.Empty();
    LPOLESTR name = nullptr;
    if (!IsCreated() || m_file->GetCurFile(&name) != S_OK) {
        CoTaskMemFree(name); // S_FALSE still hands out a default name
        return false;
    }
    // The wide name is assigned into fileName before its memory is handed back.
    fileName = name;
    CoTaskMemFree(name);
    return true;
}

bool cShellLink::Resolve(HWND window, DWORD flags) {
    return IsCreated() && SUCCEEDED(m_link->Resolve(window, flags));
}

bool cShellLink::IsShortcut(const char* path) {
    SHFILEINFOA info = {};
    // SHGetFileInfoA answers 0 when it cannot read the path, so an unknown file is reported as no
    // link; a null path is asked as empty text.
    if (!SHGetFileInfoA(path ? path : "", 0, &info, sizeof info, SHGFI_ATTRIBUTES)) return false;
    return (info.dwAttributes & SFGAO_LINK) != 0;
}
