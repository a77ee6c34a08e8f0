/*
 * Carries each ComponentTree operation over to the page's ITree control: a TreeItem is the
 * control's HTREEITEM cast as it stands, the check state is the item image, and the ComponentItem
 * pointer rides in the item's lParam.
 */
#include "ComponentTreeControl.h"

#include "controls/ITree.h"

TreeItem ComponentTreeControl::AddItem(TreeItem parent, const char* text, int state,
                                       ComponentItem* data) {
    // The state goes in as both image and selected image, so a selected item shows the same check;
    // the data is set only when the control made the item, and a failed add returns null.
    HTREEITEM item = m_tree->addItem(text, state, state, HandleOf(parent));
    if (item)
        m_tree->setItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, reinterpret_cast<LPARAM>(data));
    return ItemOf(item);
}

void ComponentTreeControl::Expand(TreeItem item) { m_tree->expand(HandleOf(item), TVE_EXPAND); }

TreeItem ComponentTreeControl::FirstChild(TreeItem item) const {
    return ItemOf(item ? m_tree->getChildItem(HandleOf(item)) : m_tree->getRootItem());
}

TreeItem ComponentTreeControl::NextSibling(TreeItem item) const {
    return ItemOf(m_tree->getNextSiblingItem(HandleOf(item)));
}

TreeItem ComponentTreeControl::Parent(TreeItem item) const {
    return ItemOf(m_tree->getParentItem(HandleOf(item)));
}

int ComponentTreeControl::State(TreeItem item) const {
    int image = 0, selectedImage = 0;
    m_tree->getItemImage(HandleOf(item), image, selectedImage);
    return image;
}

void ComponentTreeControl::SetState(TreeItem item, int state) {
    m_tree->setItemImage(HandleOf(item), state, state);
}

// The data is the record's address, which fits the 32-bit item data.
ComponentItem* ComponentTreeControl::Data(TreeItem item) const {
    TVITEMA fields = {};
    fields.mask = TVIF_PARAM;
    fields.hItem = HandleOf(item);
    // A null item never reaches the control; it and a failed query both give no record.
    if (!item ||
        !SendMessageA(m_tree->getHandle(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&fields)))
        return nullptr;
    return reinterpret_cast<ComponentItem*>(fields.lParam);
}
