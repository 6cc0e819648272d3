#pragma once
#include <windows.h>
#include "platform/classlib/CCmdTarget.h"
#include "toolkit/foundation/CXTPCmdTargetProvider.h"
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
    CXTPCmdTargetProvider m_xCmdTargetProvider{this};

    DECLARE_INTERFACE_MAP()
};
