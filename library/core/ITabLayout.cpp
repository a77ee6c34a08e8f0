/*
 * Shows one child at a time, the one at index current. arrangeComponents hides the others and
 * gives the current child the whole area. changeVisibility applies a show request to the current
 * child only.
 */
#include "core/ITabLayout.h"

#include "core/IContainer.h"

IMPLEMENT_DYNAMIC(ITabLayout, ILayout)

ITabLayout::ITabLayout() = default;

SIZE ITabLayout::calcMinimumSize(IContainer* container) {
    return getMaximumComponentSize(container);
}

SIZE ITabLayout::calcPreferredSize(IContainer* container, RECT space) {
    IComponent* pane = child(container, current);
    return pane ? pane->preferredSize(space) : getMaximumComponentSize(container);
}

void ITabLayout::arrangeComponents(IContainer* container, CRect area, int count) {
    // Clamps when children have gone: with 3 children and current 5, the child at index 2 is
    // shown.
    if (current >= count) current = count - 1;
    for (int i = 0; i < count; ++i)
        if (IComponent* component = child(container, i); component && i != current)
            component->showWindow(0);
    IComponent* pane = child(container, current);
    if (!pane) return;
    pane->setWindowPos(area.left, area.top, area.Width(), area.Height(), 0, 1);
    pane->showWindow(1);
}

void ITabLayout::changeVisibility(int show, IContainer* container) {
    for (int i = 0; i < childCount(container); ++i)
        if (IComponent* component = child(container, i))
            component->showWindow(i == current ? show : 0);
}

ITabLayout* ITabLayout::tabLO() { return this; }
