/*
 * Records files, folders and registry keys as comparable text and gives tests the small file and
 * key operations around those records. SnapshotTree walks a folder through SnapshotInto, which
 * gives each file its size, a digest from DigestOf and its last-write time, so two snapshots
 * differ whenever a file's bytes or time changed. SnapshotKeysInto lists a key, its values and its
 * subkeys depth first. DeleteKeyTree and RemoveTree undo what an installation leaves, and
 * WriteFileAt, ReadWholeFile, LastWriteOf and PathExists set up and check single files.
 */
#include "SystemSnapshot.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Size and a 64-bit FNV-1a digest of the bytes, read in pieces: a large
// file is never held whole.
std::string DigestOf(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
    // Each byte is XORed in before the multiply; that order is what makes this FNV-1a rather than
    // FNV-1.
    unsigned long long digest = 14695981039346656037ull, size = 0;
    static char chunk[65536];
    DWORD read = 0;
    // The loop ends when a read fails or returns zero bytes at end of file.
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) {
        for (DWORD i = 0; i < read; ++i)
            digest = (digest ^ static_cast<unsigned char>(chunk[i])) * 1099511628211ull;
        size += read;
    }
    CloseHandle(file);
    char text[64];
    // The digest is zero-padded to 16 hex digits, so equal sizes and bytes always give equal text.
    snprintf(text, sizeof text, "%llu bytes #%016llx", size, digest);
    return text;
}

// Folder must end with a backslash because "*" is appended to it. Relative is the path below the
// snapshot root, so "C:\\r\\a\\b.txt" under root "C:\\r\\" is keyed "a\\b.txt". A missing folder
// adds nothing.
void SnapshotInto(const std::string& folder, const std::string& relative, TreeSnapshot& tree) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        std::string path = folder + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree[relative + name] = "<dir>";
            SnapshotInto(path + "\\", relative + name + "\\", tree);
        } else {
            char time[32];
            // The high and low halves of the write time are printed as 16 hex digits, so a file
            // rewritten with the same bytes still differs.
            snprintf(time, sizeof time, " @%08lx%08lx",
                     static_cast<unsigned long>(found.ftLastWriteTime.dwHighDateTime),
                     static_cast<unsigned long>(found.ftLastWriteTime.dwLowDateTime));
            tree[relative + name] = DigestOf(path) + time;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace

// The root itself gets no entry, only what lies below it.
TreeSnapshot SnapshotTree(const std::string& root) {
    TreeSnapshot tree;
    SnapshotInto(root, "", tree);
    return tree;
}

void SnapshotKeysInto(HKEY root, const std::string& path, std::vector<std::string>& keys) {
    HKEY key;
    // A missing or unreadable key adds nothing, not even its own path.
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    keys.push_back(path);
    char name[256];
    BYTE data[512];
    for (DWORD i = 0;; ++i) {
        // One byte is held back so the data can be terminated below.
        DWORD nameSize = sizeof name, dataSize = sizeof data - 1;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, nullptr, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        // Data are printed as text, so numeric or binary values show only up to their first zero
        // byte.
        data[dataSize] = 0;
        keys.push_back(path + " " + name + "=" + reinterpret_cast<char*>(data));
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // Subkeys come after the key's own values, giving a depth-first order.
        SnapshotKeysInto(root, path + "\\" + name, keys);
    }
    RegCloseKey(key);
}

void DeleteKeyTree(HKEY root, const std::string& path) {
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        char name[256];
        // The size is reset on every pass because RegEnumKeyExA overwrites it with the length of
        // the name it returned.
        DWORD size = sizeof name;
        std::vector<std::string> children;
        for (DWORD i = 0; RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) ==
                          ERROR_SUCCESS;
             ++i, size = sizeof name)
            children.push_back(name);
        // Names are gathered and the key is closed before any deletion, because deleting while
        // enumerating would shift the indices. RegDeleteKeyA removes only keys that have no
        // subkeys, so the children go first.
        RegCloseKey(key);
        for (const std::string& child : children) DeleteKeyTree(root, path + "\\" + child);
    }
    RegDeleteKeyA(root, path.c_str());
}

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = folder + name;
            // Clearing attributes such as read-only keeps DeleteFileA and RemoveDirectoryA from
            // being refused.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path + "\\");
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // This runs after the contents are gone, since only an empty folder can be removed.
    RemoveDirectoryA(folder.c_str());
}

void WriteFileAt(const std::string& path, const std::string& bytes, int year) {
    // CREATE_ALWAYS truncates any existing file.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The fields are year, month 1, day of week 0, day 1 and hour 12. SystemTimeToFileTime ignores
    // the day of week.
    SYSTEMTIME time = {static_cast<WORD>(year), 1, 0, 1, 12, 0, 0, 0};
    FILETIME stamp;
    SystemTimeToFileTime(&time, &stamp);
    SetFileTime(file, &stamp, &stamp, &stamp);
    CloseHandle(file);
}

// A file that cannot be opened reads as the text "<unreadable>".
std::string ReadWholeFile(const std::string& path) {
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<unreadable>";
    char chunk[65536];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

FILETIME LastWriteOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // If the call fails, the zeroed data make the result a zero FILETIME.
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
