// The library's message box: a dialog with a picture on the left, the text
// in a bold copy of a font with a separator below it, and one image button
// in the bottom right corner that closes it. It is built from the standard
// controls, so this module installs it as the core's message dialog maker
// (IDialog::messageDialogMaker) when the library loads; the core's
// IComponent::messageBox and IComponent::appMessageBox open it.
#pragma once

#include "core/IDialog.h"

class IButton;

class VELMAR_API IMessageDialog : public IDialog {
    DECLARE_DYNAMIC(IMessageDialog)
public:
    // Builds the box owned by owner and shows it at once; a modal box has
    // run when the constructor returns. A null font takes the default GUI
    // font.
    IMessageDialog(HWND owner, const char* text, HFONT font, int modal);

    // Whether the window was made (a modal box's window is gone after its run).
    bool built() const { return m_built; }
    // The button ends the box with 1.
    int action(IEvent* event) override;
    int handleEvent(IEvent* event) override;
    IButton* getButton() const { return m_button; }

private:
    void setBoldFont(HFONT font);
    void addContent(const char* text);

    IButton* m_button = nullptr; // the closing button; owned through the bottom panel
    bool m_built = false;        // the window was created
};
