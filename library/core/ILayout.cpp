/*
 * Default layout behaviour and the helpers that subclasses share. The base places nothing and
 * reports zero sizes. resizeComponents reads the container's client rectangle and calls the
 * overridable arrangeComponents only when there is something to arrange. showComponents and the
 * reference count tie a layout to the containers that hold it.
 */
#include "core/ILayout.h"

#include "core/IContainer.h"

IMPLEMENT_DYNAMIC(ILayout, CObject)

ILayout::~ILayout() = default;

SIZE ILayout::calcMinimumSize(IContainer*) { return {0, 0}; }

SIZE ILayout::calcPreferredSize(IContainer*, RECT) { return {0, 0}; }

void ILayout::arrangeComponents(IContainer*, CRect, int) {}

void ILayout::changeVisibility(int show, IContainer* container) {
    for (int i = 0; i < childCount(container); ++i)
        if (IComponent* component = child(container, i)) component->showWindow(show);
}

ISplitterLayout* ILayout::splitterLO() { return nullptr; }

ITabLayout* ILayout::tabLO() { return nullptr; }

void ILayout::detach() {
    // A count already at zero is left alone, so a detach without a matching attach neither goes
    // negative nor deletes the layout.
    if (refcount > 0 && --refcount == 0) delete this;
}

void ILayout::showComponents(int show, IContainer* container) {
    // The flag is stored before the children change, and a windowless IPanel reports it back
    // through isWindowVisible.
    container->m_visible = show;
    changeVisibility(show, container);
}

void ILayout::resizeComponents(IContainer* container) {
    int count = childCount(container);
    CRect area = container->clientRect();
    if (count == 0 || area == CRect()) return;
    arrangeComponents(container, area, count);
}

SIZE ILayout::getMaximumComponentSize(IContainer* container) {
    SIZE largest = {0, 0};
    for (int i = 0; i < childCount(container); ++i) {
        IComponent* component = child(container, i);
        if (!component) continue;
        SIZE minimum = component->minimumSize();
        // Width and height are maximised independently: children of 100x20 and 40x60 give 100x60.
        if (minimum.cx > largest.cx) largest.cx = minimum.cx;
        if (minimum.cy > largest.cy) largest.cy = minimum.cy;
    }
    return largest;
}

IComponent* ILayout::child(IContainer* container, int index) {
    return container->getComponent(index);
}

int ILayout::childCount(IContainer* container) { return container->countComponents(); }
