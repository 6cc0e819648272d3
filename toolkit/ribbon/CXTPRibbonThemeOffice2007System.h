#pragma once
#include <windows.h>

#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

// The ribbon painter every command-bar paint manager makes on the first
// request for one. Plain fills in system colours until the ribbon themes
// bring its markup parts.
class CXTPRibbonThemeOffice2007System : public CXTPRibbonPaintManager
{
public:
    explicit CXTPRibbonThemeOffice2007System(CXTPPaintManager* pPaintManager);

    void RefreshMetrics() override;
    void DrawGroup(CDC* pDC, CXTPRibbonGroup* pGroup) override;
    void FillGroupsArea(CDC* pDC, CXTPRibbonTab* pTab, CRect rcGroups) override;
    CSize DrawGroupPopupButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    void FillRibbonBar(CDC* pDC, CXTPRibbonBar* pRibbonBar) override;
    CSize DrawGroupOptionButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    void DrawContextHeaders(CDC* pDC, CXTPRibbonBar* pRibbonBar, CXTPRibbonTabContextHeaders* pHeaders) override;
    void DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem) override;
    void FillTabControl(CDC* pDC, CXTPRibbonBar* pRibbonBar, CRect rc) override;
    void FillGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup, CXTPCommandBar* pBar) override;
    void DrawCaptionBar(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive) override;
    void DrawFrameCaption(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive) override;
    void DrawQuickAccessCustomizeButton(CDC* pDC, CXTPControl* pControl) override;
    void DrawQuickAccessMoreButton(CDC* pDC, CXTPControl* pControl) override;
    void DrawSystemButton(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    void DrawGroupsScrollButton(CDC* pDC, CXTPControl* pControl, BOOL bLeft) override;
    void DrawMorePopupToolBarFrame(CDC* pDC, CXTPCommandBar* pBar) override;
    void FillSystemPopupBar(CDC* pDC, CXTPPopupBar* pBar) override;
    void DrawSystemPopupBarButton(CDC* pDC, CXTPControl* pControl) override;
    // Ribbon groups of this look draw no grouped backgrounds.
    BOOL DrawGroupedControlBackground(CDC* pDC, CXTPControl* pControl) override;
    // The system caption height.
    int GetCaptionHeight(CXTPRibbonBar* pRibbonBar) override;
    CSize GetOptionButtonSize() override;
};
