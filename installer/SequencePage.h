// A page of the installation sequence (the licence page, the wizard): a
// modeless dialog owned by the background window that only its own buttons
// end, by posting next step or abort to that window. The title bar's Close,
// Alt+F4 and Escape do nothing.
#pragma once

#include "core/IDialog.h"

class BackgroundWindow;

class SequencePage : public IDialog {
    DECLARE_DYNAMIC(SequencePage)
public:
    // Created at once and hidden, with the title and the Close item greyed.
    SequencePage(BackgroundWindow* background, const char* title);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int handleEvent(IEvent* event) override;

protected:
    void postNextStep();
    void postAbort();

    BackgroundWindow* m_background; // owns the page and runs the sequence
};
