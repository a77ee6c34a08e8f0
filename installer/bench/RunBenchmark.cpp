// Figures of the installation run, measured in one process under Wine:
//
//   run_benchmark copy [files] [megabytes]
//     the run's copy of a generated tree against Wine's own xcopy of the
//     same tree, then the run over the identical tree against one plain
//     read of both trees;
//   run_benchmark memory [megabytes]
//     the peak memory of the process while the run copies one large file,
//     above what it used just before the run.
//
// Each prints its times and ratios; the smallest of three rounds counts.
#include "BackgroundWindow.h"
#include "InstallState.h"
#include "SetupScript.h"
#include "util/wConfig.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kScript[] = "INSTCAPTION=Benchmark\r\nCOPYINGMSG=Copying <file>\r\n";
const int kFolders = 20;
const int kRounds = 3; // the smallest time of the rounds counts

// Step 5 ends the benchmark's sequence instead of showing the final message.
class QuietBackground : public BackgroundWindow {
protected:
    IDialog* startStep(int step) override {
        if (step < 5) return BackgroundWindow::startStep(step);
        PostQuitMessage(0);
        return nullptr;
    }
};

// "d" and the number; built by appending, which GCC 12's -Wrestrict accepts.
std::string FolderName(int number) {
    std::string name = "d";
    name += std::to_string(number);
    return name;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string TempFolder(const char* name) {
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + name + "\\";
}

void WriteBytes(const std::string& path, unsigned long long size, unsigned seed) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    std::vector<char> block(1 << 16);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(seed * 31 + i * 7);
    while (size > 0) {
        DWORD count = static_cast<DWORD>(std::min<unsigned long long>(size, block.size()));
        DWORD written = 0;
        WriteFile(file, block.data(), count, &written, nullptr);
        size -= count;
    }
    CloseHandle(file);
}

// files of mixed sizes, from a few bytes to a few MiB, adding up to about
// megabytes, spread over kFolders folders.
void MakeTree(const std::string& root, int files, int megabytes) {
    CreateDirectoryA(root.c_str(), nullptr);
    unsigned long long total = static_cast<unsigned long long>(megabytes) << 20;
    srand(7);
    std::vector<double> weights(files);
    double sum = 0;
    for (double& weight : weights) {
        int kind = rand() % 10;
        weight = kind < 6 ? 1 + rand() % 16 : kind < 9 ? 64 + rand() % 512 : 4096 + rand() % 8192;
        sum += weight;
    }
    for (int i = 0; i < files; ++i) {
        std::string folder = root + FolderName(i % kFolders) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        WriteBytes(folder + "f" + std::to_string(i) + ".bin",
                   static_cast<unsigned long long>(total * weights[i] / sum), i);
    }
}

double RunProcess(std::string command) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    double start = Now();
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        printf("cannot run %s\n", command.c_str());
        return -1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    double seconds = Now() - start;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return seconds;
}

// Step 4 with the commands, from the dialog's first message to next step.
double TimeRun(const std::vector<std::string>& commands, const std::string& install) {
    InstallState& state = TheInstallState();
    state.m_commands.RemoveAll();
    state.m_undoList.RemoveAll();
    state.m_cancelled = state.m_error = 0;
    state.SetInstallFolder(install.c_str());
    for (const std::string& line : commands) state.m_commands.Add(line.c_str());
    QuietBackground background;
    background.create(nullptr);
    ShowWindow(background.getHandle(), SW_SHOWNORMAL);
    double start = Now();
    background.runStep(4);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return Now() - start;
}

void RemoveTree(const std::string& folder) {
    RunProcess("cmd /c rd /s /q \"" + folder.substr(0, folder.size() - 1) + "\"");
}

std::string CopyLine(const std::string& pattern, const std::string& folder) {
    std::string line = "copy \"";
    line += pattern;
    line += "\" \"";
    line += folder;
    line += "\"";
    return line;
}

std::vector<std::string> CopyCommands(const std::string& source, const std::string& target) {
    std::vector<std::string> commands;
    for (int i = 0; i < kFolders; ++i) {
        std::string folder = FolderName(i);
        commands.push_back(CopyLine(source + folder + "\\*", target + folder));
    }
    return commands;
}

