#pragma once
#include <windows.h>
#include "platform/classlib/CCmdTarget.h"
#include "toolkit/foundation/IXTPCmdTargetProvider.h"

// The IXTPCmdTargetProvider part of a command target: it counts and answers
// through its owner and leads from the owner's interfaces back to it. An
// owner holds it as member m_xCmdTargetProvider and lists it in its
// interface map as CmdTargetProvider.
class CXTPCmdTargetProvider : public IXTPCmdTargetProvider
{
public:
    explicit CXTPCmdTargetProvider(CCmdTarget* pOwner) : m_pOwner(pOwner) {}
    virtual ~CXTPCmdTargetProvider() = default;

    CXTPCmdTargetProvider(const CXTPCmdTargetProvider&) = delete;
    CXTPCmdTargetProvider& operator=(const CXTPCmdTargetProvider&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        return m_pOwner->ExternalQueryInterface(&riid, ppv);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_pOwner->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_pOwner->ExternalRelease(); }
    CCmdTarget* STDMETHODCALLTYPE GetCmdTarget() override { return m_pOwner; }

private:
    CCmdTarget* m_pOwner;
};
