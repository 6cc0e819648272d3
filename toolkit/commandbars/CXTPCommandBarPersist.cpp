// CXTPCommandBar: its saved form inside the bars' state blob.
//
// Values in this order (an archive holds them one after another):
//   "Type" (1), "Position" (0), "BarID" (0), "Flags" (0), "Style" (0),
//   "Title" (""), "Customizable" (TRUE), "MRUWidth" (0, 96-DPI units);
//   schema > 2 "IconSize"; > 17 "ButtonSize" (96-DPI units),
//   "ShowTextBelowIcons" (2), "EnableAnimation" (FALSE); > 18
//   "DefaultButtonStyle" (0); then the section "Controls" (the control
//   list). Loading binds the bar to the command bars of the exchange's
//   DAV_BARS_STATE_PARAM.
#include "toolkit/commandbars/CXTPCommandBar.h"

#include "toolkit/commandbars/CXTPCommandBarList.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPMenuBar.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenuInfo.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenus.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAV_BARS_STATE_PARAM.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

// One routine serves saving and loading, so the order of the calls is the format: moving, adding
// or dropping one shifts what an archive reads next.
void CXTPCommandBar::ExchangeBarState(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    const UINT nSchema = pPX->GetSchema();
    const BOOL bLoading = pPX->IsLoading();
    if (bLoading) {
        // The binding comes first, so the control list already knows its command bars when it is
        // read at the end. Without a context the bar keeps the binding it had.
        const auto* pParam = static_cast<const DAV_BARS_STATE_PARAM*>(pPX->GetContext());
        if (pParam != nullptr && pParam->pCommandBars != nullptr) {
            m_pCommandBars = pParam->pCommandBars;
            m_pControls->SetCommandBars(m_pCommandBars);
        }
    }
    PX_Int(pPX, L"Type", m_barType, 1);
    PX_Int(pPX, L"Position", m_barPosition, 0);
    // Unsigned members travel through an int and come back with the same bits: 0xFFFFFFFF is
    // stored as -1 and read as 0xFFFFFFFF.
    int nBarId = static_cast<int>(m_nBarID);
    PX_Int(pPX, L"BarID", nBarId, 0);
    m_nBarID = static_cast<UINT>(nBarId);
    int nFlags = static_cast<int>(m_dwFlags);
    PX_Int(pPX, L"Flags", nFlags, 0);
    m_dwFlags = static_cast<DWORD>(nFlags);
    int nStyle = static_cast<int>(m_dwStyle);
    PX_Int(pPX, L"Style", nStyle, 0);
    m_dwStyle = static_cast<DWORD>(nStyle);
    PX_String(pPX, L"Title", m_strTitle, L"");
    BOOL bCustomizable = m_bCustomizable;
    PX_Bool(pPX, L"Customizable", bCustomizable, TRUE);
    m_bCustomizable = bCustomizable;
    PX_IntDpiX(pPX, L"MRUWidth", m_nMRUWidth, 0);
    // A value newer than the blob's schema is not read and the member keeps what it had. Schema
    // 10, for example, holds the icon size but none of the values below.
    if (nSchema > 2)
        PX_Size(pPX, L"IconSize", m_szIcons, CSize(0, 0));
    if (nSchema > 17) {
        PX_PointDpi(pPX, L"ButtonSize", m_szButtons, CSize(0, 0));
        PX_Int(pPX, L"ShowTextBelowIcons", m_nShowTextBelowIcons, 2);
        BOOL bAnimation = IsAnimationEnabled();
        PX_Bool(pPX, L"EnableAnimation", bAnimation, FALSE);
        if (bLoading)
            EnableAnimation(bAnimation);
    }
    if (nSchema > 18)
        PX_Int(pPX, L"DefaultButtonStyle", m_nDefaultButtonStyle, 0);
    CXTPPropExchangeSection section(pPX->CreateSection(L"Controls"));
    m_pControls->DoPropExchange(section);
}

// Lists this bar and, through the controls, each popup bar below it, giving ids on the way so that
// controls can refer to their popups by number.
void CXTPCommandBar::CollectForSave(UINT& nNextId, CXTPCommandBarList* pList, const DAV_BARS_STATE_PARAM* pParam)
{
    if (pList == nullptr || pList->Contains(this))
        return;
    // The list takes over a reference, so one is added for it. Listing the bar before its controls
    // are walked ends the recursion when a popup leads back here.
    InternalAddRef();
    pList->Add(this);
    // Toolbars keep their id. Another bar gets the next free one when its own is 0 or above
    // 0xFFFFFF; the counter is passed by reference, so the whole walk shares it.
    if (!IsKindOf(RUNTIME_CLASS(CXTPToolBar)) && (m_nBarID == 0 || m_nBarID > 0xFFFFFF))
        m_nBarID = nNextId++;
    const BOOL bOriginal = pParam == nullptr || pParam->bSaveOriginalControls;
    // Walks the present controls, then the original ones behind them, or just the present ones
    // when originals are not saved.
    for (CXTPControls* pControls = m_pControls; pControls != nullptr;
         pControls = bOriginal ? pControls->GetOriginalControls() : nullptr) {
        for (int i = 0; i < pControls->GetCount(); i++) {
            CXTPControl* pControl = pControls->GetAt(i);
            if (!pControl->IsTemporary())
                pControl->CollectPopupBars(nNextId, pList, pParam);
        }
        // A list that is its own original would otherwise be walked forever.
        if (pControls->GetOriginalControls() == pControls)
            break;
    }
    if (!IsKindOf(RUNTIME_CLASS(CXTPMenuBar)))
        return;
    CXTPMenuBarMDIMenus* pMenus = static_cast<CXTPMenuBar*>(this)->GetMDIMenus();
    POSITION pos = pMenus != nullptr ? pMenus->GetStartPosition() : nullptr;
    while (pos != nullptr) {
        UINT nId = 0;
        CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
        pMenus->GetNextMenu(pos, nId, pInfo);
        // This menu's controls are the ones the bar shows now and were walked above.
        if (pInfo->m_pControls == m_pControls)
            continue;
        for (int i = 0; i < pInfo->m_pControls->GetCount(); i++) {
            CXTPControl* pControl = pInfo->m_pControls->GetAt(i);
            if (!pControl->IsTemporary())
                pControl->CollectPopupBars(nNextId, pList, pParam);
        }
    }
}

// The counterpart of CollectForSave: once all bars are in pList, each control looks up its popup
// bar there.
void CXTPCommandBar::ResolvePopupIds(CXTPCommandBarList* pList)
{
    for (int i = 0; i < m_pControls->GetCount(); i++)
        m_pControls->GetAt(i)->RestorePopupBar(pList);
    if (CXTPControls* pOriginal = m_pControls->GetOriginalControls()) {
        for (int i = 0; i < pOriginal->GetCount(); i++)
            pOriginal->GetAt(i)->RestorePopupBar(pList);
    }
}
