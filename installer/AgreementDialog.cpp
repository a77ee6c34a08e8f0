#include "AgreementDialog.h"

#include "Diagnostics.h"
#include "SetupScript.h"
#include "controls/IBar.h"
#include "controls/IButton.h"
#include "controls/sRichEdit.h"
#include "core/IEvent.h"
#include "core/IFixedLayout.h"
#include "core/IHeapLayout.h"
#include "core/IPanel.h"
#include "framework/CFile.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(AgreementDialog, SequencePage)

CString ReadLicenceText(const char* path) {
    DWORD size = 0;
    BYTE* bytes = CFile::ReadAll(path, size);
    if (!bytes) {
        ReportDiagnostic(CString("Failed to load: ") + path);
        return CString();
    }
    CString text(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
    std::free(bytes);
    return text;
}

namespace {

// The buttons sit in the middle of a 100 x 20 grid: accept over units 20 to
// 40 across, decline over 60 to 80, both 5 to 15 down.
IPanel* ButtonPanel(IButton* accept, IButton* decline) {
    IPanel* panel = new IPanel(new IFixedLayout(100, 20, 0, 0));
    panel->add(accept, nullptr);
    panel->add(decline, nullptr);
    accept->setRect(20, 5, 40, 15);
    decline->setRect(60, 5, 80, 15);
    return panel;
}

} // namespace

// 1. Heaped children inside insets of 5 and 8.
// 2. From the top: "LICUPPER"; the licence's rich edit in the middle; at the bottom,
//    upwards, the buttons, "LICLOWER" and a rule.
// 3. Shown and painted at once.
AgreementDialog::AgreementDialog(BackgroundWindow* background, const char* licencePath)
    : SequencePage(background, ScriptValue("LICTITLE")) {
    setInsets(5, 8, 5, 8);
    setLayout(new IHeapLayout(0, 0));
    CString texts = ScriptValue("LICACCEPT");
    int semicolon = texts.Find(';');
    m_accept = new IButton(semicolon < 0 ? texts : texts.Left(semicolon));
    m_decline = new IButton(semicolon < 0 ? CString() : texts.Mid(semicolon + 1));
    m_licence = new sRichEdit("", true, true, 0);
    add("n", new iLabel(ScriptValue("LICUPPER")), nullptr);
    add("c", m_licence, nullptr);
    add("s", ButtonPanel(m_accept, m_decline), nullptr);
    add("s", new iLabel(ScriptValue("LICLOWER")), nullptr);
    add("s", new IBar(), nullptr);
    m_licence->setText(ReadLicenceText(licencePath));
    show();
    // Laid out at its size, the text wraps anew and may have scrolled: the
    // reader starts at the first line.
    SendMessageA(m_licence->getHandle(), WM_VSCROLL, SB_TOP, 0);
    updateWindow();
}

SIZE AgreementDialog::minimumSize() {
    SIZE size = IContainer::minimumSize();
    size.cy *= 2;
    return size;
}

int AgreementDialog::action(IEvent* event) {
    if (event->target == m_accept) {
        postNextStep();
        return 1;
    }
    if (event->target == m_decline) {
        postAbort();
        return 1;
    }
    return SequencePage::action(event);
}
