#include "controls/IToolTipCtrl.h"

#include "controls/IToolTipWindow.h"

IMPLEMENT_DYNAMIC(IToolTipCtrl, IToolTipRelay)

namespace {

int g_liveTips = 0;                 // IToolTipCtrl objects alive
IToolTipWindow* g_shared = nullptr; // made with the first, deleted with the last

IToolTipRelay* MakeToolTip() { return new IToolTipCtrl(); }

// Component windows get their tips from here once the library is loaded.
// Registered while the one library DLL loads, before any caller runs.
const bool g_factoryInstalled = (IToolTipRelay::factory = MakeToolTip, true);

} // namespace

IToolTipCtrl::IToolTipCtrl() {
    if (g_liveTips++ == 0) g_shared = new IToolTipWindow();
}

IToolTipCtrl::~IToolTipCtrl() {
    if (--g_liveTips > 0) return;
    delete g_shared;
    g_shared = nullptr;
}

void IToolTipCtrl::setTool(const char* text, HWND window) {
    m_text = text ? text : "";
    m_window = window;
    g_shared->setTool(m_text, window);
}

void IToolTipCtrl::Reset() { g_shared->ResetTimer(); }

void IToolTipCtrl::RelayEvent(UINT message, HWND window) {
    if (!m_text.IsEmpty()) g_shared->RelayEvent(message, window, m_text);
}

IToolTipWindow* IToolTipCtrl::sharedWindow() { return g_shared; }
