/*
 * Lays out the sample's installation medium, records what an installation can touch, and steers
 * the installer and uninstaller through their windows. SnapshotSystem fills a SystemState from
 * folders and registry keys. Differences flattens two such states into sorted sets of lines and
 * reports what each set lacks of the other. The wizard helpers must follow the page order,
 * AcceptLicence, then ReachComponents, then Finish, because each NextTo presses Next and then
 * waits for the following page's heading.
 */
#include "SampleInstallation.h"

#include "scriptpack/ScriptPack.h"
#include "UserDriver.h"
#include "util/cConfig.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace {

const char kShellFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Slashes become backslashes and one trailing backslash is added, so "C:/Users/x/Desktop" gives
// "C:\Users\x\Desktop\". An empty folder stays empty.
std::string WithBackslash(std::string folder) {
    std::replace(folder.begin(), folder.end(), '/', '\\');
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

// The names of the subkeys of a key: a stray key anywhere there shows.
void SubkeyNamesInto(HKEY root, const std::string& path, std::vector<std::string>& keys) {
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    char name[256];
    DWORD size = sizeof name;
    // RegEnumKeyExA writes the name's length back into size, so size is reset to the whole buffer
    // before each index. Without that reset, a name longer than an earlier one would fail and end
    // the listing early.
    for (DWORD i = 0;
         RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, size = sizeof name)
        keys.push_back(path + "\\" + name);
    RegCloseKey(key);
}

void DifferencesInto(const std::set<std::string>& from, const std::set<std::string>& to,
                     const char* sign, std::vector<std::string>& lines) {
    for (const std::string& entry : from)
        if (!to.count(entry)) lines.push_back(sign + entry);
}

// Each file as its path with its size, digest and time, each folder as its
// path with a backslash, each key line as it stands.
std::set<std::string> Entries(const SystemState& state) {
    std::set<std::string> entries(state.keys.begin(), state.keys.end());
    for (const auto& [root, tree] : state.folders)
        for (const auto& [path, contents] : tree)
            entries.insert(root + path + (contents == "<dir>" ? "\\" : " " + contents));
    return entries;
}

} // namespace

// The medium as package authors lay it out: scriptpack's build.
std::string LayOutMedium(const std::string& sampleFolder, const std::string& programFolder,
                         const std::string& folder) {
    std::string sample = WithBackslash(sampleFolder);
    RemoveTree(folder);
    std::ostringstream out, err;
    // Only kExitOk counts as success. The text written to err is returned so the caller learns why
    // the build failed.
    if (RunScriptPack({"build", "--installer", programFolder, sample + "setup.txt", sample, folder},
                      out, err) != kExitOk)
        return "cannot lay out the medium: " + err.str();
    return "";
}

std::string RegistryText(HKEY root, const std::string& key, const char* name) {
    return GetRegistryValue(root, key.c_str(), name).GetString();
}

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // Keeps everything up to and including the last backslash, so "C:\tests\InstallTour.exe" gives
    // "C:\tests\". With no backslash, npos + 1 is 0 and the result is empty.
    return folder.substr(0, folder.rfind('\\') + 1);
}

std::string DesktopFolder() {
    return WithBackslash(RegistryText(HKEY_CURRENT_USER, kShellFolders, "Desktop"));
}

std::string ProgramMenuFolder() {
    return WithBackslash(RegistryText(HKEY_CURRENT_USER, kShellFolders, "Programs"));
}

SystemState SnapshotSystem(const std::vector<std::string>& folders) {
    SystemState state;
    // If a given folder is also the desktop or the programs menu, the later snapshot replaces it
    // under the same map key.
    for (const std::string& folder : folders) state.folders[folder] = SnapshotTree(folder);
    for (const std::string& folder : {DesktopFolder(), ProgramMenuFolder()})
        state.folders[folder] = SnapshotTree(folder);
    // The product's two keys are taken with their contents. The three SubkeyNamesInto calls list
    // names one level deep only, so a new key under Software or Uninstall is seen, but changes
    // inside other products' keys are not.
    SnapshotKeysInto(HKEY_CURRENT_USER, sample::kProductKey, state.keys);
    SnapshotKeysInto(HKEY_LOCAL_MACHINE, sample::kRegistration, state.keys);
    SubkeyNamesInto(HKEY_CURRENT_USER, "Software", state.keys);
    SubkeyNamesInto(HKEY_LOCAL_MACHINE, "Software", state.keys);
    SubkeyNamesInto(HKEY_LOCAL_MACHINE, kUninstallKey, state.keys);
    return state;
}

std::vector<std::string> Differences(const SystemState& before, const SystemState& after) {
    // Sets make this independent of the order in which keys were collected. SystemState's
    // operator== is not, since it compares the keys vector element by element.
    std::set<std::string> was = Entries(before), is = Entries(after);
    std::vector<std::string> lines;
    DifferencesInto(is, was, "+ ", lines);
    DifferencesInto(was, is, "- ", lines);
    return lines;
}

ProcessRun::ProcessRun(const std::string& commandLine) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &m_process))
        m_process = {};
}

ProcessRun::~ProcessRun() {
    if (!started()) return;
    // A zero wait tells whether the program still runs. If it does, it is ended with exit code 1
    // and given up to kPatience before both handles are closed.
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, kPatience);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool ProcessRun::waitForEnd(DWORD milliseconds) {
    return started() && WaitForSingleObject(m_process.hProcess, milliseconds) == WAIT_OBJECT_0;
}

bool PressButton(const std::string& caption, const std::string& text) {
    HWND button = WaitForShown(caption, text);
    if (!button || !IsWindowEnabled(button)) return false;
    // Press only posts the click, so this returns before the window reacts. NextTo and
    // AcceptLicence wait for the next page themselves.
    Press(button);
    return true;
}

bool AnswerBox(const std::string& caption, const std::string& part, int button) {
    HWND box = WaitForBox(caption, part);
    if (box) PressBoxButton(box, button);
    return box != nullptr;
}

bool WizardShows(const std::string& heading) {
    return FindShown(sample::kCaption, heading) != nullptr;
}

bool AcceptLicence() {
    return PressButton(sample::kLicenceTitle, sample::kAccept) &&
           WaitUntil([] { return WizardShows(sample::kWelcome); });
}

bool NextTo(const char* heading) {
    return PressButton(sample::kCaption, sample::kNext) &&
           WaitUntil([heading] { return WizardShows(heading); });
}

bool ReachComponents(const std::string& folder) {
    if (!NextTo(sample::kFolderPage)) return false;
    if (!folder.empty()) {
        HWND field =
            FindChildOfClass(TopOf(FindShown(sample::kCaption, sample::kFolderPage)), "Edit");
        if (!field) return false;
        TypeText(field, folder);
    }
    return NextTo(sample::kComponentsPage);
}

bool Finish() { return NextTo(sample::kLastPage) && PressButton(sample::kCaption, sample::kNext); }

bool Uninstall() {
    std::string program =
        RegistryText(HKEY_LOCAL_MACHINE, sample::kRegistration, "UninstallString");
    if (program.empty()) return false;
    ProcessRun run("\"" + program + "\"");
    // The && chain stops at the first box that does not come. run then goes out of scope, and its
    // destructor ends the uninstaller if it is still running.
    return run.started() && AnswerBox(sample::kUninstallTitle, "Do you want to remove", IDYES) &&
           AnswerBox(sample::kUninstallTitle, sample::kRemoved, IDOK) && run.waitForEnd();
}
