// The tree of components that the components page offers: built from the
// script's "COMPONENTS" list and the map catalogue, one ComponentItem per
// item. The rules over it (building, check states, hints, the commands of
// the chosen components) see the tree only through ComponentTree, so they
// work the same over the page's tree control and over plain data.
//
// "COMPONENTS" holds one component per line: leading "~" give the depth,
// then the caption, ";" and the section that describes the component:
//
//   Program;PROGRAM
//   ~Help files;HELP
//   Maps;MAPS              the map catalogue goes here, one item per map;
//   ~Map data;MAPDATA      deeper lines are a template repeated under each map
#pragma once

#include "util/cPtrArray.h"
#include "util/cString.h"

#include <vector>

class InstallState;

// One component, attached to its tree item as the item's data.
struct ComponentItem {
    DWORD size = 0;  // bytes the component needs; 0 for a group without files
    CString section; // its script section, upper-cased; empty for catalogue items
    CString map;     // the map's base name for catalogue maps; empty otherwise
};

// Owns the ComponentItem records of one tree and frees them with itself.
class ComponentItems {
public:
    ComponentItems() = default;
    ~ComponentItems();
    ComponentItems(const ComponentItems&) = delete;
    ComponentItems& operator=(const ComponentItems&) = delete;

    ComponentItem* Add(DWORD size, const char* section, const char* map);
    int GetSize() const { return m_items.GetSize(); }

private:
    cPtrArray m_items; // ComponentItem records, owned
};

// An item of a ComponentTree; null stands for the tree's invisible root.
struct ComponentTreeItem;
using TreeItem = ComponentTreeItem*;

// Check states are item images: 0 unchecked, 1 checked, 2 partly checked.
enum CheckState { kUnchecked = 0, kChecked = 1, kPartlyChecked = 2 };

// The operations the component rules need from a tree.
class ComponentTree {
public:
    virtual ~ComponentTree() = default;

    // Appends an item as the last child of parent (null: at the top).
    virtual TreeItem AddItem(TreeItem parent, const char* text, int state, ComponentItem* data) = 0;
    virtual void Expand(TreeItem item) = 0;

    // Null item: the first top-level item. Null when there is none.
    virtual TreeItem FirstChild(TreeItem item) const = 0;
    virtual TreeItem NextSibling(TreeItem item) const = 0;
    virtual TreeItem Parent(TreeItem item) const = 0; // null at the top

    virtual int State(TreeItem item) const = 0;
    virtual void SetState(TreeItem item, int state) = 0;
    virtual ComponentItem* Data(TreeItem item) const = 0;
};

// How deep "~" may nest a component; deeper lines are dropped.
inline constexpr int kMaxComponentDepth = 100;

// One line of "COMPONENTS".
struct ComponentLine {
    int depth = 0;           // the number of leading "~"
    CString caption;         // the text up to the first ";", blanks trimmed
    CString section;         // the rest, upper-cased and trimmed; empty for a group
    bool hasSection = false; // false when the line holds no ";"
};

// Splits text into one ComponentLine per non-blank line.
void ParseComponentLines(const char* text, std::vector<ComponentLine>& lines);

// Builds the tree of "COMPONENTS", every item checked. Each "MAPS" line
// reads the map catalogue into state and shows the maps it read, each with
// the lines below the "MAPS" line as its components. Malformed lines are
// dropped with a diagnostic.
void BuildComponentTree(ComponentTree& tree, ComponentItems& items, InstallState& state);

// The text of an item: the caption and, for a size that is not 0, " [" size
// text "]".
CString ComponentText(const char* caption, DWORD size);

// Two lines of a single no-break space each: the hint label's empty text,
// which keeps it two lines high.
inline constexpr char kEmptyHint[] = "\xA0\r\n\xA0";

// The "hint" of the item's section, else of the nearest ancestor that has
// one; always at least two lines (kEmptyHint when none has one).
CString ComponentHint(const ComponentTree& tree, TreeItem item);
