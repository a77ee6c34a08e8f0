// The tool tip of one component window. All of them share one tip window
// (IToolTipWindow), made with the first tip and deleted with the last, so a
// single tip follows the mouse from component to component. The library
// installs these as the core's tool tips when it loads.
#pragma once

#include "core/IToolTipRelay.h"
#include "framework/CString.h"

class IToolTipWindow;

class VELMAR_API IToolTipCtrl : public IToolTipRelay {
    DECLARE_DYNAMIC(IToolTipCtrl)
public:
    IToolTipCtrl();
    // The last tip deletes the shared window.
    ~IToolTipCtrl() override;
    IToolTipCtrl(const IToolTipCtrl&) = delete;
    IToolTipCtrl& operator=(const IToolTipCtrl&) = delete;

    void setTool(const char* text, HWND window) override;
    // Restarts the shared window's wait.
    void Reset() override;
    // Passes the message on with this tip's text, unless the text is empty.
    void RelayEvent(UINT message, HWND window) override;

    // The shared window; null while no tip exists.
    static IToolTipWindow* sharedWindow();

private:
    HWND m_window = nullptr; // the component window this tip belongs to
    CString m_text;          // the tip's text
};
