/*
 * Routes commands and notifications through message maps and supplies the reference counting and
 * interface lookup of a COM object. OnCmdMsg walks the maps from the most derived class to the
 * base, FindMessageEntry searches one table, and DispatchCmdMsg calls the handler found with the
 * arguments its signature tag calls for. Interface lookup walks the interface maps in the same
 * order. InternalQueryInterface adds the reference that GetInterface leaves out, and
 * InternalRelease ends the object's life through OnFinalRelease.
 */
#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    // The null base function ends the walk up the class chain, and the single end entry makes this
    // table empty.
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID)
{
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        // Both ends of the id range are included, and the first match wins: an entry for 100 to
        // 110 placed before one for 105 takes 105 as well. The table must end with an AfxSig_end
        // entry, as nothing else stops the loop.
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra, UINT nSig,
                                AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // In a query the handler is only reported, not called, so the answer is TRUE whatever the
    // handler would return.
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    // Only the notification cases below read through this pointer; for the others pExtra may be
    // something else, such as the CCmdUI of an update.
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    switch (nSig) {
    // A handler without a result counts as having handled the command. One that returns BOOL
    // decides for itself, and FALSE lets the caller try another target.
    case AfxSigCmd_v:
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)()>(pfn))();
        return TRUE;
    case AfxSigCmd_b:
        return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigCmdUI: {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call, so only a ContinueRouting made by this handler turns the result
        // into FALSE.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    case AfxSigNotify_v:
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case AfxSigNotify_b:
        return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
    case AfxSigNotify_RANGE:
        (pTarget->*AfxFromPmsg<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                   pNotify->pResult);
        return TRUE;
    case AfxSigNotify_EX:
        return (pTarget->*AfxFromPmsg<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                          pNotify->pResult);
    default:
        break;
    }
    (void)nCode;
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = 0;
    UINT nEntryCode = static_cast<UINT>(nCode);
    // An update code is matched whole. Other codes carry a message in the high word: MAKELONG(5,
    // WM_NOTIFY) gives message WM_NOTIFY and code 5, while a plain 5 has a zero high word and is
    // looked up under WM_COMMAND.
    if (nEntryCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(nEntryCode);
        nEntryCode = LOWORD(nEntryCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry = FindMessageEntry(pMap->lpEntries, nMsg, nEntryCode, nID);
        // The first matching entry ends the search even if its handler returns FALSE; base class
        // maps are then not tried.
        if (lpEntry != nullptr)
            return DispatchCmdMsg(this, nID, nCode, lpEntry->pfn, pExtra, lpEntry->nSig, pHandlerInfo);
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor()
{
    AfxDoWaitCursor(1);
}
void CCmdTarget::EndWaitCursor()
{
    AfxDoWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor()
{
    AfxDoWaitCursor(0);
}

const AFX_INTERFACEMAP* CCmdTarget::GetThisInterfaceMap()
{
    static const AFX_INTERFACEMAP_ENTRY entries[] = {{nullptr, nullptr}};
    static const AFX_INTERFACEMAP interfaceMap = {nullptr, &entries[0]};
    return &interfaceMap;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return GetThisInterfaceMap();
}

DWORD CCmdTarget::InternalAddRef()
{
    return static_cast<DWORD>(::InterlockedIncrement(&m_dwRef));
}

DWORD CCmdTarget::InternalRelease()
{
    LONG lResult = ::InterlockedDecrement(&m_dwRef);
    if (lResult == 0)
        OnFinalRelease();
    // Uses the local copy, because OnFinalRelease may already have deleted this object.
    return static_cast<DWORD>(lResult);
}

void CCmdTarget::OnFinalRelease()
{
    // Fits only objects made with new; a class whose objects live on the stack or inside another
    // object must override this.
    delete this;
}

LPUNKNOWN CCmdTarget::GetInterface(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    // With automation on, IUnknown always gets this same pointer, as COM compares IUnknown
    // pointers to tell whether two interfaces belong to one object.
    if (m_bAutomation && (riid == IID_IDispatch || riid == IID_IUnknown))
        return &m_xDispatch;
    for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_INTERFACEMAP_ENTRY* pEntry = pMap->pEntry; pEntry->piid != nullptr; ++pEntry) {
            // Without automation, a request for IUnknown is answered by the first entry met,
            // starting from the most derived map.
            if (riid == IID_IUnknown || *pEntry->piid == riid)
                return pEntry->pfnGetInterface(this);
        }
    }
    return nullptr;
}

HRESULT CCmdTarget::InternalQueryInterface(const void* iid, LPVOID* ppvObj)
{
    if (ppvObj == nullptr)
        return E_POINTER;
    LPUNKNOWN lpUnk = GetInterface(iid);
    *ppvObj = lpUnk;
    if (lpUnk == nullptr)
        return E_NOINTERFACE;
    // The caller owns this reference and must release it; a failed lookup adds none and leaves a
    // null pointer in ppvObj.
    InternalAddRef();
    return S_OK;
}

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    if (!m_bAutomation)
        return nullptr;
    // Without bAddRef the pointer is borrowed and must not be released by the caller.
    if (bAddRef)
        ExternalAddRef();
    return &m_xDispatch;
}

CCmdTarget* CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch)
{
    return COleDispatchImpl::OwnerOf(lpDispatch);
}
