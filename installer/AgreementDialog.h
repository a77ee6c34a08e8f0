// The licence page, step 1 of the sequence: the licence text between the
// script's "LICUPPER" and "LICLOWER", and two buttons from "LICACCEPT"
// ("accept;decline"). Accept posts next step, decline posts abort; nothing
// is asked.
#pragma once

#include "SequencePage.h"

class IButton;
class sRichEdit;

// The licence file's bytes as they stand. A file that cannot be read gives
// an empty text and the diagnostic "Failed to load: " and the path.
CString ReadLicenceText(const char* path);

class AgreementDialog : public SequencePage {
    DECLARE_DYNAMIC(AgreementDialog)
public:
    // Built, shown and painted; titled "LICTITLE". The licence file's
    // bytes stand read-only and word-wrapped in the middle.
    AgreementDialog(BackgroundWindow* background, const char* licencePath);

    // Twice the height that the children need, so the text keeps some room.
    SIZE minimumSize() override;
    int action(IEvent* event) override;

    IButton* acceptButton() const { return m_accept; }
    IButton* declineButton() const { return m_decline; }
    sRichEdit* licenceText() const { return m_licence; }

private:
    sRichEdit* m_licence; // owned by the dialog
    IButton* m_accept;    // posts next step; owned by its panel
    IButton* m_decline;   // posts abort; owned by its panel
};
