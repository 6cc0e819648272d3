#pragma once
#include "document/CSettingsDialogHost.h"

// The application's settings dialogs over the values the document hands
// them. The flags the application keeps while it runs (pen tablet,
// freeform, window text) are its own; without it they are the settings'.
class CSettingsDialogs final : public CSettingsDialogHost
{
public:
    bool EditGeneralSettings(GeneralSettings& settings) override;
    bool EditGuidelines(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance,
                        int& lockGuides) override;
    bool EditCaptureSettings(CaptureSettings& settings) override;
    bool EditStartupSettings(BOOL& hideToTray, BOOL& startHidden) override;
    bool EditDocumentProperties(CZelkoraDoc* document, DocumentProperties& properties) override;
};
