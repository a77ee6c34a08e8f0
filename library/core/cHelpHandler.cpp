/*
 * Keeps one function-local list of handlers: the default constructor adds each handler and the
 * destructor takes it out, so `call` can offer a help command to each live handler in the order
 * they were built. `execcmd` makes the WinHelp call for one handler and records whether that
 * handler's help is now open.
 */
#include "core/cHelpHandler.h"

IMPLEMENT_DYNAMIC(cHelpHandler, CObject)

CPtrArray& cHelpHandler::Registered() {
    // Function-local static, so the list exists before the first handler is constructed, whatever
    // order static objects are initialized in.
    static CPtrArray m_objlist;
    return m_objlist;
}

cHelpHandler::cHelpHandler() { Registered().Add(this); }

cHelpHandler::cHelpHandler(const cHelpHandler& other)
    : CObject(other), m_window(other.m_window), m_path(other.m_path), m_open(other.m_open) {}

cHelpHandler::~cHelpHandler() {
    CPtrArray& handlers = Registered();
    for (int i = 0; i < handlers.GetSize(); ++i)
        if (handlers[i] == this) {
            handlers.RemoveAt(i);
            break;
        }
    if (m_open) execcmd(HELP_QUIT, 0);
}

void cHelpHandler::setWndFile(HWND window, const char* path) {
    m_window = window;
    m_path = path;
}

bool cHelpHandler::execcmd(unsigned command, unsigned data) {
    if (!m_window || m_path.IsEmpty()) return false;
    if (!WinHelpA(m_window, m_path, command, data)) return false;
    // A failed WinHelp call returns earlier, so it leaves `m_open` as it was.
    m_open = command != HELP_QUIT;
    return true;
}

bool cHelpHandler::call(unsigned command, unsigned data) {
    CPtrArray& handlers = Registered();
    for (int i = 0; i < handlers.GetSize(); ++i)
        if (static_cast<cHelpHandler*>(handlers[i])->execcmd(command, data)) return true;
    return false;
}
