// The question before an existing, different file is overwritten: the
// existing and the new file described side by side, and five answers:
// overwrite, overwrite all, skip, skip all and cancel. "All" holds for the
// rest of the run; cancel asks "CLOSEMSG" first and stops the run.
#pragma once

#include "core/IDialog.h"
#include "util/cString.h"

class IButton;

// The answers beside the platform's Yes (overwrite), No (skip) and Cancel.
enum OverwriteAnswer {
    kAnswerOverwriteAll = 106,
    kAnswerSkipAll = 107,
};

// The size text of a file: bytes below 10240, then whole "Kb" up to
// 10485759 bytes, then whole "Mb"; the digits grouped in threes by blanks.
CString FileSizeText(unsigned long long bytes);
// name + "  (" + size text + ",  " + local date + " " + time + ")"; the
// file's last-write time in the user's regional formats.
CString FileDescription(const char* name, const char* path);

class OverwriteQuestion : public IDialog {
    DECLARE_DYNAMIC(OverwriteQuestion)
public:
    // Runs the question over owner's window and returns the answer: IDYES,
    // kAnswerOverwriteAll, IDNO, kAnswerSkipAll or IDCANCEL.
    static int Ask(IComponent& owner, const char* existing, const char* replacement);

    const CString& messageText() const { return m_message; }
    // The five buttons in order; a test presses them.
    IButton* answerButton(int index) const;
    int action(IEvent* event) override;
    // Closing by the title bar or Escape is a skip: the file stays and the
    // run goes on.
    int handleEvent(IEvent* event) override;

private:
    OverwriteQuestion(HWND owner, const CString& message);
    void answer(int index);

    CString m_message;          // the two files described
    IButton* m_buttons[5] = {}; // overwrite, overwrite all, skip, skip all, cancel
};
