// The wizard under Wine: what it is built of, from the script, its panes,
// its buttons with their glyphs and texts, Cancel's question and Help, the
// walk through the panes to the commands of the chosen components, the
// component tree driven by mouse and keyboard, and screenshots of its panes.
#include "SetupWizard.h"

#include "BoxAnswerer.h"
#include "ComponentTree.h"
#include "InstallState.h"
#include "PageTestSupport.h"
#include "StubBackground.h"
#include "WindowTestSupport.h"
#include "controls/IButton.h"
#include "controls/ITextComponent.h"
#include "controls/ITree.h"
#include "core/IPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// HELPFILE names a file that is not there, for the Help test. SELBTNS gives Back, Next, Cancel and
// Help in that order. No components are listed, so the tree stays empty until WizardPagesTest adds
// them.
const char kScript[] = "INSTCAPTION=Product Setup\r\n"
                       "CLOSEMSG=Quit the setup?\r\n"
                       "SELTITLE=Product Setup Wizard\r\n"
                       "CHKTITLE=Checking\r\n"
                       "CHKMSG=Looking at the components...\r\n"
                       "SELBTNS=Back;Next;Cancel;Help\r\n"
                       "WELCOMETITLE=Welcome\r\n"
                       "WELCOMETEXT=This wizard installs the product.\r\n"
                       "SELDIRTITLE=Installation folder\r\n"
                       "SELDIRTEXT=The product goes into this folder.\r\n"
                       "BROWSE=Browse...\r\n"
                       "COMPTITLE=Components\r\n"
                       "COMPBUTTS=Select all;Clear all\r\n"
                       "COMPBUTTSTT=Check every component;Uncheck every component\r\n"
                       "SPACEREQ=Space required:\r\n"
                       "SPACEFREE=Space free on\r\n"
                       "LASTPAGETITLE=Ready\r\n"
                       "LASTPAGETEXT=Press Next to install.\r\n"
                       "NODIRMSG=Choose a folder on a drive.\r\n"
                       "HELPFILE=<temp>ostrand-components\\no-such-help.txt\r\n";

class SetupWizardTest : public PageTest<SetupWizard> {
protected:
    SetupWizardTest() : PageTest(kScript) {}

    // The component of a pane at the index.
    static IComponent* OnPage(SetupWizard& wizard, int page, int index) {
        // There is no bounds check: page must be below kPageCount and index must fall within that
        // pane's components.
        return static_cast<IContainer*>(wizard.pages()->getComponent(page))->getComponent(index);
    }
};

TEST_F(SetupWizardTest, BuiltHiddenOnTheWelcomePane) {
    auto wizard = Open();
    HWND window = wizard->getHandle();
    ASSERT_NE(window, nullptr);
    // Open builds the wizard without showing it.
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_STREQ(TextOf(window), "Product Setup Wizard");
    EXPECT_EQ(GetWindow(window, GW_OWNER), m_background.getHandle());
    EXPECT_TRUE(CloseItemGreyed(window));
    EXPECT_EQ(FindWindowA(nullptr, "Checking"), nullptr) << "the status window is gone";
    EXPECT_EQ(wizard->pages()->countComponents(), SetupWizard::kPageCount);
    EXPECT_EQ(wizard->pageIndex(), SetupWizard::kWelcome);
    EXPECT_TRUE(wizard->backButton()->getState() & bsDisabled);
    EXPECT_FALSE(wizard->nextButton()->getState() & bsDisabled);

    // Pane visibility can be read only after the wizard is shown and pumped; then the welcome
    // pane's heading is the only one visible.
    wizard->showWindow(1);
    Pump(0);
    for (int page = 0; page < SetupWizard::kPageCount; ++page)
        EXPECT_EQ(IsWindowVisible(OnPage(*wizard, page, 0)->getHandle()) != 0,
                  page == SetupWizard::kWelcome)
            << page;
}

