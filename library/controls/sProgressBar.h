// The system progress bar as a component. A fixed width or height of 0 takes
// the size on offer.
#pragma once

#include "core/IComponent.h"

class VELMAR_API sProgressBar : public IComponent {
    DECLARE_DYNAMIC(sProgressBar)
public:
    explicit sProgressBar(int width = 0, int height = 0);

    SIZE minimumSize() override;
    SIZE preferredSize(RECT space) override;
    // A "msctls_progress32" window with a sunken edge; 0 without a valid
    // parent window.
    int create(HWND parentWindow) override;

    // The range, then position low and step 1. A high below low becomes low.
    // Nothing happens without a window.
    void setRange(int low, int high);
    // Positions outside the range are held at its ends by the bar.
    void setPosition(int position);
    void setStep(int step);
    // Advances by the step, wrapping to the start of the range past its end.
    void step();
    // The bar's position; 0 without a window.
    int getPosition();

private:
    int m_width;  // fixed preferred width; 0: the offered width
    int m_height; // fixed preferred height; 0: the offered height
};
