// SetupStandIn.exe: acts as an outside setup program for the tests of the
// run commands. In order, each step only when asked for:
//   creates a new folder "_istmp<n>.dir" in the temporary folder (not with
//   /nofolder), registers the engine stand-in (/register ANSWER), waits
//   (/wait MS, 200 by default), removes its folder, waits until the named
//   event is set (/hold NAME, ten seconds at most) and ends.
// With /log FILE it appends a line for each: "created NAME", "removing NAME"
// (written just before the removal), "ended".
#include "EngineStandIn.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const DWORD kHoldLimitMs = 10000;

struct Options {
    bool folder = true;
    const char* answer = nullptr;
    DWORD waitMs = 200;
    const char* hold = nullptr;
    const char* log = nullptr;
};

Options ReadOptions(int count, char** arguments) {
    Options options;
    for (int i = 1; i < count; ++i) {
        const char* value = i + 1 < count ? arguments[i + 1] : "";
        if (_stricmp(arguments[i], "/nofolder") == 0) {
            options.folder = false;
            continue;
        }
        if (_stricmp(arguments[i], "/register") == 0)
            options.answer = value;
        else if (_stricmp(arguments[i], "/wait") == 0)
            options.waitMs = static_cast<DWORD>(atoi(value));
        else if (_stricmp(arguments[i], "/hold") == 0)
            options.hold = value;
        else if (_stricmp(arguments[i], "/log") == 0)
            options.log = value;
        ++i;
    }
    return options;
}

void Log(const Options& options, const std::string& line) {
    if (!options.log) return;
    if (FILE* file = fopen(options.log, "a")) {
        fprintf(file, "%s\n", line.c_str());
        fclose(file);
    }
}

std::string TempFolder() {
    char path[MAX_PATH + 1] = "";
    GetTempPathA(sizeof path, path);
    return path;
}

// The first free number; empty when none could be made.
std::string CreateWorkFolder(const std::string& temp) {
    for (int number = 1; number < 1000; ++number) {
        std::string name = "_istmp" + std::to_string(number) + ".dir";
        if (CreateDirectoryA((temp + name).c_str(), nullptr)) return name;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return "";
}

void WaitForRelease(const char* eventName) {
    HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, eventName);
    if (!event) return;
    WaitForSingleObject(event, kHoldLimitMs);
    CloseHandle(event);
}

} // namespace

int main(int count, char** arguments) {
    Options options = ReadOptions(count, arguments);
    std::string temp = TempFolder();
    std::string folder = options.folder ? CreateWorkFolder(temp) : "";
    if (!folder.empty()) Log(options, "created " + folder);
    if (options.answer) RegisterEngine(options.answer);
    Sleep(options.waitMs);
    if (!folder.empty()) {
        Log(options, "removing " + folder);
        RemoveDirectoryA((temp + folder).c_str());
    }
    if (options.hold) WaitForRelease(options.hold);
    Log(options, "ended");
    return 0;
}
