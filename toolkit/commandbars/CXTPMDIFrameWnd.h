#pragma once
#include <windows.h>

#include "platform/classlib/CMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPFrameWndBase.h"

// The MDI frame window that hosts a command-bars manager; the program's
// main frame derives from it. Bars and controls send it the site messages
// (DAVCommandBarsMessages.h); 0 answered means the default.
class CXTPMDIFrameWnd : public CXTPFrameWndBase<CMDIFrameWnd>
{
    DECLARE_DYNCREATE(CXTPMDIFrameWnd)
public:
    CXTPMDIFrameWnd() = default;
    ~CXTPMDIFrameWnd() override = default;
};
