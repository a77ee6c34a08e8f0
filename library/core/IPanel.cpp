/*
 * A container that has no window. It reports no handle, uses its bounds as its client rectangle,
 * and passes enabling and repainting on to each non-null child. Without a given layout it gets a
 * flow layout.
 */
#include "core/IPanel.h"

#include "core/IFlowLayout.h"

IMPLEMENT_DYNAMIC(IPanel, IContainer)

IPanel::IPanel(ILayout* layout, int frameStyle) {
    m_frameStyle = frameStyle;
    setLayout(layout ? layout : new IFlowLayout(0, 1, 0, 0));
}

IPanel::IPanel(int alignment, int frameStyle)
    : IPanel(new IFlowLayout(alignment, 1, 0, 0), frameStyle) {}

int IPanel::create(HWND) { return 0; }

int IPanel::isWindow() { return 0; }

HWND IPanel::getHandle() { return nullptr; }

RECT IPanel::getClientRect() { return m_bounds; }

RECT IPanel::getWindowRect() {
    RECT rect = m_bounds;
    IComponent* host = m_parent ? m_parent->firstWindowContainer() : nullptr;
    // The bounds are in the windowed ancestor's client coordinates, so they are converted from
    // there; with no such ancestor they come back unconverted.
    if (host) host->clientToScreen(rect);
    return rect;
}

int IPanel::isWindowVisible() { return m_visible; }

unsigned IPanel::getStyle() { return WS_CHILD | (m_visible ? WS_VISIBLE : 0); }

void IPanel::enable(int on) {
    IContainer::enable(on);
    for (int i = 0; i < countComponents(); ++i)
        if (IComponent* component = getComponent(i)) component->enable(on);
}

int IPanel::redrawWindow(const RECT* area, CRgn* region, unsigned flags) {
    for (int i = 0; i < countComponents(); ++i)
        if (IComponent* component = getComponent(i)) component->redrawWindow(area, region, flags);
    // Reports success whatever the children return.
    return 1;
}
