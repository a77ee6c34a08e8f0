// The drop-down choice over a native "COMBOBOX" window: a drop-down list
// (the user picks an item) or an editable drop-down (the user may also type).
//
//   IChoice* size = new IChoice(false, false);
//   size->addItem("Small");
//   size->addItem("Large");
//   size->select("Large");          // kept until the window exists
//   page->add("n", size, "size");   // a pick raises evTextChanged, evAction
//
// Before create the box keeps its items and selection itself and moves them
// into the window when it is made; when the window goes, its items and
// selection come back to the box. Item data lives in the window only.
#pragma once

#include "core/IComponent.h"

// The combo box control identifier.
const UINT kChoiceControlId = 61443;

class VELMAR_API IChoice : public IComponent {
    DECLARE_DYNAMIC(IChoice)
public:
    IChoice();
    IChoice(bool editable, bool sorted);
    // The second value has no effect.
    IChoice(int horizontalExtent, int unused, bool editable);

    // Keeps the window's items and selection when the window goes.
    int handleEvent(IEvent* event) override;
    // The preferred height, and at least five times as wide as high.
    SIZE minimumSize() override;
    // 20 wide by the font height + 8 (100 high without a window); cached.
    SIZE preferredSize(RECT space) override;
    // The closed box keeps its own height, centred in a taller space; the
    // window gets ten closed heights, the height of the opened list.
    void setWindowPos(int x, int y, int cx, int cy, int forceMove, int repaint) override;
    // A "COMBOBOX" window filled with the kept items; 0 without a valid
    // parent.
    int create(HWND parentWindow) override;
    // Enter and Tab in the edit field of an editable box reach the box.
    int preTranslateMessage(MSG* message) override;

    // Takes effect at create.
    void setSort(int on) { m_sorted = on != 0; }

    // Items. Without a window addItem and insertItem keep the text and
    // answer -1; insertItem keeps it only when the index is below the count.
    int addItem(const char* text);
    int insertItem(int index, const char* text);
    void deleteItem(int index);
    void deleteAll();
    int countItems();
    // "" out of range.
    CString getItem(int index);
    // The window's item only: 0 and "" without a window.
    int getLBTextLen(int index);
    CString getLBText(int index);
    // -1 without a window.
    int setItemData(int index, DWORD value);
    // 0 without a window, out of range or for index -1.
    DWORD getItemData(int index);
    // The item equal to the text ignoring case; -1 when none or without a
    // window.
    int indexof(const char* text);
    // Empties the box and adds every token of the text between the
    // delimiters (no quoting); returns the number of items. Without
    // delimiters there are no tokens and the box stays empty.
    int setItems(const char* text, const char* delimiters);
    // Every item followed by the separator.
    CString getItems(const char* separator);

    // Selection.
    void select(int index);
    // The item equal to the text ignoring case, else (with a window) the
    // first beginning with it; whether one was found.
    bool select(const char* text);
    // Selects the first item carrying the value; false when none does or
    // when the selected item carries it already.
    bool selectByData(DWORD value);
    // -1 when none.
    int getSelectedIndex();
    CString getSelectedItem();
    // Selects characters start to end in the edit field.
    void setselect(int start, int end);

    bool isEditable() const { return m_editable; }

private:
    // Moves the kept items into the new window, keeping the selected one.
    void movePendingIntoWindow();
    // Keeps the window's items and selection before it goes.
    void keepWindowItems();

    CStringArray m_pending;            // items while there is no window
    int m_selected = -1;               // selection while there is no window; -1: none
    bool m_sorted = false;             // CBS_SORT
    bool m_editable = false;           // CBS_DROPDOWN rather than CBS_DROPDOWNLIST
    int m_horizontalExtent = 0;        // pixels; 0: none
    RECT m_applied = {-5, -5, -5, -5}; // last position and size given to the window
};
