#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPPaintManagerFont.h"

class CDC;
class CWnd;
class CXTPCommandBar;
class CXTPControl;
class CXTPPaintManager;
class CXTPPopupBar;
class CXTPResourceImages;
class CXTPRibbonBar;
class CXTPRibbonGroup;
class CXTPRibbonTab;
class CXTPRibbonTabContextHeaders;
class CXTPTabManagerItem;
class CXTPTabPaintManager;

// The base of the ribbon painters, owned (and released) by a command-bar
// paint manager. It keeps the ribbon metrics, builds the tab paint manager of
// the ribbon's tab strip and fixes the drawing contract the ribbon themes
// implement (the pure operations).
class CXTPRibbonPaintManager : public CXTPCmdTarget
{
public:
    explicit CXTPRibbonPaintManager(CXTPPaintManager* pPaintManager);
    ~CXTPRibbonPaintManager() override;

    CXTPRibbonPaintManager(const CXTPRibbonPaintManager&) = delete;
    CXTPRibbonPaintManager& operator=(const CXTPRibbonPaintManager&) = delete;

    // Fonts, tab height and group caption height from the owner's font
    // (DEFAULT_GUI_FONT without an owner).
    virtual void RefreshMetrics();
    virtual void DrawGroup(CDC* pDC, CXTPRibbonGroup* pGroup) = 0;
    // The control draws itself.
    virtual void DrawControl(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl);
    virtual void FillGroupsArea(CDC* pDC, CXTPRibbonTab* pTab, CRect rcGroups) = 0;
    // Measures (bDraw FALSE) or draws the button of a group reduced to a popup.
    virtual CSize DrawGroupPopupButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw) = 0;
    virtual void FillRibbonBar(CDC* pDC, CXTPRibbonBar* pRibbonBar) = 0;
    virtual CSize DrawGroupOptionButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw) = 0;
    virtual void DrawContextHeaders(CDC* pDC, CXTPRibbonBar* pRibbonBar, CXTPRibbonTabContextHeaders* pHeaders) = 0;
    virtual void DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem) = 0;
    virtual void FillTabControl(CDC* pDC, CXTPRibbonBar* pRibbonBar, CRect rc) = 0;
    virtual void FillGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup, CXTPCommandBar* pBar) = 0;
    virtual void DrawCaptionBar(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive) = 0;
    virtual void DrawFrameCaption(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive) = 0;
    virtual void DrawQuickAccessCustomizeButton(CDC* pDC, CXTPControl* pControl) = 0;
    virtual void DrawQuickAccessMoreButton(CDC* pDC, CXTPControl* pControl) = 0;
    virtual void DrawSystemButton(CDC* pDC, CXTPControl* pControl, CRect rc) = 0;
    virtual void DrawGroupsScrollButton(CDC* pDC, CXTPControl* pControl, BOOL bLeft) = 0;
    // The bar's client rectangle in the ribbon face colour.
    virtual void FillTabPopupToolBar(CDC* pDC, CXTPCommandBar* pBar);
    // Nothing: a hook for frame themes.
    virtual void DrawFrameOverlay(CDC* pDC, CXTPRibbonBar* pRibbonBar);
    virtual void DrawMorePopupToolBarFrame(CDC* pDC, CXTPCommandBar* pBar) = 0;
    virtual void FillSystemPopupBar(CDC* pDC, CXTPPopupBar* pBar) = 0;
    virtual void DrawSystemPopupBarButton(CDC* pDC, CXTPControl* pControl) = 0;
    // The background of a control in a run of grouped controls; TRUE when drawn.
    virtual BOOL DrawGroupedControlBackground(CDC* pDC, CXTPControl* pControl) = 0;
    // The fill, then the group clipped to its rectangle.
    virtual void DrawGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup);
    virtual int GetCaptionHeight(CXTPRibbonBar* pRibbonBar) = 0;
    virtual CSize GetOptionButtonSize() = 0;
    // A tab paint manager set up for the ribbon's tab strip.
    virtual CXTPTabPaintManager* CreateTabPaintManager();

    // The owner's control height, at least 18.
    int GetEditHeight() const;
    static CXTPResourceImages* GetResourceImages();
    // On a DWM frame the icon is drawn opaque on glass; otherwise DrawIconEx.
    void DrawFrameIcon(CDC* pDC, CXTPRibbonBar* pRibbonBar, CRect rc, HICON hIcon);
    // The frame title, glowing on glass when the application is themed.
    void DrawGlassCaptionText(CDC* pDC, CRect rc, const CString& strText, CWnd* pFrame, BOOL bActive);

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }
    CXTPTabPaintManager* GetTabPaintManager() const { return m_pTabPaintManager; }
    int GetTabsHeight() const { return m_nTabsHeight; }
    int GetGroupCaptionHeight() const { return m_nGroupCaptionHeight; }
    int GetGroupSpacing() const { return m_nGroupSpacing; }
    CFont* GetCaptionFont() { return &m_fontGroupCaption; }
    CRect GetSystemButtonMargins() const { return m_rcSystemButtonMargins; }
    BOOL IsTabsInCaption() const { return m_bTabsInCaption; }
    BOOL IsHotTrackingGroups() const { return m_bHotTrackingGroups; }

    BOOL m_bHotTrackingGroups = TRUE;
    BOOL m_bTabsInCaption = FALSE;
    CXTPPaintManagerFont m_fontGroupCaption;
    COLORREF m_clrRecentFileListEdgeShadow = 0;
    COLORREF m_clrRecentFileListEdgeHighLight = 0;
    int m_nTabsHeight = 0;
    int m_nGroupSpacing = 0;
    int m_nGroupCaptionHeight = 0;
    COLORREF m_clrRibbonFace = 0;
    COLORREF m_clrRibbonBorder = 0;
    COLORREF m_clrGroupCaptionText = 0;
    COLORREF m_clrRibbonInactiveFace = 0;
    COLORREF m_clrFileButtonText = 0;
    COLORREF m_clrMinimizedFrameEdgeHighLight = 0;
    COLORREF m_clrMinimizedFrameEdgeShadow = 0;

protected:
    // An open system menu overlaps its button: the button is drawn again
    // over the menu's client area (pBar's client coordinates).
    void DrawSystemButtonOverMenu(CDC* pDC, CXTPPopupBar* pBar, const CRect& rcClient);
    // The row of the menu's first visible control that begins a new column
    // (the recent-file list's side); empty when there is none.
    static CRect GetSecondColumnRow(CXTPPopupBar* pBar);

    CXTPPaintManager* m_pPaintManager;
    CXTPTabPaintManager* m_pTabPaintManager = nullptr;
    CRect m_rcSystemButtonMargins;
    HICON m_hFrameIcon = nullptr;
    BOOL m_bFrameIconAlpha = FALSE;
};

// Whether rc (client coordinates of pBar) lies in the glass caption of a
// ribbon bar on a DWM frame; with tabs in the caption the tab row counts too.
BOOL IsRectInRibbonCaption(CXTPCommandBar* pBar, const CRect& rc);
