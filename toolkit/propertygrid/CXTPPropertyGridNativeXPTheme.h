#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

// Theme 1: the system's visual styles, frame in toolkit colour 57.
class CXTPPropertyGridNativeXPTheme : public CXTPPropertyGridPaintManager
{
public:
    explicit CXTPPropertyGridNativeXPTheme(CXTPPropertyGrid* pGrid);
    void RefreshMetrics() override;
};
