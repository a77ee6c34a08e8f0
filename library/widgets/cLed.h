// A small status light: a 14 x 14 picture from the library's strip of
// coloured lights (bitmap 389), shown steadily in one colour or blinking
// between two at the system's caret blink rate.
//
//   cLed* led = new cLed("Connection");
//   panel->add("e", led, "led");
//   led->setColor(kLedGreen, -1);    // steady
//   led->setColor(kLedRed, kLedOff); // blinking
#pragma once

#include "core/IComponent.h"

#include <commctrl.h>

// The lights of the strip, by image index.
enum LedColour {
    kLedOff = 0,
    kLedRed = 1,
    kLedGreen = 2,
    kLedYellow = 3,
    kLedBlue = 4,
    kLedOrange = 5,
};

class VELMAR_API cLed : public IComponent {
    DECLARE_DYNAMIC(cLed)
public:
    // The text, when given, becomes the tool tip.
    explicit cLed(const char* tooltip = nullptr);
    ~cLed() override;

    // A visible child window; 0 without a valid parent. A blink asked for
    // before starts now.
    int create(HWND parentWindow) override;
    // Second -1 means the same as the first; two different colours blink.
    void setColor(int first, int second);
    SIZE minimumSize() override;
    SIZE preferredSize(RECT space) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The image shown now.
    int shownColour() const { return m_phase ? m_first : m_second; }
    bool isBlinking() const { return m_blink != 0; }

private:
    void startBlink();
    void stopBlink();
    void drawLight(HDC dc);
    void drawNow();

    int m_blink = 0;               // the timer runs, or is wanted before the window exists
    HIMAGELIST m_lights = nullptr; // the strip of lights; owned
    int m_phase = 1;               // 1 shows the first colour
    int m_first = 0;               // image of the first colour
    int m_second = 0;              // image of the second colour
};
