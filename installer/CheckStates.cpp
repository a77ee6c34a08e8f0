/*
 * Keeps the check states of the tree consistent. ToggleCheck gives an item and its subtree one
 * state, then UpdateAncestors recomputes the groups above it with StateOfGroup. NextWithin is a
 * walk of parents before children that all helpers share, and RequiredSize sums the sizes along
 * it.
 */
#include "CheckStates.h"

#include "ComponentSize.h"

namespace {

// The walk of NextItem kept inside root's subtree (null root: the whole tree).
TreeItem NextWithin(const ComponentTree& tree, TreeItem item, TreeItem root) {
    if (TreeItem child = tree.FirstChild(item)) return child;
    // Climbing stops at root, so root's own siblings are never reached.
    for (; item != root; item = tree.Parent(item))
        if (TreeItem sibling = tree.NextSibling(item)) return sibling;
    return nullptr;
}

void SetSubtreeState(ComponentTree& tree, TreeItem root, int state) {
    // The walk starts at root's first child, so root keeps its state; a root without children
    // changes nothing.
    for (TreeItem item = NextWithin(tree, root, root); item; item = NextWithin(tree, item, root))
        tree.SetState(item, state);
}

// Flag 1: some part unchecked; flag 2: some part checked.
int StateOfGroup(const ComponentTree& tree, TreeItem group) {
    int flags = 0;
    const ComponentItem* data = tree.Data(group);
    // A group's own files count as a part only when it declares a size and is not unchecked.
    if (data && data->size != 0 && tree.State(group) != kUnchecked) flags |= 2;
    for (TreeItem child = tree.FirstChild(group); child; child = tree.NextSibling(child)) {
        int state = tree.State(child);
        // A partly checked child sets both flags; a group reached here has at least one child, so
        // flags are never 0.
        flags |= state == kUnchecked ? 1 : state == kChecked ? 2 : 3;
    }
    return flags == 1 ? kUnchecked : flags == 2 ? kChecked : kPartlyChecked;
}

} // namespace

TreeItem NextItem(const ComponentTree& tree, TreeItem item) {
    return NextWithin(tree, item, nullptr);
}

void ToggleCheck(ComponentTree& tree, TreeItem item) {
    if (!item) return;
    int state = tree.State(item) == kUnchecked ? kChecked : kUnchecked;
    tree.SetState(item, state);
    SetSubtreeState(tree, item, state);
    UpdateAncestors(tree, item);
}

void UpdateAncestors(ComponentTree& tree, TreeItem item) {
    for (TreeItem group = item ? tree.Parent(item) : nullptr; group; group = tree.Parent(group)) {
        int state = StateOfGroup(tree, group);
        // Groups further up cannot change once one group keeps its state.
        if (state == tree.State(group)) return;
        tree.SetState(group, state);
    }
}

void SetAllChecks(ComponentTree& tree, int state) { SetSubtreeState(tree, nullptr, state); }

DWORD RequiredSize(const ComponentTree& tree) {
    DWORD total = 0;
    for (TreeItem item = NextItem(tree, nullptr); item; item = NextItem(tree, item)) {
        const ComponentItem* data = tree.Data(item);
        // A partly checked item counts its full size; the total saturates in AddSizes.
        if (data && tree.State(item) != kUnchecked) total = AddSizes(total, data->size);
    }
    return total;
}
