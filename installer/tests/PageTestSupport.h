// What the tests of the installer's dialogs do to windows as a user would,
// and read back from them.
#pragma once

#include "BackgroundWindow.h"
#include "ComponentFixture.h"
#include "framework/CString.h"

#include <windows.h>

#include <memory>
#include <string>

// A page of the sequence on a background window of its own, and the
// requests that the page posts to that window. The script is loaded first.
template <class Page> class PageTest : public ComponentFixture {
protected:
    explicit PageTest(const char* script) {
        Script(script);
        m_background.create(nullptr);
    }

    std::unique_ptr<Page> Open() { return std::make_unique<Page>(&m_background); }
    // Takes the sequence request waiting for the background window; 0 when
    // there is none.
    UINT TakeRequest() {
        MSG message;
        HWND window = m_background.getHandle();
        if (PeekMessageA(&message, window, kNextStepMessage, kAbortMessage, PM_REMOVE))
            return message.message;
        return 0;
    }

    BackgroundWindow m_background;
};

// Presses and releases the left button in the middle of the window.
void ClickMiddle(HWND window);
bool CloseItemGreyed(HWND window);
CString TextOf(HWND window);
