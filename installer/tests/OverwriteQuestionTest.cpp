// The overwrite question under Wine: its texts, buttons and picture, the
// answer of each button, and the cancel button's own question.
#include "OverwriteQuestion.h"
#include "PageTestSupport.h"

#include "MessageWindow.h"
#include "RunTestSupport.h"
#include "WindowTestSupport.h"
#include "controls/IButton.h"
#include "util/sDateEdit.h"

#include <gtest/gtest.h>

namespace {

// The local date and time texts of a file, as the question shows them.
std::string LocalStamp(const std::string& path) {
    // The write time is turned into local time before formatting with the regional date and time
    // texts, so the expected text matches whatever the zone and locale.
    FILETIME written = LastWriteOf(path), local;
    SYSTEMTIME time;
    FileTimeToLocalFileTime(&written, &local);
    FileTimeToSystemTime(&local, &time);
    return std::string(sDateEdit::DateToTextRegional(time)) + " " +
           std::string(sDateEdit::TimeToTextRegional(time));
}

class OverwriteQuestionTest : public RunTest {
protected:
    // Two a.txt files with different write times: the one being replaced holds 12345 bytes, the
    // new one 3. The status window, with a range of 100 and a stop button, owns the question.
    OverwriteQuestionTest() : m_owner(nullptr, "Run Setup", "Copying", 100, "Stop") {
        WriteFileAt(dst() + "a.txt", std::string(12345, 'o'), 2001);
        WriteFileAt(src() + "a.txt", "new", 2002);
    }
    int ask() {
        return OverwriteQuestion::Ask(m_owner, (dst() + "a.txt").c_str(),
                                      (src() + "a.txt").c_str());
    }
    MessageWindow m_owner;
};

TEST_F(OverwriteQuestionTest, DescribesBothFilesAndOffersFiveAnswers) {
    std::vector<std::string> labels;
    std::string caption;
    HWND window = nullptr;
    // The answerer gets the question while it is open and returns the index of the button to
    // press; 2 is Skip here.
    QuestionAnswerer questions([&](OverwriteQuestion& question) {
        window = question.getHandle();
        char text[64] = "";
        GetWindowTextA(window, text, sizeof text);
        caption = text;
        for (int i = 0; i < 5; ++i)
            labels.push_back(question.answerButton(i)->getText().GetString());
        EXPECT_TRUE(SaveWindowBitmap(window, BesideProgram("overwrite-question.bmp")));
        return 2;
    });
    EXPECT_EQ(ask(), IDNO);
    EXPECT_EQ(caption, "Run Setup");
    EXPECT_EQ(labels, (std::vector<std::string>{"Overwrite", "Overwrite all", "Skip", "Skip all",
                                                "Cancel"}));
    ASSERT_EQ(questions.texts.size(), 1u);
    // 12345 bytes show as "12 Kb" (12345 / 1024 rounded down), while 3 bytes show as a bare "3".
    // The old file is named by full path, the new one by name only.
    std::string expected = "Replace " + dst() + "a.txt  (12 Kb,  " + LocalStamp(dst() + "a.txt") +
                           ") with a.txt  (3,  " + LocalStamp(src() + "a.txt") + ")?";
    EXPECT_EQ(questions.texts[0], expected);
    // Ask has destroyed the question by the time it returns.
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(OverwriteQuestionTest, EachButtonGivesItsAnswer) {
    const int answers[] = {IDYES, kAnswerOverwriteAll, IDNO, kAnswerSkipAll};
    // Only indexes 0 to 3 are checked here; Cancel at 4 asks a question of its own first.
    for (int index = 0; index < 4; ++index) {
        QuestionAnswerer questions([index](OverwriteQuestion&) { return index; });
        EXPECT_EQ(ask(), answers[index]) << index;
    }
}

// Cancel asks "CLOSEMSG": No keeps the question open, Yes ends it.
TEST_F(OverwriteQuestionTest, CancelAsksFirst) {
    std::vector<int> closeAnswers = {IDNO, IDYES};
    // The boxes are answered in turn: No first, then Yes.
    BoxAnswerer boxes([&closeAnswers](const SeenBox&) {
        int answer = closeAnswers.front();
        closeAnswers.erase(closeAnswers.begin());
        return answer;
    });
    bool stayedOpen = false;
    QuestionAnswerer questions([&stayedOpen](OverwriteQuestion& question) {
        // The click brings up the first box, answered No, so the question must still be visible.
        // Returning 4 presses Cancel again; that box is answered Yes, and Ask gives IDCANCEL.
        ClickMiddle(question.answerButton(4)->getHandle());
        stayedOpen = IsWindowVisible(question.getHandle()) != 0;
        return 4;
    });
    EXPECT_EQ(ask(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "Quit the setup?");
    EXPECT_EQ(boxes.boxes[0].buttons, (std::vector<int>{IDYES, IDNO}));
}

// Escape or the title bar's close: the file stays, the run goes on.
TEST_F(OverwriteQuestionTest, ClosingTheQuestionSkips) {
    QuestionAnswerer questions([](OverwriteQuestion& question) {
        // Posted rather than sent, so it arrives through the queue while the question is open. The
        // expected IDNO is the same answer as Skip.
        PostMessageA(question.getHandle(), WM_COMMAND, IDCANCEL, 0);
        return 2;
    });
    EXPECT_EQ(ask(), IDNO);
}

} // namespace
