// CXTPToolBar: its part of the saved bar state.
//
// Blob record: the command-bar record (CXTPCommandBarPersist.cpp), then
// "BuiltIn" (TRUE), "TearOff" (FALSE); schema > 6 "Closeable" (TRUE);
// > 7 "ContextMenuPresent" (TRUE); > 16 "CustomizeDialogPresent" (TRUE).
// A menu bar loaded from schema 16 or older is not closeable.
// Placement: filled into and applied from a CToolBarInfo record.
#include "toolkit/commandbars/CXTPToolBar.h"

#include "platform/classlib/AfxMessageBox.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPDockContext.h"
#include "toolkit/commandbars/CXTPOriginalControls.h"
#include "toolkit/commandbars/CXTPToolBarInfo.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

namespace {

constexpr UINT kIdResourceChangedQuestion = 9177;

CString ResourceChangedQuestion(const CString& strTitle)
{
    CString strFormat;
    // The loaded text is used as a format string, so a translated resource must keep a single %s
    // for the title and no other format specifier.
    if (!DAVGetResourceManager()->LoadString(strFormat, kIdResourceChangedQuestion))
        strFormat =
            L"Due to a software update the toolbar '%s' has changed. Would you like to reset your "
            L"customized toolbar and load the new one?";
    CString strText;
    strText.Format(strFormat, static_cast<LPCTSTR>(strTitle));
    return strText;
}

} // namespace

void CXTPToolBar::ExchangeBarState(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    CXTPCommandBar::ExchangeBarState(pPX);
    const UINT nSchema = pPX->GetSchema();
    // Each flag travels through a BOOL local, so one call serves both directions: on saving the
    // local carries the member out, on loading it brings the stored value or the default back.
    BOOL bBuiltIn = m_bBuiltIn;
    PX_Bool(pPX, L"BuiltIn", bBuiltIn, TRUE);
    m_bBuiltIn = bBuiltIn;
    BOOL bTearOff = m_bTearOff;
    PX_Bool(pPX, L"TearOff", bTearOff, FALSE);
    m_bTearOff = bTearOff;
    // The schema tests apply to saving and loading alike. A schema 7 record holds "Closeable" but
    // neither later flag, so those two members keep the values they had before the load.
    if (nSchema > 6) {
        BOOL bCloseable = m_bCloseable;
        PX_Bool(pPX, L"Closeable", bCloseable, TRUE);
        m_bCloseable = bCloseable;
    }
    if (nSchema > 7) {
        BOOL bContextMenuPresent = m_bContextMenuPresent;
        PX_Bool(pPX, L"ContextMenuPresent", bContextMenuPresent, TRUE);
        m_bContextMenuPresent = bContextMenuPresent;
    }
    if (nSchema > 16) {
        BOOL bCustomizeDialogPresent = m_bCustomizeDialogPresent;
        PX_Bool(pPX, L"CustomizeDialogPresent", bCustomizeDialogPresent, TRUE);
        m_bCustomizeDialogPresent = bCustomizeDialogPresent;
    }
    // Has to follow the "Closeable" exchange: for schemas 7 to 16 it overrides the value just
    // read, while from schema 17 on the stored value stands.
    if (pPX->IsLoading() && nSchema <= 16 && m_barType == xtpBarTypeMenuBar)
        m_bCloseable = FALSE;
}

// Takes a snapshot of the bar for saving. A field without a source keeps what the record held, so
// a bar without a dock context leaves the three dock and float fields untouched.
void CXTPToolBar::FillStateRecord(CToolBarInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    pInfo->m_pBar = this;
    pInfo->m_nBarID = m_nBarID;
    pInfo->m_bVisible = IsVisible();
    pInfo->m_nMRUWidth = m_nMRUWidth;
    // In a dock bar the position is relative to that bar's client area: a bar at screen 110,250 in
    // a dock bar whose client area starts at 100,200 gives 10,50. Without a dock bar window it
    // stays in screen coordinates, and without a window the last floating position is used.
    if (m_hWnd != nullptr) {
        CRect rc;
        GetWindowRect(&rc);
        if (m_pDockBar != nullptr && m_pDockBar->GetSafeHwnd() != nullptr)
            m_pDockBar->ScreenToClient(&rc);
        pInfo->m_pointPos = rc.TopLeft();
    } else if (m_pDockContext != nullptr) {
        pInfo->m_pointPos = m_pDockContext->m_ptMRUFloatPos;
    }
    pInfo->m_bFloating = m_barPosition == xtpBarFloating;
    if (m_pDockContext != nullptr) {
        pInfo->m_uMRUDockPosition = m_pDockContext->m_uMRUDockPos;
        pInfo->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
        pInfo->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
    }
    pInfo->m_bDialogBar = IsResizable();
}

