// Connects components to a help file. Every handler made by the default
// constructor joins one class-wide list in order of construction; a
// component's help request is offered to them in that order (call) until one
// of them shows it. Copies carry the settings but do not join the list.
#pragma once

#include "framework/CArray.h"
#include "framework/CObject.h"
#include "framework/CString.h"
#include "framework/Win32Types.h"

class VELMAR_API cHelpHandler : public CObject {
    DECLARE_DYNAMIC(cHelpHandler)
public:
    cHelpHandler();
    cHelpHandler(const cHelpHandler& other);
    cHelpHandler& operator=(const cHelpHandler&) = delete;
    // Leaves the list and closes the help if this handler opened it.
    ~cHelpHandler() override;

    void setWndFile(HWND window, const char* path);
    // WinHelp with the window and file: false without a window or with an
    // empty path. On success help counts as open after any command but
    // HELP_QUIT, and as closed after HELP_QUIT.
    virtual bool execcmd(unsigned command, unsigned data);
    bool isOpen() const { return m_open; }

    // Offers the command to the registered handlers in order; true at the
    // first that succeeds, false when none does.
    static bool call(unsigned command, unsigned data);

protected:
    HWND m_window = nullptr; // the window that owns the help
    CString m_path;          // the help file
    bool m_open = false;     // help was opened and not yet quit

private:
    static CPtrArray& Registered();
};
