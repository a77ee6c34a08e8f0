#include "core/ILayoutMediumPanel.h"

#include "core/IContainer.h"
#include "core/LayoutMath.h"

IMPLEMENT_DYNAMIC(ILayoutMediumPanel, ILayout)

ILayoutMediumPanel::ILayoutMediumPanel(int orientation, int gap) {
    hgap = gap;
    vgap = gap;
    param1 = orientation;
}

SIZE ILayoutMediumPanel::calcMinimumSize(IContainer* container) {
    SIZE size = {0, 0};
    for (int i = 0; i < 3; ++i) {
        IComponent* component = child(container, i);
        if (component) AppendToRun(size, component->minimumSize(), param1 == 1, hgap);
    }
    return size;
}

// Along the axis of length L with the middle child's minimum extent d: the
// first child ends at f = L/2 - g - d/2 and the last starts at e = f + d + 2g,
// so the middle child of extent d sits in the centre (without a middle child:
// f = L/2 - g/2, e = f + g).
void ILayoutMediumPanel::arrangeComponents(IContainer* container, CRect area, int) {
    bool stacked = param1 == 3;
    int length = stacked ? area.Height() : area.Width();
    int gap = hgap;
    IComponent* middle = child(container, 1);
    int middleExtent = 0;
    if (middle) middleExtent = stacked ? middle->minimumSize().cy : middle->minimumSize().cx;
    int firstEnd = 0;
    int lastStart = 0;
    if (middleExtent) {
        firstEnd = length / 2 - gap - middleExtent / 2;
        lastStart = middleExtent + length / 2 + gap - middleExtent / 2;
    } else {
        firstEnd = length / 2 - gap / 2;
        lastStart = gap + firstEnd;
    }
    const int starts[3] = {0, firstEnd + gap, lastStart};
    // Without a middle child the middle span would be -gap: it gets nothing.
    const int extents[3] = {Larger(firstEnd, 0), Larger(lastStart - 2 * gap - firstEnd, 0),
                            Larger(length - lastStart, 0)};
    for (int i = 0; i < 3; ++i) {
        IComponent* component = child(container, i);
        if (!component) continue;
        if (stacked)
            component->setWindowPos(area.left, area.top + starts[i], area.Width(), extents[i], 0,
                                    1);
        else
            component->setWindowPos(area.left + starts[i], area.top, extents[i], area.Height(), 0,
                                    1);
    }
}

SIZE ILayoutMediumPanel::calcPreferredSize(IContainer* container, RECT) {
    return calcMinimumSize(container);
}
