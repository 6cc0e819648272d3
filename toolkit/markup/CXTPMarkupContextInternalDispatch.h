#pragma once
#include <windows.h>
#include <oaidl.h>

#include "platform/classlib/DispatchMap.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPMarkupContext;

// The "MarkupContext" object scripts see; each member forwards to the
// context. It may outlive the context (a script can hold it); it then
// answers nothing.
class CXTPMarkupContextInternalDispatch : public CXTPCmdTarget, public CDispatchMapSource
{
public:
    explicit CXTPMarkupContextInternalDispatch(CXTPMarkupContext* pContext);

    // The context is going.
    void Detach() { m_pContext = nullptr; }

    void OleSetMethod(LPDISPATCH pObject, LPCWSTR lpszName);
    LPDISPATCH OleCreateObject(LPCWSTR lpszTag);
    LPDISPATCH OleCreateSolidBrush(long nColor);
    LPDISPATCH OleCreateThickness(long nLeft, long nTop, long nRight, long nBottom);
    LPDISPATCH OleParse(LPCWSTR lpszText);
    void OleSetHandler(LPDISPATCH pObject);
    bool OleGetEnableGdiPlus();
    void OleSetEnableGdiPlus(bool bEnable);
    BSTR OleValidateXML(LPCWSTR lpszText);
    LPDISPATCH OleGetToolTipContext();
    LPDISPATCH OleGetIcons();
    void OleSetIcons(LPDISPATCH pIcons);
    void OleFreezeUpdates();
    void OleUnfreezeUpdates();

    DECLARE_DISPATCH_MAP()

private:
    CXTPMarkupContext* Context() const;

    CXTPMarkupContext* m_pContext;
};