TEST_F(SetupWizardTest, ButtonsCarryTheirGlyphs) {
    auto wizard = Open();
    struct Case {
        IButton* button;
        const char* text;
        bool greyedGlyph;
    } cases[] = {{wizard->backButton(), "Back", true},
                 {wizard->nextButton(), "Next", true},
                 {wizard->cancelButton(), "Cancel", false},
                 {wizard->helpButton(), "Help", false},
                 {wizard->selectAllButton(), "Select all", false},
                 {wizard->clearAllButton(), "Clear all", false}};
    // Bitmap 0 is present on all six buttons, but bitmap 3 only on Back and Next; Browse has no
    // glyph at all.
    for (const Case& c : cases) {
        EXPECT_STREQ(c.button->getText(), c.text);
        EXPECT_NE(c.button->getBitmap(0), nullptr) << c.text;
        EXPECT_EQ(c.button->getBitmap(3) != nullptr, c.greyedGlyph) << c.text;
    }
    EXPECT_STREQ(wizard->browseButton()->getText(), "Browse...");
    EXPECT_EQ(wizard->browseButton()->getBitmap(0), nullptr);
    EXPECT_STREQ(wizard->selectAllButton()->getTooltip(), "Check every component");
    EXPECT_STREQ(wizard->clearAllButton()->getTooltip(), "Uncheck every component");
}

TEST_F(SetupWizardTest, ShortListsLeaveTheLastButtonsWithoutText) {
    struct Case {
        const char* buttons;
        const char* texts[4];
    } cases[] = {{"SELBTNS=Back;Next\r\n", {"Back", "Next", "", ""}},
                 {"SELBTNS=;Next;;Help\r\n", {"", "Next", "", "Help"}},
                 {"", {"", "", "", ""}}};
    // Button texts are taken from the list by position. A missing item, or an empty one between
    // semicolons, leaves that button blank, and without SELBTNS all four are blank.
    for (const Case& c : cases) {
        // Only these keys are in the script. COMPBUTTS has one item and COMPBUTTSTT is absent, so
        // Clear all gets neither a text nor a tooltip.
        Script(std::string(c.buttons) + "COMPBUTTS=All\r\n");
        auto wizard = Open();
        IButton* buttons[] = {wizard->backButton(), wizard->nextButton(), wizard->cancelButton(),
                              wizard->helpButton()};
        for (int i = 0; i < 4; ++i) EXPECT_STREQ(buttons[i]->getText(), c.texts[i]) << c.buttons;
        EXPECT_STREQ(wizard->selectAllButton()->getText(), "All");
        EXPECT_STREQ(wizard->clearAllButton()->getText(), "");
        EXPECT_STREQ(wizard->clearAllButton()->getTooltip(), "");
    }
}

TEST_F(SetupWizardTest, PagesShowTheirTexts) {
    auto wizard = Open();
    HFONT systemFont = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    struct Case {
        int page;
        const char* heading;
        const char* text;
    } cases[] = {
        {SetupWizard::kWelcome, "Welcome", "This wizard installs the product."},
        {SetupWizard::kFolder, "Installation folder", "The product goes into this folder."},
        {SetupWizard::kComponents, "Components", nullptr},
        {SetupWizard::kLastPage, "Ready", "Press Next to install."}};
    // Every heading is at index 0 and uses the stock system font. The components case has no text
    // entry, so only its heading is checked.
    for (const Case& c : cases) {
        IComponent* heading = OnPage(*wizard, c.page, 0);
        EXPECT_STREQ(heading->getText(), c.heading);
        EXPECT_EQ(heading->getFont(), systemFont) << c.heading;
        if (c.text) {
            EXPECT_STREQ(OnPage(*wizard, c.page, 1)->getText(), c.text);
        }
    }
    // With no components, the required and free labels read "0" and the hint is kEmptyHint.
    EXPECT_STREQ(wizard->requiredLabel()->getText(), "0");
    EXPECT_STREQ(wizard->freeLabel()->getText(), "0");
    EXPECT_STREQ(wizard->hintLabel()->getText(), kEmptyHint);
}

TEST_F(SetupWizardTest, CancelAsksAndYesEndsTheInstallation) {
    auto wizard = Open();
    wizard->showWindow(1);
    {
        BoxAnswerer answerer(IDNO);
        ClickMiddle(wizard->cancelButton()->getHandle());
        ASSERT_EQ(answerer.boxes.size(), 1u);
        EXPECT_EQ(answerer.boxes[0].caption, "Product Setup");
        EXPECT_EQ(answerer.boxes[0].text, "Quit the setup?");
        EXPECT_EQ(answerer.boxes[0].icon, LoadIconA(nullptr, IDI_QUESTION));
        EXPECT_EQ(TakeRequest(), 0u);
    }
    BoxAnswerer answerer(IDYES);
    ClickMiddle(wizard->cancelButton()->getHandle());
    EXPECT_EQ(answerer.boxes.size(), 1u);
    // Yes shows the question once and posts the abort request.
    EXPECT_EQ(TakeRequest(), static_cast<UINT>(kAbortMessage));
}

