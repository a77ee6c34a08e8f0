// A panel with its own window in the face colour, laid out by a border
// layout, with an optional raised frame. Used without a parent (inside a
// plain window) it moves the focus with Tab and Shift+Tab among its
// descendants itself.
#pragma once

#include "core/IContainer.h"

class VELMAR_API IStatic : public IContainer {
    DECLARE_DYNAMIC(IStatic)
public:
    // Frame style 1 draws a raised frame; 0 none.
    explicit IStatic(int frameStyle = 0);

    int create(HWND parentWindow) override;
    int onPaint(IEvent* event) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Tab and Shift+Tab, when this panel has no parent.
    int keyDown(IEvent* event, int key) override;

private:
    // Moves the focus to the next (or previous) tab stop, wrapping around.
    void moveFocus(bool backwards);

    int m_frame; // 1: raised frame
};
