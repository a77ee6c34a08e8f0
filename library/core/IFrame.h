// An ordinary resizable window with a caption, owned by another window, or
// embedded as a child window when a container holds it. It can be created,
// disposed of and created again, as a top-level window or as a child.
//
//   IFrame* frame = new IFrame(mainWindow, "Tables", 0);
//   frame->add("center", new SomeView(), "view");
//   frame->show();
#pragma once

#include "core/IWindow.h"

class VELMAR_API IFrame : public IWindow {
    DECLARE_DYNAMIC(IFrame)
public:
    // The owner frame becomes the parent component and its window the owner
    // window. The window is created at once unless deferCreate is non-zero.
    IFrame(IFrame* owner, const char* title, int deferCreate);
    // The same with an owner window and no parent component.
    IFrame(HWND owner, const char* title, int deferCreate);

    // The top-level window, hidden, at the owner's top-left corner (else at
    // 0, 0), 200 x 200; 1 on success, 0 when it fails or a window exists.
    int create() override;
    // Inside a container: the window is made a child of the parent.
    int create(HWND parentWindow) override;
    // The window as a visible child of the parent at 0, 0, 200 x 200, with
    // the children's windows; 1 on success, 0 without a valid parent.
    int createChild(HWND parentWindow);
    // Destroys the window; create can run again afterwards.
    void dispose() override;
    // Sizes the window to its content and shows it; 0 without a window.
    int show();
    using IWindow::show;
    // The window's icon of the type (ICON_SMALL, ICON_BIG); null without one.
    HICON getIconImage(int type);
    // Remembers the icon for the window class and, with a window, sets it.
    void setIconImage(HICON newIcon, int type);
    SIZE preferredSize(RECT space) override;

protected:
    // The window class: the cursor of the cursor type, the window colour and
    // the icon.
    CString windowClass();

    HWND m_ownerWindow; // the owner of the top-level window, the parent of the child one
    HICON m_icon;       // the icon of the class and the window; not owned
};
