// A small modeless progress dialog: a message, a picture that fills up with
// the progress, a progress bar and a cancel button. It appears only when the
// work takes longer than half a second, and keeps its owner window disabled
// while it is shown. The owner of the work polls isCancelled().
//
//   sProgress progress("Copying", "Copying files", fileCount, nullptr);
//   for (...) { copyOne(); progress.step(); pumpMessages(); if (progress.isCancelled()) break; }
#pragma once

#include "core/IDialog.h"

class iLabel;
class IButton3;
class sProgressBar;

class VELMAR_API sProgress : public IDialog {
    DECLARE_DYNAMIC(sProgress)
public:
    // The owner is the top-level window of the focus. A null message shows
    // "Please wait"; a null font keeps the default.
    sProgress(const char* title, const char* message, int range, HFONT font);
    // Enables the owner again.
    ~sProgress() override;

    // Hiding enables the owner first; showing disables it after showing.
    void showWindow(int show) override;
    // The dialog's own evCancel only marks it cancelled.
    int handleEvent(IEvent* event) override;
    // The cancel button marks the dialog cancelled; it stays open.
    int action(IEvent* event) override;
    // Shows the dialog when its half-second timer fires.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A range of n steps: the bar runs from 0 to n - 1, back at the start.
    void setRange(int steps);
    // One step done.
    void step();
    // Steps done so far.
    void setPosition(int steps);
    bool isCancelled() const { return m_cancelled; }
    int getCount() const { return m_count; }
    // The picture shown: 1 to 4, by quarters of the range.
    int getStage() const { return m_stage; }

private:
    sProgress(HWND owner, const char* title, const char* message, int range, HFONT font);
    void updatePicture();
    void setOwnerEnabled(bool enabled);

    HWND m_owner;             // disabled while the dialog is shown
    IButton3* m_cancel;       // the cancel button
    iLabel* m_picture;        // the picture of the progress
    sProgressBar* m_bar;      // the progress bar
    int m_range = 0;          // steps of the whole work
    int m_count = 0;          // steps done
    int m_stage = 0;          // picture shown, 1 to 4; 0 before the first
    bool m_cancelled = false; // only ever turns true
};
