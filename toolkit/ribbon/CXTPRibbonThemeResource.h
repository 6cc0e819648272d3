#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

// The ribbon painter of the resource-image command-bar themes. It draws the
// ribbon from the named images of the loaded style and reads its colours
// and metrics from the style's "Ribbon" section; images of context tabs are
// found by putting the tab's colour name into a pattern, so a style can
// carry one image per colour. Nothing is drawn while no style INI is loaded.
class CXTPRibbonThemeResource : public CXTPRibbonPaintManager
{
    DECLARE_DYNAMIC(CXTPRibbonThemeResource)
public:
    explicit CXTPRibbonThemeResource(CXTPPaintManager* pPaintManager);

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
    BOOL DrawGroupedControlBackground(CDC* pDC, CXTPControl* pControl) override;
    int GetCaptionHeight(CXTPRibbonBar* pRibbonBar) override;
    // The first cell of "RIBBONOPTIONBUTTON", unscaled; (0, 0) without it.
    CSize GetOptionButtonSize() override;
    // The frame behind the quick-access toolbar when it sits in the caption
    // beside the round application button.
    virtual void DrawRibbonQuickAccessArea(CDC* pDC, CXTPRibbonBar* pRibbonBar);

    // "BLUE" to "ORANGE" for context colours 1 to 7; empty for any other.
    static CString GetContextColorName(int nColor);
    // The image-name pattern with the colour's name put in for "%s".
    static CString FormatImageName(LPCTSTR lpszPattern, int nColor);

    int GetFileButtonImageCount() const { return m_nFileButtonImageCount; }

protected:
    int m_nFileButtonImageCount = 3;
};