unsigned long long ReadTree(const std::string& folder) {
    unsigned long long bytes = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    std::vector<char> chunk(1 << 16);
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            bytes += ReadTree(folder + name + "\\");
            continue;
        }
        HANDLE file = CreateFileA((folder + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        DWORD read = 0;
        while (ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr) &&
               read > 0)
            bytes += read;
        CloseHandle(file);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return bytes;
}

void CopyBenchmark(int files, int megabytes) {
    std::string root = TempFolder("ostrand-bench");
    RemoveTree(root);
    CreateDirectoryA(root.c_str(), nullptr);
    std::string source = root + "src\\";
    MakeTree(source, files, megabytes);
    ReadTree(source); // the same cache state for every round
    double run = 1e9, xcopy = 1e9, again = 1e9, read = 1e9;
    double empty = TimeRun({}, root + "empty\\");
    for (int round = 0; round < kRounds; ++round) {
        RemoveTree(root + "run\\");
        RemoveTree(root + "xcopy\\");
        xcopy = std::min(xcopy, RunProcess("xcopy \"" + source.substr(0, source.size() - 1) +
                                           "\" \"" + root + "xcopy\" /E /I /Q /Y"));
        run = std::min(run, TimeRun(CopyCommands(source, root + "run\\"), root + "run\\"));
        again = std::min(again, TimeRun(CopyCommands(source, root + "run\\"), root + "run\\"));
        double start = Now();
        ReadTree(source);
        ReadTree(root + "run\\");
        read = std::min(read, Now() - start);
    }
    printf("tree: %d files, %d MiB in %d folders\n", files, megabytes, kFolders);
    printf("a run without copy commands: %.3f s\n", empty);
    printf("copy:      run %.3f s, xcopy %.3f s, ratio %.2f (target <= 1.1)\n", run, xcopy,
           run / xcopy);
    printf("reinstall: run %.3f s, read of both trees %.3f s, ratio %.2f (target <= 1.1)\n", again,
           read, again / read);
    RemoveTree(root);
}

SIZE_T WorkingSet(bool peak) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize;
}

// The large file is written sparse, so making it costs no memory.
void MemoryBenchmark(int megabytes) {
    std::string root = TempFolder("ostrand-bench-memory");
    RemoveTree(root);
    CreateDirectoryA(root.c_str(), nullptr);
    HANDLE file = CreateFileA((root + "large.bin").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(megabytes) << 20;
    SetFilePointerEx(file, size, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    CloseHandle(file);
    // A first, tiny run makes the windows and loads everything the run uses.
    WriteBytes(root + "small.bin", 10, 1);
    TimeRun({CopyLine(root + "small.bin", root + "warm")}, root + "warm\\");
    SIZE_T before = WorkingSet(false), peakBefore = WorkingSet(true);
    double seconds = TimeRun({CopyLine(root + "large.bin", root + "out")}, root + "out\\");
    SIZE_T peak = WorkingSet(true);
    printf(
        "memory: %d MiB copied in %.1f s; working set before %lu KiB, peak %lu KiB "
        "(peak before %lu KiB): %ld KiB above (target <= 1024)\n",
        megabytes, seconds, static_cast<unsigned long>(before >> 10),
        static_cast<unsigned long>(peak >> 10), static_cast<unsigned long>(peakBefore >> 10),
        static_cast<long>((static_cast<long long>(peak) - static_cast<long long>(before)) >> 10));
    RemoveTree(root);
}

} // namespace

int main(int argc, char** argv) {
    SetupScript().LoadFromText(kScript);
    std::string mode = argc > 1 ? argv[1] : "copy";
    if (mode == "memory") {
        MemoryBenchmark(argc > 2 ? atoi(argv[2]) : 2048);
    } else {
        CopyBenchmark(argc > 2 ? atoi(argv[2]) : 2000, argc > 3 ? atoi(argv[3]) : 500);
    }
    return 0;
}
