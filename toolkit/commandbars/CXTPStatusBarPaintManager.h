#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

class CXTPPaintManager;

// The status-bar painter of a command-bar paint manager, which owns it. So
// far its colours and their refresh from the style settings (section
// "StatusBar", system colours by default); the drawing comes with the
// status-bar issue.
class CXTPStatusBarPaintManager
{
public:
    explicit CXTPStatusBarPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPStatusBarPaintManager() = default;

    CXTPStatusBarPaintManager(const CXTPStatusBarPaintManager&) = delete;
    CXTPStatusBarPaintManager& operator=(const CXTPStatusBarPaintManager&) = delete;

    virtual void RefreshMetrics();

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

    CXTPPaintManager* m_pPaintManager;
    CXTPPaintManagerColor m_clrBackground;
    CXTPPaintManagerColor m_clrText;
    CXTPPaintManagerColor m_clrTextGray;
    CXTPPaintManagerColor m_clrGripperLite;
    CXTPPaintManagerColor m_clrGripperDark;
};
