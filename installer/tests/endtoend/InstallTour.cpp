// The main job's tour of the sample product: installs it from a medium
// folder as a user would, takes a picture of every page and question,
// lists what the installation put on the system, uninstalls it and lists
// what is left. Usage: InstallTour MEDIUM_FOLDER OUTPUT_FOLDER
// The pictures are OUTPUT_FOLDER\NN-name.bmp, the report tour.txt there;
// the exit code is 0 when every step came and nothing was left.
#include "SampleInstallation.h"
#include "UserDriver.h"

#include <cstdio>
#include <string>

namespace {

const char kProgramFiles[] = "C:\\Program Files\\";

class Tour {
public:
    explicit Tour(const std::string& output)
        : m_output(output), m_report(std::fopen((output + "tour.txt").c_str(), "w")) {}
    ~Tour() {
        if (m_report) std::fclose(m_report);
    }

    void say(const std::string& line) {
        if (!m_report) return;
        std::fprintf(m_report, "%s\n", line.c_str());
        std::fflush(m_report);
    }
    // A picture of the screen once the window has drawn itself.
    void picture(const char* name, HWND window) {
        if (window) WaitUntilDrawn(window);
        std::string path = m_output + name + ".bmp";
        say(SaveScreen(path) ? std::string("picture ") + name : "no picture " + path);
    }
    bool step(bool reached, const char* what) {
        if (!reached) say(std::string("FAILED: ") + what);
        return reached;
    }
    void list(const char* heading, const std::vector<std::string>& lines) {
        say(heading);
        for (const std::string& line : lines) say("  " + line);
        if (lines.empty()) say("  nothing");
    }

private:
    std::string m_output;
    FILE* m_report;
};

// Next on a wizard page, then a picture of the page that it leads to.
bool NextPage(Tour& tour, const char* heading, const char* picture) {
    if (!tour.step(NextTo(heading), heading)) return false;
    tour.picture(picture, FindShown(sample::kCaption, heading));
    return true;
}

bool Install(Tour& tour, const std::string& medium) {
    ProcessRun installer("\"" + medium + "Ostrand.exe\"");
    if (!tour.step(installer.started(), "Ostrand.exe starts")) return false;
    HWND licence = WaitForShown(sample::kLicenceTitle, sample::kAccept);
    if (!tour.step(licence != nullptr, "the licence page")) return false;
    tour.picture("01-licence", licence);
    if (!tour.step(AcceptLicence(), "the welcome page")) return false;
    tour.picture("02-welcome", FindShown(sample::kCaption, sample::kWelcome));
    if (!NextPage(tour, sample::kFolderPage, "03-folder") ||
        !NextPage(tour, sample::kComponentsPage, "04-components") ||
        !NextPage(tour, sample::kLastPage, "05-ready"))
        return false;
    if (!tour.step(PressButton(sample::kCaption, sample::kNext), "Next on the last page"))
        return false;
    // The copy of the small sample is quick: the picture is taken at once.
    if (WaitForShown(sample::kCaption, sample::kStop, 5000)) tour.picture("06-copying", nullptr);
    HWND final = WaitForBox(sample::kCaption, sample::kInstalled);
    if (!tour.step(final != nullptr, "the final message")) return false;
    tour.picture("07-installed", final);
    PressBoxButton(final, IDOK);
    return tour.step(installer.waitForEnd(), "the installer ends");
}

bool Uninstall(Tour& tour) {
    std::string program =
        RegistryText(HKEY_LOCAL_MACHINE, sample::kRegistration, "UninstallString");
    if (!tour.step(!program.empty(), "the uninstaller is registered")) return false;
    ProcessRun uninstaller("\"" + program + "\"");
    HWND confirm = WaitForBox(sample::kUninstallTitle, "Do you want to remove");
    if (!tour.step(confirm != nullptr, "the uninstaller's question")) return false;
    tour.picture("08-uninstall", confirm);
    PressBoxButton(confirm, IDYES);
    HWND removed = WaitForBox(sample::kUninstallTitle, sample::kRemoved);
    if (!tour.step(removed != nullptr, "the uninstaller's last message")) return false;
    tour.picture("09-removed", removed);
    PressBoxButton(removed, IDOK);
    return tour.step(uninstaller.waitForEnd(), "the uninstaller ends");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: InstallTour MEDIUM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    std::string medium = std::string(argv[1]) + "\\", output = std::string(argv[2]) + "\\";
    Tour tour(output);
    SystemState before = SnapshotSystem({kProgramFiles});
    bool installed = Install(tour, medium);
    SystemState after = SnapshotSystem({kProgramFiles});
    tour.list("Installed (+ new, - changed or gone):", Differences(before, after));
    bool removed = installed && Uninstall(tour);
    WaitUntil([&] { return SnapshotSystem({kProgramFiles}) == before; }, 10000);
    std::vector<std::string> left = Differences(before, SnapshotSystem({kProgramFiles}));
    tour.list("Left after uninstalling:", left);
    bool clean = removed && left.empty();
    tour.say(clean ? "tour: done" : "tour: done, with failures");
    return clean ? 0 : 1;
}
