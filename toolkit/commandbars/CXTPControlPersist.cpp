// CXTPControl: its saved form.
//
// Values in this order, each under its name (an archive holds them one after
// another; the schema of the exchange decides which are present):
//   "Type" (1), "Id" (-1), "IconId" (0), "BeginGroup" (FALSE), "Tag" (0),
//   "Flags" (0), "HideFlags" (0), "Caption", "ShortcutText", "TooltipText",
//   "DescriptionText", "Parameter" (all ""), "CustomIconId" (0),
//   "CustomCaption" (""); schema > 1 "Category"; section "CustomIcon" (the
//   image manager's icon set) when the custom icon id is positive;
//   schema > 3 "DocTemplatesExcluded" and "DocTemplatesAssigned" (each the
//   map's own serialization: count, then key and value pairs), "DefaultItem";
//   > 6 "CloseSubMenuOnClick" (TRUE); > 7 "CustomStyle" (-1); > 16 "HelpId";
//   > 17 "Style"; > 18 "Width" and "Height" (96-DPI units),
//   "ExecuteOnPressInterval"; > 22 "ShortcutTextAuto"; > 23 "KeyboardTip";
//   > 25 "IconSize"; > 40 "CustomShortcutText".
// Loading binds the action of the loaded id when the command bars of the
// exchange's DAV_BARS_STATE_PARAM have one.
#include "toolkit/commandbars/CXTPControl.h"

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

namespace {

CXTPCommandBars* CommandBarsOf(CXTPPropExchange* pPX)
{
    const auto* pParam = static_cast<const DAV_BARS_STATE_PARAM*>(pPX->GetContext());
    return pParam != nullptr ? pParam->pCommandBars : nullptr;
}

} // namespace

void CXTPControl::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    const UINT nSchema = pPX->GetSchema();
    const BOOL bLoading = pPX->IsLoading();
    CXTPCommandBars* pCommandBars = CommandBarsOf(pPX);

    PX_Int(pPX, L"Type", m_nType, 1);
    int nId = m_nId;
    PX_Int(pPX, L"Id", nId, -1);
    if (bLoading) {
        m_nId = nId;
        CXTPControlAction* pAction = pCommandBars != nullptr ? pCommandBars->FindAction(nId) : nullptr;
        if (pAction != nullptr)
            SetAction(pAction);
    }
    PX_Int(pPX, L"IconId", m_nIconId, 0);
    PX_Bool(pPX, L"BeginGroup", m_bBeginGroup, FALSE);
    int nTag = static_cast<int>(m_nTag);
    PX_Int(pPX, L"Tag", nTag, 0);
    if (bLoading)
        m_nTag = static_cast<ULONG_PTR>(static_cast<UINT>(nTag));
    int nFlags = static_cast<int>(m_dwFlags);
    PX_Int(pPX, L"Flags", nFlags, 0);
    int nHideFlags = static_cast<int>(m_dwHideFlags);
    PX_Int(pPX, L"HideFlags", nHideFlags, 0);
    if (bLoading) {
        m_dwFlags = static_cast<DWORD>(nFlags);
        m_dwHideFlags = static_cast<DWORD>(nHideFlags);
    }
    PX_String(pPX, L"Caption", m_strCaption, L"");
    PX_String(pPX, L"ShortcutText", m_strShortcutText, L"");
    PX_String(pPX, L"TooltipText", m_strTooltip, L"");
    PX_String(pPX, L"DescriptionText", m_strDescription, L"");
    PX_String(pPX, L"Parameter", m_strParameter, L"");
    PX_Int(pPX, L"CustomIconId", m_nCustomIconId, 0);
    PX_String(pPX, L"CustomCaption", m_strCustomCaption, L"");
    if (nSchema > 1)
        PX_String(pPX, L"Category", m_strCategory, L"");

    if (m_nCustomIconId > 0) {
        CXTPImageManager* pImageManager = pCommandBars != nullptr ? pCommandBars->GetImageManager() : GetImageManager();
        CXTPPropExchangeSection section(pPX->CreateSection(L"CustomIcon"));
        pImageManager->DoPropExchangeIconSet(static_cast<UINT>(m_nCustomIconId), section);
    }

    if (nSchema > 3) {
        const BOOL bAll = bLoading || !pPX->CanOmitDefaults();
        if (bAll || !m_mapDocTemplatesExcluded.IsEmpty())
            PX_Serialize(pPX, L"DocTemplatesExcluded", &m_mapDocTemplatesExcluded);
        if (bAll || !m_mapDocTemplatesAssigned.IsEmpty())
            PX_Serialize(pPX, L"DocTemplatesAssigned", &m_mapDocTemplatesAssigned);
        PX_Bool(pPX, L"DefaultItem", m_bDefaultItem, FALSE);
    }
    if (nSchema > 6)
        PX_Bool(pPX, L"CloseSubMenuOnClick", m_bCloseSubMenuOnClick, TRUE);
    if (nSchema > 7)
        PX_Int(pPX, L"CustomStyle", m_nCustomStyle, -1);
    if (bLoading && nSchema < 18 && m_nCustomStyle == 0)
        m_nCustomStyle = -1;
    if (nSchema > 16)
        PX_Int(pPX, L"HelpId", m_nHelpId, 0);
    if (nSchema > 17)
        PX_Int(pPX, L"Style", m_nStyle, 0);
    if (nSchema > 18) {
        PX_IntDpiX(pPX, L"Width", m_nWidth, 0);
        PX_IntDpiY(pPX, L"Height", m_nHeight, 0);
        PX_Int(pPX, L"ExecuteOnPressInterval", m_nExecuteOnPressInterval, 0);
    }
    if (nSchema > 22)
        PX_String(pPX, L"ShortcutTextAuto", m_strShortcutTextAuto, L"");
    if (nSchema > 23)
        PX_String(pPX, L"KeyboardTip", m_strKeyboardTip, L"");
    if (nSchema > 25)
        PX_Size(pPX, L"IconSize", m_szIcon, CSize(0, 0));
    if (nSchema > 40)
        PX_String(pPX, L"CustomShortcutText", m_strCustomShortcutText, L"");
    else if (bLoading)
        m_strCustomShortcutText.Empty();

    if (bLoading)
        OnCaptionChanged();
}
