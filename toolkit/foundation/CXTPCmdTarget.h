#pragma once
#include <windows.h>
#include "platform/classlib/CCmdTarget.h"
#include "toolkit/foundation/IXTPCmdTargetProvider.h"

// Base of the toolkit's non-window objects: a command target that also
// answers IXTPCmdTargetProvider, so its interfaces lead back to it.
class CXTPCmdTarget : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPCmdTarget)
public:
    CXTPCmdTarget() = default;
    ~CXTPCmdTarget() override = default;

    // The command target behind an interface: through IXTPCmdTargetProvider,
    // else through the class library's IDispatch; null otherwise. Never throws.
    static CCmdTarget* FromUnknown(IUnknown* pUnknown);

protected:
    class XCmdTargetProvider : public IXTPCmdTargetProvider
    {
    public:
        explicit XCmdTargetProvider(CXTPCmdTarget* pOwner) : m_pOwner(pOwner) {}
        virtual ~XCmdTargetProvider() = default;
        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;
        CCmdTarget* STDMETHODCALLTYPE GetCmdTarget() override;

    private:
        CXTPCmdTarget* m_pOwner;
    } m_xCmdTargetProvider{this};

    DECLARE_INTERFACE_MAP()
};
