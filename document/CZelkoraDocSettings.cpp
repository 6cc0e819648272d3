#include "document/CZelkoraDoc.h"

#include "app/CGenSettingsDlg.h"
#include "app/CGuidelineDlg.h"
#include "app/CZelkoraApp.h"
#include "platform/classlib/CCmdUI.h"

namespace {

const UINT kMaxUndoDepth = 30;

UINT SettingUInt(LPCTSTR section, LPCTSTR key, int defaultValue)
{
    return static_cast<UINT>(CZelkoraApp::GetSettingInt(section, key, defaultValue));
}

void WriteSettingUInt(LPCTSTR section, LPCTSTR key, UINT value)
{
    CZelkoraApp::WriteSettingInt(section, key, static_cast<int>(value));
}

} // namespace

void CZelkoraDoc::OnGeneralSettings()
{
    CZelkoraApp* app = GetZelkoraApp();
    CGenSettingsDlg dialog;
    dialog.m_alwaysEmbed = CZelkoraApp::GetSettingInt(L"Settings", L"STexture", 0);
    dialog.m_embedTextures = EmbedTextures;
    dialog.m_defWidth = SettingUInt(L"Settings", L"DefWidth", 400);
    dialog.m_defHeight = SettingUInt(L"Settings", L"DefHeight", 300);
    dialog.m_backup = SettingUInt(L"Settings", L"Backup", 5);
    dialog.m_undo = SettingUInt(L"Settings", L"Undo", 4);
    dialog.m_padding = SettingUInt(L"Settings", L"Padding", 15);
    dialog.m_resetToolbars = CZelkoraApp::GetSettingInt(L"Settings", L"ResetToolbars", 0);
    dialog.m_skin = CZelkoraApp::GetSettingString(L"GSettings", L"Skin", L"");
    // Without an application object (a document on its own) the flags come
    // from where the application keeps them.
    dialog.m_tablet = app != nullptr ? app->m_bTablet : CZelkoraApp::GetSettingInt(L"GSettings", L"Tablet", 0);
    dialog.m_freeform = app != nullptr ? app->m_nFreeform : CZelkoraApp::GetSettingInt(L"GSettings", L"Freeform", 0);
    if (dialog.DoModal() != IDOK)
        return;

    CZelkoraApp::WriteSettingInt(L"Settings", L"ResetToolbars", dialog.m_resetToolbars);
    WriteSettingUInt(L"Settings", L"Padding", dialog.m_padding);
    CZelkoraApp::WriteSettingInt(L"Settings", L"STexture", dialog.m_alwaysEmbed);
    EmbedTextures = dialog.m_embedTextures;
    WriteSettingUInt(L"Settings", L"DefWidth", dialog.m_defWidth);
    WriteSettingUInt(L"Settings", L"DefHeight", dialog.m_defHeight);
    WriteSettingUInt(L"Settings", L"Backup", dialog.m_backup);
    // A stored -1 reads as a huge unsigned value: anything past the limit is the limit.
    const UINT undo = dialog.m_undo > kMaxUndoDepth ? kMaxUndoDepth : dialog.m_undo;
    WriteSettingUInt(L"Settings", L"Undo", undo);
    UndoDepth = static_cast<int>(undo);
    CZelkoraApp::WriteSettingString(L"GSettings", L"Skin", dialog.m_skin);
    if (app != nullptr) {
        app->m_nFreeform = dialog.m_freeform;
        app->m_bTablet = dialog.m_tablet;
        app->SaveGeneralSettings();
    } else {
        CZelkoraApp::WriteSettingInt(L"GSettings", L"Tablet", dialog.m_tablet);
        CZelkoraApp::WriteSettingInt(L"GSettings", L"Freeform", dialog.m_freeform);
    }
}

void CZelkoraDoc::EditGuidelinesCommand()
{
    CGuidelineDlg dialog;
    dialog.m_verticalText = CGuidelineDlg::FormatGuides(VerticalGuides);
    dialog.m_horizontalText = CGuidelineDlg::FormatGuides(HorizontalGuides);
    dialog.m_gridDistance = GridSpacing;
    dialog.m_lockGuides = GuidesLocked;
    if (dialog.DoModal() != IDOK)
        return;
    GuidesLocked = dialog.m_lockGuides;
    CGuidelineDlg::ReadGuides(dialog.m_verticalText, VerticalGuides);
    CGuidelineDlg::ReadGuides(dialog.m_horizontalText, HorizontalGuides);
    GridSpacing = dialog.m_gridDistance;
    CZelkoraApp::WriteSettingInt(L"Grid", L"Num", GridSpacing);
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
    CZelkoraApp::WriteSettingInt(L"Settings", L"ShowDynCanvas", ShowDynCanvas);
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
