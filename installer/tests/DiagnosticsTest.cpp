// The diagnostics channel against receiver windows in this process and
// against the diagnostics viewer program.
#include "DiagnosticProtocol.h"
#include "DiagnosticReceiver.h"
#include "Diagnostics.h"
#include "OstrandApp.h"

#include "framework/CFile.h"
#include "framework/CWinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DiagnosticsTest : public testing::Test {
protected:
    // ReportDiagnostic is expected to send from the application's main window, so each test gives
    // the app a small popup window, and Delivery.sender is compared against it.
    DiagnosticsTest() : m_app("Ostrand") {
        m_app.m_hMainWnd = CreateWindowA("STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    }
    ~DiagnosticsTest() override { DestroyWindow(m_app.m_hMainWnd); }

    CWinApp m_app;
};

TEST_F(DiagnosticsTest, ReceiverGetsTheExactLineWithItsNul) {
    DiagnosticReceiver receiver(true);
    ReportDiagnostic("Unknown alias <nowhere>");
    ASSERT_EQ(receiver.Deliveries().size(), 1u);
    const DiagnosticReceiver::Delivery& delivery = receiver.Deliveries()[0];
    // 34 text bytes ("Ostrand: " is 9, the message 23, "\r\n" 2) plus the NUL make 35; the length
    // argument keeps that NUL in the expected string.
    EXPECT_EQ(delivery.bytes, std::string("Ostrand: Unknown alias <nowhere>\r\n", 35));
    EXPECT_EQ(delivery.identifier, 0u);
    EXPECT_EQ(delivery.sender, m_app.m_hMainWnd);
}

TEST_F(DiagnosticsTest, ReceiverThatDoesNotAnswerGetsNothing) {
    DiagnosticReceiver silent(false);
    ReportDiagnostic("LICFILE=?");
    EXPECT_TRUE(silent.Deliveries().empty());
}

TEST_F(DiagnosticsTest, MinimisedReceiverIsRestored) {
    DiagnosticReceiver receiver(true, SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(receiver.Handle()));
    ReportDiagnostic("LICFILE=?");
    PumpPendingMessages(); // the window is shown asynchronously
    EXPECT_FALSE(IsIconic(receiver.Handle()));
    EXPECT_EQ(receiver.Deliveries().size(), 1u);
}

CString TestFolder() { return CFile::ProgramFolder(); }

HWND WaitForViewerWindow(DWORD processId) {
    // Polls up to 100 times at 100 ms, about ten seconds in all, until the started process has
    // made its window.
    for (int attempt = 0; attempt < 100; ++attempt) {
        HWND window = nullptr;
        // Walks every top-level window of the target class in turn; one owned by another process,
        // such as a receiver in this test process, is passed over.
        while ((window = FindWindowExA(nullptr, window, kDiagnosticTargetClass, nullptr))) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == processId) return window;
        }
        Sleep(100);
    }
    return nullptr;
}

std::vector<std::string> LogLines(const char* path) {
    DWORD size = 0;
    BYTE* content = CFile::ReadAll(path, size);
    // A failed read gives a null buffer, and the empty literal stands in for it.
    std::string text(content ? reinterpret_cast<const char*>(content) : "", size);
    free(content);
    std::vector<std::string> lines;
    // Only text ended by "\r\n" becomes a line; anything after the last line end is dropped.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The viewer lists each line with its arrival time and appends it to the log.
TEST_F(DiagnosticsTest, ViewerWritesReceivedLinesToItsLog) {
    CString log = TestFolder() + "diagnostics_viewer.log";
    DeleteFileA(log);
    CString command = "\"" + TestFolder() + "DiagnosticsViewer.exe\" \"" + log + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, command.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    HWND viewer = WaitForViewerWindow(process.dwProcessId);
    ASSERT_NE(viewer, nullptr);

    ReportDiagnostic("Failed to load C:\\pkg\\setup.kzt");
    ReportDiagnostic("LICFILE=?");
    HWND list = FindWindowExA(viewer, nullptr, "LISTBOX", nullptr);
    // Two reports should give exactly two list entries in the viewer.
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);

    // The viewer is closed first so its log is complete before it is read; the wait gives up after
    // ten seconds.
    PostMessageA(viewer, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::vector<std::string> lines = LogLines(log);
    ASSERT_EQ(lines.size(), 2u);
    const char* expected[] = {"Ostrand: Failed to load C:\\pkg\\setup.kzt", "Ostrand: LICFILE=?"};
    for (size_t i = 0; i < lines.size(); ++i) {
        // "hh:mm:ss" and two blanks, then the line without its line end.
        ASSERT_GT(lines[i].size(), 10u);
        // In "hh:mm:ss" the colons stand at 2 and 5; the reported text starts at 10, after the two
        // blanks.
        EXPECT_EQ(lines[i][2], ':');
        EXPECT_EQ(lines[i][5], ':');
        EXPECT_EQ(lines[i].substr(10), expected[i]);
    }
    DeleteFileA(log);
}

} // namespace
