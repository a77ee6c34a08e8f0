#include "ComponentTree.h"

#include "ComponentSize.h"
#include "DiagnosticTally.h"
#include "InstallState.h"
#include "MapCatalogue.h"
#include "SetupScript.h"
#include "util/cStringArray.h"

ComponentItems::~ComponentItems() {
    for (int i = 0; i < m_items.GetSize(); ++i) delete static_cast<ComponentItem*>(m_items[i]);
}

ComponentItem* ComponentItems::Add(DWORD size, const char* section, const char* map) {
    ComponentItem* item = new ComponentItem;
    item->size = size;
    item->section = section;
    item->map = map;
    m_items.Add(item);
    return item;
}

void ParseComponentLines(const char* text, std::vector<ComponentLine>& lines) {
    cStringArray rows(text, "\r\n", false);
    for (int i = 0; i < rows.GetSize(); ++i) {
        cString row(rows[i]);
        ComponentLine line;
        while (row[line.depth] == '~') ++line.depth;
        row.DeleteTo(line.depth);
        line.hasSection = row.Find(';') >= 0;
        cString caption = row.GetToken(";");
        caption.Trim();
        row.Trim();
        row.ToUpper();
        if (caption.IsEmpty() && row.IsEmpty()) continue;
        line.caption = caption;
        line.section = row;
        lines.push_back(line);
    }
}

CString ComponentText(const char* caption, DWORD size) {
    CString text = caption;
    if (size != 0) text += " [" + SizeText(size) + "]";
    return text;
}

namespace {

bool IsMapsLine(const ComponentLine& line) { return line.section == "MAPS"; }

// Adds the lines of "COMPONENTS" to a tree. Lines are consumed in order by
// one cursor; a line shallower than the level being filled ends that level.
class TreeBuilder {
public:
    TreeBuilder(ComponentTree& tree, ComponentItems& items, InstallState& state)
        : m_tree(tree), m_items(items), m_state(state) {}

    void Build(const char* list) {
        ParseComponentLines(list, m_lines);
        DropMalformedLines();
        size_t next = 0;
        AddComponents(nullptr, 0, m_lines, next);
    }

private:
    // Lines nested too deep for the tree go, and with them the lines they
    // would have held; a line without ";" stays, as a group.
    void DropMalformedLines() {
        DiagnosticTally tooDeep(cString("COMPONENTS: lines nested deeper than ") +
                                cString(kMaxComponentDepth) + " levels dropped");
        DiagnosticTally withoutSeparator("COMPONENTS: lines without \";\" taken as groups");
        std::vector<ComponentLine> kept;
        for (const ComponentLine& line : m_lines) {
            if (line.depth > kMaxComponentDepth) {
                tooDeep.Add(line.caption);
                continue;
            }
            if (!line.hasSection) withoutSeparator.Add(line.caption);
            kept.push_back(line);
        }
        tooDeep.Report();
        withoutSeparator.Report();
        m_lines.swap(kept);
    }

    // Fills parent with the lines from next that are at depth or deeper. For
    // the components of a map (map not null) a component that needs nothing
    // for that map is left out, and its own lines come up one level.
    void AddComponents(TreeItem parent, int depth, const std::vector<ComponentLine>& lines,
                       size_t& next, const char* map = nullptr) {
        while (next < lines.size() && lines[next].depth >= depth) {
            const ComponentLine& line = lines[next++];
            if (!map && IsMapsLine(line)) {
                AddMaps(parent, line, next);
                continue;
            }
            DWORD size = ComponentSize(line.section, map ? map : "");
            if (map && size == 0) continue;
            TreeItem item = Add(parent, line.caption, size, line.section, "");
            AddComponents(item, line.depth + 1, lines, next, map);
        }
    }

    // The "MAPS" line: its item, then the catalogue that this line reads,
    // each map with the template of the deeper lines that follow.
    void AddMaps(TreeItem parent, const ComponentLine& line, size_t& next) {
        int firstNode = m_state.m_mapTree.GetSize();
        ReadMapCatalogue(m_state);
        TreeItem item =
            Add(parent, line.caption, ComponentSize(line.section, ""), line.section, "");
        std::vector<ComponentLine> mapTemplate;
        while (next < m_lines.size() && m_lines[next].depth > line.depth)
            mapTemplate.push_back(m_lines[next++]);
        AddCatalogue(item, m_state.m_mapTree, firstNode, mapTemplate, line.depth + 1);
        m_tree.Expand(item);
    }

    void AddCatalogue(TreeItem parent, const cPtrArray& nodes, int firstNode,
                      const std::vector<ComponentLine>& mapTemplate, int templateDepth) {
        for (int i = firstNode; i < nodes.GetSize(); ++i) {
            const CatalogueNode* node = static_cast<const CatalogueNode*>(nodes[i]);
            TreeItem item = Add(parent, node->caption, node->size, "", node->map);
            if (node->IsMap()) {
                size_t next = 0;
                AddComponents(item, templateDepth, mapTemplate, next, node->map);
            } else {
                AddCatalogue(item, node->children, 0, mapTemplate, templateDepth);
                m_tree.Expand(item);
            }
        }
    }

    TreeItem Add(TreeItem parent, const char* caption, DWORD size, const char* section,
                 const char* map) {
        ComponentItem* data = m_items.Add(size, section, map);
        return m_tree.AddItem(parent, ComponentText(caption, size), kChecked, data);
    }

    ComponentTree& m_tree;
    ComponentItems& m_items;
    InstallState& m_state;
    std::vector<ComponentLine> m_lines; // the whole list
};

} // namespace

void BuildComponentTree(ComponentTree& tree, ComponentItems& items, InstallState& state) {
    TreeBuilder(tree, items, state).Build(ScriptValue("COMPONENTS"));
}

CString ComponentHint(const ComponentTree& tree, TreeItem item) {
    cString hint;
    for (TreeItem at = item; at && hint.IsEmpty(); at = tree.Parent(at)) {
        const ComponentItem* data = tree.Data(at);
        if (data && !data->section.IsEmpty()) hint = ScriptValue(data->section, "hint");
    }
    if (hint.IsEmpty()) return kEmptyHint;
    if (hint.Find("\r\n") < 0) hint += "\r\n\xA0";
    return hint;
}
