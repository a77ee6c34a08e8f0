/*
 * Wraps the native tree view window as a component; every item operation goes through send, so
 * with no window they all answer 0 or null. Items are addressed only by their HTREEITEM handles,
 * and each read fills a TVITEMA through getItem. ITreeChecks keeps each item's check state as its
 * image index (0, 1 or 2). Nonzero item data marks an item whose own state counts. A toggle from
 * Space or an icon click sets every descendant, recomputes the ancestors and reports
 * evCheckChanged to m_parent. m_ownImages holds the image list this tree made until it is handed
 * back or destroyed.
 */
#include "controls/ITree.h"

#include "controls/LibraryResources.h"
#include "framework/CWnd.h"

#include <vector>

IMPLEMENT_DYNAMIC(ITree, IComponent)
IMPLEMENT_DYNAMIC(ITreeChecks, ITree)

namespace {

const UINT kTreeControlId = 61446;
const SIZE kTreeSize = {100, 100};
const int kFirstTextBuffer = 256; // characters; doubled while a text fills it
// Used whenever the constructor got style 0; TVS_HASBUTTONS and TVS_LINESATROOT give even root
// items an expand button.
const DWORD kDefaultTreeStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | TVS_HASBUTTONS |
                                TVS_HASLINES | TVS_LINESATROOT | TVS_DISABLEDRAGDROP |
                                TVS_SHOWSELALWAYS;
// setImagelist cuts the check bitmap into images of this width, so image indices 0, 1 and 2 are
// the three check states.
const int kCheckImageWidth = 16;
// Pixels of this colour are masked out and drawn transparent.
const COLORREF kCheckImageMask = RGB(255, 255, 255);

// Tri-state flags: 1 some part unchecked, 2 some part checked.
const int kSomeUnchecked = 1;
const int kSomeChecked = 2;

// A partly checked child (state 2) yields both flags, 3, so its parent can become partly checked
// too.
int FlagsOfState(int state) {
    if (state == 0) return kSomeUnchecked;
    if (state == 1) return kSomeChecked;
    return kSomeUnchecked | kSomeChecked;
}

// Only unchecked parts: 0; only checked: 1; both or none: 2.
int StateOfFlags(int flags) {
    if (flags == kSomeUnchecked) return 0;
    if (flags == kSomeChecked) return 1;
    // Example: one checked and one unchecked child give 1 | 2 = 3, and so state 2.
    return 2;
}

} // namespace

// ITree

ITree::ITree(unsigned windowStyle) : m_style(windowStyle) {}

