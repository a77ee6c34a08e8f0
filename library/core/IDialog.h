// A dialog window made from a template in memory, shown modelessly or run
// modally with a result code. The installer derives all its dialogs and
// wizard pages from it.
//
// A modal run disables the owner (and the top-level window above it) for as
// long as the dialog lives and enables it again on every way out: a failed
// creation, the end of show(), and the destruction of a dialog that was
// created but never shown.
//
//   IDialog* question = new IDialog(mainWindow, 1, "Question", content, 0, 0);
//   // ... the constructor ran the dialog; content's handler called EndDialog.
//
// Before and while it is shown, show() sends the dialog an evNotify event
// about itself: record code 8 before it appears (a modeless dialog stays
// hidden when a handler sets the event's result to 0) and, for a modal run,
// code 15 once it is visible.
#pragma once

#include "core/IWindow.h"

// Record codes of the evNotify events that show() sends to the dialog.
enum DialogShowCode {
    dialogAboutToShow = 8,
    dialogShown = 15,
};

class VELMAR_API IDialog : public IWindow {
    DECLARE_DYNAMIC(IDialog)
public:
    // No window; modeless, empty title.
    IDialog();
    // The owner frame becomes the parent component and its window the owner
    // window; a null title gives a window without a caption. The window is
    // created at once.
    IDialog(IFrame* owner, int modal, const char* title);
    // An owner window and no parent component. After creating the window
    // the content (if any) is added at the center, and a modal dialog with
    // content is run at once. The dialog takes the icons of the
    // application's main window, or the library's own.
    IDialog(HWND owner, int modal, const char* title, IComponent* content, int extraStyle,
            DWORD extendedStyle);
    // Enables an owner that a modal creation disabled and that show() never
    // enabled again.
    ~IDialog() override;

    // Creates the hidden dialog window. Modeless: whether it was created;
    // without a valid owner window the application's main window owns it.
    // Modal: 1, or the framework's modal result (-1) when creation failed.
    // 0 when a window already exists.
    int create() override;
    using IWindow::create;
    // Modal: runs the dialog and returns the result EndDialog gave it, with
    // the window destroyed. Modeless: shows it and returns 1. Without a
    // window: 2.
    int show();
    using IWindow::show;
    // Ends a modal run with the result, or hides a modeless dialog.
    void EndDialog(int result);
    // Ends the dialog with 1.
    void dispose() override;

    CString getTitle() const { return m_title; }
    // The title for the next creation; the caption of an existing window
    // changes through setText.
    void setTitle(const char* newTitle) { m_title = newTitle ? newTitle : ""; }
    int isModal() const { return m_modal; }

    // evCancel about the dialog itself ends it with 2.
    int handleEvent(IEvent* event) override;
    // Tab and Shift+Tab move the focus around the dialog's tab stops; the
    // event climbs on.
    int keyDown(IEvent* event, int key) override;

    // Makes the dialog of a message box: a window owned by owner, with the
    // text in a bold copy of font (none: the default GUI font), shown at
    // once and, when modal, run before it returns. Null when it failed or
    // no maker is installed. The module of the standard controls installs it.
    static IDialog* (*messageDialogMaker)(HWND owner, const char* text, HFONT font, int modal);

protected:
    CString m_title;                // the caption
    int m_modal = 0;                // 1 modal, 0 modeless
    HWND m_disabledOwner = nullptr; // the top-level window the safe-owner lookup disabled
    HWND m_savedOwner = nullptr;    // the owner of the modal run
    int m_ownerDisabled = 0;        // create disabled the owner itself
    int m_untitled = 0;             // constructed without a title: no caption
    int m_extraStyle = 0;           // style bits added to the template's style
    DWORD m_extendedStyle = 0;      // the template's extended style

private:
    // The safe owner of a modal run; the application's modeless windows
    // are disabled until PostModal.
    HWND PreModal();
    void PostModal();
    int createModeless(const DLGTEMPLATE* dialogTemplate);
    int createModal(const DLGTEMPLATE* dialogTemplate);
    // The way out of a modal run: the owner enabled (and activated when the
    // dialog was active), the window destroyed, PostModal.
    void closeModal();
    // Sends evNotify about the dialog with the record code; returns the
    // event's result as the handlers left it.
    LONG_PTR notifyShow(int code, LONG_PTR result);
    int runModal();
    int showModeless();
    void takeIcons();

    bool m_modalPending = false; // created modally; EndDialog not yet called
    bool m_inModalRun = false;   // between PreModal and PostModal
};
