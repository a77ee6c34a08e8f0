// The installation run under Wine: the real background window and progress
// dialog carry out real setup commands in a scratch folder, every question
// answered as a user would, and the files, keys and figures checked after.
#include "CopyList.h"
#include "FileCopier.h"
#include "InstallCommands.h"
#include "InstallState.h"
#include "OverwriteQuestion.h"
#include "PageTestSupport.h"
#include "ProgressDialog.h"
#include "RunTestSupport.h"
#include "SetupScript.h"
#include "WindowTestSupport.h"
#include "controls/IButton.h"
#include "controls/sProgressBar.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// True only for equal stamps, to the 100 ns unit.
bool SameTime(const FILETIME& a, const FILETIME& b) { return CompareFileTime(&a, &b) == 0; }

// The undo entries that name a path containing the text.
int UndoEntriesNaming(const std::string& text) {
    // Matches by substring and counts each entry at most once, so "a.txt" also matches a path
    // ending in "ba.txt".
    const cStringArray& undo = TheInstallState().m_undoList;
    int count = 0;
    for (int i = 0; i < undo.GetSize(); ++i) count += strstr(undo[i], text.c_str()) != nullptr;
    return count;
}

BOOL CALLBACK FindYesNoBox(HWND window, LPARAM found) {
    // Takes the first visible window of the thread that has an IDNO button; returning FALSE stops
    // the enumeration.
    if (!IsWindowVisible(window) || !GetDlgItem(window, IDNO)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The button drawn as the default of the Yes/No box open on this thread.
int DefaultButtonOfOpenBox() {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindYesNoBox, reinterpret_cast<LPARAM>(&box));
    // The low four style bits hold the button type; with no box found, or neither button the
    // default, the result is 0.
    for (int id : {IDYES, IDNO})
        if (box && (GetWindowLongA(GetDlgItem(box, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            return id;
    return 0;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string CopyLine(const std::string& pattern, const std::string& folder) {
    // Both parts are quoted, so a path with spaces stays one argument.
    return "copy " + Quoted(pattern) + " " + Quoted(folder);
}

// --- a run without faults

TEST_F(RunTest, CopiesEveryMatchedFileWithItsSourceTime) {
    // A subfolder in the source: "*" matches it, but the run copies no folders.
    CreateDirectoryA((src() + "folder").c_str(), nullptr);
    WriteFileAt(src() + "a.txt", "alpha", 2003);
    WriteFileAt(src() + "empty.dat", "", 2004);
    WriteFileAt(src() + "big.bin", std::string(100000, 'x'), 2005);
    RunOutcome outcome =
        run({CopyLine(src() + "*", dst() + "sub"), CopyLine(src() + "*.txt", dst())});
    EXPECT_EQ(outcome.finalText, "Installed.");
    EXPECT_TRUE(outcome.boxes.empty());
    // The first copy brings 5 + 0 + 100000 bytes and the second copies a.txt again for 5 more; a
    // file matched by two commands counts twice.
    EXPECT_EQ(outcome.total, 100005u + 5u);
    EXPECT_EQ(outcome.done, outcome.total);
    EXPECT_EQ(outcome.percentage, 100);
    EXPECT_TRUE(outcome.finished);
    // The source of each copy is the name after its first backslash, so "sub\\a.txt" comes from
    // src a.txt.
    for (const char* name : {"sub\\a.txt", "sub\\empty.dat", "sub\\big.bin", "a.txt"}) {
        std::string from = src() + (strchr(name, '\\') ? strchr(name, '\\') + 1 : name);
        EXPECT_EQ(ReadWholeFile(dst() + name), ReadWholeFile(from)) << name;
        EXPECT_TRUE(SameTime(LastWriteOf(dst() + name), LastWriteOf(from))) << name;
    }
    EXPECT_FALSE(PathExists(dst() + "sub\\folder")); // folders are not copied
    EXPECT_TRUE(PathExists(dst() + "uninst.exe"));
    EXPECT_TRUE(PathExists(dst() + "uninst.dat"));
    // The copy commands are taken out of m_commands.
    EXPECT_EQ(TheInstallState().m_commands.GetSize(), 0);
}

TEST_F(RunTest, WithoutCopyCommandsTheOtherCommandsStillRun) {
    // "<install>" in a registry value becomes the destination folder, as the key check below
    // shows; a shortcut name that already ends in ".LNK", in any case, gets no second extension.
    RunOutcome outcome =
        run({"registry \"HKCU\\Software\\OstrandRunTest\\Deep\" \"Folder\" \"<install>\"",
             "shortcut " + Quoted(dst() + "app.exe") + " " + Quoted(dst() + "menu\\App"),
             "run setup.exe",
             "shortcut " + Quoted(dst() + "app.exe") + " " + Quoted(dst() + "menu\\Upper.LNK")});
    EXPECT_EQ(outcome.finalText, "Installed.");
    EXPECT_TRUE(PathExists(dst() + "uninst.exe"));
    EXPECT_TRUE(PathExists(dst() + "uninst.dat"));
    EXPECT_TRUE(PathExists(dst() + "menu\\App.lnk"));
    EXPECT_TRUE(PathExists(dst() + "menu\\Upper.LNK"));
    EXPECT_FALSE(PathExists(dst() + "menu\\Upper.LNK.lnk"));
    std::vector<std::string> keys = SnapshotKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Software\\OstrandRunTest\\Deep Folder=" + dst()),
              keys.end());
    // Of the four commands only the "run" line is left in m_commands.
    ASSERT_EQ(TheInstallState().m_commands.GetSize(), 1);
    EXPECT_STREQ(TheInstallState().m_commands[0], "run setup.exe");
}

// Without a full installation folder (no "DEFINSTDIR" and no wizard) the run
// writes nothing: no uninstaller beside the current folder, no registration.
TEST_F(RunTest, WithoutAFullInstallationFolderNothingIsWritten) {
    // An empty, a relative and a rooted but driveless folder all lack a drive.
    for (const char* folder : {"", "relative", "\\rooted"}) {
        TheInstallState().SetInstallFolder(folder);
        TheInstallState().m_error = 0;
        RunOutcome outcome = run({"registry \"HKCU\\Software\\OstrandRunTest\\Deep\" \"F\" \"1\""});
        EXPECT_EQ(outcome.error, 1) << folder;
        EXPECT_EQ(outcome.cancelled, 0) << folder;
        EXPECT_FALSE(PathExists("uninst.exe")) << folder;
        EXPECT_FALSE(PathExists("relative\\uninst.exe")) << folder;
        EXPECT_TRUE(SnapshotKeys().empty()) << folder;
        // Drops the commands this pass left, so the next pass starts with none.
        TheInstallState().m_commands.RemoveAll();
    }
}

TEST_F(RunTest, ReinstallOverAnIdenticalInstallationCopiesAndAsksNothing) {
    WriteFileAt(src() + "a.txt", "alpha", 2003);
    WriteFileAt(src() + "b.txt", std::string(70000, 'b'), 2003);
    run({CopyLine(src() + "*", dst())});
    // Empties the undo list, so only the second run's entries are counted below.
    TheInstallState().m_undoList.RemoveAll();
    // Any question would be answered 2 (skip), but with identical files no question should come at
    // all.
    QuestionAnswerer questions([](OverwriteQuestion&) { return 2; });
    RunOutcome again = run({CopyLine(src() + "*", dst())});
    EXPECT_EQ(again.finalText, "Installed.");
    EXPECT_TRUE(again.boxes.empty());
    EXPECT_TRUE(questions.texts.empty());
    EXPECT_EQ(again.done, again.total);
    EXPECT_EQ(again.percentage, 100);
    // Unchanged files are not replaced, so the second run records no undo entry naming them.
    EXPECT_EQ(UndoEntriesNaming("a.txt") + UndoEntriesNaming("b.txt"), 0);
}

// Same bytes at another time: the copy is skipped without a question, and the destination keeps
// its 1999 stamp.
TEST_F(RunTest, OnlyATimeStampDifferenceIsSkipped) {
    WriteFileAt(src() + "a.txt", "same bytes", 2003);
    WriteFileAt(dst() + "a.txt", "same bytes", 1999);
    QuestionAnswerer questions([](OverwriteQuestion&) { return 0; });
    RunOutcome outcome = run({CopyLine(src() + "a.txt", dst())});
    EXPECT_TRUE(questions.texts.empty());
    EXPECT_EQ(outcome.percentage, 100);
    SYSTEMTIME time;
    FILETIME stamp = LastWriteOf(dst() + "a.txt");
    FileTimeToSystemTime(&stamp, &time);
    EXPECT_EQ(time.wYear, 1999);
}

// One question; its answer holds for the later pair as well.
TEST_F(RunTest, OverwriteAllHoldsForLaterPairs) {
    CreateDirectoryA((dst() + "later").c_str(), nullptr);
    WriteFileAt(src() + "a.txt", "new a");
    WriteFileAt(dst() + "a.txt", "user's a");
    WriteFileAt(dst() + "later\\a.txt", "user's later a, longer");
    // Answer 1 is overwrite all.
    QuestionAnswerer questions([](OverwriteQuestion&) { return 1; });
    RunOutcome outcome =
        run({CopyLine(src() + "a.txt", dst() + "later"), CopyLine(src() + "a.txt", dst())});
    EXPECT_EQ(outcome.finalText, "Installed.");
    ASSERT_EQ(questions.texts.size(), 1u);
    EXPECT_EQ(ReadWholeFile(dst() + "a.txt"), "new a");
    EXPECT_EQ(ReadWholeFile(dst() + "later\\a.txt"), "new a");
    // the kept originals go once the run has completed
    EXPECT_EQ(SnapshotTree(dst()).size(), 5u); // a.txt, later, later\a.txt, uninst.*
}

TEST_F(RunTest, SkipAnswersKeepTheUsersFiles) {
    // Button 2 skips one pair and is asked again for b.txt, so 2 questions; button 3 skips all
    // after 1 question.
    struct Case {
        const char* label;
        int button;
        size_t questions;
    } cases[] = {{"skip", 2, 2}, {"skip all", 3, 1}};
    for (const Case& c : cases) {
        WriteFileAt(src() + "a.txt", "new a");
        WriteFileAt(src() + "b.txt", "new b");
        WriteFileAt(dst() + "a.txt", "user's a");
        WriteFileAt(dst() + "b.txt", "user's b");
        // m_skipAll would carry over from the previous pass; it is reset so each case asks again.
        TheInstallState().m_skipAll = 0;
        QuestionAnswerer questions([&c](OverwriteQuestion&) { return c.button; });
        RunOutcome outcome = run({CopyLine(src() + "*", dst())});
        EXPECT_EQ(outcome.finalText, "Installed.") << c.label;
        EXPECT_EQ(questions.texts.size(), c.questions) << c.label;
        EXPECT_EQ(ReadWholeFile(dst() + "a.txt"), "user's a") << c.label;
        EXPECT_EQ(ReadWholeFile(dst() + "b.txt"), "user's b") << c.label;
        EXPECT_EQ(outcome.percentage, 100) << c.label;
    }
}

// A source of 4 GiB and 5 bytes and a 5-byte destination agree in their low
// 32 bits of size; they must still count as different.
TEST_F(RunTest, SizesAbove4GiBAreComparedInFull) {
    HANDLE file = CreateFileA((src() + "huge.bin").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // 0x100000005 is 4 GiB + 5 bytes; its low 32 bits, 5, equal the destination's size.
    size.QuadPart = 0x100000005LL;
    // The file gets its size from a seek and SetEndOfFile, without 4 GiB of data being written.
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);
    WriteFileAt(dst() + "huge.bin", std::string(5, '\0'));
    EXPECT_FALSE(FilesEqual((src() + "huge.bin").c_str(), (dst() + "huge.bin").c_str()));
    QuestionAnswerer questions([](OverwriteQuestion&) { return 2; });
    RunOutcome outcome = run({CopyLine(src() + "huge.bin", dst())});
    // Answered 2, skip: the file is not copied, yet it still counts in the total and the bar
    // reaches 100.
    EXPECT_EQ(questions.texts.size(), 1u);
    EXPECT_EQ(outcome.total, 0x100000005ull);
    EXPECT_EQ(outcome.percentage, 100);
}

// --- faults x answers

// A file held open without sharing: opening, renaming and replacing it fail.
HANDLE HoldOpen(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

struct Fault {
    const char* label;
    const char* message;               // the question's text begins so
    std::vector<std::string> commands; // after the copy that replaces a.txt
    std::function<void()> arm;         // makes the fault, after the snapshot
    std::function<void()> remove;      // takes it away again
};

// Every fault answered in each of the three ways. The scene: a.txt of the
// user is replaced first (overwrite all), then the fault comes. Abort must
// leave files and keys exactly as they were, the user's a.txt included.
TEST_F(RunTest, FaultsAnsweredAbortRetryIgnore) {
    HANDLE held = INVALID_HANDLE_VALUE;
    // Closes the held handle once; later calls do nothing, so the lambda serves as remove for
    // Retry and again after the run.
    auto release = [&held] {
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
    };
    // A plain file named zblocker sits where the fault's commands need a folder.
    std::string blocker = root() + "zblocker";
    std::vector<Fault> faults = {
        {"folder cannot be created",
         "Cannot make ",
         {CopyLine(src() + "a.txt", blocker + "\\sub")},
         [&] { WriteFileAt(blocker, "a file where a folder should be"); },
         [&] { DeleteFileA(blocker.c_str()); }},
        {"source cannot be opened",
         "Cannot open ",
         {CopyLine(src() + "held\\h.txt", dst() + "zz")},
         [&] { held = HoldOpen(src() + "held\\h.txt"); },
         release},
        {"destination cannot be created",
         "Cannot create ",
         {CopyLine(src() + "c\\c.txt", dst() + "zz")},
         [&] { held = HoldOpen(dst() + "zz\\c.txt"); },
         release},
        {"shortcut folder cannot be created",
         "Cannot make ",
         {"registry \"HKCU\\Software\\OstrandRunTest\\Run\" \"Name\" \"<install>\"",
          "shortcut " + Quoted(dst() + "a.txt") + " " + Quoted(blocker + "\\menu\\App")},
         [&] { WriteFileAt(blocker, "a file where a folder should be"); },
         [&] { DeleteFileA(blocker.c_str()); }},
    };
    struct Answer {
        int button;
        const char* finalText;
        BYTE cancelled, error;
    } answers[] = {
        {IDABORT, "Cancelled.", 1, 0},
        {IDRETRY, "Installed.", 0, 0},
        {IDIGNORE, "Installed with errors.", 0, 1},
    };
    std::string small = std::string(kSmallDrive) + "inst\\";
    bool smallDrive = SmallDriveReady();
    if (!smallDrive)
        printf("note: no small drive S: (scripts/small-drive.sh up); disk full left out\n");
    for (const Fault& fault : faults) {
        // A case labelled "disk full" needs the small drive and is left out without it.
        if (!smallDrive && strstr(fault.label, "disk full")) continue;
        for (const Answer& answer : answers) {
            std::string label = std::string(fault.label) + ", " + std::to_string(answer.button);
            // Each fault and answer pair starts from fresh folders, so no pass leaves anything
            // behind for the next.
            resetFolders();
            CreateDirectoryA((src() + "held").c_str(), nullptr);
            CreateDirectoryA((src() + "c").c_str(), nullptr);
            CreateDirectoryA((dst() + "zz").c_str(), nullptr);
            WriteFileAt(src() + "a.txt", "new a", 2010);
            WriteFileAt(src() + "held\\h.txt", "held source", 2010);
            WriteFileAt(src() + "c\\c.txt", "new c", 2010);
            WriteFileAt(dst() + "a.txt", "the user's a", 1998);
            WriteFileAt(dst() + "zz\\c.txt", "the user's c", 1998);
            CreateDirectoryA((src() + "w").c_str(), nullptr);
            WriteFileAt(src() + "w\\big.bin", std::string(400 << 10, 'w'), 2010);
            if (smallDrive) {
                RemoveTree(small);
                CreateDirectoryA(small.c_str(), nullptr);
                WriteFileAt(small + "big.bin", "the user's big.bin", 1998);
            }
            InstallState& state = TheInstallState();
            // Overwrite all is preset, so the user's a.txt is replaced without a question and the
            // only box is the fault's.
            state.m_cancelled = state.m_error = 0;
            state.m_overwriteAll = 1;
            state.m_undoList.RemoveAll();
            TreeSnapshot files = SnapshotTree(root()), smallFiles = SnapshotTree(small);
            std::vector<std::string> keys = SnapshotKeys();
            // The fault is armed after the snapshots and taken away again before they are
            // compared, so only the run's own changes can differ.
            fault.arm();
            std::vector<std::string> commands = {CopyLine(src() + "a.txt", dst())};
            commands.insert(commands.end(), fault.commands.begin(), fault.commands.end());
            RunOutcome outcome = run(commands, [&](const SeenBox&) {
                // For Retry the fault goes before the answer is returned, so the retried step
                // succeeds.
                if (answer.button == IDRETRY) fault.remove();
                return answer.button;
            });
            fault.remove();
            ASSERT_EQ(outcome.boxes.size(), 1u) << label;
            EXPECT_EQ(outcome.boxes[0].caption, "File error") << label;
            const std::string& text = outcome.boxes[0].text;
            // rfind at position 0 checks that the text begins with the fault's message.
            EXPECT_EQ(text.rfind(fault.message, 0), 0u) << label << ": " << text;
            // No '<' is left: every placeholder in the message was filled.
            EXPECT_EQ(text.find('<'), std::string::npos) << label << ": " << text; // all filled
            EXPECT_NE(text.back(), ' ') << label << ": no system text in " << text;
            EXPECT_EQ(outcome.boxes[0].buttons, (std::vector<int>{IDABORT, IDRETRY, IDIGNORE}));
            EXPECT_EQ(outcome.finalText, answer.finalText) << label;
            EXPECT_EQ(outcome.cancelled, answer.cancelled) << label;
            EXPECT_EQ(outcome.error, answer.error) << label;
            // Abort: files on both drives and the keys equal the snapshots, the user's replaced
            // a.txt included.
            if (answer.button == IDABORT) {
                EXPECT_EQ(SnapshotTree(root()), files) << label;
                EXPECT_EQ(SnapshotTree(small), smallFiles) << label;
                EXPECT_EQ(SnapshotKeys(), keys) << label;
            } else {
                // Retry and Ignore: a.txt was replaced and the uninstaller data written.
                EXPECT_EQ(ReadWholeFile(dst() + "a.txt"), "new a") << label;
                EXPECT_TRUE(PathExists(dst() + "uninst.dat")) << label;
            }
            if (answer.button == IDIGNORE) { // what failed left the user's files alone
                EXPECT_EQ(SnapshotTree(small), smallFiles) << label;
                EXPECT_EQ(ReadWholeFile(dst() + "zz\\c.txt"), "the user's c") << label;
            }
        }
    }
}

// --- stopping

// Acts once, as soon as the first chunk of the run has been copied.
std::function<void(ProgressDialog&)> OnceCopying(std::function<void(ProgressDialog&)> act) {
    // The flag is shared through a shared_ptr, so all copies of the returned function act only
    // once in total.
    auto done = std::make_shared<bool>(false);
    return [done, act](ProgressDialog& dialog) {
        // BytesDone stays 0 until the first chunk has been copied.
        if (*done || dialog.BytesDone() == 0) return;
        *done = true;
        act(dialog);
    };
}

// Clicks the middle of the stop button.
void PressStop(ProgressDialog& dialog) { ClickMiddle(dialog.stopButton()->getHandle()); }

// An 8 MiB file about to replace the user's own (overwrite all answered);
// the scratch folder as it is before the run.
TreeSnapshot LargeReplacement(const std::string& root, const std::string& src,
                              const std::string& dst) {
    // 8 << 20 bytes is 8 MiB, enough to still be copying after the first chunk, as the check that
    // done stays below total requires.
    WriteFileAt(src + "big.bin", std::string(8 << 20, 'n'));
    WriteFileAt(dst + "big.bin", "the user's own big.bin", 1998);
    // With overwrite all set, no question comes and the only box is the stop question.
    TheInstallState().m_overwriteAll = 1;
    return SnapshotTree(root);
}

// The stop button in the middle of a large file that replaces the user's:
// the partial file goes and the original is back with its bytes and time.
TEST_F(RunTest, StopDuringALargeFileRestoresTheOriginal) {
    TreeSnapshot before = LargeReplacement(root(), src(), dst());
    RunOutcome outcome = run(
        {CopyLine(src() + "big.bin", dst())}, [](const SeenBox&) { return IDYES; },
        OnceCopying(PressStop));
    EXPECT_EQ(outcome.finalText, "Cancelled.");
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].text, "Stop the installation?");
    EXPECT_EQ(outcome.boxes[0].buttons, (std::vector<int>{IDYES, IDNO}));
    // The run stopped inside the file, with fewer bytes done than the total.
    EXPECT_LT(outcome.done, outcome.total);
    EXPECT_EQ(SnapshotTree(root()), before);
    // After the undo has run, the undo list is empty.
    EXPECT_TRUE(TheInstallState().m_undoList.GetSize() == 0);
}

TEST_F(RunTest, StopAnsweredNoGoesOn) {
    WriteFileAt(src() + "big.bin", std::string(4 << 20, 'n'));
    int defaultButton = 0;
    RunOutcome outcome = run(
        {CopyLine(src() + "big.bin", dst())},
        [&defaultButton](const SeenBox&) {
            // Reads the default button from within the answer, while the box is still open.
            defaultButton = DefaultButtonOfOpenBox();
            return IDNO;
        },
        OnceCopying(PressStop));
    EXPECT_EQ(outcome.boxes.size(), 1u);
    // No is the default, so Enter on the stop question lets the run go on.
    EXPECT_EQ(defaultButton, IDNO);
    EXPECT_EQ(outcome.finalText, "Installed.");
    EXPECT_EQ(ReadWholeFile(dst() + "big.bin").size(), 4u << 20);
}

// A press of the stop button that waited in the queue while the run ended:
// nothing is asked, and the complete installation is not called cancelled.
TEST_F(RunTest, StopPressedAfterTheRunEndedAsksNothing) {
    WriteFileAt(src() + "a.txt", "a");
    TheInstallState().m_commands.Add(CopyLine(src() + "a.txt", dst()).c_str());
    BackgroundWindow background;
    background.create(nullptr);
    BoxAnswerer boxes(IDYES);
    ProgressDialog dialog(background);
    MSG message;
    // Pumps only the dialog's messages until it reports Finished; the click then comes as a press
    // that arrived too late.
    while (!dialog.Finished() && GetMessageA(&message, dialog.getHandle(), 0, 0) > 0)
        DispatchMessageA(&message);
    ClickMiddle(dialog.stopButton()->getHandle());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(TheInstallState().m_cancelled, 0);
    EXPECT_TRUE(PathExists(dst() + "a.txt"));
    dialog.destroy();
}

// Stop pressed before the run has begun, answered Yes: the run starts only
// after the answer, and so copies and writes nothing.
TEST_F(RunTest, StopPressedBeforeTheRunStartsInstallsNothing) {
    WriteFileAt(src() + "a.txt", "a");
    TheInstallState().m_commands.Add(CopyLine(src() + "a.txt", dst()).c_str());
    TreeSnapshot before = SnapshotTree(root());
    BackgroundWindow background;
    background.create(nullptr);
    BoxAnswerer boxes(IDYES);
    ProgressDialog dialog(background);
    // The click comes before any message is pumped, so its question is answered before the run
    // begins.
    ClickMiddle(dialog.stopButton()->getHandle());
    MSG message;
    while (!dialog.Finished() && GetMessageA(&message, dialog.getHandle(), 0, 0) > 0)
        DispatchMessageA(&message);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // The run counts as cancelled although nothing was copied.
    EXPECT_EQ(TheInstallState().m_cancelled, 1);
    EXPECT_EQ(SnapshotTree(root()), before);
    dialog.destroy();
}

// A shortcut that cannot be saved beside a ".pif" of the user's: the ".pif"
// is not taken for one the shell wrote, and survives the undo.
TEST_F(RunTest, UsersPifBesideAShortcutThatFailedIsNotTheRuns) {
    CreateDirectoryA((dst() + "menu").c_str(), nullptr);
    // A folder named App.lnk, so the shortcut's file cannot be saved at that path.
    CreateDirectoryA((dst() + "menu\\App.lnk").c_str(), nullptr); // no file can be saved there
    WriteFileAt(dst() + "menu\\App.pif", "the user's own program information", 1995);
    // The snapshot, the user's App.pif included, is taken before zblocker exists, and zblocker is
    // deleted again before the comparison.
    TreeSnapshot files = SnapshotTree(root());
    WriteFileAt(root() + "zblocker", "a file where a folder should be");
    // Every error box is answered Abort.
    RunOutcome outcome =
        run({"shortcut " + Quoted(dst() + "a.exe") + " " + Quoted(dst() + "menu\\App"),
             "shortcut " + Quoted(dst() + "a.exe") + " " + Quoted(root() + "zblocker\\menu\\B")},
            [](const SeenBox&) { return IDABORT; });
    DeleteFileA((root() + "zblocker").c_str());
    EXPECT_EQ(outcome.finalText, "Cancelled.");
    EXPECT_EQ(SnapshotTree(root()), files);
}

// Abort at the last command: the shortcut and the uninstaller that the run
// wrote over the user's own are given back, and the registry is as before.
TEST_F(RunTest, AbortAfterTheCommandsGivesBackReplacedShortcutsAndUninstaller) {
    CreateDirectoryA((dst() + "menu").c_str(), nullptr);
    WriteFileAt(dst() + "menu\\App.lnk", "the user's own shortcut", 1997);
    // An earlier uninst.exe, which the run writes over and must give back on Abort.
    WriteFileAt(dst() + "uninst.exe", "an earlier installation's uninstaller", 1996);
    TreeSnapshot files = SnapshotTree(root());
    std::vector<std::string> keys = SnapshotKeys();
    // The last shortcut's folder lies under this file, so the fault comes at the last command.
    WriteFileAt(root() + "zblocker", "a file where a folder should be");
    RunOutcome outcome =
        run({"shortcut " + Quoted(dst() + "a.exe") + " " + Quoted(dst() + "menu\\App"),
             "registry \"HKCU\\Software\\OstrandRunTest\\Run\" \"Name\" \"<install>\"",
             "shortcut " + Quoted(dst() + "a.exe") + " " + Quoted(root() + "zblocker\\menu\\B")},
            [](const SeenBox&) { return IDABORT; });
    DeleteFileA((root() + "zblocker").c_str());
    EXPECT_EQ(outcome.finalText, "Cancelled.");
    EXPECT_EQ(SnapshotTree(root()), files);
    EXPECT_EQ(SnapshotKeys(), keys);
}

// A confirmed close of the background window stops the run as Abort would;
// the run returns before its dialog is freed.
TEST_F(RunTest, ClosingTheBackgroundWindowUndoesTheRun) {
    TreeSnapshot before = LargeReplacement(root(), src(), dst());
    RunOutcome outcome = run(
        {CopyLine(src() + "big.bin", dst())}, [](const SeenBox&) { return IDYES; },
        OnceCopying([](ProgressDialog& dialog) {
            // Posted, not sent: the close request reaches the background window through the
            // message loop while the copy runs.
            PostMessageA(dialog.BackgroundHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        }));
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].text, "Quit the setup?");
    // The confirmed close ends the setup with no final message at all.
    EXPECT_EQ(outcome.finalText, "");
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.cancelled, 1);
    EXPECT_EQ(SnapshotTree(root()), before);
}

// Cancel in the question asks first; Yes stops and undoes the run.
TEST_F(RunTest, CancelInTheQuestionStopsTheRun) {
    WriteFileAt(src() + "a.txt", "new a");
    WriteFileAt(src() + "b.txt", "new b");
    WriteFileAt(dst() + "b.txt", "user's b");
    TreeSnapshot before = SnapshotTree(root());
    // Answer 4 is Cancel, given for b.txt; a.txt has no counterpart in the destination and raises
    // no question.
    QuestionAnswerer questions([](OverwriteQuestion&) { return 4; });
    // The "Quit the setup?" box is answered Yes.
    RunOutcome outcome = run({CopyLine(src() + "*", dst())}, [](const SeenBox&) { return IDYES; });
    EXPECT_EQ(questions.texts.size(), 1u);
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.boxes[0].text, "Quit the setup?");
    EXPECT_EQ(outcome.finalText, "Cancelled.");
    EXPECT_EQ(SnapshotTree(root()), before);
}

// Twice as wide as the same status dialog, around the same centre; the
// file being copied in its message.
TEST_F(RunTest, ProgressDialogIsTwiceAsWideAroundItsCentre) {
    WriteFileAt(src() + "big.bin", std::string(4 << 20, 'n'));
    RECT wide = {}, bar = {};
    std::string message;
    RunOutcome outcome =
        run({CopyLine(src() + "big.bin", dst())}, nullptr, [&](ProgressDialog& dialog) {
            // Samples once, on the first call after bytes were copied; wide.right stays 0 until
            // then.
            if (wide.right || dialog.BytesDone() == 0) return;
            wide = dialog.getWindowRect();
            bar = dialog.progressBar()->getWindowRect();
            message = dialog.getComponent(0)->getText().GetString();
            SaveWindowBitmap(dialog.getHandle(), BesideProgram("progress-dialog.bmp"));
        });
    EXPECT_EQ(outcome.finalText, "Installed.");
    // A plain status window with the same caption and button, kept as the narrow width to compare
    // with.
    MessageWindow plain(nullptr, "Run Setup", "Preparing", 100, "Stop");
    RECT narrow = plain.getWindowRect();
    // Within one pixel: the width doubles, and an equal left + right keeps the same centre.
    EXPECT_NEAR(wide.right - wide.left, 2 * (narrow.right - narrow.left), 1);
    EXPECT_NEAR(wide.left + wide.right, narrow.left + narrow.right, 1);
    EXPECT_EQ(message, "Copying " + dst() + "big.bin");
    EXPECT_GT(bar.bottom - bar.top, 10);
    EXPECT_GT(bar.right - bar.left, (wide.right - wide.left) / 2);
}

// --- bad input

TEST_F(RunTest, BadCommandsDoNothingAndTheRunGoesOn) {
    WriteFileAt(src() + "a.txt", "alpha");
    RunOutcome outcome = run({
        "copy " + Quoted(src() + "a.txt"),                // no destination
        "copy \"" + src() + "a.txt " + dst() + "unbal",   // unbalanced quote
        "copy \"\" " + Quoted(dst() + "empty"),           // empty pattern
        CopyLine(src() + "none*.txt", dst() + "nomatch"), // matches nothing
        "registry \"HKCU\\Software\\OstrandRunTest\"",    // no value
        "registry \"HKXX\\Software\\OstrandRunTest\" \"a\" \"b\"",
        "open " + Quoted(dst() + "missing.txt"),
    });
    EXPECT_EQ(outcome.finalText, "Installed.");
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_EQ(SnapshotKeys().size(), 4u); // only the uninstall registration and its three values
    // A copy that matches nothing still makes its destination folder.
    EXPECT_TRUE(PathExists(dst() + "nomatch"));
    // The well-formed copy matches nothing, and the malformed ones copy nothing, so a.txt never
    // reaches dst.
    EXPECT_FALSE(PathExists(dst() + "a.txt"));
}

// --- pieces

TEST_F(RunTest, CopyPairsSortByDestinationIgnoringCase) {
    cStringArray commands;
    // Three copy lines, with "copy" in any case, and one open; "<install>" becomes the destination
    // folder.
    for (const char* line :
         {"copy x \"<install>b\"", "open y", "copy y <install>A", "COPY z \"<install>a\""})
        commands.Add(line);
    CopyList copies;
    copies.Prepare(commands);
    copies.SortByDestination();
    // Prepare moves the three copy lines out of commands, leaving only "open y".
    ASSERT_EQ(copies.Count(), 3);
    ASSERT_EQ(commands.GetSize(), 1);
    CString source, destination;
    // Ignoring case, both "a" destinations sort before "b", so index 2 holds the pair for "b".
    CopyList::SplitPair(copies.Pair(2), source, destination);
    EXPECT_STREQ(source, "x");
    EXPECT_EQ(std::string(destination), dst() + "b");
}

TEST_F(RunTest, CreateFolderPathRecordsEveryNewFolder) {
    // Drops the drive letter and colon, leaving a path rooted on the current drive.
    std::string withoutDrive = root().substr(2);
    // The current directory decides the drive that the driveless case resolves against.
    SetCurrentDirectoryA(root().c_str());
    // made is the count of new folders: d1, d2, d3 give 3, f1 and f2 give 2, and the existing
    // d1\d2 gives 0.
    struct Case {
        const char* label;
        std::string path;
        int made;
    } cases[] = {
        {"drive", root() + "d1\\d2\\d3", 3},
        {"forward slashes", root() + "f1/f2/", 2},
        {"existing", root() + "d1\\d2", 0},
        {"no drive: the current drive's root", withoutDrive + "r1\\r2", 2},
    };
    for (const Case& c : cases) {
        // Each case counts only the folders that it made itself.
        TheInstallState().m_undoList.RemoveAll();
        EXPECT_TRUE(CreateFolderPath(c.path.c_str())) << c.label;
        EXPECT_EQ(TheInstallState().m_undoList.GetSize(), c.made) << c.label;
    }
    EXPECT_TRUE(PathExists(root() + "r1\\r2"));
    WriteFileAt(root() + "blocker", "a file");
    // A file in the path makes the creation fail.
    EXPECT_FALSE(CreateFolderPath((root() + "blocker\\x").c_str()));
}

// Below 10240 bytes the plain number is shown; from 10240 in Kb and from 0xA00000 (10 MiB) in Mb;
// 0x9FFFFF is 10239.999 Kb, shown as 10 239 Kb, so the division truncates.
TEST(FileSizeText, GroupsDigitsInThrees) {
    struct Case {
        unsigned long long bytes;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {10239, "10 239"},
        {10240, "10 Kb"},
        {0x9FFFFF, "10 239 Kb"},
        {0xA00000, "10 Mb"},
        {1048576000ull * 1024, "1 024 000 Mb"},
    };
    for (const auto& c : cases) EXPECT_STREQ(FileSizeText(c.bytes), c.text) << c.bytes;
}

} // namespace
