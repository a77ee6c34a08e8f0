/*
 * CommandWalk goes through the tree from its top items, carrying a Kind and the current map name.
 * The Kind changes at the "MAPS" component (to catalogue) and at each map (to map component).
 * Every checked item with data appends its lines to the shared list before its children do, so the
 * commands follow tree order.
 */
#include "ComponentCommands.h"

#include "ComponentSize.h"
#include "SetupScript.h"

namespace {

// The three kinds of items: the components of the list, the groups and
// maps of the catalogue under the "MAPS" item, and the components of a map.
enum class Kind { kComponent, kCatalogue, kMapComponent };

CString CopyCommand(const char* source, const char* destination) {
    return CString("copy \"") + source + "\" \"" + destination + "\"";
}

class CommandWalk {
public:
    CommandWalk(const ComponentTree& tree, cStringArray& commands)
        : m_tree(tree), m_commands(commands) {}

    void WalkChildren(TreeItem parent, Kind kind, const char* map) {
        for (TreeItem item = m_tree.FirstChild(parent); item; item = m_tree.NextSibling(item))
            Walk(item, kind, map);
    }

private:
    void Walk(TreeItem item, Kind kind, const char* map) {
        const ComponentItem* data = m_tree.Data(item);
        // An unchecked item or one without data cuts off its whole subtree.
        if (m_tree.State(item) == kUnchecked || !data) return;
        if (kind == Kind::kComponent && data->section == "MAPS") {
            m_commands.Add(CopyCommand(ScriptValue("MAPS", "path"), "<mapdst>"));
            // The catalogue's groups and maps have no map name until a map is reached.
            WalkChildren(item, Kind::kCatalogue, "");
        } else if (kind == Kind::kCatalogue && !data->map.IsEmpty()) {
            m_commands.Add(CopyCommand("<mapsrc>\\" + data->map + ".*", "<mapdst>"));
            WalkChildren(item, Kind::kMapComponent, data->map);
        } else {
            // Catalogue groups without a map add no lines of their own, but their children are
            // still walked.
            if (kind != Kind::kCatalogue) AppendSectionCommands(data->section, kind, map);
            WalkChildren(item, kind, map);
        }
    }

    void AppendSectionCommands(const CString& section, Kind kind, const char* map) {
        if (section.IsEmpty()) return;
        cStringArray commands = ScriptCommands(section);
        for (int i = 0; i < commands.GetSize(); ++i) {
            CString command = commands[i];
            // Only a map's components have "<map>" replaced, with the name of the map above them.
            if (kind == Kind::kMapComponent) ReplaceMapReferences(command, map);
            m_commands.Add(command);
        }
    }

    const ComponentTree& m_tree;
    cStringArray& m_commands;
};

} // namespace

void AppendComponentCommands(const ComponentTree& tree, cStringArray& commands) {
    CommandWalk(tree, commands).WalkChildren(nullptr, Kind::kComponent, "");
}
