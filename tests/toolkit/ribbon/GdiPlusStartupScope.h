#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonGdiPlus.h"

// While it lives, ribbon themes made with bFail set find that GDI+ does not
// start.
class GdiPlusStartupScope
{
public:
    explicit GdiPlusStartupScope(BOOL bFail)
    {
        if (bFail)
            CXTPRibbonGdiPlus::SetStartupFunction(&FailingStartup);
    }
    ~GdiPlusStartupScope() { CXTPRibbonGdiPlus::SetStartupFunction(nullptr); }
    GdiPlusStartupScope(const GdiPlusStartupScope&) = delete;
    GdiPlusStartupScope& operator=(const GdiPlusStartupScope&) = delete;

private:
    static int WINAPI FailingStartup(ULONG_PTR*, const CXTPRibbonGdiPlus::StartupInput*,
                                     CXTPRibbonGdiPlus::StartupOutput*)
    {
        return 1; // GenericError
    }
};
