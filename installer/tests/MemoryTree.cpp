/*
 * Keeps the component tree in memory. Every node is owned by m_nodes in the order it was added,
 * and a TreeItem is just that node's address cast, so handles stay valid until the tree is
 * destroyed. Structure lives in each node's parent pointer and children list. Top-level items have
 * no parent and are found by scanning m_nodes, so their order is the order of adding. Find and
 * States walk the items with NextItem in tree order, while Picture draws each top-level item and
 * its children depth first.
 */
#include "MemoryTree.h"

#include "CheckStates.h"

struct MemoryTree::Node {
    std::string text;
    int state = 0;
    bool expanded = false;
    ComponentItem* data = nullptr;
    Node* parent = nullptr;
    std::vector<Node*> children;
};

MemoryTree::MemoryTree() = default;
MemoryTree::~MemoryTree() = default;

MemoryTree::Node* MemoryTree::NodeOf(TreeItem item) const { return reinterpret_cast<Node*>(item); }

TreeItem MemoryTree::AddItem(TreeItem parent, const char* text, int state, ComponentItem* data) {
    // unique_ptr keeps each node at one address as the vector grows, which the cast handles depend
    // on.
    m_nodes.push_back(std::make_unique<Node>());
    Node* node = m_nodes.back().get();
    node->text = text;
    node->state = state;
    node->data = data;
    node->parent = NodeOf(parent);
    if (node->parent) node->parent->children.push_back(node);
    return reinterpret_cast<TreeItem>(node);
}

void MemoryTree::Expand(TreeItem item) { NodeOf(item)->expanded = true; }

TreeItem MemoryTree::FirstChild(TreeItem item) const {
    // A null item asks for the first top-level item.
    if (!item) {
        for (const auto& node : m_nodes)
            if (!node->parent) return reinterpret_cast<TreeItem>(node.get());
        return nullptr;
    }
    const Node* node = NodeOf(item);
    return node->children.empty() ? nullptr : reinterpret_cast<TreeItem>(node->children[0]);
}

TreeItem MemoryTree::NextSibling(TreeItem item) const {
    const Node* node = NodeOf(item);
    if (node->parent) {
        const std::vector<Node*>& siblings = node->parent->children;
        for (size_t i = 0; i + 1 < siblings.size(); ++i)
            if (siblings[i] == node) return reinterpret_cast<TreeItem>(siblings[i + 1]);
        return nullptr;
    }
    // A top-level item's next sibling is the next parentless node added after it.
    bool passed = false;
    for (const auto& other : m_nodes) {
        if (passed && !other->parent) return reinterpret_cast<TreeItem>(other.get());
        if (other.get() == node) passed = true;
    }
    return nullptr;
}

TreeItem MemoryTree::Parent(TreeItem item) const {
    return reinterpret_cast<TreeItem>(NodeOf(item)->parent);
}

int MemoryTree::State(TreeItem item) const { return NodeOf(item)->state; }

void MemoryTree::SetState(TreeItem item, int state) { NodeOf(item)->state = state; }

ComponentItem* MemoryTree::Data(TreeItem item) const { return NodeOf(item)->data; }

TreeItem MemoryTree::Find(const char* caption) const {
    for (TreeItem item = NextItem(*this, nullptr); item; item = NextItem(*this, item))
        if (NodeOf(item)->text.rfind(caption, 0) == 0) return item;
    return nullptr;
}

void MemoryTree::Draw(const Node& node, int depth, std::string& picture) const {
    picture += std::string(2 * depth, ' ') + node.text + " [" + std::to_string(node.state) + "]" +
               (node.expanded ? " +" : "") + "\n";
    for (const Node* child : node.children) Draw(*child, depth + 1, picture);
}

std::string MemoryTree::Picture() const {
    std::string picture;
    for (const auto& node : m_nodes)
        if (!node->parent) Draw(*node, 0, picture);
    return picture;
}

std::string MemoryTree::States() const {
    std::string states;
    for (TreeItem item = NextItem(*this, nullptr); item; item = NextItem(*this, item))
        states +=
            (states.empty() ? "" : " ") + NodeOf(item)->text + ":" + std::to_string(State(item));
    return states;
}
