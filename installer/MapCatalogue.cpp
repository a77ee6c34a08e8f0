#include "MapCatalogue.h"

#include "ComponentSize.h"
#include "DiagnosticTally.h"
#include "Diagnostics.h"
#include "InstallState.h"
#include "SetupScript.h"
#include "framework/CFile.h"
#include "util/cStringArray.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

CatalogueNode::~CatalogueNode() { FreeCatalogue(children); }

void FreeCatalogue(cPtrArray& nodes) {
    for (int i = 0; i < nodes.GetSize(); ++i) delete static_cast<CatalogueNode*>(nodes[i]);
    nodes.RemoveAll();
}

namespace {

const int kTopLevel = 2;
const char kMapCode = 27; // ESC

// The sizes of the files beside the catalogue by base name, listed once: a
// catalogue of many maps would otherwise search the folder once per map.
// The base name of a file is its name up to the first dot, so the sizes of
// "north" are those of the files that "north.*" matches.
class FolderSizes {
public:
    explicit FolderSizes(const CString& folder) : m_folder(folder) {}

    DWORD SizeOf(const cString& map) {
        if (map.Find('*') >= 0 || map.Find('?') >= 0)
            return MatchingFilesSize(m_folder + map + ".*");
        if (!m_listed) List();
        auto found = m_sizes.find(cString::UpperCase(map).GetString());
        return found == m_sizes.end() ? 0 : found->second;
    }

private:
    void List() {
        m_listed = true;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(m_folder + "*", &found);
        if (search == INVALID_HANDLE_VALUE) return;
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            cString base = cString::UpperCase(found.cFileName);
            base.DeleteFromChar('.', true);
            DWORD& size = m_sizes[base.GetString()];
            size = AddSizes(size, found.nFileSizeLow);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }

    CString m_folder;                               // with its backslash
    bool m_listed = false;                          // the folder was read
    std::unordered_map<std::string, DWORD> m_sizes; // upper-cased base name to bytes
};

// Reads catalogue lines from the first on, one level per call.
class CatalogueParser {
public:
    CatalogueParser(const char* text, const char* folder)
        : m_lines(text, "\r\n", false), m_files(folder) {}

    void Parse(cPtrArray& nodes) {
        ParseLevel(kTopLevel, nodes);
        m_nameless.Report();
        m_withoutFiles.Report();
        if (m_next < m_lines.GetSize())
            ReportDiagnostic(cString("Map catalogue: lines from ") + cString(m_next + 1) +
                             " on dropped, they fit no level");
    }

private:
    // A code is a signed byte, so no line reaches a level above 127 and the
    // nesting ends there.
    void ParseLevel(int level, cPtrArray& nodes) {
        while (m_next < m_lines.GetSize()) {
            cString line(m_lines[m_next]);
            int code = static_cast<signed char>(line[0]);
            if (code < level) return;
            ++m_next;
            line.DeleteTo(1);
            CatalogueNode* node = code == kMapCode ? ParseMap(line) : ParseGroup(line, level);
            if (node) nodes.Add(node);
        }
    }

    // "north.dat North": the files north.* beside the catalogue; null when
    // there are none.
    CatalogueNode* ParseMap(cString& line) {
        int dot = line.Find('.');
        cString name = line.Extract(0, dot < 0 ? line.GetLength() : dot);
        if (name.IsEmpty()) {
            m_nameless.Add(line);
            return nullptr;
        }
        DWORD size = m_files.SizeOf(name);
        if (size == 0) {
            m_withoutFiles.Add(name);
            return nullptr;
        }
        line.GetToken(" ");
        CatalogueNode* node = new CatalogueNode;
        node->map = name;
        node->size = size;
        node->caption = line;
        return node;
    }

    // "|12 Europe": the caption follows the number; null when no line below
    // the group gave it a child.
    CatalogueNode* ParseGroup(cString& line, int level) {
        if (line[0] == '|') line.DeleteTo(1);
        line.GetIntToken(10);
        CatalogueNode* node = new CatalogueNode;
        node->caption = line;
        ParseLevel(level + 1, node->children);
        if (node->children.GetSize() > 0) return node;
        delete node;
        return nullptr;
    }

    cStringArray m_lines; // the non-empty lines of the file
    FolderSizes m_files;  // the files beside the catalogue
    int m_next = 0;       // the first line not yet read
    DiagnosticTally m_nameless{"Map catalogue: maps without a name left out"};
    DiagnosticTally m_withoutFiles{"Map catalogue: maps without files left out"};
};

} // namespace

void ParseMapCatalogue(const char* text, const char* folder, cPtrArray& nodes) {
    CatalogueParser(text, folder).Parse(nodes);
}

void ReadMapCatalogue(InstallState& state) {
    CString path = ScriptValue("MAPS", "path");
    if (path.IsEmpty()) return;
    state.ExpandAliases(path);
    DWORD size = 0;
    BYTE* bytes = CFile::ReadAll(path, size);
    if (!bytes) {
        ReportDiagnostic("Failed to load: " + path);
        return;
    }
    cString text(reinterpret_cast<const char*>(bytes));
    if (static_cast<DWORD>(text.GetLength()) < size)
        ReportDiagnostic("Map catalogue: the text after a zero byte dropped: " + path);
    std::free(bytes);
    if (cString::NeedConvertDosToWin(text)) text.DosToWin(true);
    cString folder(path);
    folder.PathOnly();
    state.m_mapFolder = folder;
    ParseMapCatalogue(text, folder, state.m_mapTree);
}
