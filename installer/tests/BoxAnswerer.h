// Answers the message boxes that this thread shows, as a user would: a
// timer looks for a dialog box of the thread that is not one of the
// framework's own windows, notes its caption, text, buttons and icon, and
// presses the button that the answer names.
#pragma once

#include "framework/Win32Types.h"

#include <functional>
#include <string>
#include <vector>

struct SeenBox {
    std::string caption;
    std::string text;
    std::vector<int> buttons; // the ids of its buttons, in window order
    HICON icon;               // the picture beside the text; null without one
};

class BoxAnswerer {
public:
    // answer gives the id of the button to press; it may do more first.
    explicit BoxAnswerer(std::function<int(const SeenBox&)> answer);
    // Presses the same button in every box.
    explicit BoxAnswerer(int button);
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    std::vector<SeenBox> boxes; // every box answered, in order

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void answerBox(HWND box);

    std::function<int(const SeenBox&)> m_answer;
    std::vector<HWND> m_answered; // pressed already; may still be closing
    UINT_PTR m_timer;
};

// The exit code of a quit message waiting in this thread's queue, taken
// out of it; -1 when there is none.
int TakeQuitMessage();
