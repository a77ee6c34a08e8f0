// A shortcut file through the platform's shell-link object. The calling
// thread must have initialised COM; when the shell object cannot be created
// every call answers false and no file is touched.
//
//   cShellLink link;
//   link.SetPath("C:\\Program Files\\Product\\product.exe");
//   link.Save("C:\\...\\Programs\\Product.lnk", true);
//
// Texts travel through buffers of 520 characters.
#pragma once

#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

#include <shlobj.h>

class VELMAR_API cShellLink : public CObject {
    DECLARE_DYNAMIC(cShellLink)
public:
    cShellLink();
    ~cShellLink() override;
    cShellLink(const cShellLink&) = delete;
    cShellLink& operator=(const cShellLink&) = delete;

    bool IsCreated() const { return m_link && m_file; }

    // Setters: true when the shell object accepted the value.
    bool SetPath(const char* path);
    bool SetArguments(const char* arguments);
    bool SetDescription(const char* description);
    bool SetWorkingDirectory(const char* folder);
    bool SetIconLocation(const char* path, int index);
    bool SetHotkey(WORD hotkey);
    bool SetShowCmd(int showCommand);

    // Getters: true when the shell object answered.
    bool GetPath(CString& path, DWORD flags) const;
    bool GetArguments(CString& arguments) const;
    bool GetDescription(CString& description) const;
    bool GetWorkingDirectory(CString& folder) const;
    bool GetIconLocation(CString& path, int& index) const;
    bool GetHotkey(WORD& hotkey) const;
    bool GetShowCmd(int& showCommand) const;

    // Files: names are ANSI texts. remember makes the saved file the current one.
    bool Save(const char* fileName, bool remember);
    bool Load(const char* fileName, DWORD mode);
    bool GetCurFile(CString& fileName) const; // empty text on failure
    // Asks the shell to find a target that moved.
    bool Resolve(HWND window, DWORD flags);

    // Whether the shell marks the file as a link; false for unknown paths.
    static bool IsShortcut(const char* path);

private:
    IShellLinkA* m_link = nullptr;  // null when the object was not created
    IPersistFile* m_file = nullptr; // the same object's persistence
};
