#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPMessageBarPaintManager.h"

// The message-bar painter of the Office 2010 styles. So far its colours
// (standard values from the system colours); the drawing comes with the
// message-bar issue.
class CXTPMessageBarThemeOffice2010 : public CXTPMessageBarPaintManager
{
public:
    explicit CXTPMessageBarThemeOffice2010(CXTPPaintManager* pPaintManager)
        : CXTPMessageBarPaintManager(pPaintManager) {}

    void RefreshMetrics() override;

    CXTPPaintManagerColor m_clrReserved;
};
