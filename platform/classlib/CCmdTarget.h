#pragma once
#include <windows.h>
#include "platform/classlib/CObject.h"
#include "platform/classlib/MessageMap.h"

// Base of every class that receives commands: holds the message map and
// routes commands and control notifications to the handlers in it.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI, a control notification code, or
    // MAKELONG(code, WM_NOTIFY) / MAKELONG(code, reflected message).
    // pHandlerInfo: when not null, only tell who would handle it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Wait cursor shown while a long command runs.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Finds the entry for a message in one map's table.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry,
                                                    UINT nMsg, UINT nCode, UINT nID);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Calls a command or notification handler by its signature tag.
    static BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn,
                               void* pExtra, UINT nSig, AFX_CMDHANDLERINFO* pHandlerInfo);
};
