// The installer's classes against Velmar.dll: run-time class records, virtual
// dispatch and the shared heap across the module boundary; the message pump.
#include "OstrandApp.h"

#include "BackgroundWindow.h"
#include "BoxAnswerer.h"
#include "DiagnosticReceiver.h"
#include "InstallState.h"
#include "SetupScript.h"
#include "SetupWizard.h"
#include "framework/CFile.h"
#include "util/sDataFile.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

CString TestFolder() { return CFile::ProgramFolder(); }

// The installer reads its script from beside itself: here, beside the test.
CString ScriptPath() { return TestFolder() + kScriptFileName; }

void WriteScript(const char* text) {
    sDataFileCompressed file(ScriptPath(), true, kScriptKey);
    file << CString(text);
}

void WriteBytes(const char* bytes) {
    CFile file;
    ASSERT_TRUE(file.Open(ScriptPath(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(file.Write(bytes, static_cast<UINT>(strlen(bytes))));
}

TEST(OstrandAppTest, RecordChainsToTheFrameworkRecordInTheDll) {
    OstrandApp app;
    const CObject& object = app;
    EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "OstrandApp");
    EXPECT_EQ(object.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CWinApp));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CWinApp)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CFile)));
    EXPECT_EQ(AfxGetApp(), &app);
}

// Once the wizard is up, the sequence goes on as if it were finished as it
// stands: nothing chosen, the folder left unset.
void CALLBACK PassTheWizard(HWND, UINT, UINT_PTR timer, DWORD) {
    auto* app = static_cast<OstrandApp*>(AfxGetApp());
    BackgroundWindow* background = app ? app->Background() : nullptr;
    if (!background || !dynamic_cast<SetupWizard*>(background->currentPage())) return;
    KillTimer(nullptr, timer);
    background->postNextStep();
}

// The DLL's AfxWinMain runs the installer's InitInstance, which loads the
// script, opens the background window maximised and runs the sequence: with
// no licence file and no installation folder it installs nothing and ends
// with the error message, after which the program ends with 0.
TEST(OstrandAppTest, DllEntryRunsTheInstallersOverrides) {
    WriteScript("INSTCAPTION=Product Setup\r\nINSTALLWASERROR=Not installed.\r\n");
    TheInstallState().m_cancelled = 0;
    DiagnosticReceiver receiver(true);
    BoxAnswerer answerer([](const SeenBox&) {
        EXPECT_TRUE(IsZoomed(AfxGetApp()->m_hMainWnd));
        return IDOK;
    });
    OstrandApp app;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, PassTheWizard);
    int exitCode = AfxWinMain(GetModuleHandleA(nullptr));
    KillTimer(nullptr, timer);
    EXPECT_EQ(exitCode, 0);
    EXPECT_STREQ(app.m_appName, "Ostrand");
    EXPECT_STREQ(app.ProgramFolder(), TestFolder());
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].text, "Not installed.");
    EXPECT_EQ(app.Background(), nullptr); // freed at the end
    ASSERT_NE(app.m_hMainWnd, nullptr);
    EXPECT_FALSE(IsWindow(app.m_hMainWnd));
    std::vector<std::string> lines = receiver.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Ostrand: LICFILE=?\r\n"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Ostrand: No installation folder: \\\r\n"),
              lines.end());
    DeleteFileA(ScriptPath());
}

// Without a readable script the installer shows nothing and ends with 0; the
// only trace is a diagnostic line naming the file.
TEST(OstrandAppTest, UnreadableScriptEndsSilently) {
    struct Case {
        const char* label;
        void (*prepare)();
    } cases[] = {
        {"missing", [] { DeleteFileA(ScriptPath()); }},
        {"not a data file", [] { WriteBytes("INSTCAPTION=plain text\r\n"); }},
        {"packed with another key",
         [] {
             sDataFileCompressed file(ScriptPath(), true, "zip");
             file << CString("INSTCAPTION=Product Setup\r\n");
         }},
    };
    for (const Case& c : cases) {
        c.prepare();
        DiagnosticReceiver receiver(true);
        OstrandApp app;
        EXPECT_EQ(AfxWinMain(GetModuleHandleA(nullptr)), 0) << c.label;
        EXPECT_EQ(app.m_hMainWnd, nullptr) << c.label;
        std::vector<std::string> lines = receiver.Lines();
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_EQ(lines[0],
                  std::string("Ostrand: Failed to load ") + ScriptPath().GetString() + "\r\n")
            << c.label;
    }
    DeleteFileA(ScriptPath());
}

TEST(OstrandAppTest, BlocksFromTheDllAreFreedHere) {
    CString path = TestFolder() + "cross_module_block.txt";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        ASSERT_TRUE(file.Write("0123456789", 10));
    }
    for (int round = 0; round < 200; ++round) {
        DWORD size = 0;
        BYTE* block = CFile::ReadAll(path, size); // malloc inside Velmar.dll
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(size, 10u);
        // This module's C runtime knows the block, so both share one heap.
        ASSERT_GE(_msize(block), 11u);
        std::free(block);
    }
    DeleteFileA(path);
}

// Ostrand.exe sits beside the test programs; Explorer and the system's list
// of programs read these two resources from it.
TEST(OstrandAppTest, ProgramCarriesItsIconAndVersion) {
    CString program = TestFolder() + "Ostrand.exe";
    HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(128), MAKEINTRESOURCEA(14)), nullptr)
        << "icon group 128";
    FreeLibrary(module);

    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(program, &ignored);
    ASSERT_GT(size, 0u);
    CString block;
    ASSERT_TRUE(GetFileVersionInfoA(program, 0, size, block.GetBuffer(size)));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(
        VerQueryValueA(block.GetString(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

int g_pumped = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) ++g_pumped;
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(PumpPendingMessagesTest, DispatchesWhatWaitsAndKeepsQuitForTheMainLoop) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PumpCounter";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("PumpCounter", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    g_pumped = 0;
    for (int i = 0; i < 3; ++i) PostMessageA(window, WM_APP, 0, 0);
    PumpPendingMessages();
    EXPECT_EQ(g_pumped, 3);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));

    PostQuitMessage(7);
    PostMessageA(window, WM_APP, 0, 0);
    PumpPendingMessages();
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
    DestroyWindow(window);
}

} // namespace
