// The wizard's frame under Wine: what it is built of, from the script, its
// panes, its buttons with their glyphs and texts, Cancel's question and
// Help, and screenshots of its panes.
#include "SetupWizard.h"

#include "BoxAnswerer.h"
#include "ComponentTree.h"
#include "InstallState.h"
#include "PageTestSupport.h"
#include "WindowTestSupport.h"
#include "controls/IButton.h"
#include "core/IPanel.h"

#include <gtest/gtest.h>

namespace {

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
        return static_cast<IContainer*>(wizard.pages()->getComponent(page))->getComponent(index);
    }
};

TEST_F(SetupWizardTest, BuiltHiddenOnTheWelcomePane) {
    auto wizard = Open();
    HWND window = wizard->getHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_STREQ(TextOf(window), "Product Setup Wizard");
    EXPECT_EQ(GetWindow(window, GW_OWNER), m_background.getHandle());
    EXPECT_TRUE(CloseItemGreyed(window));
    EXPECT_EQ(FindWindowA(nullptr, "Checking"), nullptr) << "the status window is gone";
    EXPECT_EQ(wizard->pages()->countComponents(), SetupWizard::kPageCount);
    EXPECT_EQ(wizard->pageIndex(), SetupWizard::kWelcome);
    EXPECT_TRUE(wizard->backButton()->getState() & bsDisabled);
    EXPECT_FALSE(wizard->nextButton()->getState() & bsDisabled);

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
    for (const Case& c : cases) {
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
    for (const Case& c : cases) {
        IComponent* heading = OnPage(*wizard, c.page, 0);
        EXPECT_STREQ(heading->getText(), c.heading);
        EXPECT_EQ(heading->getFont(), systemFont) << c.heading;
        if (c.text) {
            EXPECT_STREQ(OnPage(*wizard, c.page, 1)->getText(), c.text);
        }
    }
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
    EXPECT_EQ(TakeRequest(), static_cast<UINT>(kAbortMessage));
}

TEST_F(SetupWizardTest, HelpThatCannotOpenSaysNothing) {
    auto wizard = Open();
    wizard->showWindow(1);
    BoxAnswerer answerer(IDOK);
    ClickMiddle(wizard->helpButton()->getHandle());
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
    auto wizard = Open();
    wizard->showWindow(1);
    for (const Case& c : cases) {
        BoxAnswerer answerer(IDOK);
        EXPECT_EQ(wizard->leaveFolderPage(c.folder), c.usable) << c.folder;
        EXPECT_STREQ(TheInstallState().m_installFolder, c.stored) << c.folder;
        EXPECT_STREQ(wizard->freeCaptionLabel()->getText(), c.caption) << c.folder;
        std::string free = wizard->freeLabel()->getText().GetString();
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
    Pump(0);
    EXPECT_TRUE(SaveWindowBitmap(wizard->getHandle(), BesideProgram("wizard-welcome.bmp")));
    wizard->pages()->changePane(SetupWizard::kFolder);
    Pump(0);
    EXPECT_TRUE(SaveWindowBitmap(wizard->getHandle(), BesideProgram("wizard-folder.bmp")));
    wizard->pages()->changePane(SetupWizard::kComponents);
    Pump(0);
    EXPECT_TRUE(SaveWindowBitmap(wizard->getHandle(), BesideProgram("wizard-components.bmp")));
}

} // namespace
