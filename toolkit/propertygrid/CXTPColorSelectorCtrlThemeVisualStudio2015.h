#pragma once
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeOffice2013.h"

// The Visual Studio 2015 look: the Office 2013 layout in its own colours,
// with hot and pressed button cells framed.
class CXTPColorSelectorCtrlThemeVisualStudio2015 : public CXTPColorSelectorCtrlThemeOffice2013
{
public:
    CXTPColorSelectorCtrlThemeVisualStudio2015();

    void RefreshMetrics() override;
    void DrawCell(CDC* pDC, CXTPColorSelectorCtrl* pCtrl, int nIndex, BOOL bHighlighted, BOOL bPressed) override;
};
