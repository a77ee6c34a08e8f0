// Steers the windows of other processes as a user would: finds windows by
// the texts a user reads, presses buttons, types into fields, answers
// message boxes, and takes pictures of the screen. Every wait has a
// deadline, so a window that never comes is a failure, never a hang.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

inline constexpr DWORD kPatience = 30000; // milliseconds

// Polls the condition every few milliseconds until it holds or the time is
// up; true when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = kPatience);

// The visible descendant whose text is text of a visible top-level window
// whose caption is caption (any caption when empty); the top-level window
// itself when text is empty.
HWND FindShown(const std::string& caption, const std::string& text = "");
HWND WaitForShown(const std::string& caption, const std::string& text = "",
                  DWORD milliseconds = kPatience);
// The visible descendant of top whose text is text.
HWND FindChild(HWND top, const std::string& text);
// The visible descendant of top of the window class (ignoring case).
HWND FindChildOfClass(HWND top, const std::string& className);
// The top-level window that holds the window.
HWND TopOf(HWND window);

// A message box (dialog class) with the caption whose message contains part.
HWND WaitForBox(const std::string& caption, const std::string& part = "",
                DWORD milliseconds = kPatience);
std::string BoxMessage(HWND box);
// Presses the box's button with the id (IDOK, IDYES, ...).
void PressBoxButton(HWND box, int id);

// Presses and releases the left mouse button in the middle of the window.
void Press(HWND window);
void PressKey(HWND window, UINT key);
// Replaces the text of a field, as typing over a selection does.
void TypeText(HWND field, const std::string& text);
std::string TextOf(HWND window);

// Returns once the thread of the window has handled what was sent to it and
// nothing has changed on the screen for a moment; for pictures.
void WaitUntilDrawn(HWND window);
// The whole screen (the virtual desktop) as a 24-bit BMP file.
bool SaveScreen(const std::string& path);
