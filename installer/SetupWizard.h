// The setup wizard, step 3 of the sequence: four panes (welcome, the
// installation folder, the components, a last word) beside the picture
// 129, over a row of Back, Next, Cancel and Help. It is built hidden, under
// the status window "CHKTITLE" / "CHKMSG", since building it sizes files.
// Next leaves the folder page only for a drive with space; Next on the last
// pane appends the chosen components' commands and posts next step.
#pragma once

#include "ComponentTreeControl.h"
#include "SequencePage.h"

#include <memory>

class IButton;
class IPanel;
class ITextField;
class ITree;
class iLabel;

class SetupWizard : public SequencePage {
    DECLARE_DYNAMIC(SetupWizard)
public:
    enum Page { kWelcome, kFolder, kComponents, kLastPage, kPageCount };

    // Built and left hidden; the sequence shows it. Titled "SELTITLE".
    explicit SetupWizard(BackgroundWindow* background);

    // What the children need, without the dialog's own rule.
    SIZE minimumSize() override;
    int action(IEvent* event) override;
    // The tree's input: a press on an item's icon or the space bar toggles
    // the item, a new selection shows its hint. Passed on as usual.
    int handleEvent(IEvent* event) override;

    // The free-space step of Next on the folder page, for the folder typed
    // there: it becomes the installation folder, even when it then fails;
    // the free space of its drive is shown; a folder that is not on a drive
    // with space left is warned about with "NODIRMSG". Whether the wizard
    // may leave the page.
    bool leaveFolderPage(const char* folder);

    // Accessors.
    int pageIndex() const { return m_pageIndex; }
    IPanel* pages() const { return m_pages; }
    IButton* backButton() const { return m_back; }
    IButton* nextButton() const { return m_next; }
    IButton* cancelButton() const { return m_cancel; }
    IButton* helpButton() const { return m_help; }
    IButton* browseButton() const { return m_browse; }
    ITextField* folderField() const { return m_folder; }
    ITree* componentTree() const { return m_tree; }
    const ComponentTree& components() const { return *m_components; }
    IButton* selectAllButton() const { return m_selectAll; }
    IButton* clearAllButton() const { return m_clearAll; }
    iLabel* requiredLabel() const { return m_required; }
    iLabel* freeCaptionLabel() const { return m_freeCaption; }
    iLabel* freeLabel() const { return m_free; }
    iLabel* hintLabel() const { return m_hint; }

private:
    IPanel* buildButtonRow();
    IPanel* textPage(const char* titleKey, const char* textKey);
    IPanel* folderPage();
    IPanel* componentsPage();
    IPanel* spacePanel();
    IPanel* selectionButtons();
    // Items can only be added to the created control.
    void fillComponentTree();

    void next();
    void back();
    // Browse: the chosen folder, with the product's own folder name.
    void browse();
    // Appends the commands of the chosen components; posts next step.
    void finish();
    void treeInput(IEvent* event);
    void toggle(HTREEITEM item);
    void setAllChecks(int state);
    void showHint(HTREEITEM item);
    void showRequiredSize();

    // Cancel asks "CLOSEMSG"; Yes ends the installation.
    void cancel();
    // Opens "HELPFILE"; a failure is not reported.
    void help();

    IPanel* m_pages;                                    // the four panes, one shown at a time
    IButton* m_back;                                    // the navigation row
    IButton* m_next;                                    //
    IButton* m_cancel;                                  //
    IButton* m_help;                                    //
    IButton* m_browse;                                  // on the folder page
    ITextField* m_folder;                               //
    ITree* m_tree;                                      // on the components page
    IButton* m_selectAll;                               // on the components page
    IButton* m_clearAll;                                //
    iLabel* m_required;                                 // the bytes the checked components need
    iLabel* m_freeCaption;                              // "SPACEFREE" and the drive
    iLabel* m_free;                                     // the megabytes free on that drive
    iLabel* m_hint;                                     // the hint of the selected component
    int m_pageIndex = 0;                                // the pane shown
    std::unique_ptr<ComponentTreeControl> m_components; // the rules' view of m_tree
    ComponentItems m_items;                             // the records of m_tree's items
};
