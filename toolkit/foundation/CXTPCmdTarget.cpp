/*
 * Leads from a COM interface back to the C++ object that implements it, asking for the toolkit's
 * own interface first and for IDispatch second.
 */
#include "toolkit/foundation/CXTPCmdTarget.h"

#include <oaidl.h>

const IID IID_IXTPCmdTargetProvider = {0x1965CF4C, 0x7BE1, 0x4E09, {0x94, 0xB4, 0xDC, 0xEF, 0x78, 0xB1, 0x6D, 0x04}};

IMPLEMENT_DYNAMIC(CXTPCmdTarget, CCmdTarget)

BEGIN_INTERFACE_MAP(CXTPCmdTarget, CCmdTarget)
    INTERFACE_PART(CXTPCmdTarget, IID_IXTPCmdTargetProvider, CmdTargetProvider)
END_INTERFACE_MAP()

CCmdTarget* CXTPCmdTarget::FromUnknown(IUnknown* pUnknown)
{
    if (pUnknown == nullptr)
        return nullptr;
    IXTPCmdTargetProvider* pProvider = nullptr;
    if (SUCCEEDED(pUnknown->QueryInterface(IID_IXTPCmdTargetProvider, reinterpret_cast<void**>(&pProvider))) &&
        pProvider != nullptr) {
        CCmdTarget* pTarget = pProvider->GetCmdTarget();
        // The reference gained by QueryInterface is given back before returning, so the result
        // carries none of its own: the caller must keep the object alive while using the pointer.
        pProvider->Release();
        return pTarget;
    }
    IDispatch* pDispatch = nullptr;
    if (SUCCEEDED(pUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch))) &&
        pDispatch != nullptr) {
        CCmdTarget* pTarget = CCmdTarget::FromIDispatch(pDispatch);
        pDispatch->Release();
        return pTarget;
    }
    return nullptr;
}
