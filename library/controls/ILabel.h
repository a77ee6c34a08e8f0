// A plain text label over a "STATIC" window: one or more lines in the
// foreground colour on the face colour, aligned as asked and centred
// vertically. Not iLabel (IButton.h), the inert flat button with a picture.
#pragma once

#include "core/IComponent.h"

// The label's alignment. The button family's codes run the other way round
// (ButtonAlignment, IButton.h).
enum LabelAlignment : int {
    laCenter = 0,
    laLeft = 1,
    laRight = 2,
};

class VELMAR_API ILabel : public IComponent {
    DECLARE_DYNAMIC(ILabel)
public:
    // The alignment is a LabelAlignment.
    explicit ILabel(const char* text = nullptr, int alignment = laCenter);

    // The text's extent; an empty label is as large as the text "DISPLAY".
    // 0 x 0 without a window.
    SIZE preferredSize(RECT space) override;
    // The preferred size: layouts that place by minimum sizes show the text.
    SIZE minimumSize() override;
    // Sets the text without flicker and repaints.
    void setText(const char* newText) override;
    int onPaint(IEvent* event) override;
    int create(HWND parentWindow) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Changes the window style to the alignment and repaints.
    void setAlignment(int alignment);

private:
    int m_alignment; // a LabelAlignment
};
