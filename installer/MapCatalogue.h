// The map catalogue: a text file, named by "MAPS" "path", that lists the maps
// a product can install, in groups. Each line starts with a code character:
//
//   \x02|1 Europe           a group: code, optional "|", a number, the caption
//   \x03 7 North            a group one level deeper (code 3)
//   \x1B north.dat North    a map (ESC): its files are north.* beside the catalogue
//
// A line belongs to the level being read while its code is not below that
// level's code (2 at the top); a group holds the deeper lines after it. Maps
// without files and groups that end up empty are left out. Text in the DOS
// code page is converted to the Windows one.
#pragma once

#include "util/cPtrArray.h"
#include "util/cString.h"

class InstallState;

// A group of maps, or a map.
struct CatalogueNode {
    CatalogueNode() = default;
    ~CatalogueNode();
    CatalogueNode(const CatalogueNode&) = delete;
    CatalogueNode& operator=(const CatalogueNode&) = delete;

    bool IsMap() const { return size != 0 && !map.IsEmpty(); }

    CString caption;    // shown in the tree
    CString map;        // the base name of the map's files; empty for a group
    DWORD size = 0;     // the map's files together; 0 for a group
    cPtrArray children; // CatalogueNode records in file order, owned
};

// Deletes the nodes and empties the array.
void FreeCatalogue(cPtrArray& nodes);

// Appends the top-level nodes of catalogue text to nodes; maps are sized by
// their files in folder. What the levels cannot place (a line whose code is
// below 2, or a level deeper than a code can name) ends the catalogue, with a
// diagnostic.
void ParseMapCatalogue(const char* text, const char* folder, cPtrArray& nodes);

// Reads the catalogue file named by "MAPS" "path" (aliases expanded),
// appends its nodes to the state's map tree and makes its folder the map
// folder. No path, or a file that cannot be read, adds nothing.
void ReadMapCatalogue(InstallState& state);
