/*
 * Runs the settings dialogs modally over values the caller passes by reference. Each method copies
 * the values into a fresh dialog object, calls DoModal, and copies them back only when it returns
 * IDOK; otherwise it returns false and leaves the caller's values as they were. Two methods also
 * consult the application object from CAppHost, whose tablet, freeform and window-text members are
 * read before the dialog opens and written after OK. When GetApp returns null, the stored settings
 * or the caller's structure take their place.
 */
#include "app/CSettingsDialogs.h"

#include "app/CAppHost.h"
#include "app/CDocPropertDlg.h"
#include "app/CGenSettingsDlg.h"
#include "app/CGuidelineDlg.h"
#include "app/CSettingsDlg.h"
#include "app/CStartupDlg.h"
#include "app/CZelkoraApp.h"
#include "core/CSettings.h"

bool CSettingsDialogs::EditGeneralSettings(GeneralSettings& settings)
{
    CZelkoraApp* app = CAppHost::Instance().GetApp();
    CGenSettingsDlg dialog;
    dialog.m_alwaysEmbed = settings.alwaysEmbed;
    dialog.m_embedTextures = settings.embedTextures;
    dialog.m_defWidth = settings.defWidth;
    dialog.m_defHeight = settings.defHeight;
    dialog.m_backup = settings.backup;
    dialog.m_undo = settings.undo;
    dialog.m_padding = settings.padding;
    dialog.m_resetToolbars = settings.resetToolbars;
    dialog.m_skin = settings.skin;
    // Tablet and freeform do not travel in the settings argument: they come from the application
    // while it exists, else from the GSettings section, with 0 passed as the default.
    dialog.m_tablet = app != nullptr ? app->m_bTablet : CSettings::GetInt(L"GSettings", L"Tablet", 0);
    dialog.m_freeform = app != nullptr ? app->m_nFreeform : CSettings::GetInt(L"GSettings", L"Freeform", 0);
    if (dialog.DoModal() != IDOK)
        return false;
    settings.alwaysEmbed = dialog.m_alwaysEmbed;
    settings.embedTextures = dialog.m_embedTextures;
    settings.defWidth = dialog.m_defWidth;
    settings.defHeight = dialog.m_defHeight;
    settings.backup = dialog.m_backup;
    settings.undo = dialog.m_undo;
    settings.padding = dialog.m_padding;
    settings.resetToolbars = dialog.m_resetToolbars;
    settings.skin = dialog.m_skin;
    // Both flags are set before SaveGeneralSettings, so that the save runs with the new values in
    // place. Without an application they go straight to the section they were read from, and the
    // next call finds them there.
    if (app != nullptr) {
        app->m_nFreeform = dialog.m_freeform;
        app->m_bTablet = dialog.m_tablet;
        app->SaveGeneralSettings();
    } else {
        CSettings::WriteInt(L"GSettings", L"Tablet", dialog.m_tablet);
        CSettings::WriteInt(L"GSettings", L"Freeform", dialog.m_freeform);
    }
    return true;
}

bool CSettingsDialogs::EditGuidelines(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance,
                                      int& lockGuides)
{
    CGuidelineDlg dialog;
    // The dialog edits guides as text, so each array is formatted on the way in and read back into
    // the same array after OK. Until then neither array may be touched, since Cancel has to leave
    // the guides alone.
    dialog.m_verticalText = CGuidelineDlg::FormatGuides(vertical);
    dialog.m_horizontalText = CGuidelineDlg::FormatGuides(horizontal);
    dialog.m_gridDistance = gridDistance;
    dialog.m_lockGuides = lockGuides;
    if (dialog.DoModal() != IDOK)
        return false;
    lockGuides = dialog.m_lockGuides;
    CGuidelineDlg::ReadGuides(dialog.m_verticalText, vertical);
    CGuidelineDlg::ReadGuides(dialog.m_horizontalText, horizontal);
    gridDistance = dialog.m_gridDistance;
    return true;
}

bool CSettingsDialogs::EditCaptureSettings(CaptureSettings& settings)
{
    CZelkoraApp* app = CAppHost::Instance().GetApp();
    CSettingsDlg dialog(AfxGetMainWnd());
    dialog.m_nJpegQuality = settings.jpegQuality;
    dialog.m_nDragType = settings.dragType;
    dialog.m_nWait = settings.wait;
    dialog.m_bClipboardDib = settings.clipboardDib;
    dialog.m_nKeepTrack = settings.keepTrack;
    dialog.m_bStartInvisible = settings.startInvisible;
    dialog.m_color = settings.color;
    // The application's flag hides the caller's: with settings.windowText FALSE and m_bShowText
    // TRUE the dialog starts with TRUE. After OK both get the dialog's value, so they agree again.
    dialog.m_bWindowText = app != nullptr ? app->m_bShowText : settings.windowText;
    if (dialog.DoModal() != IDOK)
        return false;
    settings.jpegQuality = dialog.m_nJpegQuality;
    settings.dragType = dialog.m_nDragType;
    settings.wait = dialog.m_nWait;
    settings.clipboardDib = dialog.m_bClipboardDib;
    settings.keepTrack = dialog.m_nKeepTrack;
    settings.startInvisible = dialog.m_bStartInvisible;
    settings.color = dialog.m_color;
    settings.windowText = dialog.m_bWindowText;
    if (app != nullptr)
        app->m_bShowText = dialog.m_bWindowText;
    return true;
}

bool CSettingsDialogs::EditStartupSettings(BOOL& hideToTray, BOOL& startHidden)
{
    // Starting with Windows is not passed here: the dialog reads it from the shortcut and changes
    // that on the click. A false return thus means only that hideToTray and startHidden are
    // unchanged.
    CStartupDlg dialog(AfxGetMainWnd());
    dialog.m_bHideToTray = hideToTray;
    dialog.m_bStartHidden = startHidden;
    if (dialog.DoModal() != IDOK)
        return false;
    hideToTray = dialog.m_bHideToTray;
    startHidden = dialog.m_bStartHidden;
    return true;
}

bool CSettingsDialogs::EditDocumentProperties(CZelkoraDoc* document, DocumentProperties& properties)
{
    CDocPropertDlg dialog;
    dialog.m_color = properties.color;
    dialog.m_width = properties.width;
    dialog.m_height = properties.height;
    dialog.m_objectCount = properties.objectCount;
    dialog.m_textureCount = properties.textureCount;
    dialog.m_groupCount = properties.groupCount;
    dialog.m_pointCount = properties.pointCount;
    dialog.m_dynamicPackageSize = properties.dynamicPackageSize;
    dialog.m_packageTransparent = properties.packageTransparent;
    dialog.m_packageMode = properties.packageMode;
    // The document is lent to the dialog for the modal run; no ownership passes here.
    dialog.m_doc = document;
    if (dialog.DoModal() != IDOK)
        return false;
    properties.color = dialog.m_color;
    properties.width = dialog.m_width;
    properties.height = dialog.m_height;
    properties.objectCount = dialog.m_objectCount;
    properties.textureCount = dialog.m_textureCount;
    properties.groupCount = dialog.m_groupCount;
    properties.pointCount = dialog.m_pointCount;
    properties.dynamicPackageSize = dialog.m_dynamicPackageSize;
    properties.packageTransparent = dialog.m_packageTransparent;
    properties.packageMode = dialog.m_packageMode;
    return true;
}
