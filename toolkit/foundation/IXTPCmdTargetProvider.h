#pragma once
#include <windows.h>
#include <unknwn.h>

class CCmdTarget;

// Leads from an interface pointer handed out by a toolkit object back to the
// command target behind it.
struct IXTPCmdTargetProvider : public IUnknown
{
    virtual CCmdTarget* STDMETHODCALLTYPE GetCmdTarget() = 0;
};

// {1965CF4C-7BE1-4E09-94B4-DCEF78B16D04}
extern const IID IID_IXTPCmdTargetProvider;
