/*
 * The constructor builds the whole wizard hidden: the button row, a rule, the picture and a tab
 * panel whose four panes follow the Page enum. m_pageIndex mirrors the pane shown. action routes
 * the button clicks to next, back, cancel, help, browse and the check buttons, while handleEvent
 * taps the tree's own input. m_components wraps m_tree for the component rules. Each check change
 * refreshes the required size. Next on the last pane appends the chosen components' commands to
 * the install state and posts next step to the background window.
 */
#include "SetupWizard.h"

#include "BackgroundWindow.h"
#include "CheckStates.h"
#include "ComponentCommands.h"
#include "ComponentSize.h"
#include "FolderChoice.h"
#include "InstallState.h"
#include "InstallerPictures.h"
#include "MessageWindow.h"
#include "SetupScript.h"
#include "controls/ITextComponent.h"
#include "controls/ITree.h"
#include "util/ShellHelpers.h"
#include "controls/IBar.h"
#include "controls/IButton.h"
#include "core/IEvent.h"
#include "core/IFixedLayout.h"
#include "core/IGridLayout.h"
#include "core/IHeapLayout.h"
#include "core/IPanel.h"
#include "core/ITabLayout.h"
#include "util/cStringArray.h"

#include <shellapi.h>

IMPLEMENT_DYNAMIC(SetupWizard, SequencePage)

namespace {

// The texts of a ";" list; missing ones are empty.
class TextList {
public:
    // The script value is split at each ";", e.g. "Back;Next;Cancel;Help" gives four texts.
    explicit TextList(const char* key) : m_texts(ScriptValue(key), ";", true) {}
    CString operator[](int index) const {
        // An index past the list reads as empty, so "Back;Next" leaves Cancel and Help without
        // text.
        return index < m_texts.GetSize() ? m_texts[index] : CString();
    }

private:
    cStringArray m_texts;
};

iLabel* Heading(const char* key) {
    iLabel* heading = new iLabel(ScriptValue(key));
    heading->setFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), false);
    return heading;
}

// A value that starts as "0", at the right of its cell.
iLabel* ValueLabel() { return new iLabel("0", nullptr, false, 1); }

// Sets the cell in the fixed layout's units and hands the component back, so it can be passed to
// add in one expression.
IComponent* InCell(IComponent* component, int left, int top, int right, int bottom) {
    component->setRect(left, top, right, bottom);
    return component;
}

} // namespace

// 1. Hidden, titled "SELTITLE"; the wait cursor and the status window stay
//    while the panes are built.
// 2. Heaped children inside insets of 5 and 8, gaps of 5.
// 3. At the bottom the button row, above it a rule; the picture at the left
//    and the panes in the middle.
// 4. The panes in their order, the first one current, Back disabled.
// 5. Sized and centred as a dialog is when it is shown.
SetupWizard::SetupWizard(BackgroundWindow* background)
    : SequencePage(background, ScriptValue("SELTITLE")) {
    // The previous cursor is kept and restored once building ends.
    HCURSOR previousCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    // A local status window; it is destroyed explicitly once building is done.
    MessageWindow status(background ? background->getHandle() : nullptr, ScriptValue("CHKTITLE"),
                         ScriptValue("CHKMSG"));
    setInsets(5, 8, 5, 8);
    setLayout(new IHeapLayout(5, 5));
    add("s", buildButtonRow(), nullptr);
    add("s", new IBar(), nullptr);
    add("w", new iLabel(nullptr, LoadInstallerPicture(kBitmapWizard)), nullptr);
    m_pages = new IPanel(new ITabLayout());
    add("c", m_pages, nullptr);
    // m_back exists only because buildButtonRow has already run.
    m_back->enable(0);
    // Panes must be added in Page order: changePane and next use m_pageIndex as the pane number
    // (welcome 0, folder 1, components 2, last 3).
    m_pages->add(textPage("WELCOMETITLE", "WELCOMETEXT"), nullptr);
    m_pages->add(folderPage(), nullptr);
    m_pages->add(componentsPage(), nullptr);
    // Runs after componentsPage has created m_tree and the pane has been added.
    fillComponentTree();
    m_pages->add(textPage("LASTPAGETITLE", "LASTPAGETEXT"), nullptr);
    // kWelcome matches m_pageIndex's starting value of 0.
    m_pages->changePane(kWelcome);
    firstSize(); // as a dialog's showing would, so that showing it is enough
    centerWindow(nullptr);
    status.destroy();
    SetCursor(previousCursor);
}

