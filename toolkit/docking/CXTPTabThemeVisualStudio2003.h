#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

// Visual Studio 2003 tabs (appearance id 5).
// Its tab shape and frame come with the tab appearances; until then it
// draws plain filled tabs.
class CXTPTabThemeVisualStudio2003 : public CXTPTabPaintManagerTheme
{
public:
    CXTPTabThemeVisualStudio2003() { m_rcHeaderMargin.SetRect(4, 2, 4, 0); }

    CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override
    {
        FillHeaderAndPage(pTabManager, pDC, rcControl);
        return pTabManager->m_rcHeaderRect;
    }
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override { DrawPlainButton(pDC, pItem); }
    int GetDefaultColorSet() const override { return 2; }
};
