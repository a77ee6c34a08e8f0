// Three children with the middle one centred: the middle child keeps its
// minimum extent in the middle of the area, the first and the last share
// what is left before and after it, with the gap between them. Orientation 3
// stacks them; any other orientation puts them side by side.
#pragma once

#include "core/ILayout.h"

class VELMAR_API ILayoutMediumPanel : public ILayout {
    DECLARE_DYNAMIC(ILayoutMediumPanel)
public:
    // The gap is stored as both gaps, the orientation in param1.
    ILayoutMediumPanel(int orientation, int gap);

    SIZE calcMinimumSize(IContainer* container) override;
    // The minimum size.
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    void arrangeComponents(IContainer* container, CRect area, int count) override;
};
