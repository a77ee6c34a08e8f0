// The user's files that an installation run replaces. Before the run writes
// over a file that was there before it, the file is renamed aside in its own
// folder (same volume, so nothing is copied and its times stay); when the
// run is undone, or the new file is deleted after a failure, the original
// is renamed back. Only a completed run lets the kept files go.
//
//   kept.Keep(path);          // the original moves aside
//   ... write path ...        // on failure: delete it, kept.Restore(path)
//   kept.NoteWritten(path);   // the run's own file from now on
//   kept.DiscardAll();        // the run completed
#pragma once

#include "framework/CString.h"
#include "framework/Win32Types.h"

#include <map>
#include <set>
#include <string>

class KeptOriginals {
public:
    KeptOriginals() = default;
    KeptOriginals(const KeptOriginals&) = delete;
    KeptOriginals& operator=(const KeptOriginals&) = delete;

    // Makes room for a new file at path. A file that was there before the
    // run is renamed aside; one that this run wrote, or one kept already,
    // stays as it is. False, with the system's last error, when the
    // original cannot be moved (for instance while another program holds it
    // open); path is then untouched.
    bool Keep(const char* path);
    // The run's own file is at path now: a later write over it keeps nothing.
    void NoteWritten(const char* path);
    // Puts the original of path back over whatever is there; nothing when
    // none was kept.
    void Restore(const char* path);
    // Every original back, after the run's files were removed.
    void RestoreAll();
    // The run completed: the kept originals are deleted.
    void DiscardAll();

    // Whether this run wrote the file at path.
    bool IsWritten(const char* path) const;
    int KeptCount() const { return static_cast<int>(m_kept.size()); }

private:
    struct Kept {
        CString path;     // where the original belongs
        CString keptPath; // where it waits, beside it
    };
    // Paths are compared as the file system does: without case.
    static std::string KeyOf(const char* path);

    std::map<std::string, Kept> m_kept; // originals moved aside, by path key
    std::set<std::string> m_written;    // keys of the run's own files
};
