// CXTPMenuBar: its part of the saved bar state.
//
// The toolbar record (CXTPToolBarState.cpp), then "ResourceId" (0), then
// the per-template menus: their count (only customized ones are stored),
// then per menu a section "MDIMenu<n>" holding "Id" (the template's
// resource id) and the menu's control list. State older than schema 5 has
// no menus. Before storing, the menu bar shows its own menu so that its
// controls are the frame menu's (PrepareMDIMenusForSave).
#include "toolkit/commandbars/CXTPMenuBar.h"

#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenuInfo.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenus.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

void CXTPMenuBar::ExchangeBarState(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    if (pPX->IsStoring())
        PrepareMDIMenusForSave();
    CXTPToolBar::ExchangeBarState(pPX);
    int nResourceId = static_cast<int>(m_nIDResource);
    PX_Int(pPX, L"ResourceId", nResourceId, 0);
    if (pPX->IsLoading())
        m_nIDResource = static_cast<UINT>(nResourceId);

    if (pPX->IsStoring()) {
        DWORD nCount = 0;
        POSITION pos = m_pMDIMenus->GetStartPosition();
        while (pos != nullptr) {
            UINT nId = 0;
            CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
            m_pMDIMenus->GetNextMenu(pos, nId, pInfo);
            nCount += pInfo->m_bChanged ? 1 : 0;
        }
        pPX->StoreCount(nCount);
        int n = 0;
        pos = m_pMDIMenus->GetStartPosition();
        while (pos != nullptr) {
            UINT nId = 0;
            CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
            m_pMDIMenus->GetNextMenu(pos, nId, pInfo);
            if (!pInfo->m_bChanged)
                continue;
            CString strSection;
            strSection.Format(L"%s%i", L"MDIMenu", n++);
            CXTPPropExchangeSection section(pPX->CreateSection(strSection));
            int nMenuId = static_cast<int>(nId);
            PX_Int(section, L"Id", nMenuId, 0);
            pInfo->m_pControls->DoPropExchange(section);
        }
        return;
    }

    if (pPX->GetSchema() <= 4)
        return;
    // The stored count only bounds the loop: each menu is read from the
    // data, which ends the load with the archive's error when it runs out.
    const DWORD nCount = pPX->LoadCount();
    for (DWORD i = 0; i < nCount; i++) {
        CString strSection;
        strSection.Format(L"%s%i", L"MDIMenu", static_cast<int>(i));
        CXTPPropExchangeSection section(pPX->CreateSection(strSection));
        int nMenuId = 0;
        PX_Int(section, L"Id", nMenuId, 0);
        const UINT nId = static_cast<UINT>(nMenuId);
        if (nId != 0 && m_pMDIMenus->LookupMenu(nId) == nullptr) {
            auto* pInfo = new CXTPMenuBarMDIMenuInfo(GetCommandBars(), nId);
            m_pMDIMenus->SetMenuInfo(nId, pInfo);
            pInfo->m_pControls->DoPropExchange(section);
        } else {
            // A known menu keeps its controls; the stored list is read past.
            CXTPControls* pScratch = new CXTPControls;
            pScratch->SetCommandBars(GetCommandBars());
            try {
                pScratch->DoPropExchange(section);
            } catch (...) {
                pScratch->InternalRelease();
                throw;
            }
            pScratch->InternalRelease();
        }
    }
}
