// CXTPControlPopup: its saved form and how its popup bar travels with the
// bars' state.
//
// The control record (CXTPControlPersist.cpp), then "CommandBarId" (0): the
// bar id of the popup bar, which is saved as a bar of its own in the same
// blob; schema 5 to 17 also "Style" (0). After loading the id stays
// pending until RestorePopupBar finds that bar in the loaded list.
#include "toolkit/commandbars/CXTPControlPopup.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBarList.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

void CXTPControlPopup::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    CXTPControl::DoPropExchange(pPX); // its own old style follows below
    int nBarId = 0;
    if (pPX->IsStoring() && m_pCommandBar != nullptr)
        nBarId = static_cast<int>(m_pCommandBar->GetBarID());
    PX_Int(pPX, L"CommandBarId", nBarId, 0);
    if (pPX->IsLoading())
        m_nPendingBarId = static_cast<UINT>(nBarId);
    const UINT nSchema = pPX->GetSchema();
    if (nSchema >= 5 && nSchema <= 17) {
        int nStyle = m_nStyle;
        PX_Int(pPX, L"Style", nStyle, 0);
        if (pPX->IsLoading())
            m_nStyle = nStyle;
    }
}

void CXTPControlPopup::CollectPopupBars(UINT& nNextId, CXTPCommandBarList* pList, const DAV_BARS_STATE_PARAM* pParam)
{
    if (m_pCommandBar != nullptr)
        m_pCommandBar->CollectForSave(nNextId, pList, pParam);
}

void CXTPControlPopup::RestorePopupBar(CXTPCommandBarList* pList)
{
    if (m_nPendingBarId == 0 || pList == nullptr)
        return;
    CXTPCommandBar* pBar = pList->FindCommandBar(m_nPendingBarId);
    m_nPendingBarId = 0;
    // Damaged state may name a toolbar or the control's own bar: keep the
    // popup the control has then.
    if (pBar == nullptr || !pBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) || pBar == GetParent())
        return;
    pBar->InternalAddRef();
    SetCommandBar(pBar);
    pBar->ResolvePopupIds(pList);
}
