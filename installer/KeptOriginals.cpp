#include "KeptOriginals.h"

#include "util/cString.h"

#include <cstddef>

namespace {

const char kKeptPrefix[] = "ost";

// Paths are compared as the file system does: without case.
bool SamePath(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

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
    if (IsWritten(path) || FindKept(path) >= 0 || !FileExists(path)) return true;
    CString keptPath = PlaceBeside(path);
    if (keptPath.IsEmpty()) return false;
    if (!MoveFileExA(path, keptPath, MOVEFILE_REPLACE_EXISTING)) {
        DWORD error = GetLastError();
        DeleteFileA(keptPath);
        SetLastError(error);
        return false;
    }
    m_kept.push_back({path, keptPath});
    return true;
}

void KeptOriginals::NoteWritten(const char* path) {
    if (!IsWritten(path)) m_written.push_back(path);
}

// The file at path (a partial or failed new one) may still be there; the
// original replaces it.
void KeptOriginals::Restore(const char* path) {
    int index = FindKept(path);
    if (index < 0) return;
    const Kept& kept = m_kept[index];
    if (MoveFileExA(kept.keptPath, kept.path, MOVEFILE_REPLACE_EXISTING))
        m_kept.erase(m_kept.begin() + index);
}

void KeptOriginals::RestoreAll() {
    while (!m_kept.empty()) {
        size_t before = m_kept.size();
        Restore(m_kept.back().path);
        if (m_kept.size() == before) m_kept.pop_back(); // stays aside; still not lost
    }
    m_written.clear();
}

void KeptOriginals::DiscardAll() {
    for (const Kept& kept : m_kept) DeleteFileA(kept.keptPath);
    m_kept.clear();
    m_written.clear();
}

int KeptOriginals::FindKept(const char* path) const {
    for (size_t i = 0; i < m_kept.size(); ++i)
        if (SamePath(m_kept[i].path, path)) return static_cast<int>(i);
    return -1;
}

bool KeptOriginals::IsWritten(const char* path) const {
    for (const CString& written : m_written)
        if (SamePath(written, path)) return true;
    return false;
}