TEST_F(SetupWizardTest, HelpThatCannotOpenSaysNothing) {
    auto wizard = Open();
    wizard->showWindow(1);
    BoxAnswerer answerer(IDOK);
    ClickMiddle(wizard->helpButton()->getHandle());
    // The pump gives a late box 100 ms to appear; none may.
    Pump(100);
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(TakeRequest(), 0u);
}

TEST_F(SetupWizardTest, LeavingTheFolderPageChecksTheDrive) {
    struct Case {
        const char* folder;
        bool usable;
        const char* stored;
        const char* caption;
    } cases[] = {{"C:\\Product", true, "C:\\Product\\", "Space free on C:"},
                 {"D:", false, "D:\\", "Space free on D:"},
                 {"\\\\server\\share\\Product\\", false, "\\\\server\\share\\Product\\",
                  "Space free on \\\\"}};
    // The caption is SPACEFREE plus the folder's first two characters: "C:" from C:\Product, "D:"
    // from D:, and the two backslashes of the share path. The stored folder gains a trailing
    // backslash where it had none.
    auto wizard = Open();
    wizard->showWindow(1);
    for (const Case& c : cases) {
        BoxAnswerer answerer(IDOK);
        EXPECT_EQ(wizard->leaveFolderPage(c.folder), c.usable) << c.folder;
        EXPECT_STREQ(TheInstallState().m_installFolder, c.stored) << c.folder;
        EXPECT_STREQ(wizard->freeCaptionLabel()->getText(), c.caption) << c.folder;
        std::string free = wizard->freeLabel()->getText().GetString();
        // The free space text is empty exactly when the folder is rejected with the warning.
        EXPECT_EQ(free.empty(), !c.usable) << c.folder << ": " << free;
        ASSERT_EQ(answerer.boxes.size(), c.usable ? 0u : 1u) << c.folder;
        if (!c.usable) {
            EXPECT_EQ(answerer.boxes[0].caption, "Product Setup");
            EXPECT_EQ(answerer.boxes[0].text, "Choose a folder on a drive.");
            EXPECT_EQ(answerer.boxes[0].icon, LoadIconA(nullptr, IDI_WARNING));
        }
    }
}

TEST_F(SetupWizardTest, Screenshots) {
    auto wizard = Open();
    wizard->showWindow(1);
    // Each pane change is pumped before the save, so the bitmap shows the new pane painted.
    Pump(0);
    EXPECT_TRUE(SaveWindowBitmap(wizard->getHandle(), BesideProgram("wizard-welcome.bmp")));
    wizard->pages()->changePane(SetupWizard::kFolder);
    Pump(0);
    EXPECT_TRUE(SaveWindowBitmap(wizard->getHandle(), BesideProgram("wizard-folder.bmp")));
    wizard->pages()->changePane(SetupWizard::kComponents);
    Pump(0);
    EXPECT_TRUE(SaveWindowBitmap(wizard->getHandle(), BesideProgram("wizard-components.bmp")));
}

// Two levels of components with their sizes, hints and commands.
const char kComponents[] = "COMPONENTS=<<\r\n"
                           "Program;PROGRAM\r\n"
                           "~Help;HELP\r\n"
                           "Tools;TOOLS\r\n"
                           ">>\r\n"
                           "[PROGRAM]\r\nsize=2 M\r\nhint=The program itself.\r\n"
                           "cmd1=copy <cd>program.exe <install>\r\n"
                           "[HELP]\r\nsize=300k\r\ncmd1=copy <cd>help.txt <install>\r\n"
                           "[TOOLS]\r\nsize=5\r\nhint=<<\r\nTools\r\nfor the tinkerer.\r\n>>\r\n"
                           "cmd1=copy <cd>tools.exe <install>\r\n";

class WizardPagesTest : public SetupWizardTest {
protected:
    // Adds kComponents to the same texts, giving Program, Help and Tools, with Help in Program's
    // group.
    WizardPagesTest() { Script(std::string(kScript) + kComponents); }

