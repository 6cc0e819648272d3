#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPColorSetStateButton.h"

// The colours of ribbon controls and inactive tabs ("CommandBars.Ribbon").
class CXTPColorSetStateRibbon : public CXTPColorSetStateButton
{
    DECLARE_DYNAMIC(CXTPColorSetStateRibbon)
public:
    CXTPColorSetStateRibbon() = default;
    void RefreshColors() override;

    CXTPPaintManagerColor m_clrTabTextInactive;
    CXTPPaintManagerColor m_clrTabBackInactive;
};
