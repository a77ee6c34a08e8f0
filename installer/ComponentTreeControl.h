// The component rules over the wizard's tree control: a tree item is the
// control's item, its check state the item's image (selected image alike),
// its ComponentItem the item's data.
//
//   ComponentTreeControl view(*tree);   // tree created, images 136 set
//   BuildComponentTree(view, items, TheInstallState());
//   ToggleCheck(view, ComponentTreeControl::ItemOf(clicked));
#pragma once

#include "ComponentTree.h"

#include <windows.h>

#include <commctrl.h>

class ITree;

class ComponentTreeControl : public ComponentTree {
public:
    explicit ComponentTreeControl(ITree& tree) : m_tree(&tree) {}

    static TreeItem ItemOf(HTREEITEM item) { return reinterpret_cast<TreeItem>(item); }
    static HTREEITEM HandleOf(TreeItem item) { return reinterpret_cast<HTREEITEM>(item); }

    TreeItem AddItem(TreeItem parent, const char* text, int state, ComponentItem* data) override;
    void Expand(TreeItem item) override;
    TreeItem FirstChild(TreeItem item) const override;
    TreeItem NextSibling(TreeItem item) const override;
    TreeItem Parent(TreeItem item) const override;
    int State(TreeItem item) const override;
    void SetState(TreeItem item, int state) override;
    ComponentItem* Data(TreeItem item) const override;

private:
    ITree* m_tree; // the page's control; outlives this view
};
