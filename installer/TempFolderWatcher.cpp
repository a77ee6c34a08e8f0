#include "TempFolderWatcher.h"

#include <set>
#include <string>

namespace {

const char kPattern[] = "_istmp*.dir";
const char kPrefix[] = "_istmp";
const char kSuffix[] = ".dir";

std::string TempFolder() {
    char path[MAX_PATH + 1] = "";
    DWORD length = GetTempPathA(sizeof path, path);
    return length && length < sizeof path ? std::string(path, length) : std::string();
}

bool EndsWithNoCase(const std::string& text, const char* end) {
    size_t size = strlen(end);
    return text.size() >= size && _stricmp(text.c_str() + text.size() - size, end) == 0;
}

// The system matches the pattern against short names too, so "_istmp1.dirty"
// would pass as "_ISTMP~1.DIR"; only names that match themselves count.
bool MatchesPattern(const std::string& name) {
    return _strnicmp(name.c_str(), kPrefix, strlen(kPrefix)) == 0 && EndsWithNoCase(name, kSuffix);
}

std::set<std::string> MatchingFolders(const std::string& folder) {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + kPattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && MatchesPattern(found.cFileName))
            names.insert(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// One watch, owned by its thread from the start of the thread on.
class Watch {
public:
    Watch(HANDLE done, DWORD limitMs) : m_done(done), m_limitMs(limitMs) {
        m_temp = TempFolder();
        m_snapshot = MatchingFolders(m_temp);
        if (!m_temp.empty())
            m_change =
                FindFirstChangeNotificationA(m_temp.c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
    }
    ~Watch() {
        if (m_change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(m_change);
        SetEvent(m_done);
        CloseHandle(m_done);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // 1. A new folder: each change of folder names restarts the limit; the
    //    last new name listed wins.
    // 2. Its removal: no limit.
    // Anything but a change notification (the event, the limit, a failure)
    // ends the watch.
    void run() {
        if (m_change == INVALID_HANDLE_VALUE) return;
        std::string watched;
        while (watched.empty()) {
            if (!nextChange(m_limitMs)) return;
            for (const std::string& name : MatchingFolders(m_temp))
                if (!m_snapshot.count(name)) watched = name;
        }
        std::string path = m_temp + watched;
        while (FolderExists(path))
            if (!nextChange(INFINITE)) return;
    }

    static DWORD WINAPI ThreadMain(void* watch) {
        static_cast<Watch*>(watch)->run();
        delete static_cast<Watch*>(watch);
        return 0;
    }

private:
    // Waits for a change and re-arms the notification before the caller
    // looks at the folder, so a change in between is not lost.
    bool nextChange(DWORD timeoutMs) {
        HANDLE handles[2] = {m_change, m_done};
        if (WaitForMultipleObjects(2, handles, FALSE, timeoutMs) != WAIT_OBJECT_0) return false;
        return FindNextChangeNotification(m_change) != 0;
    }

    HANDLE m_done;                          // the caller's event; our own handle
    DWORD m_limitMs;                        // for the folder to appear
    std::string m_temp;                     // ends with a backslash
    std::set<std::string> m_snapshot;       // matching folders before the start
    HANDLE m_change = INVALID_HANDLE_VALUE; // folder-name changes in m_temp
};

} // namespace

void StartTempFolderWatcher(HANDLE done, DWORD limitMs) {
    HANDLE ownDone = nullptr;
    HANDLE process = GetCurrentProcess();
    if (!DuplicateHandle(process, done, process, &ownDone, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        SetEvent(done);
        return;
    }
    Watch* watch = new Watch(ownDone, limitMs);
    HANDLE thread = CreateThread(nullptr, 0, Watch::ThreadMain, watch, 0, nullptr);
    if (thread)
        CloseHandle(thread);
    else
        delete watch;
}
