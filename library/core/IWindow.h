// The common base of the library's top-level windows: a container that owns a
// native top-level window. It adds two operations that every window answers:
// create the window (with the owner and text already known) and dispose of it
// again; frames and dialogs fill them in. Resizability is a matter of two
// style bits that frames and dialogs exchange the same way.
#pragma once

#include "core/IContainer.h"

class IFrame;

class VELMAR_API IWindow : public IContainer {
    DECLARE_DYNAMIC(IWindow)
public:
    IWindow();
    // The owner frame becomes the parent component.
    explicit IWindow(IFrame* owner);

    // Releases the window; nothing here.
    virtual void dispose();
    // Creates the window; 1 on success. No window here: 0.
    virtual int create();
    // A child window under a container: the inherited operation.
    using IContainer::create;

    void toFront() {}
    void toBack() {}

    // Whether the window has a sizing border; 0 without a window.
    int isResizable();
    // With a window: a sizing border (WS_THICKFRAME) in place of a fixed
    // dialog frame (DS_MODALFRAME), or the reverse, and the frame recomputed.
    void setResizable(int resizable);

protected:
    // What frames and dialogs start with: a new border layout without gaps
    // and the cursor left to the system.
    void useWindowDefaults();
};
