#pragma once
#include "toolkit/docking/CAppearanceSetPropertyPageFlat.h"

// Framed tabs (appearance id 12): only the selected and the hot tab are
// filled and framed, with their outer corners softened; the others show
// their content on the header.
class CXTPTabThemeVisualStudio2010 : public CAppearanceSetPropertyPageFlat
{
public:
    CXTPTabThemeVisualStudio2010();

    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetDefaultColorSet() const override { return 256; }
};