ITree::~ITree() {
    // The list is detached from the window before it is destroyed, so the window never holds a
    // handle that is gone.
    if (getHandle()) send(TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    if (m_ownImages) ImageList_Destroy(m_ownImages);
}

SIZE ITree::minimumSize() { return kTreeSize; }

SIZE ITree::preferredSize(RECT) { return kTreeSize; }

int ITree::handleEvent(IEvent* event) {
    // Detaching when the window goes leaves m_ownImages to the destructor alone.
    if (event && event->target == this && event->id == evWindowDestroy && getImagelist())
        send(TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    return IComponent::handleEvent(event);
}

int ITree::keyDown(IEvent* event, int key) {
    // Only Enter aimed at this tree counts, and only while m_enterExpands is on.
    if (event->target != this || key != VK_RETURN || !m_enterExpands) return 0;
    HTREEITEM selected = getSelectedItem();
    if (!selected) return 0;
    // An item without children is not expanded but still raises evAction.
    if (itemHasChildren(selected)) expand(selected, TVE_TOGGLE);
    IEvent action(this, evAction, getHandle());
    // evAction goes through this object's own handleEvent, so an override sees it before
    // IComponent does.
    handleEvent(&action);
    event->passOn = false;
    return 1;
}

int ITree::create(HWND parentWindow) {
    if (!parentWindow || !IsWindow(parentWindow)) return 0;
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    DWORD style = m_style ? m_style : kDefaultTreeStyle;
    // The window takes m_bounds and the fixed control id.
    if (!createWindow(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", style, m_bounds, parentWindow,
                      kTreeControlId))
        return 0;
    setWindowFont();
    return 1;
}

int ITree::preTranslateMessage(MSG* message) {
    if (getHandle() && message->hwnd == getHandle() && message->message == WM_CHAR &&
        (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        return 1;
    return IComponent::preTranslateMessage(message);
}

LRESULT ITree::send(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = getHandle();
    // Every item operation routes through here, which is why it does nothing and answers 0 without
    // a window.
    return window ? SendMessageA(window, message, wParam, lParam) : 0;
}

HTREEITEM ITree::relative(HTREEITEM item, UINT relation) {
    return reinterpret_cast<HTREEITEM>(
        send(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

bool ITree::getItem(TVITEMA& item) {
    // A null handle fails without a message being sent.
    return item.hItem && send(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

HTREEITEM ITree::addItem(const char* text, int image, int selectedImage, HTREEITEM parent) {
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent ? parent : TVI_ROOT;
    // Each item goes after its last sibling, so children keep the order they were added in.
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(text ? text : "");
    // With -1 the mask bit stays off and the control keeps its default image.
    if (image != -1) {
        insert.item.mask |= TVIF_IMAGE;
        insert.item.iImage = image;
    }
    if (selectedImage != -1) {
        insert.item.mask |= TVIF_SELECTEDIMAGE;
        insert.item.iSelectedImage = selectedImage;
    }
    return insertItem(&insert);
}

HTREEITEM ITree::insertItem(TVINSERTSTRUCTA* insert) {
    if (!insert) return nullptr;
    return reinterpret_cast<HTREEITEM>(send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(insert)));
}

bool ITree::setItem(HTREEITEM item, UINT mask, const char* text, int image, int selectedImage,
                    UINT state, UINT stateMask, LPARAM data) {
    if (!item) return false;
    TVITEMA fields = {};
    fields.hItem = item;
    fields.mask = mask;
    // pszText points at "" even when the mask has no TVIF_TEXT; only the fields named in the mask
    // are used.
    fields.pszText = const_cast<char*>(text ? text : "");
    fields.iImage = image;
    fields.iSelectedImage = selectedImage;
    fields.state = state;
    fields.stateMask = stateMask;
    fields.lParam = data;
    return send(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&fields)) != 0;
}

bool ITree::setItemData(HTREEITEM item, DWORD data) {
    return setItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data));
}

bool ITree::setItemImage(HTREEITEM item, int image, int selectedImage) {
    return setItem(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, selectedImage, 0, 0, 0);
}

bool ITree::setItemText(HTREEITEM item, const char* text) {
    return setItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0);
}

DWORD ITree::getItemData(HTREEITEM item) {
    TVITEMA fields = {};
    fields.hItem = item;
    fields.mask = TVIF_PARAM;
    // A failed read gives -1, not 0, so callers that test for nonzero data treat it as data.
    return getItem(fields) ? static_cast<DWORD>(fields.lParam) : static_cast<DWORD>(-1);
}

bool ITree::getItemImage(HTREEITEM item, int& image, int& selectedImage) {
    TVITEMA fields = {};
    fields.hItem = item;
    fields.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    bool found = getItem(fields);
    // On failure both outputs are 0, so getCheck reads a missing item as unchecked.
    image = found ? fields.iImage : 0;
    selectedImage = found ? fields.iSelectedImage : 0;
    return found;
}

UINT ITree::getItemState(HTREEITEM item, UINT mask) {
    TVITEMA fields = {};
    fields.hItem = item;
    fields.mask = TVIF_STATE;
    fields.stateMask = mask;
    return getItem(fields) ? (fields.state & mask) : 0;
}

// The text fills the buffer when it may have been cut: the buffer grows
// until a terminator is left over.
CString ITree::getItemText(HTREEITEM item) {
    // Example: a 300-character text fills 255 characters of the first 256-byte buffer, so length
    // equals size - 1. The next round uses 512 bytes, and since 300 < 511 it returns. A text of
    // exactly 255 characters also takes a second round.
    for (int size = kFirstTextBuffer;; size *= 2) {
        std::vector<char> buffer(static_cast<size_t>(size), '\0');
        TVITEMA fields = {};
        fields.hItem = item;
        fields.mask = TVIF_TEXT;
        fields.pszText = buffer.data();
        fields.cchTextMax = size;
        if (!getItem(fields)) return "";
        // The control may point pszText at its own storage instead of the buffer, so the text is
        // read from wherever pszText ends up.
        const char* text = fields.pszText ? fields.pszText : "";
        int length = lstrlenA(text);
        if (length < size - 1) return CString(text, length);
    }
}

HTREEITEM ITree::getSelectedItem() { return relative(nullptr, TVGN_CARET); }

int ITree::getCount() { return static_cast<int>(send(TVM_GETCOUNT, 0, 0)); }

HTREEITEM ITree::getRootItem() { return relative(nullptr, TVGN_ROOT); }

HTREEITEM ITree::getChildItem(HTREEITEM item) {
    // A null item stands for the top level, so getChildItem(nullptr) is the first root item; the
    // recursions in ITreeChecks start from null this way.
    return item ? relative(item, TVGN_CHILD) : getRootItem();
}

HTREEITEM ITree::getParentItem(HTREEITEM item) {
    return item ? relative(item, TVGN_PARENT) : nullptr;
}

HTREEITEM ITree::getNextSiblingItem(HTREEITEM item) {
    return item ? relative(item, TVGN_NEXT) : nullptr;
}

bool ITree::itemHasChildren(HTREEITEM item) {
    TVITEMA fields = {};
    fields.hItem = item;
    fields.mask = TVIF_CHILDREN;
    return getItem(fields) && fields.cChildren != 0;
}

// Example: root A with children A1 and A2, then root B, gives A, A1, A2, B, then null. After the
// last child, the loop climbs to the nearest ancestor that has a next sibling.
HTREEITEM ITree::nextItem(HTREEITEM item) {
    if (!item) return getRootItem();
    if (HTREEITEM child = getChildItem(item)) return child;
    for (HTREEITEM at = item; at; at = getParentItem(at))
        if (HTREEITEM sibling = getNextSiblingItem(at)) return sibling;
    return nullptr;
}

bool ITree::expand(HTREEITEM item, UINT action) {
    return send(TVM_EXPAND, action, reinterpret_cast<LPARAM>(item)) != 0;
}

bool ITree::selectItem(HTREEITEM item) {
    return send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)) != 0;
}

bool ITree::selectSetFirstVisible(HTREEITEM item) {
    // Scrolls the item to the top of the view rather than selecting it.
    return send(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(item)) != 0;
}

bool ITree::ensureVisible(HTREEITEM item) {
    return send(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)) != 0;
}

bool ITree::deleteItem(HTREEITEM item) {
    return item && send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) != 0;
}

