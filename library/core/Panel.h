// A container with a plain child window of its own, painted in the dialog
// face colour, with a border layout without gaps.
#pragma once

#include "core/IContainer.h"

class VELMAR_API Panel : public IContainer {
    DECLARE_DYNAMIC(Panel)
public:
    Panel();

    // A visible child window of the parent at (0, 0), size 0 until laid out;
    // 0 without a valid parent window.
    int create(HWND parentWindow) override;
    // Erases the background with the dialog face colour.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
