// What a component window needs from its tool tip: the tip's text for the
// window, a restart of the tip's timer, and the mouse messages of the window.
// Showing the tip is not the core's business: the tool tip module installs a
// factory, and until it does, components carry their tip texts without tips.
#pragma once

#include "framework/CObject.h"
#include "framework/Win32Types.h"

class VELMAR_API IToolTipRelay : public CObject {
    DECLARE_DYNAMIC(IToolTipRelay)
public:
    ~IToolTipRelay() override;

    virtual void setTool(const char* text, HWND window) = 0;
    virtual void Reset() = 0;
    // A mouse message of the window, before the window handles it.
    virtual void RelayEvent(UINT message, HWND window) = 0;

    // Makes the tool tip of one component window; null: no tips.
    static IToolTipRelay* (*factory)();
};