bool ITree::deleteAllItems() {
    // TVI_ROOT as the item removes every item.
    return send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)) != 0;
}

bool ITree::sortChildren(HTREEITEM item) {
    return send(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item)) != 0;
}

void ITree::setIndent(int pixels) { send(TVM_SETINDENT, static_cast<WPARAM>(pixels), 0); }

HIMAGELIST ITree::setImagelist(HINSTANCE module, UINT bitmap, int imageWidth, UINT extraBitmap,
                               COLORREF maskColour) {
    if (!getHandle()) return nullptr;
    // The bitmap is split into images imageWidth wide; the list may grow by one image at a time.
    HIMAGELIST images = ImageList_LoadImageA(module, MAKEINTRESOURCEA(bitmap), imageWidth, 1,
                                             maskColour, IMAGE_BITMAP, LR_DEFAULTCOLOR);
    if (!images) return nullptr;
    // The extra bitmap's images come after the first one's, so their indices continue from there.
    if (extraBitmap) {
        if (HBITMAP extra = LoadBitmapA(module, MAKEINTRESOURCEA(extraBitmap))) {
            ImageList_AddMasked(images, extra, maskColour);
            // The list keeps its own copy of the images, so the loaded bitmap is deleted right
            // away.
            DeleteObject(extra);
        }
    }
    auto previous = reinterpret_cast<HIMAGELIST>(
        send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images)));
    if (previous == m_ownImages) m_ownImages = nullptr; // handed back to the caller
    if (m_ownImages) ImageList_Destroy(m_ownImages);    // replaced by a caller's list before
    m_ownImages = images;
    // Example: the first call returns null and keeps list A. A second call gets A back as
    // previous, clears m_ownImages, returns A to the caller and keeps B.
    return previous;
}

