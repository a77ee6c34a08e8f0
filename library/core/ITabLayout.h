// One child at a time: the current pane gets the whole area and is shown,
// every other child is hidden. The container switches panes with changePane;
// the layout's minimum size fits every pane.
#pragma once

#include "core/ILayout.h"

class VELMAR_API ITabLayout : public ILayout {
    DECLARE_DYNAMIC(ITabLayout)
public:
    ITabLayout();

    SIZE calcMinimumSize(IContainer* container) override;
    // The current pane's preferred size; the largest minimum without one.
    SIZE calcPreferredSize(IContainer* container, RECT space) override;
    // A current pane past the last child becomes the last child.
    void arrangeComponents(IContainer* container, CRect area, int count) override;
    void changeVisibility(int show, IContainer* container) override;
    ITabLayout* tabLO() override;

    int getCurrent() const { return current; }
    void setCurrent(int pane) { current = pane < 0 ? 0 : pane; }

private:
    int current = 0; // index of the shown child
};
