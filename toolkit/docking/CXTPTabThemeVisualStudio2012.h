#pragma once
#include "toolkit/docking/CXTPTabThemeFlat.h"

// Filled tabs (appearance id 13): each tab is filled by its state with no
// frame; workspace frames are drawn in the workspace colours.
class CXTPTabThemeVisualStudio2012 : public CXTPTabThemeFlat
{
public:
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    void DrawWorkspacePart(CDC* pDC, LPRECT lpRect, int nPart) override;
    int GetDefaultColorSet() const override { return 512; }
};
