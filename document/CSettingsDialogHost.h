#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// The application's settings dialogs, which the document's settings
// commands run: each shows the values and answers them changed, false on
// Cancel or without the application's dialogs.
class CSettingsDialogHost : public CHostInterface<CSettingsDialogHost>
{
public:
    virtual ~CSettingsDialogHost() = default;

    struct GeneralSettings
    {
        int alwaysEmbed = 0;
        int embedTextures = 0;
        UINT defWidth = 400;
        UINT defHeight = 300;
        UINT backup = 5;
        UINT undo = 4;
        UINT padding = 15;
        int resetToolbars = 0;
        CString skin;
    };
    struct CaptureSettings
    {
        UINT jpegQuality = 0;
        int dragType = -1;
        UINT wait = 0;
        BOOL clipboardDib = FALSE;
        UINT keepTrack = 0;
        BOOL startInvisible = FALSE;
        COLORREF color = 0;
        BOOL windowText = FALSE;
    };
    struct DocumentProperties
    {
        COLORREF color = RGB(255, 255, 255);
        UINT width = 0;
        UINT height = 0;
        UINT objectCount = 0;
        UINT textureCount = 0;
        UINT groupCount = 0;
        UINT pointCount = 0;
        int dynamicPackageSize = 1;
        int packageTransparent = 1;
        int packageMode = 0;
    };

    // General Settings; the pen tablet and freeform flags are the
    // application's own and stay with it.
    virtual bool EditGeneralSettings(GeneralSettings& settings) = 0;
    // Guidelines & Grid: the guides are changed only on OK.
    virtual bool EditGuidelines(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance,
                                int& lockGuides) = 0;
    // The capture Settings dialog; the window-text flag is the application's
    // while it runs.
    virtual bool EditCaptureSettings(CaptureSettings& settings) = 0;
    virtual bool EditStartupSettings(BOOL& hideToTray, BOOL& startHidden) = 0;
    // Document Properties of the document, which it may clean up (unused textures).
    virtual bool EditDocumentProperties(CZelkoraDoc* document, DocumentProperties& properties) = 0;
};

template <>
CHostSlot<CSettingsDialogHost>& CHostInterface<CSettingsDialogHost>::Slot();
