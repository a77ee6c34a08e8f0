// The installer's main window. It covers the screen behind every page with
// the script's colour gradient and shadowed title, walks the installation
// sequence one step at a time on the next-step and abort requests that the
// pages post to it, asks before the user closes it, and shows a busy state
// while long work runs.
//
//   BackgroundWindow* background = new BackgroundWindow();
//   background->create(nullptr);     // hidden, centred, at least 450 x 200
//   ShowWindow(background->getHandle(), SW_SHOWMAXIMIZED);
//   background->runStep(1);
//
// Steps: 1 licence, 2 database engine check, 3 wizard, 4 installation,
// 5 and later the final message; -1 while closing. A page that a request
// closes while one of its handlers still runs (the request came in through
// that handler's message pump) is hidden at once and freed when the handler
// has returned.
#pragma once

#include "core/IContainer.h"

#include <vector>

class IDialog;

// The sequence requests, posted to the background window with both
// parameters 0.
enum SequenceMessage : UINT {
    kNextStepMessage = WM_USER + 20,
    kAbortMessage = WM_USER + 21,
};

// Fills the area with the gradient of the colour (red, green, blue): 256
// bands from the full colour at the top to black at the bottom; an area
// lower than 255 rows gets one band per row, down to 1/height of the colour.
// Only the low 8 bits of each computed component count. An empty area gets
// nothing.
void PaintGradient(HDC dc, const RECT& area, const int colour[3]);

class BackgroundWindow : public IContainer {
    DECLARE_DYNAMIC(BackgroundWindow)
public:
    BackgroundWindow();
    // Frees the title font and every page.
    ~BackgroundWindow() override;

    // The top-level window, hidden and centred on the screen, captioned
    // "INSTCAPTION"; the parent is not used. 1 on success, 0 when it fails
    // or a window exists.
    int create(HWND parentWindow) override;
    // At least 450 x 200.
    SIZE minimumSize() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Sequence.
    // Stores the step, starts its work and shows its page, if it has one.
    void runStep(int step);
    void postNextStep();
    void postAbort();
    int currentStep() const { return m_step; }
    IDialog* currentPage() const { return m_page; }
    // Frees the pages closed while their handlers might still run, once no
    // window procedure runs but this window's own.
    void releaseClosedPages();

    // Busy state around long work: Close greyed and ignored, wait cursor.
    void busyOn();
    // Close enabled, the cursor restored, the window restored and brought
    // forward with the current page.
    void busyOff();
    bool isBusy() const { return m_busy != 0; }

    // The title font; null until a paint needed it.
    HFONT titleFont() const { return m_titleFont; }

protected:
    // Starts the work of a step and returns its page (owned by the window
    // from then on), or null when the step has none; a step without a page
    // posts its own request.
    virtual IDialog* startStep(int step);

private:
    IDialog* startLicenceStep();
    void showFinalMessage();

    // Requests.
    void nextStep();
    void abort();
    // SC_CLOSE, and WM_CLOSE from outside: ignored while busy, asked unless
    // the sequence has ended, then the page closed, the window hidden and
    // the quit posted. Whether the window may go on closing.
    bool askToClose();
    // A request that arrives while the close question is open waits for the
    // answer: No posts it again, Yes drops it.
    bool holdWhileAsking(UINT request);
    void closePage();
    void bringPageForward();
    bool onlyOwnProceduresRun() const;

    // Painting.
    void paintTitle();
    void createTitleFont();

    HFONT m_titleFont = nullptr;         // made at the first titled paint; owned
    IDialog* m_page = nullptr;           // the current step's page; owned
    int m_step = 0;                      // the current step; -1 while closing
    BYTE m_busy = 0;                     // long work runs: Close is ignored
    HCURSOR m_savedCursor = nullptr;     // the cursor before busy on
    std::vector<IDialog*> m_closedPages; // hidden, waiting to be freed; owned
    int m_ownProcedures = 0;             // this window's procedures on the stack
    bool m_asking = false;               // the close question is open
    bool m_quitting = false;             // the quit is posted; the window goes
    std::vector<UINT> m_heldRequests;    // requests that came in during the question
};
