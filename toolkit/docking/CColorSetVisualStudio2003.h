#pragma once
#include "toolkit/docking/CXTPTabColorSetDefault.h"

// The Visual Studio 2003 tab colours (colour id 2): a header in the colour
// manager's light face (entry 48), dark-grey captions in the VS2003
// appearance, and navigate buttons framed in text and face colours.
class CColorSetVisualStudio2003 : public CXTPTabColorSetDefault
{
public:
    void ReloadMetrics() override;
    void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc) override;
};