// Back, Next, Cancel and Help on a grid of 130 units, a gap before Cancel,
// at the right end of the bottom row; Next's glyph at its right edge.
IPanel* SetupWizard::buildButtonRow() {
    // Button texts come from "SELBTNS" by position: Back, Next, Cancel, Help.
    TextList texts("SELBTNS");
    m_back = new IButton(texts[0], LoadInstallerPicture(kBitmapBack), nullptr, nullptr,
                         LoadInstallerPicture(kBitmapBackOff));
    m_next = new IButton(texts[1], LoadInstallerPicture(kBitmapNext), nullptr, nullptr,
                         LoadInstallerPicture(kBitmapNextOff));
    m_cancel = new IButton(texts[2], LoadInstallerPicture(kBitmapCancel));
    m_help = new IButton(texts[3], LoadInstallerPicture(kBitmapHelp));
    m_next->setImageAlign(1);
    // 130 columns by one row: Back 0–30, Next 30–60, an empty 60–70, Cancel 70–100, Help 100–130.
    IPanel* buttons = new IPanel(new IFixedLayout(130, 1, 3, 3));
    buttons->add(InCell(m_back, 0, 0, 30, 1), nullptr);
    buttons->add(InCell(m_next, 30, 0, 60, 1), nullptr);
    buttons->add(InCell(m_cancel, 70, 0, 100, 1), nullptr);
    buttons->add(InCell(m_help, 100, 0, 130, 1), nullptr);
    IPanel* row = new IPanel(new IHeapLayout(0, 0));
    // "e" keeps the buttons at the right end of the row, whatever the dialog's width.
    row->add("e", buttons, nullptr);
    return row;
}

IPanel* SetupWizard::textPage(const char* titleKey, const char* textKey) {
    IPanel* page = new IPanel(new IHeapLayout(0, 0));
    page->add("n", Heading(titleKey), nullptr);
    page->add("c", new iLabel(ScriptValue(textKey)), nullptr);
    return page;
}

IPanel* SetupWizard::folderPage() {
    // The folder page is a text page with the folder row added below its text.
    IPanel* page = textPage("SELDIRTITLE", "SELDIRTEXT");
    IPanel* row = new IPanel(new IHeapLayout(3, 3));
    // The field starts with the install state's current folder.
    m_folder = new ITextField(TheInstallState().m_installFolder, false);
    m_browse = new IButton(ScriptValue("BROWSE"));
    row->add("c", m_folder, nullptr);
    row->add("e", m_browse, nullptr);
    page->add("s", row, nullptr);
    return page;
}

// From the bottom up: the sizes, a rule, Select all and Clear all, the hint
// of two lines at least.
IPanel* SetupWizard::componentsPage() {
    IPanel* page = new IPanel(new IHeapLayout(3, 0));
    page->add("n", Heading("COMPTITLE"), nullptr);
    page->add("s", spacePanel(), nullptr);
    page->add("s", new IBar(), nullptr);
    IPanel* buttonRow = new IPanel(new IHeapLayout(0, 0));
    buttonRow->add("w", selectionButtons(), nullptr);
    page->add("s", buttonRow, nullptr);
    // kEmptyHint stays until showHint sets a component's hint.
    m_hint = new iLabel(kEmptyHint);
    page->add("s", m_hint, nullptr);
    m_tree = new ITree();
    page->add("c", m_tree, nullptr);
    return page;
}

