#pragma once
#include <windows.h>
#include "platform/classlib/CObject.h"
#include "platform/classlib/MessageMap.h"
#include "platform/classlib/InterfaceMap.h"
#include "platform/classlib/COleDispatchImpl.h"

// Base of every class that receives commands: holds the message map and
// routes commands and control notifications to the handlers in it. It is also
// a COM object: the interfaces of its interface map share one reference
// count, which starts at 1; the last release calls OnFinalRelease.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Reference counting and interface lookup behind every nested interface.
    DWORD ExternalAddRef() { return InternalAddRef(); }
    DWORD ExternalRelease() { return InternalRelease(); }
    HRESULT ExternalQueryInterface(const void* iid, LPVOID* ppvObj) { return InternalQueryInterface(iid, ppvObj); }
    DWORD InternalAddRef();
    DWORD InternalRelease();
    HRESULT InternalQueryInterface(const void* iid, LPVOID* ppvObj);
    // Called when the count reaches 0: deletes the object.
    virtual void OnFinalRelease();

    // The interface for iid without adding a reference, or null. IUnknown is
    // the dispatch interface when automation is on, else the first mapped one.
    LPUNKNOWN GetInterface(const void* iid);
    // Hands out the IDispatch of this target (after EnableAutomation).
    void EnableAutomation() { m_bAutomation = TRUE; }
    BOOL IsAutomationEnabled() const { return m_bAutomation; }
    LPDISPATCH GetIDispatch(BOOL bAddRef);
    // The command target that implements lpDispatch, or null when that
    // dispatch object is not a command target's.
    static CCmdTarget* FromIDispatch(LPDISPATCH lpDispatch);

    LONG m_dwRef = 1;

    // nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI, a control notification code, or
    // MAKELONG(code, WM_NOTIFY) / MAKELONG(code, reflected message).
    // pHandlerInfo: when not null, only tell who would handle it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Wait cursor shown while a long command runs.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Finds the entry for a message in one map's table.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID);

    static const AFX_INTERFACEMAP* GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    BOOL m_bAutomation = FALSE;
    COleDispatchImpl m_xDispatch{this};

    // Calls a command or notification handler by its signature tag.
    static BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra, UINT nSig,
                               AFX_CMDHANDLERINFO* pHandlerInfo);
};
