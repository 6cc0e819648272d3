#pragma once
#include <windows.h>

class CDC;
class CXTPPaintManager;
class CXTPProgressBase;

// The progress painter of a command-bar paint manager, which owns it: a
// plain bordered bar filled from the left to the current position.
class CXTPProgressPaintManager
{
public:
    explicit CXTPProgressPaintManager(CXTPPaintManager* pPaintManager);
    virtual ~CXTPProgressPaintManager() = default;

    CXTPProgressPaintManager(const CXTPProgressPaintManager&) = delete;
    CXTPProgressPaintManager& operator=(const CXTPProgressPaintManager&) = delete;

    virtual void DrawProgressBar(CDC* pDC, CXTPProgressBase* pProgress);
    virtual void RefreshMetrics() {}

    CXTPPaintManager* m_pPaintManager;
    int m_cyProgress;
};