// The check images first: an item takes its state as its image.
void SetupWizard::fillComponentTree() {
    // The check images come from this module's own resources.
    m_tree->setImagelist(GetModuleHandleA(nullptr), kBitmapChecks, kCheckImageWidth, 0,
                         kCheckImagesTransparent);
    m_components = std::make_unique<ComponentTreeControl>(*m_tree);
    // Fills the tree through m_components and records each item in m_items.
    BuildComponentTree(*m_components, m_items, TheInstallState());
    HTREEITEM first = m_tree->getRootItem();
    // The root item, if there is one, is selected so that its hint shows. An empty tree selects
    // nothing.
    if (first) m_tree->selectItem(first);
    showHint(first);
    // The required size is shown for the checks as built.
    showRequiredSize();
}

// Two rows of 4 units: a caption over three, its value over the last.
IPanel* SetupWizard::spacePanel() {
    IPanel* panel = new IPanel(new IFixedLayout(4, 2, 0, 0));
    m_required = ValueLabel();
    // Empty until leaveFolderPage names the drive.
    m_freeCaption = new iLabel(nullptr);
    m_free = ValueLabel();
    panel->add(InCell(new iLabel(ScriptValue("SPACEREQ")), 0, 0, 3, 1), nullptr);
    panel->add(InCell(m_required, 3, 0, 4, 1), nullptr);
    panel->add(InCell(m_freeCaption, 0, 1, 3, 2), nullptr);
    panel->add(InCell(m_free, 3, 1, 4, 2), nullptr);
    return panel;
}

IPanel* SetupWizard::selectionButtons() {
    TextList texts("COMPBUTTS");
    // Tooltips come from "COMPBUTTSTT" by the same positions as the texts.
    TextList tips("COMPBUTTSTT");
    m_selectAll = new IButton(texts[0], LoadInstallerPicture(kBitmapSelectAll));
    m_clearAll = new IButton(texts[1], LoadInstallerPicture(kBitmapClearAll));
    m_selectAll->setTooltip(tips[0]);
    m_clearAll->setTooltip(tips[1]);
    IPanel* panel = new IPanel(new IGridLayout(1, 0, 2, 2));
    panel->add(m_selectAll, nullptr);
    panel->add(m_clearAll, nullptr);
    return panel;
}

bool SetupWizard::leaveFolderPage(const char* folder) {
    // The folder is stored before the check, so a refused folder is still kept.
    TheInstallState().SetInstallFolder(folder);
    DriveSpace space = FreeSpaceOf(folder);
    // For example "SPACEFREE", a blank, then the drive of the folder.
    m_freeCaption->setText(ScriptValue("SPACEFREE") + " " + space.drive);
    m_free->setText(space.freeText);
    // Only space.usable decides; the shown texts are updated either way.
    if (space.usable) return true;
    MessageBoxA(getHandle(), ScriptValue("NODIRMSG"), ScriptValue("INSTCAPTION"),
                MB_OK | MB_ICONWARNING);
    return false;
}

// Uses IContainer's size and skips the one SequencePage inherits.
SIZE SetupWizard::minimumSize() { return IContainer::minimumSize(); }

// Each handled button answers 1; any other target goes to SequencePage::action.
int SetupWizard::action(IEvent* event) {
    IComponent* target = event->target;
    if (target == m_next)
        next();
    else if (target == m_back)
        back();
    else if (target == m_cancel)
        cancel();
    else if (target == m_help)
        help();
    else if (target == m_browse)
        browse();
    else if (target == m_selectAll || target == m_clearAll)
        setAllChecks(target == m_selectAll ? kChecked : kUnchecked);
    else
        return SequencePage::action(event);
    return 1;
}

int SetupWizard::handleEvent(IEvent* event) {
    // Tree input is looked at first and then always passed on, so the tree still gets its usual
    // handling.
    if (event && m_tree && event->target == m_tree) treeInput(event);
    return SequencePage::handleEvent(event);
}

void SetupWizard::next() {
    // On the folder page, a refused folder keeps the wizard on that page with its index unchanged.
    if (m_pageIndex == kFolder && !leaveFolderPage(m_folder->getText())) return;
    // From the last pane (index 3) the increment reaches kPageCount (4), so the wizard finishes
    // instead of changing pane.
    if (++m_pageIndex == kPageCount) {
        finish();
        return;
    }
    m_pages->changePane(m_pageIndex);
    // Any pane after the welcome pane can go back.
    m_back->enable(1);
}

