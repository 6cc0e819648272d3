#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPScrollBarPaintManager.h"

class CXTPPaintManager;

// Base of the slider painters of the command-bar themes: a scroll-bar
// painter whose arrows are the slider's minus and plus buttons (16 x 16)
// and whose thumb is a knob of fixed length (11), all scaled.
class CXTPSliderPaintManager : public CXTPScrollBarPaintManager
{
public:
    explicit CXTPSliderPaintManager(CXTPPaintManager* pPaintManager);

    void RefreshMetrics() override;

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

protected:
    CXTPPaintManager* m_pPaintManager;
};
