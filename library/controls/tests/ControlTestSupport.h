// Helpers of the controls' Windows tests: a top window that counts the
// actions reaching it, pictures of what a control draws, and mouse and key
// input sent to a control's window.
#pragma once

#include "WindowTestSupport.h"

#include <functional>
#include <initializer_list>

class IButton;

// A test window (see WindowTestSupport.h) whose children are laid out in a
// left-aligned flow with gaps of 4.
class ControlWindow : public TestWindow {
public:
    explicit ControlWindow(RECT rect = {100, 100, 500, 300});

    // Actions about this component that reached the window.
    int actionsOf(IComponent* component) const;
};

// An open control window that places each child where the test puts it.
class PlacingWindow {
public:
    PlacingWindow() { window->open(); }
    ~PlacingWindow() { delete window; }
    PlacingWindow(const PlacingWindow&) = delete;
    PlacingWindow& operator=(const PlacingWindow&) = delete;

    template <typename T> T* put(T* component, int x, int y, int cx, int cy) {
        window->add(component, nullptr);
        component->setWindowPos(x, y, cx, cy, 1, 1);
        return component;
    }

    ControlWindow* window = new ControlWindow();
};

// What a control looks like: a copy of its client area, taken from its
// window after painting, or drawn by IButton::Draw into memory.
class Picture {
public:
    static Picture ofWindow(HWND window);
    static Picture ofDraw(IButton* button);

    COLORREF at(int x, int y) const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Pixels of the colour inside the rectangle.
    int count(const RECT& area, COLORREF colour) const;
    // Pixels that pass the test inside the rectangle.
    int count(const RECT& area, const std::function<bool(COLORREF)>& test) const;
    // The leftmost and rightmost columns holding the colour, in the whole
    // picture or an area of it; -1 when none.
    int firstColumn(COLORREF colour) const;
    int lastColumn(COLORREF colour) const;
    int firstColumn(COLORREF colour, const RECT& area) const;

private:
    std::vector<COLORREF> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

// Measures of the default GUI font on the display.
SIZE DisplayTextSize(const char* text);
TEXTMETRICA DisplayFontMetrics();

// Paints an area of a bitmap in one colour.
void FillBitmap(HBITMAP bitmap, const RECT& area, COLORREF colour);
// A bitmap in the see-through grey with a square of the colour in its
// middle half.
HBITMAP SquareImage(int width, int height, COLORREF colour);

// A left click in the middle of the window, or at a point.
void Click(HWND window);
void Press(HWND window, POINT at);
void Release(HWND window, POINT at);
// A key pressed and released; repeat sends a second, auto-repeated key-down.
void Key(HWND window, WPARAM key, bool repeat = false);
POINT Middle(HWND window);
// Types the keys into the window through the message loop, as a user
// would: each key-down and key-up is posted and the queue is run through
// the components' pre-translation, translation and dispatch until empty.
void Type(HWND window, std::initializer_list<WPARAM> keys);