void SetupWizard::back() {
    // Back on the welcome pane does nothing.
    if (m_pageIndex == kWelcome) return;
    if (--m_pageIndex == kWelcome) {
        // Focus moves to Next before Back is disabled, so it does not rest on a disabled button.
        m_next->setFocus();
        m_back->enable(0);
    }
    m_pages->changePane(m_pageIndex);
}

void SetupWizard::browse() {
    CString field = m_folder->getText();
    CString chosen = field;
    // A trailing backslash is dropped for the dialog, e.g. "C:\Apps\" becomes "C:\Apps".
    if (chosen.GetLength() > 0 && chosen[chosen.GetLength() - 1] == '\\')
        chosen = chosen.Left(chosen.GetLength() - 1);
    // If the dialog is cancelled, the field keeps its text.
    if (!GetDirectoryDialog(getHandle(), chosen, ScriptValue("BROWSETITLE"))) return;
    // The result is built from both the field as it was and the folder chosen.
    m_folder->setText(FolderAfterBrowse(field, chosen));
}

void SetupWizard::finish() {
    // The wait cursor shows while the commands are appended.
    HCURSOR previousCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    AppendComponentCommands(*m_components, TheInstallState().m_commands);
    SetCursor(previousCursor);
    // Hands control back to the background window's sequence.
    postNextStep();
}

void SetupWizard::treeInput(IEvent* event) {
    if (event->id == evMouseDown) {
        TVHITTESTINFO hit = {};
        hit.pt = {event->x, event->y};
        SendMessageA(m_tree->getHandle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // Only a press on the item's icon, which shows its check state, toggles it; a press on the
        // label only selects the item.
        if (hit.hItem && (hit.flags & TVHT_ONITEMICON)) toggle(hit.hItem);
    } else if (event->id == evKeyDown && event->key == VK_SPACE) {
        // The space bar toggles the selected item, if there is one.
        if (HTREEITEM selected = m_tree->getSelectedItem()) toggle(selected);
    } else if (event->id == evNotify && event->notify) {
        int code = event->notify->code;
        // Both forms carry the new item at the same place.
        if (code == static_cast<int>(TVN_SELCHANGEDA) || code == static_cast<int>(TVN_SELCHANGEDW))
            showHint(reinterpret_cast<NMTREEVIEWA*>(event->notify->lParam)->itemNew.hItem);
    }
}

void SetupWizard::toggle(HTREEITEM item) {
    // Each toggle is followed by a new required-size total.
    ToggleCheck(*m_components, ComponentTreeControl::ItemOf(item));
    showRequiredSize();
}

void SetupWizard::setAllChecks(int state) {
    SetAllChecks(*m_components, state);
    showRequiredSize();
}

void SetupWizard::showHint(HTREEITEM item) {
    CString hint = ComponentHint(*m_components, ComponentTreeControl::ItemOf(item));
    // The label is rewritten only when the hint changes.
    if (hint != m_hint->getText()) m_hint->setText(hint);
}

void SetupWizard::showRequiredSize() { m_required->setText(SizeText(RequiredSize(*m_components))); }

void SetupWizard::cancel() {
    int answer = MessageBoxA(getHandle(), ScriptValue("CLOSEMSG"), ScriptValue("INSTCAPTION"),
                             MB_YESNO | MB_ICONQUESTION);
    // No leaves the wizard as it was.
    if (answer == IDYES) postAbort();
}

void SetupWizard::help() {
    CString document = ScriptValue("HELPFILE");
    // Aliases in the script value are expanded before the file is opened.
    ExpandAliases(document);
    SHELLEXECUTEINFOA open = {};
    open.cbSize = sizeof open;
    open.fMask = SEE_MASK_FLAG_NO_UI; // the system's own error box would report it
    open.hwnd = getHandle();
    open.lpVerb = "open";
    open.lpFile = document;
    open.nShow = SW_SHOWNORMAL;
    // The result is not checked.
    ShellExecuteExA(&open);
}