    std::unique_ptr<SetupWizard> OpenShown() {
        auto wizard = Open();
        wizard->showWindow(1);
        // A fixed size of 560 by 420, so the tree rows that ClickOn searches are laid out the same
        // in every run.
        SetWindowPos(wizard->getHandle(), nullptr, 0, 0, 560, 420, SWP_NOMOVE | SWP_NOZORDER);
        Pump(0);
        return wizard;
    }
    // Without a pump: a request must wait for TakeRequest, since the page's
    // background window would run the sequence on.
    static void Press(IButton* button) { ClickMiddle(button->getHandle()); }
    // Returns the first item in tree order whose text starts with the caption, so "Tools" finds
    // "Tools [5]"; gives null when none does.
    static HTREEITEM Item(SetupWizard& wizard, const char* caption) {
        ITree* tree = wizard.componentTree();
        for (HTREEITEM item = tree->nextItem(nullptr); item; item = tree->nextItem(item))
            if (tree->getItemText(item).Find(caption) == 0) return item;
        return nullptr;
    }
    // Each item as its caption's first word and its check image: "Program:1".
    static std::string States(SetupWizard& wizard) {
        ITree* tree = wizard.componentTree();
        std::string states;
        for (HTREEITEM item = tree->nextItem(nullptr); item; item = tree->nextItem(item)) {
            int image = -1, selected = -1;
            tree->getItemImage(item, image, selected);
            std::string text = tree->getItemText(item).GetString();
            if (!states.empty()) states += ' ';
            // Takes the text up to the first space, so "Program [2 048 Kb]" gives "Program"; a
            // text without a space is taken whole, since find then returns npos.
            states.append(text, 0, text.find(' '));
            states += ':';
            states += std::to_string(image);
            if (image != selected) states += '!'; // the two images always agree
        }
        return states;
    }
    // A press of the left button at a point of the item's row where the tree
    // finds the part; the item is scrolled or opened into view first. The tree waits for the
    // release once pressed, so the release is queued first.
    static bool ClickOn(SetupWizard& wizard, HTREEITEM item, UINT part) {
        HWND tree = wizard.componentTree()->getHandle();
        TreeView_EnsureVisible(tree, item);
        RECT row = {};
        if (!TreeView_GetItemRect(tree, item, &row, FALSE)) return false;
        TVHITTESTINFO hit = {};
        // Scans the row at its middle height from left to right until the hit test names both this
        // item and the wanted part; reaching row.right means no pixel did.
        hit.pt.y = (row.top + row.bottom) / 2;
        for (hit.pt.x = row.left; hit.pt.x < row.right; ++hit.pt.x) {
            TreeView_HitTest(tree, &hit);
            if (hit.hItem == item && (hit.flags & part)) break;
        }
        if (hit.pt.x == row.right) return false;
        LPARAM at = MAKELPARAM(hit.pt.x, hit.pt.y);
        PostMessageA(tree, WM_LBUTTONUP, 0, at);
        SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Pump(0);
        return true;
    }
};

TEST_F(WizardPagesTest, NextAndBackWalkThePanesAndTheLastNextFinishes) {
    auto wizard = OpenShown();
    EXPECT_STREQ(wizard->folderField()->getText(), "C:\\Product\\");
    Press(wizard->nextButton());
    EXPECT_EQ(wizard->pageIndex(), SetupWizard::kFolder);
    EXPECT_FALSE(wizard->backButton()->getState() & bsDisabled);
    Press(wizard->backButton());
    EXPECT_EQ(wizard->pageIndex(), SetupWizard::kWelcome);
    EXPECT_TRUE(wizard->backButton()->getState() & bsDisabled);
    // Going back to the first pane moves the focus onto Next.
    EXPECT_EQ(GetFocus(), wizard->nextButton()->getHandle());

    Press(wizard->nextButton());
    wizard->folderField()->setText("C:\\Apps\\Product");
    Press(wizard->nextButton());
    EXPECT_EQ(wizard->pageIndex(), SetupWizard::kComponents);
    // Leaving the folder pane stores the edited folder with a backslash added and updates the free
    // caption from its drive.
    EXPECT_STREQ(TheInstallState().m_installFolder, "C:\\Apps\\Product\\");
    EXPECT_STREQ(wizard->freeCaptionLabel()->getText(), "Space free on C:");
    // Unchecking Tools leaves Program and Help, the two commands expected at the end.
    ASSERT_TRUE(ClickOn(*wizard, Item(*wizard, "Tools"), TVHT_ONITEMICON));
    Press(wizard->nextButton());
    EXPECT_EQ(wizard->pageIndex(), SetupWizard::kLastPage);
    EXPECT_EQ(TheInstallState().m_commands.GetSize(), 0) << "appended only at the end";
    // The last pane has not yet asked the background for the next step.
    EXPECT_EQ(TakeRequest(), 0u);

    Press(wizard->nextButton());
    EXPECT_EQ(TakeRequest(), static_cast<UINT>(kNextStepMessage));
    cStringArray& commands = TheInstallState().m_commands;
    // The commands come in tree order, one for each checked component: Program's, then Help's.
    ASSERT_EQ(commands.GetSize(), 2);
    EXPECT_STREQ(commands[0], "copy <cd>program.exe <install>");
    EXPECT_STREQ(commands[1], "copy <cd>help.txt <install>");
}

