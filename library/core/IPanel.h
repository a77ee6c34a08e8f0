// A container without a window of its own: its rectangle is its bounds, in
// the client coordinates of the nearest ancestor that has a window, and its
// children's windows live in that ancestor's window. Enabling and repainting
// are passed on to the children. A frame style of 1 or 2 leaves room for a
// frame around the content.
#pragma once

#include "core/IContainer.h"

class VELMAR_API IPanel : public IContainer {
    DECLARE_DYNAMIC(IPanel)
public:
    // A null layout gives a centred flow layout without gaps.
    explicit IPanel(ILayout* layout = nullptr, int frameStyle = 0);
    // A flow layout with the given alignment and no gaps.
    IPanel(int alignment, int frameStyle);

    int create(HWND parentWindow) override;
    int isWindow() override;
    HWND getHandle() override;
    RECT getClientRect() override;
    // The bounds in screen coordinates, through the nearest windowed ancestor.
    RECT getWindowRect() override;
    int isWindowVisible() override;
    unsigned getStyle() override;
    void enable(int on) override;
    int redrawWindow(const RECT* area, CRgn* region, unsigned flags) override;
};
