/*
 * Builds and runs the question asked before a file is overwritten. Ask fills the "ASKREWRITEMSG"
 * text with descriptions of both files and runs the dialog modally. The private constructor lays
 * out the picture, the message, a rule and the five buttons. action maps a pressed button's index
 * through kAnswers to the dialog's result, answer asks "CLOSEMSG" before a cancel, and Escape or
 * the title bar ends with IDNO.
 */
#include "OverwriteQuestion.h"

#include "SetupScript.h"
#include "controls/IBar.h"
#include "controls/IButton.h"
#include "controls/LibraryResources.h"
#include "core/IGridLayout.h"
#include "core/IHeapLayout.h"
#include "core/IPanel.h"
#include "util/cStringArray.h"
#include "util/sDateEdit.h"

IMPLEMENT_DYNAMIC(OverwriteQuestion, IDialog)

namespace {

// A button's index in m_buttons is the index of its result here, so the button order and this
// table must match; kCancelIndex must be the position of IDCANCEL.
const int kAnswers[5] = {IDYES, kAnswerOverwriteAll, IDNO, kAnswerSkipAll, IDCANCEL};
const int kCancelIndex = 4;
const int kGap = 10;
const int kInset = 5;
const int kButtonGap = 5;

// A blank before every group of three digits but the first.
CString GroupedDigits(unsigned long long number) {
    cString digits;
    digits.Format("%llu", number);
    // Inserting from the right keeps the earlier positions valid: "1234567" gets a blank at 4,
    // giving "1234 567", then at 1, giving "1 234 567".
    for (int at = digits.GetLength() - 3; at > 0; at -= 3) digits.Insert(at, " ");
    return digits;
}

} // namespace

CString FileSizeText(unsigned long long bytes) {
    if (bytes < 10240) return GroupedDigits(bytes);
    // 0x9FFFFF is 10485759, one byte short of 10 Mb, so Kb covers 10 to 10239. For example,
    // 5000000 bytes becomes 4882 Kb, shown as "4 882 Kb".
    if (bytes <= 0x9FFFFF) return GroupedDigits(bytes / 1024) + " Kb";
    return GroupedDigits(bytes / 1048576) + " Mb";
}

CString FileDescription(const char* name, const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path, GetFileExInfoStandard, &data);
    FILETIME local;
    SYSTEMTIME time = {};
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &time);
    unsigned long long size =
        (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return CString(name) + "  (" + FileSizeText(size) + ",  " +
           sDateEdit::DateToTextRegional(time) + " " + sDateEdit::TimeToTextRegional(time) + ")";
}

// The message: the existing file by its full path, the new one by its name.
int OverwriteQuestion::Ask(IComponent& owner, const char* existing, const char* replacement) {
    cString newName(replacement);
    newName.FileNameOnly();
    cString message = ScriptValue("ASKREWRITEMSG");
    message.ReplaceSubstring("<file>", FileDescription(existing, existing));
    // The new file's attributes are read from its full path, but only its bare name is shown.
    message.ReplaceSubstring("<file>", FileDescription(newName, replacement));
    OverwriteQuestion question(owner.getHandle(), message);
    return question.show();
}

// 1. Heaped with gaps of 10 inside insets of 5.
// 2. At the bottom the buttons, in one row at the right; above them a rule;
//    the picture at the left and the message filling the rest.
OverwriteQuestion::OverwriteQuestion(HWND owner, const CString& message)
    : IDialog(owner, 1, ScriptValue("INSTCAPTION"), nullptr, 0, 0), m_message(message) {
    setLayout(new IHeapLayout(kGap, kGap));
    setInsets(kInset, kInset, kInset, kInset);
    cStringArray labels;
    labels.SplitString(ScriptValue("ASKREWRITEBTN"), ";", true);
    // The script may give fewer than five labels; growing to five lets each of the five buttons
    // read labels[i].
    labels.GrowTo(5);
    auto* row = new IPanel(new IGridLayout(1, 0, kButtonGap, kButtonGap));
    for (int i = 0; i < 5; ++i) {
        m_buttons[i] = new IButton(labels[i]);
        row->add(m_buttons[i], nullptr);
    }
    auto* bottom = new IPanel(new IHeapLayout(0, 0));
    bottom->add("e", row, nullptr);
    add("s", bottom, nullptr);
    add("s", new IBar(), nullptr);
    add("w", new iLabel(nullptr, LoadLibraryBitmap(kBitmapMessagePicture)), nullptr);
    add("c", new iLabel(message), nullptr);
}

IButton* OverwriteQuestion::answerButton(int index) const {
    // An index outside 0 to 4 gives null rather than reading past the array.
    return index >= 0 && index < 5 ? m_buttons[index] : nullptr;
}

int OverwriteQuestion::action(IEvent* event) {
    for (int i = 0; i < 5; ++i)
        if (event->target == m_buttons[i]) {
            answer(i);
            return 1;
        }
    return IDialog::action(event);
}

int OverwriteQuestion::handleEvent(IEvent* event) {
    if (event && event->id == evCancel && event->target == this) {
        EndDialog(IDNO);
        return 1;
    }
    return IDialog::handleEvent(event);
}

void OverwriteQuestion::answer(int index) {
    // Cancel ends the dialog only on Yes; on any other answer the question stays open and no
    // answer is returned.
    if (index == kCancelIndex &&
        MessageBoxA(getHandle(), ScriptValue("CLOSEMSG"), ScriptValue("INSTCAPTION"),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EndDialog(kAnswers[index]);
}
