// A layout manager: pure geometry over a container's children. It asks each
// child for minimumSize, preferredSize and its constraint, and places it with
// setWindowPos(x, y, cx, cy, 0, 1). The container owns the children; the
// layout is shared by reference count among the containers that hold it and
// deleted with the last one (IContainer::setLayout attaches and detaches).
// Null children are skipped; divisions truncate toward zero.
#pragma once

#include "framework/CObject.h"
#include "framework/Geometry.h"

class IContainer;
class IComponent;
class ISplitterLayout;
class ITabLayout;

class VELMAR_API ILayout : public CObject {
    DECLARE_DYNAMIC(ILayout)
public:
    ILayout() = default;
    ~ILayout() override;
    ILayout(const ILayout&) = delete;
    ILayout& operator=(const ILayout&) = delete;

    // Overridables, in slot order.
    virtual SIZE calcMinimumSize(IContainer* container);
    virtual SIZE calcPreferredSize(IContainer* container, RECT space);
    // Places the children in the area (the client rectangle less the insets,
    // in the coordinates the children's setWindowPos expects).
    virtual void arrangeComponents(IContainer* container, CRect area, int count);
    // Shows or hides the children for a windowless container.
    virtual void changeVisibility(int show, IContainer* container);
    virtual ISplitterLayout* splitterLO();
    virtual ITabLayout* tabLO();

    // Reference counting: detach deletes the layout when the last holder
    // lets go.
    void attach() { ++refcount; }
    void detach();
    int getRefCount() const { return refcount; }

    SIZE getMinimumSize(IContainer* container) { return calcMinimumSize(container); }
    SIZE getPreferredSize(IContainer* container, RECT space) {
        return calcPreferredSize(container, space);
    }
    ITabLayout* getTabLayout() { return tabLO(); }
    ISplitterLayout* getSplitterLayout() { return splitterLO(); }
    // Stores the container's visibility and shows or hides its children.
    void showComponents(int show, IContainer* container);
    // Arranges the children in the container's client rectangle, unless the
    // container has no children or that rectangle is all zero.
    void resizeComponents(IContainer* container);

protected:
    // The largest minimum width and the largest minimum height of the children.
    static SIZE getMaximumComponentSize(IContainer* container);
    // The child at the index, null when absent or null.
    static IComponent* child(IContainer* container, int index);
    static int childCount(IContainer* container);

    int hgap = 0;     // horizontal gap between neighbours
    int vgap = 0;     // vertical gap between neighbours
    int param1 = 0;   // manager-specific: alignment, orientation
    int param2 = 0;   // manager-specific
    int refcount = 0; // containers holding this layout
};
