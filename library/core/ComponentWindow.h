// The framework window object that a component owns: tied to the component's
// native window, it hands every message to the owning component's WindowProc
// and every queued message to the component's pre-translation first. Mouse
// messages go to the window's tool tip before that. Once the owner is gone,
// messages get only the framework's processing.
#pragma once

#include "framework/CWnd.h"

class IComponent;
class IToolTipRelay;

class VELMAR_API ComponentWindow : public CWnd {
    DECLARE_DYNAMIC(ComponentWindow)
public:
    explicit ComponentWindow(IComponent* owningComponent);
    // Destroys a window that still exists, then the tool tip.
    ~ComponentWindow() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* message) override;
    // The system's default for the window's mdiMode.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The framework's processing: the message map, then default processing.
    LRESULT defaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);
    // Gives the tip text for this window to the tool tip, made on first use.
    void setTool(const char* text);
    void resetTool();

    IComponent* owner;                // cleared by the owner's destructor
    IToolTipRelay* tooltip = nullptr; // owned; null until a tip text is set
    int mdiMode = 0;                  // 0 ordinary, 1 multiple-document frame, 2 its child
    HWND mdiClient = nullptr;         // the client window of an mdiMode 1 frame

protected:
    // The message map: WM_PAINT sends evPaint to the owner.
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