TEST_F(WizardPagesTest, FolderThatIsNoDriveKeepsTheFolderPage) {
    auto wizard = OpenShown();
    Press(wizard->nextButton());
    for (const char* folder : {"D:", "\\\\server\\share\\Product"}) {
        BoxAnswerer answerer(IDOK);
        wizard->folderField()->setText(folder);
        Press(wizard->nextButton());
        // Each rejected folder keeps the folder pane and shows one warning; no step is requested.
        EXPECT_EQ(wizard->pageIndex(), SetupWizard::kFolder) << folder;
        ASSERT_EQ(answerer.boxes.size(), 1u) << folder;
        EXPECT_EQ(answerer.boxes[0].text, "Choose a folder on a drive.");
    }
    EXPECT_EQ(TakeRequest(), 0u);
}

TEST_F(WizardPagesTest, TreeShowsTheComponentsCheckedWithTheirSizes) {
    auto wizard = OpenShown();
    ITree* tree = wizard->componentTree();
    EXPECT_EQ(States(*wizard), "Program:1 Help:1 Tools:1");
    // "2 M" shows as 2 048 Kb and "300k" as 300 Kb, while the unitless "5" is shown as written.
    // The total of 2 348 Kb is 2 048 + 300, so Tools adds nothing to the shown total.
    EXPECT_STREQ(tree->getItemText(Item(*wizard, "Program")), "Program [2 048 Kb]");
    EXPECT_STREQ(tree->getItemText(Item(*wizard, "Help")), "Help [300 Kb]");
    EXPECT_STREQ(tree->getItemText(Item(*wizard, "Tools")), "Tools [5]");
    EXPECT_STREQ(wizard->requiredLabel()->getText(), "2 348 Kb");
    // The first item is selected at the start, so its hint is the one shown.
    EXPECT_EQ(tree->getSelectedItem(), Item(*wizard, "Program"));
    EXPECT_STREQ(wizard->hintLabel()->getText(), "The program itself.\r\n\xA0");
    EXPECT_NE(tree->getImagelist(), nullptr);
}

