/*
 * Carries out the document's settings and guide commands, and sets the check marks and enabling of
 * their menu items from the same document members. The general settings travel through a dialog
 * structure filled from the settings store and the document; declining the dialog leaves both as
 * they were. Commands that refresh the views do so after the members are set, with hint 0, which
 * voids the selection.
 */
#include "document/CZelkoraDoc.h"

#include "core/CSettings.h"
#include "document/CSettingsDialogHost.h"
#include "platform/classlib/CCmdUI.h"

namespace {

const UINT kMaxUndoDepth = 30;

UINT SettingUInt(LPCTSTR section, LPCTSTR key, int defaultValue)
{
    return static_cast<UINT>(CSettings::GetInt(section, key, defaultValue));
}

void WriteSettingUInt(LPCTSTR section, LPCTSTR key, UINT value)
{
    CSettings::WriteInt(section, key, static_cast<int>(value));
}

} // namespace

void CZelkoraDoc::OnGeneralSettings()
{
    CSettingsDialogHost::GeneralSettings dialog;
    dialog.alwaysEmbed = CSettings::GetInt(L"Settings", L"STexture", 0);
    // This value comes from the document and goes back only to it; the others are read from the
    // settings store.
    dialog.embedTextures = EmbedTextures;
    dialog.defWidth = SettingUInt(L"Settings", L"DefWidth", 400);
    dialog.defHeight = SettingUInt(L"Settings", L"DefHeight", 300);
    dialog.backup = SettingUInt(L"Settings", L"Backup", 5);
    dialog.undo = SettingUInt(L"Settings", L"Undo", 4);
    dialog.padding = SettingUInt(L"Settings", L"Padding", 15);
    dialog.resetToolbars = CSettings::GetInt(L"Settings", L"ResetToolbars", 0);
    dialog.skin = CSettings::GetString(L"GSettings", L"Skin", L"");
    if (!CSettingsDialogHost::Current().EditGeneralSettings(dialog))
        return;

    CSettings::WriteInt(L"Settings", L"ResetToolbars", dialog.resetToolbars);
    WriteSettingUInt(L"Settings", L"Padding", dialog.padding);
    CSettings::WriteInt(L"Settings", L"STexture", dialog.alwaysEmbed);
    EmbedTextures = dialog.embedTextures;
    WriteSettingUInt(L"Settings", L"DefWidth", dialog.defWidth);
    WriteSettingUInt(L"Settings", L"DefHeight", dialog.defHeight);
    WriteSettingUInt(L"Settings", L"Backup", dialog.backup);
    // A stored -1 reads as a huge unsigned value: anything past the limit is the limit.
    const UINT undo = dialog.undo > kMaxUndoDepth ? kMaxUndoDepth : dialog.undo;
    WriteSettingUInt(L"Settings", L"Undo", undo);
    // Applies to this document at once: the next PushUndo drops the oldest snapshots beyond the
    // new depth. A depth of 4 keeps up to five snapshots, the present state and four to go back
    // to; 0 stops new snapshots.
    UndoDepth = static_cast<int>(undo);
    CSettings::WriteString(L"GSettings", L"Skin", dialog.skin);
}

void CZelkoraDoc::EditGuidelinesCommand()
{
    if (!CSettingsDialogHost::Current().EditGuidelines(VerticalGuides, HorizontalGuides, GridSpacing, GuidesLocked))
        return;
    // Of the four values edited, only the grid spacing is also written to the settings store.
    CSettings::WriteInt(L"Grid", L"Num", GridSpacing);
    UpdateAllViews(nullptr, 0);
}

void CZelkoraDoc::OnLockGuidelines()
{
    GuidesLocked = !GuidesLocked;
    UpdateAllViews(nullptr, 0);
}

void CZelkoraDoc::OnSnapToGuidelines()
{
    SnapToGuides = !SnapToGuides;
}

void CZelkoraDoc::OnShowDynCanvas()
{
    ShowDynCanvas = !ShowDynCanvas;
    CSettings::WriteInt(L"Settings", L"ShowDynCanvas", ShowDynCanvas);
    UpdateAllViews(nullptr, 0);
}

void CZelkoraDoc::OnUpdateEditGuidelines(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(EditingMode == 1);
}

void CZelkoraDoc::OnUpdateLockGuidelines(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(EditingMode == 1);
    pCmdUI->SetCheck(GuidesLocked ? 1 : 0);
}

void CZelkoraDoc::OnUpdateSnapToGuidelines(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(EditingMode == 1);
    pCmdUI->SetCheck(SnapToGuides ? 1 : 0);
}

void CZelkoraDoc::OnUpdateShowDynCanvas(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(ShowDynCanvas ? 1 : 0);
}
