#pragma once
#include <windows.h>

class CXTPPaintManager;

// The progress painter of a command-bar paint manager, which owns it. So
// far its metric; the drawing comes with the progress issue.
class CXTPProgressPaintManager
{
public:
    explicit CXTPProgressPaintManager(CXTPPaintManager* pPaintManager);
    virtual ~CXTPProgressPaintManager() = default;

    CXTPProgressPaintManager(const CXTPProgressPaintManager&) = delete;
    CXTPProgressPaintManager& operator=(const CXTPProgressPaintManager&) = delete;

    virtual void RefreshMetrics() {}

    CXTPPaintManager* m_pPaintManager;
    int m_cyProgress;
};
