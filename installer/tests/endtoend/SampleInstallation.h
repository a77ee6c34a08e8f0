// The sample product as a user meets it: its installation medium (the
// installer, the library, the packed script and the product files in one
// folder), the installer started from there and steered page by page, the
// uninstaller that it registers, and what of it is on the system.
#pragma once

#include "SystemSnapshot.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

// What the sample's script makes the user read and press.
namespace sample {
inline constexpr char kCaption[] = "Harbor Atlas 2.1 Setup";
inline constexpr char kLicenceTitle[] = "Licence agreement";
inline constexpr char kAccept[] = "I accept";
inline constexpr char kDecline[] = "I decline";
inline constexpr char kBack[] = "Back";
inline constexpr char kNext[] = "Next";
inline constexpr char kCancel[] = "Cancel";
inline constexpr char kStop[] = "Stop";
inline constexpr char kWelcome[] = "Welcome";
inline constexpr char kFolderPage[] = "Installation folder";
inline constexpr char kComponentsPage[] = "Components";
inline constexpr char kLastPage[] = "Ready to install";
inline constexpr char kClose[] = "Setup is not complete. Do you want to quit?";
inline constexpr char kAbortQuery[] = "Do you want to stop the installation?";
inline constexpr char kInstalled[] = "Harbor Atlas has been installed.";
inline constexpr char kCancelled[] = "The installation was cancelled. Nothing has been changed.";
inline constexpr char kSkip[] = "Skip";
inline constexpr char kReplace[] = "Replace";
inline constexpr char kUninstallTitle[] = "Harbor Atlas Uninstall";
inline constexpr char kRemoved[] = "Harbor Atlas has been removed.";
inline constexpr char kRegistration[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\HarborAtlas";
inline constexpr char kProductKey[] = "Software\\Harbor Atlas";
} // namespace sample

// Lays out the medium in folder (with a backslash): Ostrand.exe and
// Velmar.dll from programFolder, the script of sampleFolder packed as
// setup.kzt, and every other file of sampleFolder with its subfolders.
// Empty when it worked, else what failed.
std::string LayOutMedium(const std::string& sampleFolder, const std::string& programFolder,
                         const std::string& folder);

// A string value of a key; empty when either is missing.
std::string RegistryText(HKEY root, const std::string& key, const char* name);
// The folder of this program, with a backslash.
std::string ProgramFolder();
// The desktop and the programs menu folders, as the installer finds them.
std::string DesktopFolder();
std::string ProgramMenuFolder();

// Files and keys that an installation of the sample can touch: the given
// folders, the desktop, the programs menu, the product's keys and the
// Uninstall registrations.
struct SystemState {
    std::map<std::string, TreeSnapshot> folders; // by folder
    std::vector<std::string> keys;
    bool operator==(const SystemState& other) const {
        return folders == other.folders && keys == other.keys;
    }
};
SystemState SnapshotSystem(const std::vector<std::string>& folders);
// What is in after and not in before, one line each ("+ path"), and what
// was in before and is missing or changed ("- path").
std::vector<std::string> Differences(const SystemState& before, const SystemState& after);

// One run of a program of the medium; the process is ended when the run is
// dropped while it still goes.
class ProcessRun {
public:
    explicit ProcessRun(const std::string& commandLine);
    ~ProcessRun();
    ProcessRun(const ProcessRun&) = delete;
    ProcessRun& operator=(const ProcessRun&) = delete;

    bool started() const { return m_process.hProcess != nullptr; }
    bool waitForEnd(DWORD milliseconds = 30000);

private:
    PROCESS_INFORMATION m_process = {};
};

// Waits for the button with the text in a window with the caption and
// presses it; false when it did not come.
bool PressButton(const std::string& caption, const std::string& text);
// Waits for a message box with the caption whose message contains part and
// presses the button; false when it did not come.
bool AnswerBox(const std::string& caption, const std::string& part, int button);
// True while the wizard shows the page with the heading.
bool WizardShows(const std::string& heading);

// Next in the wizard, and the page with the heading shown after it.
bool NextTo(const char* heading);
// The steps through the sample's installer. Each returns false when a
// window it waits for does not come.
bool AcceptLicence();
// From the welcome page to the components page, with the folder typed on
// the folder page (kept as it is when empty).
bool ReachComponents(const std::string& folder = "");
bool Finish(); // Next on the components page and on the last page

// Runs the uninstaller that the installation registered, answers Yes and
// then OK; false when it is not registered or a box did not come.
bool Uninstall();
