#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

class CXTPPaintManager;

// The message-bar painter of a command-bar paint manager, which owns it. So
// far its colours and their refresh from the colour manager; the drawing
// comes with the message-bar issue.
class CXTPMessageBarPaintManager
{
public:
    explicit CXTPMessageBarPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPMessageBarPaintManager() = default;

    CXTPMessageBarPaintManager(const CXTPMessageBarPaintManager&) = delete;
    CXTPMessageBarPaintManager& operator=(const CXTPMessageBarPaintManager&) = delete;

    // Custom values: background 15, text 18, border 16, message area 24.
    virtual void RefreshMetrics();

    CXTPPaintManagerColor m_clrBackground;
    CXTPPaintManagerColor m_clrText;
    CXTPPaintManagerColor m_clrBorder;
    CXTPPaintManagerColor m_clrContent;
    CXTPPaintManager* m_pPaintManager;
};
