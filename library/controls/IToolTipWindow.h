// The one tip window of the process. It follows the mouse from component to
// component (the tips relay their windows' mouse messages here), shows the
// tip after the pointer has rested for a second, hides it after six seconds,
// and shows the next tip at once when the pointer moves on from a tip that
// was just visible. The window itself is a small pop-up with a shadow,
// made when first needed. A tip shows word-wrapped text, or content that
// the program measures and paints (CustomTip).
#pragma once

#include "framework/CString.h"
#include "framework/CWnd.h"

// A tip that the program measures and paints itself. Its tip text is the
// byte 0x08 followed by this record in hexadecimal (customText makes it).
// The operations must be registered first: a text never names code that
// was not meant to run.
struct CustomTip {
    DWORD user;                                          // passed to both operations
    SIZE (*measure)(HDC dc, DWORD user);                 // the content's size
    void (*paint)(HDC dc, const RECT& area, DWORD user); // draws the content
};

class VELMAR_API IToolTipWindow : public CWnd {
    DECLARE_DYNAMIC(IToolTipWindow)
public:
    IToolTipWindow();
    // Stops the timer and destroys the window.
    ~IToolTipWindow() override;

    // Sets the text of the current tool window (ignored for other windows);
    // a visible tip is shown again with the new text.
    void setTool(const char* text, HWND window);
    // A mouse message of a component window with its tip text.
    void RelayEvent(UINT message, HWND window, const char* text);
    // Starts the wait again; a tip that was just visible comes back at once.
    void ResetTimer();
    // A font for the tip text; owned fonts are deleted when replaced.
    void setFont(HFONT font, bool owned);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // State, for the components and their tests.
    bool isShown() const { return m_shown; }
    HWND getToolWindow() const { return m_toolWindow; }
    const CString& getText() const { return m_text; }

    // Allows tips with these operations.
    static void registerCustomTip(SIZE (*measure)(HDC, DWORD),
                                  void (*paint)(HDC, const RECT&, DWORD));
    // The tip text of a custom tip.
    static CString customText(const CustomTip& tip);

    // The tick count in milliseconds; tests may replace it.
    static DWORD (*clock)();
    // The library's tool tip font; a height of 0 means the stock GUI font.
    static LOGFONTA tipFont;

private:
    void switchTimer(bool on);
    // Shown now, or hidden less than 100 ms ago.
    bool isRecent() const;
    // The 50 ms check: hand-over, time limit, or time to show.
    void tick();
    void showAt(POINT point);
    void hide();
    bool createTipWindow();
    void updateFont();
    HFONT currentFont() const;
    SIZE measure();
    // Keeps what the screen shows under the tip, for the shadow.
    void captureBackdrop(const RECT& screenRect);
    void paint(HDC dc);

    HWND m_toolWindow = nullptr;  // the component window the tip is about
    CString m_text;               // its tip text
    bool m_timerRunning = false;  // the 50 ms timer runs
    DWORD m_startTime = 0;        // when the wait began; 0: none
    HFONT m_font = nullptr;       // the tip's font, null: the stock GUI font
    bool m_fontOwned = false;     // m_font is deleted here
    LOGFONTA m_fontCopy;          // tipFont as last used
    bool m_shown = false;         // the tip is visible
    POINT m_shownAt = {0, 0};     // pointer position it was shown for
    DWORD m_hiddenTime = 0;       // when it was last hidden; 0: none
    HBITMAP m_backdrop = nullptr; // the screen under the tip; owned
    CustomTip m_custom = {};      // a custom tip's record; all 0 for a text tip
};
