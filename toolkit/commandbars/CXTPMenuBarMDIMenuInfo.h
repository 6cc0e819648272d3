#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPCommandBars;
class CXTPControls;

// The controls of one document template's menu kept by the menu bar while
// another menu shows, with the template's names and icon.
class CXTPMenuBarMDIMenuInfo : public CXTPCmdTarget
{
public:
    CXTPMenuBarMDIMenuInfo(CXTPCommandBars* pCommandBars, UINT nIDResource);
    ~CXTPMenuBarMDIMenuInfo() override;

    CXTPControls* m_pControls = nullptr;
    CString m_strDocName;
    CString m_strFileTypeName;
    HICON m_hIcon = nullptr;
    UINT m_nIDResource = 0;
    BOOL m_bChanged = FALSE;
};
