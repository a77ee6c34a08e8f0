// The installation's process-wide state: one record that every installer
// step reads and fills, from the first page to the final message. It also
// owns the installation folder and the cache of resolved path aliases.
//
//   TheInstallState().SetInstallFolder("C:\\Program Files\\Product");
//   CString path = "<install>\\uninst.dat";
//   ExpandAliases(path);   // "C:\Program Files\Product\uninst.dat"
#pragma once

#include "util/cPtrArray.h"
#include "util/cString.h"
#include "util/cStringArray.h"
#include "util/sDictionary.h"

class InstallState {
public:
    InstallState() = default;
    ~InstallState(); // frees the map tree
    InstallState(const InstallState&) = delete;
    InstallState& operator=(const InstallState&) = delete;

    // The installation folder, with a backslash appended when missing; every
    // resolved alias is forgotten, since some ("install", "mapdst") follow it.
    void SetInstallFolder(const char* folder);
    // Sets the folder from the script's "DEFINSTDIR", aliases expanded.
    void SetDefaultInstallFolder();
    // Replaces every "<alias>" in text by its folder, then turns doubled
    // backslashes into one except at the very start (a network path).
    void ExpandAliases(CString& text);

    // Undo entries go to the front of the undo list, so it runs newest
    // first. A file's lastWrite (its source's, for copied files) becomes the
    // entry's time stamp; null for none.
    void AddUndoEntry(int type, const char* path, const FILETIME* lastWrite = nullptr);
    void AddRegistryUndoEntry(HKEY root, const char* keyPath);
    // Removes every entry's file, empty folder or key without subkeys, newest
    // first, and empties the list. Failures are ignored: what cannot go stays.
    void UndoAll();

    // The default-section key of the message that ends the installation.
    const char* FinalMessageKey() const;

    // Fields, in the order the installation fills them.
    CString m_engineVersion;  // database engine found; empty when none
    CString m_mapFolder;      // folder of the map catalogue file
    CString m_installFolder;  // ends with a backslash once set
    cStringArray m_undoList;  // what the run created, newest first
    cStringArray m_commands;  // installation commands in collection order
    cPtrArray m_mapTree;      // CatalogueNode records of the map catalogue
    sDictionary m_aliasCache; // alias name (any case) to its folder
    BYTE m_cancelled = 0;     // the user stopped the installation
    BYTE m_error = 0;         // a file error was ignored

private:
    CString ResolveAlias(const CString& name);
};

// The one state of this process.
InstallState& TheInstallState();

// ExpandAliases on the process-wide state.
void ExpandAliases(CString& text);