// The icon toggles by the group rules; the text only selects and shows the
// hint; the space bar toggles the selected item.
TEST_F(WizardPagesTest, IconClickAndSpaceToggleTextClickSelects) {
    auto wizard = OpenShown();
    wizard->pages()->changePane(SetupWizard::kComponents);
    Pump(0);
    ASSERT_TRUE(ClickOn(*wizard, Item(*wizard, "Help"), TVHT_ONITEMICON));
    // Image 0 means unchecked, 1 checked and 2 partly checked. With Help off, its group Program
    // turns partly checked, and the total drops by Help's 300 to 2 048 Kb.
    EXPECT_EQ(States(*wizard), "Program:2 Help:0 Tools:1");
    EXPECT_STREQ(wizard->requiredLabel()->getText(), "2 048 Kb");

    ASSERT_TRUE(ClickOn(*wizard, Item(*wizard, "Tools"), TVHT_ONITEMLABEL));
    // The states match those after the Help click, so the label click toggled nothing.
    EXPECT_EQ(States(*wizard), "Program:2 Help:0 Tools:1");
    EXPECT_EQ(wizard->componentTree()->getSelectedItem(), Item(*wizard, "Tools"));
    EXPECT_STREQ(wizard->hintLabel()->getText(), "Tools\r\nfor the tinkerer.");

    HWND tree = wizard->componentTree()->getHandle();
    SetFocus(tree);
    // The key down and up go straight to the tree, which has the focus. Space unchecks the
    // selected Tools, and the total stays the same because Tools added nothing to it.
    SendMessageA(tree, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageA(tree, WM_KEYUP, VK_SPACE, 0);
    Pump(0);
    EXPECT_EQ(States(*wizard), "Program:2 Help:0 Tools:0");
    EXPECT_STREQ(wizard->requiredLabel()->getText(), "2 048 Kb");

    // A click on the partly checked Program clears it together with its group, bringing the total
    // to "0".
    ASSERT_TRUE(ClickOn(*wizard, Item(*wizard, "Program"), TVHT_ONITEMICON));
    EXPECT_EQ(States(*wizard), "Program:0 Help:0 Tools:0");
    EXPECT_STREQ(wizard->requiredLabel()->getText(), "0");
    ASSERT_TRUE(ClickOn(*wizard, Item(*wizard, "Help"), TVHT_ONITEMLABEL));
    EXPECT_STREQ(wizard->hintLabel()->getText(), "The program itself.\r\n\xA0")
        << "a component without a hint shows its group's";
}

// The three check images: Program partly checked, Help unchecked, Tools
// checked.
TEST_F(WizardPagesTest, TreeScreenshot) {
    auto wizard = OpenShown();
    wizard->pages()->changePane(SetupWizard::kComponents);
    ASSERT_TRUE(ClickOn(*wizard, Item(*wizard, "Help"), TVHT_ONITEMICON));
    EXPECT_TRUE(SaveWindowBitmap(wizard->getHandle(), BesideProgram("wizard-tree.bmp")));
}

TEST_F(WizardPagesTest, SelectAllAndClearAll) {
    auto wizard = OpenShown();
    wizard->pages()->changePane(SetupWizard::kComponents);
    Pump(0);
    Press(wizard->clearAllButton());
    // Clear all empties every check and the total; Select all checks all three again and restores
    // 2 348 Kb.
    EXPECT_EQ(States(*wizard), "Program:0 Help:0 Tools:0");
    EXPECT_STREQ(wizard->requiredLabel()->getText(), "0");
    Press(wizard->selectAllButton());
    EXPECT_EQ(States(*wizard), "Program:1 Help:1 Tools:1");
    EXPECT_STREQ(wizard->requiredLabel()->getText(), "2 348 Kb");
}

TEST_F(WizardPagesTest, EmptyListGivesAnEmptyTreeAndNoCommands) {
    // The plain script without components replaces the fixture's. kPageCount presses of Next walk
    // from the first pane past the last one, which requests the next step with no commands.
    Script(kScript);
    auto wizard = OpenShown();
    EXPECT_EQ(wizard->componentTree()->getCount(), 0);
    EXPECT_STREQ(wizard->requiredLabel()->getText(), "0");
    EXPECT_STREQ(wizard->hintLabel()->getText(), kEmptyHint);
    for (int press = 0; press < SetupWizard::kPageCount; ++press) Press(wizard->nextButton());
    EXPECT_EQ(TakeRequest(), static_cast<UINT>(kNextStepMessage));
    EXPECT_EQ(TheInstallState().m_commands.GetSize(), 0);
}

// Step 3 shows the wizard; its last Next goes on to the installation (a
// stand-in here) and the final message, its Cancel and Yes end at once.
TEST_F(WizardPagesTest, StepThreeShowsTheWizardWhoseButtonsDecide) {
    for (bool finish : {true, false}) {
        // Each box is answered with its first button.
        BoxAnswerer answerer([](const SeenBox& box) { return box.buttons.front(); });
        StubBackground background;
        ASSERT_TRUE(background.create(nullptr));
        // StubBackground records each step it starts in started; the pump below lets step 3 show
        // the wizard as its page.
        background.runStep(3);
        PumpPendingMessages();
        auto* wizard = dynamic_cast<SetupWizard*>(background.currentPage());
        ASSERT_NE(wizard, nullptr);
        EXPECT_TRUE(IsWindowVisible(wizard->getHandle()));
        if (finish)
            for (int press = 0; press < SetupWizard::kPageCount; ++press)
                Press(wizard->nextButton());
        else
            Press(wizard->cancelButton());
        PumpPendingMessages();
        // Finishing starts steps 3, 4 and 5, while cancelling stops at 3. Every component is
        // checked by default, so finishing adds all three commands.
        EXPECT_EQ(background.started, finish ? (std::vector<int>{3, 4, 5}) : std::vector<int>{3});
        EXPECT_EQ(TheInstallState().m_commands.GetSize(), finish ? 3 : 0);
        ASSERT_EQ(answerer.boxes.size(), 1u);
        // The one box is the final message, whose text is empty here, or the close question when
        // cancelled.
        EXPECT_EQ(answerer.boxes[0].text, finish ? "" : "Quit the setup?");
        // Either way, the run ends with a quit message taken as 0 and the background window
        // destroyed.
        EXPECT_EQ(TakeQuitMessage(), 0);
        EXPECT_FALSE(IsWindow(background.getHandle()));
        // The shared command list is emptied so that the second round counts only its own
        // commands.
        TheInstallState().m_commands.RemoveAll();
    }
}

} // namespace
