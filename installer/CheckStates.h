// The check rules of the component tree. A group is checked when all it holds
// is checked, unchecked when nothing is, and partly checked otherwise; a
// group with files of its own counts those files as one more part, checked
// with the group itself.
//
//   ToggleCheck(tree, item);                  // the item, all below it, then its groups
//   label.setText(SizeText(RequiredSize(tree)));
#pragma once

#include "ComponentTree.h"

// Unchecked becomes checked; checked and partly checked become unchecked.
// The new state goes to the item and every item below it; then the groups
// above it follow.
void ToggleCheck(ComponentTree& tree, TreeItem item);

// Recomputes the items above item, nearest first, and stops at the first
// one whose state stays as it was.
void UpdateAncestors(ComponentTree& tree, TreeItem item);

// Gives every item of the tree the state (Select all, Clear all).
void SetAllChecks(ComponentTree& tree, int state);

// The bytes of every item that is checked or partly checked.
DWORD RequiredSize(const ComponentTree& tree);

// The item after item in a walk of the whole tree, parents before their
// children; null item gives the first one, and null follows the last.
TreeItem NextItem(const ComponentTree& tree, TreeItem item);
