/*
 * Lets a test play the user of the settings dialogs. The values arrive by reference, so the test's
 * function can check what the caller offered, change it in place and choose the bool that is
 * returned. A dialog whose function is unset goes to m_replaced with the same references.
 */
#pragma once
#include <functional>

#include "document/CSettingsDialogHost.h"
#include "tests/support/FakeHost.h"

// The settings dialogs for a test: each answers through its On... function
// when the test sets one, else as the replaced host does.
class FakeSettingsDialogHost : public FakeHost<CSettingsDialogHost>
{
public:
    std::function<bool(GeneralSettings& settings)> OnEditGeneralSettings;
    // The arrays are the caller's own, not copies: a function that adds or removes guides changes
    // them even if it then returns false.
    std::function<bool(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance, int& lockGuides)>
        OnEditGuidelines;
    std::function<bool(CaptureSettings& settings)> OnEditCaptureSettings;
    std::function<bool(BOOL& hideToTray, BOOL& startHidden)> OnEditStartupSettings;
    // The document comes as a pointer beside the properties; both are handed on as received,
    // without a check for null.
    std::function<bool(CZelkoraDoc* document, DocumentProperties& properties)> OnEditDocumentProperties;

    bool EditGeneralSettings(GeneralSettings& settings) override
    {
        return OnEditGeneralSettings ? OnEditGeneralSettings(settings) : m_replaced.EditGeneralSettings(settings);
    }
    bool EditGuidelines(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance,
                        int& lockGuides) override
    {
        return OnEditGuidelines ? OnEditGuidelines(vertical, horizontal, gridDistance, lockGuides)
                                : m_replaced.EditGuidelines(vertical, horizontal, gridDistance, lockGuides);
    }
    bool EditCaptureSettings(CaptureSettings& settings) override
    {
        return OnEditCaptureSettings ? OnEditCaptureSettings(settings) : m_replaced.EditCaptureSettings(settings);
    }
    bool EditStartupSettings(BOOL& hideToTray, BOOL& startHidden) override
    {
        return OnEditStartupSettings ? OnEditStartupSettings(hideToTray, startHidden)
                                     : m_replaced.EditStartupSettings(hideToTray, startHidden);
    }
    bool EditDocumentProperties(CZelkoraDoc* document, DocumentProperties& properties) override
    {
        return OnEditDocumentProperties ? OnEditDocumentProperties(document, properties)
                                        : m_replaced.EditDocumentProperties(document, properties);
    }
};
