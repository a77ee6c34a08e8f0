// Shortcut files and the folder browser through Wine's shell.
#include "util/ShellHelpers.h"
#include "util/cShellLink.h"

#include <gtest/gtest.h>

namespace {

// Full path of the running test executable, used as a shortcut target that surely exists; the
// buffer starts empty, so a failed call yields an empty string.
CString ThisProgram() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return CString(path);
}

// GetTempPathA returns the folder with a trailing backslash, so the name can be appended directly.
CString TempPath(const char* name) {
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    return CString(folder) + name;
}

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// Initialises COM on the test thread for the length of each test and releases it on teardown,
// since the shell objects used here are COM objects.
class ComTest : public testing::Test {
protected:
    ComTest() { CoInitialize(nullptr); }
    ~ComTest() override { CoUninitialize(); }
};

using cShellLinkTest = ComTest;

TEST_F(cShellLinkTest, SavedShortcutLoadsBackThroughTheShell) {
    CString target = ThisProgram();
    // ReverseFind gives the index of the last backslash, and adding one makes Left keep that
    // backslash, e.g. "C:\dir\t.exe" gives "C:\dir\".
    CString folder = target.Left(target.ReverseFind('\\') + 1);
    CString file = TempPath("velmar shortcut test.lnk");
    {
        // This object is destroyed at the closing brace, so the file is read back by a separate
        // object after the writer has gone.
        cShellLink link;
        ASSERT_TRUE(link.IsCreated());
        EXPECT_TRUE(link.SetPath(target));
        EXPECT_TRUE(link.SetArguments("--gtest_list_tests \"a b\""));
        EXPECT_TRUE(link.SetDescription("Velmar test program"));
        EXPECT_TRUE(link.SetWorkingDirectory(folder));
        EXPECT_TRUE(link.SetIconLocation(target, 2));
        // The hotkey word holds the virtual key in its low byte and the modifier flags in its high
        // byte.
        EXPECT_TRUE(link.SetHotkey(MAKEWORD('T', HOTKEYF_CONTROL | HOTKEYF_ALT)));
        EXPECT_TRUE(link.SetShowCmd(SW_SHOWMAXIMIZED));
        // Wine 8 keeps the show command in the object but does not store it
        // in the file, so it is checked before saving.
        int show = 0;
        ASSERT_TRUE(link.GetShowCmd(show));
        EXPECT_EQ(show, SW_SHOWMAXIMIZED);
        ASSERT_TRUE(link.Save(file, true));
        CString current;
        EXPECT_TRUE(link.GetCurFile(current));
        EXPECT_EQ(_stricmp(current, file), 0) << current.GetString();
    }
    ASSERT_TRUE(FileExists(file));
    EXPECT_TRUE(cShellLink::IsShortcut(file));

    cShellLink loaded;
    ASSERT_TRUE(loaded.Load(file, STGM_READ));
    CString text;
    ASSERT_TRUE(loaded.GetPath(text, 0));
    EXPECT_EQ(_stricmp(text, target), 0) << text.GetString();
    ASSERT_TRUE(loaded.GetArguments(text));
    EXPECT_STREQ(text, "--gtest_list_tests \"a b\"");
    ASSERT_TRUE(loaded.GetDescription(text));
    EXPECT_STREQ(text, "Velmar test program");
    ASSERT_TRUE(loaded.GetWorkingDirectory(text));
    EXPECT_EQ(_stricmp(text, folder), 0) << text.GetString();
    int index = 0;
    ASSERT_TRUE(loaded.GetIconLocation(text, index));
    EXPECT_EQ(index, 2);
    WORD hotkey = 0;
    ASSERT_TRUE(loaded.GetHotkey(hotkey));
    EXPECT_EQ(hotkey, MAKEWORD('T', HOTKEYF_CONTROL | HOTKEYF_ALT));
    // SLR_NO_UI keeps Resolve from showing any window while it checks the target.
    EXPECT_TRUE(loaded.Resolve(nullptr, SLR_NO_UI));
    DeleteFileA(file);
}