// Expects a bar that is already docked or floated: the branches below follow m_barPosition, and
// the record's m_bFloating, bar id and dialog-bar sizes are not looked at.
void CXTPToolBar::ApplyStateRecord(CToolBarInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    m_nMRUWidth = pInfo->m_nMRUWidth;
    if (m_pDockContext != nullptr) {
        m_pDockContext->m_uMRUDockPos = pInfo->m_uMRUDockPosition;
        m_pDockContext->m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
        m_pDockContext->m_ptMRUFloatPos = pInfo->m_ptMRUFloatPos;
    }
    // Set before the window test, so a bar without a window still takes over the saved visibility.
    m_bVisible = pInfo->m_bVisible;
    if (m_hWnd == nullptr)
        return;
    const UINT nShow = m_bVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | nShow;
    // A floating bar is moved without SWP_NOSIZE and so gets a size of 0 by 0, which is why the
    // layout is recalculated right after. A docked bar keeps its size, and a bar with neither
    // state only changes visibility.
    if (m_barPosition == xtpBarFloating) {
        ::SetWindowPos(m_hWnd, nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, nFlags);
        OnRecalcLayout();
    } else if (m_pDockBar != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0, nFlags | SWP_NOSIZE);
    } else {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, nFlags | SWP_NOMOVE | SWP_NOSIZE);
    }
}

// Decides whether the contents of the saved bar pLoaded replace those of this one. Returning
// without Copy keeps this bar as it stands, with the controls of the current resource.
void CXTPToolBar::MergeSavedBar(CXTPToolBar* pLoaded, BOOL bSilent, int nAnswer)
{
    if (pLoaded == nullptr || pLoaded == this)
        return;
    CXTPOriginalControls* pLoadedOriginal = pLoaded->m_pControls->GetOriginalControls();
    CXTPOriginalControls* pOwnOriginal = m_pControls->GetOriginalControls();
    if (pLoadedOriginal == nullptr || pOwnOriginal == nullptr || pOwnOriginal->Compare(pLoadedOriginal)) {
        // Same resource as when saved: the user's bar comes back.
        if (pLoadedOriginal == nullptr && pOwnOriginal != nullptr) {
            // The reference is taken before Copy, so the list survives whatever Copy does to the
            // controls holding it. Setting it again lets the bar keep its own originals, as
            // pLoaded has none to offer.
            pOwnOriginal->InternalAddRef();
            Copy(pLoaded, FALSE);
            m_pControls->SetOriginalControls(pOwnOriginal);
        } else {
            Copy(pLoaded, FALSE);
        }
        return;
    }
    // The resource changed; an untouched bar simply takes the new one.
    if (pLoaded->m_pControls->Compare(pLoadedOriginal))
        return;
    int nResult = 7;
    // 6 is Yes (reset) and 7 is No (keep the customized bar). In silent mode an nAnswer of 0
    // counts as 6; otherwise 0 brings up the question, while 6 or 7 answers it in advance.
    if (bSilent)
        nResult = nAnswer == 7 ? 7 : 6;
    else if (nAnswer == 6 || nAnswer == 7)
        nResult = nAnswer;
    else
        nResult = AfxMessageBox(ResourceChangedQuestion(m_strTitle), MB_YESNO | MB_ICONQUESTION);
    if (nResult != 7)
        return;
    // The user's controls come back but stay paired with the new originals, so a later save and
    // load compares against the current resource and does not ask again for the same change.
    pOwnOriginal->InternalAddRef();
    Copy(pLoaded, FALSE);
    m_pControls->SetOriginalControls(pOwnOriginal);
}
