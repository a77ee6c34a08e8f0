// The installation progress dialog: step 4 of the sequence. It shows itself
// twice as wide as a plain status dialog, starts the run on the next-step
// message that it posts to itself, and carries the whole installation out
// inside that message's handler, pumping messages between units of work:
//
//   1. the copy list is prepared and sorted (the background window busy);
//   2. each pair's folder is made and its files copied;
//   3. "SHORTCUTMSG"; the uninstaller written and registered; the other
//      commands; the uninstall record;
//   4. when stopped (stop button, Abort, Cancel, the background window
//      closed): everything undone and the replaced files put back;
//   5. next step posted to the background window, whatever the outcome.
//
// The background window owns the dialog and frees it only after the run has
// returned, even when it is closed in the middle of it.
#pragma once

#include "KeptOriginals.h"
#include "MessageWindow.h"

class BackgroundWindow;

class ProgressDialog : public MessageWindow {
    DECLARE_DYNAMIC(ProgressDialog)
public:
    // Shown at once, owned by the background window; the run starts with
    // the first message it handles.
    explicit ProgressDialog(BackgroundWindow& background);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Services of the run's pieces.
    // Asks Abort, Retry or Ignore about a file or folder: the key's text with
    // "<file>" and "<error>" (the system's text for the last error) filled.
    // Abort stops the run and marks it cancelled; Ignore marks an error.
    int AskFileError(const char* key, const char* path);
    // Counts bytes done and moves the bar to the rounded percentage.
    void AddProgress(unsigned long long bytes);
    // Pumps pending messages, unless it did so a moment ago; a background
    // window closed meanwhile stops the run as Abort would.
    void Pump();
    // Stops the run and marks it cancelled.
    void Abort();
    bool Stopping() const { return stopRequested(); }
    // Makes the folder with CreateFolderPath, asking "CANTDIR" about
    // askedPath while it fails and the answer is Retry. Whether it exists.
    bool EnsureFolder(const char* folder, const char* askedPath);
    // Shows the message and paints it at once.
    void ShowMessage(const char* text);
    // Shows the per-file text of the file; within a few hundredths of a
    // second of the last one it waits for the next progress, so that runs of
    // small files do not spend their time painting names nobody can read.
    void ShowFile(const char* path);
    KeptOriginals& Kept() { return m_kept; }
    HWND BackgroundHandle() const;

    // What the run has done so far.
    unsigned long long TotalBytes() const { return m_totalBytes; }
    unsigned long long BytesDone() const { return m_bytesDone; }
    int LastPercentage() const { return m_lastPercentage; }
    bool Finished() const { return m_finished; }

protected:
    // Asks "ABORTQUERY" first; No is the default answer. Nothing is asked
    // once the run has ended.
    void stopPressed() override;

private:
    void Run();
    void PrepareCopyList(class CopyList& copies);
    void CopyPairs(const CopyList& copies);
    void FinishCommands();
    void Undo();

    BackgroundWindow& m_background;      // owns this dialog
    unsigned long long m_totalBytes = 0; // every matched file's size
    unsigned long long m_bytesDone = 0;  // copied and skipped so far
    int m_lastPercentage = 0;            // the bar's position
    CString m_copyingText;               // "COPYINGMSG", "<file>" to fill
    CString m_pendingFile;               // a file whose text is not shown yet
    DWORD m_shownAt = 0;                 // tick count of the last file's text
    DWORD m_pumpedAt = 0;                // tick count of the last pump
    KeptOriginals m_kept;                // the user's files this run replaced
    bool m_started = false;              // the run began
    bool m_asking = false;               // the stop question is open
    bool m_startWaiting = false;         // the run's start came while asking
    bool m_finished = false;             // the run returned
};
