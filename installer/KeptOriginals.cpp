#include "KeptOriginals.h"

#include "util/cString.h"

namespace {

const char kKeptPrefix[] = "ost";

bool FileExists(const char* path) {
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A new, unique, empty file in the folder of path; empty when none can be made.
CString PlaceBeside(const char* path) {
    cString folder(path);
    folder.PathOnly();
    if (folder.IsEmpty()) folder = ".\\";
    char name[MAX_PATH] = "";
    if (!GetTempFileNameA(folder, kKeptPrefix, 0, name)) return CString();
    return name;
}

} // namespace

bool KeptOriginals::Keep(const char* path) {
    if (IsWritten(path) || m_kept.count(KeyOf(path)) || !FileExists(path)) return true;
    CString keptPath = PlaceBeside(path);
    if (keptPath.IsEmpty()) return false;
    if (!MoveFileExA(path, keptPath, MOVEFILE_REPLACE_EXISTING)) {
        DWORD error = GetLastError();
        DeleteFileA(keptPath);
        SetLastError(error);
        return false;
    }
    m_kept[KeyOf(path)] = {path, keptPath};
    return true;
}

void KeptOriginals::NoteWritten(const char* path) { m_written.insert(KeyOf(path)); }

// The file at path (a partial or failed new one) may still be there; the
// original replaces it.
void KeptOriginals::Restore(const char* path) {
    auto kept = m_kept.find(KeyOf(path));
    if (kept == m_kept.end()) return;
    if (MoveFileExA(kept->second.keptPath, kept->second.path, MOVEFILE_REPLACE_EXISTING))
        m_kept.erase(kept);
}

// An original that cannot be moved back stays aside: still not lost.
void KeptOriginals::RestoreAll() {
    for (auto& entry : m_kept)
        MoveFileExA(entry.second.keptPath, entry.second.path, MOVEFILE_REPLACE_EXISTING);
    m_kept.clear();
    m_written.clear();
}

void KeptOriginals::DiscardAll() {
    for (auto& entry : m_kept) DeleteFileA(entry.second.keptPath);
    m_kept.clear();
    m_written.clear();
}

bool KeptOriginals::IsWritten(const char* path) const { return m_written.count(KeyOf(path)) > 0; }

std::string KeptOriginals::KeyOf(const char* path) {
    return std::string(cString::UpperCase(path).GetString());
}
