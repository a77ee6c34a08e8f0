// The installer's small status dialog: a caption, a message, an optional
// progress bar and an optional stop button. It decides nothing by itself:
// the stop button only raises a flag that the owner of the work polls while
// it pumps messages.
//
//   MessageWindow status(background, caption, ScriptValue("PREPAREMSG"), count, "Stop");
//   for (...) { work(); status.advance(); PumpPendingMessages(); if (status.stopRequested()) break;
//   } status.destroy();
#pragma once

#include "core/IDialog.h"

class IButton;
class iLabel;
class sProgressBar;

// The picture of the stop button, in the installer's resources.
enum : UINT { kBitmapStop = 132 };

class MessageWindow : public IDialog {
    DECLARE_DYNAMIC(MessageWindow)
public:
    // Shown at once, owned by the owner window. A range above 0 adds a
    // progress bar from 0 to the range; a stop text adds the stop button.
    MessageWindow(HWND owner, const char* caption, const char* message, int range = 0,
                  const char* stopText = nullptr);

    // One step of the progress bar, repainted at once.
    void advance();
    void setMessage(const char* text);
    bool stopRequested() const { return m_stopRequested != 0; }
    // Hides and destroys the window, if it exists.
    void destroy();

    // The stop button, and Escape while there is one, press stop.
    int action(IEvent* event) override;
    int handleEvent(IEvent* event) override;

    IButton* stopButton() const { return m_stop; }
    sProgressBar* progressBar() const { return m_bar; }

protected:
    // Raises the flag; the progress dialog asks first.
    virtual void stopPressed();
    void requestStop() { m_stopRequested = 1; }

private:
    iLabel* m_label;          // the message
    sProgressBar* m_bar;      // null without a range
    IButton* m_stop;          // null without a stop text
    BYTE m_stopRequested = 0; // only ever goes from 0 to 1
};
