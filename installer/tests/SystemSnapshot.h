// Files, folders and registry keys as the tests see them: snapshots to
// compare before and after, and the small file operations around them.
#pragma once

#include "framework/Win32Types.h"

#include <map>
#include <string>
#include <vector>

// Every file and folder below a root: a folder maps to "<dir>", a file to
// its size, a digest of its bytes and its last-write time.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot SnapshotTree(const std::string& root);

// Appends the key below root at path, when it exists, then each of its
// values as "path name=data" and its subkeys the same way.
void SnapshotKeysInto(HKEY root, const std::string& path, std::vector<std::string>& keys);
void DeleteKeyTree(HKEY root, const std::string& path);

// A file with the text, its last-write time set to the year given (UTC,
// 1 January, noon).
void WriteFileAt(const std::string& path, const std::string& bytes, int year = 2001);
std::string ReadWholeFile(const std::string& path);
FILETIME LastWriteOf(const std::string& path);
bool PathExists(const std::string& path);
// Removes the folder (with a backslash) and everything in it.
void RemoveTree(const std::string& folder);
