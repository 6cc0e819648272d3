#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

// The close button at the end of a strip's header: acts on release, through
// the manager's OnNavigateButtonClick.
class CXTPTabManager::CNavigateButtonClose : public CXTPTabManagerNavigateButton
{
public:
    CNavigateButtonClose(CXTPTabManager* pManager, int nFlags);

    void PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override;
};

// The close button inside one tab (the manager's tab-close mode).
class CXTPTabManager::CNavigateButtonTabClose : public CXTPTabManager::CNavigateButtonClose
{
public:
    CNavigateButtonTabClose(CXTPTabManagerItem* pItem, int nFlags);
};
