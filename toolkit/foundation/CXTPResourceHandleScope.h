#pragma once
#include <windows.h>
#include "toolkit/foundation/CXTPResourceManager.h"

// Makes the resource module (when one is installed) the class library's
// current resource handle for the length of a block.
class CXTPResourceHandleScope
{
public:
    // Null: the process's resource manager.
    explicit CXTPResourceHandleScope(const CXTPResourceManager* pManager = nullptr);
    ~CXTPResourceHandleScope();

    CXTPResourceHandleScope(const CXTPResourceHandleScope&) = delete;
    CXTPResourceHandleScope& operator=(const CXTPResourceHandleScope&) = delete;

private:
    BOOL m_bSwitched = FALSE;
    HINSTANCE m_hPrevious = nullptr;
};
