#include "controls/IMessageDialog.h"

#include "controls/IBar.h"
#include "controls/IButton.h"
#include "controls/LibraryResources.h"
#include "core/IHeapLayout.h"
#include "core/IPanel.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(IMessageDialog, IDialog)

namespace {

const int kBoldWeight = 700;
const int kClosedResult = 1; // IDOK

IDialog* MakeMessageDialog(HWND owner, const char* text, HFONT font, int modal) {
    auto* dialog = new IMessageDialog(owner, text, font, modal);
    if (dialog->built()) return dialog;
    delete dialog;
    return nullptr;
}

// Registered while the one library DLL loads, before any caller runs.
const bool g_messageDialogMaker = (IDialog::messageDialogMaker = MakeMessageDialog, true);

} // namespace

// 1. The dialog window with the caption " ", hidden.
// 2. Heap layout, margins, bold font, content, small icon.
// 3. Shown at once: a modal box runs here.
IMessageDialog::IMessageDialog(HWND owner, const char* text, HFONT font, int modal)
    : IDialog(owner, modal, " ", nullptr, 0, 0) {
    m_built = getHandle() != nullptr;
    if (!m_built) return;
    setLayout(new IHeapLayout(10, 5));
    setInsets(10, 5, 5, 5);
    setBoldFont(font);
    addContent(text);
    HICON smallIcon = static_cast<HICON>(
        LoadImageA(AfxGetModuleHandle(), MAKEINTRESOURCEA(kIconMessageBox), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    sendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    show();
    if (!modal) m_button->setFocus();
}

void IMessageDialog::setBoldFont(HFONT font) {
    LOGFONTA description = {};
    GetObjectA(font ? font : GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    description.lfWeight = kBoldWeight;
    setFont(CreateFontIndirectA(&description), true);
}

// West: the picture. North: the text, the separator below it. South: a
// panel sharing the dialog's layout, with the button at its east edge.
void IMessageDialog::addContent(const char* text) {
    add("west", new iLabel(nullptr, LoadLibraryBitmap(kBitmapMessagePicture)), nullptr);
    add("north", new iLabel(text), nullptr);
    add("north", new IBar(), nullptr);
    auto* buttons = new IPanel(getLayout(), 0);
    add("south", buttons, nullptr);
    m_button = new IButton(nullptr, LoadLibraryBitmap(kBitmapMessageOk));
    buttons->add("east", m_button, nullptr);
}

// A modal box gives its button the focus once it is shown, before its run.
int IMessageDialog::handleEvent(IEvent* event) {
    bool shown = event && event->target == this && event->id == evNotify && event->notify &&
                 event->notify->code == dialogShown;
    if (shown) m_button->setFocus();
    return IDialog::handleEvent(event);
}

int IMessageDialog::action(IEvent* event) {
    if (event->target != m_button) return IDialog::action(event);
    EndDialog(kClosedResult);
    return 1;
}