HIMAGELIST ITree::getImagelist() {
    return reinterpret_cast<HIMAGELIST>(send(TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
}

// ITreeChecks

ITreeChecks::ITreeChecks() : ITree(0) {}

int ITreeChecks::handleEvent(IEvent* event) { return ITree::handleEvent(event); }

int ITreeChecks::keyDown(IEvent* event, int key) {
    // Space is not consumed; ITree::keyDown still runs and, as it only handles Enter, returns 0
    // for it.
    if (event->target == this && key == VK_SPACE) {
        if (HTREEITEM selected = getSelectedItem()) {
            toggle(selected);
            reportCheckChanged(selected);
        }
    }
    return ITree::keyDown(event, key);
}

// A double click toggles again (the first click already did) and goes no
// further, so the tree does not also open or close the item.
int ITreeChecks::mouseDown(IEvent* event, int x, int y) {
    // When event->flag is set, the press goes to ITree unchanged.
    if (event->target != this || event->flag) return ITree::mouseDown(event, x, y);
    TVHITTESTINFO hit = {};
    hit.pt = {x, y};
    send(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // Presses on the text, the button or outside an item behave as in a plain tree.
    if (!hit.hItem || !(hit.flags & TVHT_ONITEMICON)) return ITree::mouseDown(event, x, y);
    toggle(hit.hItem);
    if (event->key == 2) {
        event->passOn = false;
        return 1;
    }
    reportCheckChanged(hit.hItem);
    return 1;
}

int ITreeChecks::create(HWND parentWindow) {
    // A second create keeps the existing window and does not load the images again.
    if (getHandle()) return 1;
    if (!ITree::create(parentWindow)) return 0;
    setImagelist(AfxGetModuleHandle(), kBitmapTreeChecks, kCheckImageWidth, 0, kCheckImageMask);
    return 1;
}

int ITreeChecks::getCheck(HTREEITEM item) {
    int image = 0, selectedImage = 0;
    getItemImage(item, image, selectedImage);
    return image;
}

void ITreeChecks::setCheck(HTREEITEM item, int state, bool withChildren, bool withParents) {
    // Setting the selected image to the same index keeps the box unchanged while the item is
    // selected; if the item cannot be set, nothing else happens.
    if (!setItemImage(item, state, state)) return;
    if (withChildren) setSubitemsCheck(item, state);
    if (withParents) recalcParents(item);
}

void ITreeChecks::setSubitemsCheck(HTREEITEM item, int state) {
    if (!item) return;
    // Depth-first: each child's whole subtree is set before its next sibling.
    for (HTREEITEM child = getChildItem(item); child; child = getNextSiblingItem(child)) {
        setItemImage(child, state, state);
        setSubitemsCheck(child, state);
    }
}

// Example: children in states 1 and 2 give 2 | 3 = 3, which StateOfFlags turns into 2.
int ITreeChecks::childFlags(HTREEITEM item) {
    int flags = 0;
    for (HTREEITEM child = getChildItem(item); child; child = getNextSiblingItem(child))
        flags |= FlagsOfState(getCheck(child));
    return flags;
}

// A checked parent with data of its own counts as a checked part.
void ITreeChecks::recalcParents(HTREEITEM item) {
    // The walk stops at the first ancestor that keeps its state, since every higher ancestor
    // depends only on states that have not changed.
    for (HTREEITEM parent = getParentItem(item); parent; parent = getParentItem(parent)) {
        int state = getCheck(parent);
        // Example: a parent with data, checked, and only unchecked children gets 2 | 1 = 3, so it
        // becomes partly checked. A parent without data follows its children alone.
        int flags = (getItemData(parent) != 0 && state != 0) ? kSomeChecked : 0;
        int newState = StateOfFlags(flags | childFlags(parent));
        if (newState == state) return;
        setItemImage(parent, newState, newState);
    }
}

void ITreeChecks::recalcTree(HTREEITEM item) { recalcSubtree(item); }

// An item with data adds its own state to its children's. A leaf without
// data has nothing to go by and keeps its state.
int ITreeChecks::recalcSubtree(HTREEITEM item) {
    int flags = 0;
    for (HTREEITEM child = getChildItem(item); child; child = getNextSiblingItem(child))
        flags |= recalcSubtree(child);
    // For null the children are the root items, and there is no item to update.
    if (!item) return flags;
    int state = getCheck(item);
    if (getItemData(item) != 0) flags |= FlagsOfState(state);
    // Flags 0, a leaf without data, leaves the state as it is.
    if (flags && StateOfFlags(flags) != state) {
        state = StateOfFlags(flags);
        setItemImage(item, state, state);
    }
    // The final state's flags go up, so a partly checked item reports 3 to its parent.
    return FlagsOfState(state);
}

void ITreeChecks::setCheckAll(int state) {
    // Items without data are not set here; recalcTree then derives the parents from their
    // children.
    for (HTREEITEM item = nextItem(nullptr); item; item = nextItem(item))
        if (getItemData(item) != 0) setItemImage(item, state, state);
    recalcTree(nullptr);
}

void ITreeChecks::toggle(HTREEITEM item) {
    // A partly checked item (2) becomes unchecked.
    setCheck(item, getCheck(item) == 0 ? 1 : 0, true, true);
}

void ITreeChecks::reportCheckChanged(HTREEITEM item) {
    if (!m_parent) return;
    IEvent changed(this, evCheckChanged, getHandle());
    changed.data = item;
    // The item handle goes in both data and lParam.
    changed.lParam = reinterpret_cast<LPARAM>(item);
    m_parent->handleEvent(&changed);
}
