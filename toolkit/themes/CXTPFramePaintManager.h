#pragma once
#include <windows.h>

class CXTPPaintManager;

// The base of the frame themes that skin frame windows for the command
// bars; owned by a command-bar paint manager. So far its owner and metrics
// refresh; the frame themes' issue builds the rest.
class CXTPFramePaintManager
{
public:
    explicit CXTPFramePaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPFramePaintManager() = default;

    CXTPFramePaintManager(const CXTPFramePaintManager&) = delete;
    CXTPFramePaintManager& operator=(const CXTPFramePaintManager&) = delete;

    virtual void RefreshMetrics() {}

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

protected:
    CXTPPaintManager* m_pPaintManager;
};