TEST_F(cShellLinkTest, OnlyLinksAreShortcuts) {
    EXPECT_FALSE(cShellLink::IsShortcut(ThisProgram()));
    EXPECT_FALSE(cShellLink::IsShortcut(TempPath("no such shortcut.lnk")));
    // A null path is answered with false rather than a crash.
    EXPECT_FALSE(cShellLink::IsShortcut(nullptr));
}

// Without COM on the thread the shell object cannot be created.
DWORD WINAPI UseLinkWithoutCom(void* result) {
    // Runs on a new thread that never calls CoInitialize, so the link object is built without COM.
    CString file = TempPath("velmar never written.lnk");
    cShellLink link;
    CString text = "unchanged";
    // The || chain stops at the first success, so every call is reached only while all before it
    // failed. text starts non-empty, so its being empty afterwards shows that the failing getters
    // cleared their output.
    bool anySucceeded = link.IsCreated() || link.SetPath("C:\\x.exe") || link.SetDescription("x") ||
                        link.Save(file, true) || link.Load(file, STGM_READ) ||
                        link.GetPath(text, 0) || link.GetCurFile(text);
    *static_cast<bool*>(result) = !anySucceeded && text.IsEmpty() && !FileExists(file);
    return 0;
}

TEST(cShellLinkFailureTest, UncreatedObjectRefusesEverythingAndWritesNothing) {
    bool refused = false;
    // A new thread starts with COM uninitialised, whatever state the test thread is in.
    HANDLE thread = CreateThread(nullptr, 0, UseLinkWithoutCom, &refused, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Waiting until the thread ends makes its write to refused complete before the value is
    // checked.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_TRUE(refused);
}

// Presses a button of the folder browser once it is open.
int g_buttonToPress = 0;
HWND g_browser = nullptr;

// EnumThreadWindows callback: takes the first visible window of the standard dialog class and
// returns FALSE to stop the enumeration.
BOOL CALLBACK FindBrowser(HWND window, LPARAM) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (strcmp(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    g_browser = window;
    return FALSE;
}

// Timer procedure: the modal browser runs its own message loop on this thread, which dispatches
// the thread timer, so the click arrives while GetDirectoryDialog is still blocked.
void CALLBACK PressBrowserButton(HWND, UINT, UINT_PTR, DWORD) {
    g_browser = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBrowser, 0);
    if (g_browser) SendMessageA(GetDlgItem(g_browser, g_buttonToPress), BM_CLICK, 0, 0);
}

bool BrowseAndPress(int button, CString& path) {
    g_buttonToPress = button;
    // A thread timer with no window keeps firing every 300 ms until killed, so the press is
    // retried if the dialog was not open yet.
    UINT_PTR timer = SetTimer(nullptr, 0, 300, PressBrowserButton);
    bool chosen = GetDirectoryDialog(nullptr, path, "Pick a folder");
    KillTimer(nullptr, timer);
    return chosen;
}

using GetDirectoryDialogTest = ComTest;

TEST_F(GetDirectoryDialogTest, CancelLeavesThePath) {
    CString path = "C:\\windows";
    EXPECT_FALSE(BrowseAndPress(IDCANCEL, path));
    // Cancelling must leave the caller's starting path as it was.
    EXPECT_STREQ(path, "C:\\windows");
}

TEST_F(GetDirectoryDialogTest, ConfirmingTheStartFolderReturnsIt) {
    // The system folder exists on every Windows installation, so the browser can open on it and OK
    // returns the same folder.
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, MAX_PATH);
    CString path = system;
    ASSERT_TRUE(BrowseAndPress(IDOK, path));
    EXPECT_EQ(_stricmp(path, system), 0) << path.GetString();
}

} // namespace
