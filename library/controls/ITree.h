// The system tree view ("SysTreeView32") as a component: items with a text,
// images and a 32-bit data value, navigation, expansion and selection as
// thin operations on the native window. The tree keeps nothing per item.
//
//   ITree* tree = new ITree();
//   panel->add("c", tree, "tree");
//   HTREEITEM docs = tree->addItem("Documents", -1, -1, nullptr);
//   tree->addItem("Manual", -1, -1, docs);
//   for (HTREEITEM i = tree->nextItem(nullptr); i; i = tree->nextItem(i)) ...
//
// ITreeChecks makes it a tree of tri-state check boxes whose states are the
// item images: 0 unchecked, 1 checked, 2 partly checked.
//
// Without a window every item operation does nothing and answers 0, null,
// "" or (getItemData) -1; items added before create are lost.
#pragma once

#include "core/IComponent.h"

#include <commctrl.h>

class VELMAR_API ITree : public IComponent {
    DECLARE_DYNAMIC(ITree)
public:
    // Style 0: the default tree style with buttons and lines.
    explicit ITree(unsigned windowStyle = 0);
    // Destroys the image list the tree made and still holds.
    ~ITree() override;

    // 100 x 100.
    SIZE minimumSize() override;
    SIZE preferredSize(RECT space) override;
    // Detaches the image list when the window goes.
    int handleEvent(IEvent* event) override;
    // Enter toggles the selected item open or closed and raises evAction.
    int keyDown(IEvent* event, int key) override;
    // A "SysTreeView32" window; 0 without a valid parent.
    int create(HWND parentWindow) override;
    // Enter and Escape make no character.
    int preTranslateMessage(MSG* message) override;

    // Items. Image -1 leaves the image unset; a null parent is the root.
    HTREEITEM addItem(const char* text, int image, int selectedImage, HTREEITEM parent);
    HTREEITEM insertItem(TVINSERTSTRUCTA* insert);
    bool setItem(HTREEITEM item, UINT mask, const char* text, int image, int selectedImage,
                 UINT state, UINT stateMask, LPARAM data);
    bool setItemData(HTREEITEM item, DWORD data);
    bool setItemImage(HTREEITEM item, int image, int selectedImage);
    bool setItemText(HTREEITEM item, const char* text);
    // -1 without a window or item.
    DWORD getItemData(HTREEITEM item);
    bool getItemImage(HTREEITEM item, int& image, int& selectedImage);
    UINT getItemState(HTREEITEM item, UINT mask);
    // Read whole, however long.
    CString getItemText(HTREEITEM item);
    HTREEITEM getSelectedItem();
    int getCount();
    HTREEITEM getRootItem();
    HTREEITEM getChildItem(HTREEITEM item);
    HTREEITEM getParentItem(HTREEITEM item);
    HTREEITEM getNextSiblingItem(HTREEITEM item);
    bool itemHasChildren(HTREEITEM item);
    // Pre-order: null gives the first root item; null after the last item.
    HTREEITEM nextItem(HTREEITEM item);
    // TVE_COLLAPSE, TVE_EXPAND or TVE_TOGGLE.
    bool expand(HTREEITEM item, UINT action);
    bool selectItem(HTREEITEM item);
    bool selectSetFirstVisible(HTREEITEM item);
    bool ensureVisible(HTREEITEM item);
    bool deleteItem(HTREEITEM item);
    bool deleteAllItems();
    bool sortChildren(HTREEITEM item);
    void setIndent(int pixels);

    // Loads the images of a bitmap resource of the module (the mask colour
    // transparent) and, when extraBitmap is not 0, those of a second one;
    // makes them the tree's images. Returns the previous image list, which
    // then belongs to the caller; null (and no images) when the bitmap is
    // missing.
    HIMAGELIST setImagelist(HINSTANCE module, UINT bitmap, int imageWidth, UINT extraBitmap,
                            COLORREF maskColour);
    HIMAGELIST getImagelist();

    void setSelfNotify(bool on) { m_selfNotify = on; }
    bool getSelfNotify() const { return m_selfNotify; }
    void setEnterExpandes(bool on) { m_enterExpands = on; }

protected:
    // Sends a message to the window; 0 without one.
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam);
    HTREEITEM relative(HTREEITEM item, UINT relation);
    bool getItem(TVITEMA& item);

    bool m_selfNotify = false;        // stored for callers
    unsigned m_style;                 // window style; 0: the default
    bool m_enterExpands = true;       // Enter toggles the selected item
    HIMAGELIST m_ownImages = nullptr; // made by setImagelist, not handed back; owned
};

class VELMAR_API ITreeChecks : public ITree {
    DECLARE_DYNAMIC(ITreeChecks)
public:
    ITreeChecks();

    int handleEvent(IEvent* event) override;
    // Space toggles the selected item and reports evCheckChanged.
    int keyDown(IEvent* event, int key) override;
    // A left press on an item's icon toggles it and reports evCheckChanged.
    int mouseDown(IEvent* event, int x, int y) override;
    // The tree with the library's check images.
    int create(HWND parentWindow) override;

    // 0 unchecked, 1 checked, 2 partly checked.
    int getCheck(HTREEITEM item);
    // With children every descendant gets the state; with parents the
    // ancestors are recomputed.
    void setCheck(HTREEITEM item, int state, bool withChildren, bool withParents);
    void setSubitemsCheck(HTREEITEM item, int state);
    // Recomputes the ancestors, nearest first, until one keeps its state.
    void recalcParents(HTREEITEM item);
    // Recomputes the item's subtree bottom-up; null: the whole tree.
    void recalcTree(HTREEITEM item);
    // Every item with data sets the state; then the whole tree is
    // recomputed.
    void setCheckAll(int state);

private:
    // Unchecked becomes checked, anything else unchecked; the descendants
    // and ancestors follow.
    void toggle(HTREEITEM item);
    void reportCheckChanged(HTREEITEM item);
    // Flags of the children's states: 1 some unchecked, 2 some checked.
    int childFlags(HTREEITEM item);
    // Returns the subtree's flags as seen by its parent.
    int recalcSubtree(HTREEITEM item);
};
