// A ComponentTree held in plain memory, for the tests of the component rules,
// with a text picture of itself to compare against:
//
//   "Program [1]\n  Help [0]\nMaps [2] +\n"   two spaces per level, the state
//                                            in brackets, "+" when expanded
#pragma once

#include "ComponentTree.h"

#include <memory>
#include <string>
#include <vector>

class MemoryTree : public ComponentTree {
public:
    MemoryTree();
    ~MemoryTree() override;

    TreeItem AddItem(TreeItem parent, const char* text, int state, ComponentItem* data) override;
    void Expand(TreeItem item) override;
    TreeItem FirstChild(TreeItem item) const override;
    TreeItem NextSibling(TreeItem item) const override;
    TreeItem Parent(TreeItem item) const override;
    int State(TreeItem item) const override;
    void SetState(TreeItem item, int state) override;
    ComponentItem* Data(TreeItem item) const override;

    // The first item whose text begins with caption, in tree order; null
    // when there is none.
    TreeItem Find(const char* caption) const;
    // The whole tree as text, as above.
    std::string Picture() const;
    // Each item as its text, a colon and its state, in tree order: "A:1 B:0".
    std::string States() const;

private:
    struct Node;
    Node* NodeOf(TreeItem item) const;
    void Draw(const Node& node, int depth, std::string& picture) const;

    std::vector<std::unique_ptr<Node>> m_nodes; // every item, in order of adding
};
