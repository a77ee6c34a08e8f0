// A list of text items over a native "LISTBOX" window, with single or
// multiple selection. A selection change raises evListSelect, a double
// click evAction.
//
//   IList* files = new IList(8, true, false);   // 8 rows, multiple selection
//   panel->add("c", files, "files");
//   files->addItem("readme.txt");
//   for (int i = files->getSelectedIndex(-1); i != -1; i = files->getSelectedIndex(i)) ...
//
// The list keeps no items itself: without a window every operation does
// nothing and answers -1, 0 or "".
#pragma once

#include "core/IComponent.h"

// The list box control identifier.
const UINT kListControlId = 61444;

class VELMAR_API IList : public IComponent {
    DECLARE_DYNAMIC(IList)
public:
    // Visible, vertical scroll bar, notifying, any height.
    IList();
    // Rows 0: five rows.
    IList(int rowCount, bool multiple, bool sorted);

    // Room for the rows and the widest of the first ten items, at most 250
    // wide; 0 x 0 without a window.
    SIZE preferredSize(RECT space) override;
    // A "LISTBOX" window; 0 without a valid parent.
    int create(HWND parentWindow) override;

    // Items.
    int addItem(const char* text);
    // Inserts before the index (-1: at the end).
    int addItem(const char* text, int index);
    // Nothing when the index is out of range.
    void replaceItem(const char* text, int index);
    void delItem(int index);
    // last - first + 1 items at first; nothing when last < first.
    void delItems(int first, int last);
    void clear();
    int countItems();
    // "" out of range.
    CString getItem(int index);
    int setItemData(int index, DWORD value);
    // 0 out of range.
    DWORD getItemData(int index);
    // The first item beginning with the text, ignoring case; -1 when none.
    int find(const char* text);

    // Selection. select(index) adds to a multiple selection, replaces a
    // single one, and raises evListSelect as a user's selection would.
    void select(int index);
    // Selects the first item beginning with the text; its index or -1.
    int select(const char* text);
    // Multiple selection only.
    void deselect(int index);
    int countSelectedItems();
    // Single selection: the selected item (-1 for none). Multiple: the
    // first selected item after the index (-1: the first of all); -1 when
    // there is none.
    int getSelectedIndex(int after);
    CString getSelectedItem(int after);
    bool isSelected(int index);
    bool allowsMultipleSelections();
    void setMultipleSelections(bool on);

    // Scrolling.
    // Makes the item the top one.
    void ensureVisible(int index);
    // The top item.
    int getVisibleIndex();
    // Scrolls the item to the middle, as far as the list allows.
    void makeVisible(int index);
    void setHorzExtent(int pixels);
    // Whole rows that fit the list at the moment.
    int getRows();

private:
    // Selects without raising an event.
    void setSelection(int index);

    unsigned m_style = 0;    // window style; 0: built from the flags below
    int m_rows = 0;          // rows to show; 0: five
    bool m_multiple = false; // LBS_MULTIPLESEL
    bool m_sorted = false;   // LBS_SORT
};
