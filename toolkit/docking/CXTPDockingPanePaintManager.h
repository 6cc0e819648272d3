#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPFont.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"

class CDC;
class CWnd;
class CXTPDockingPane;
class CXTPDockingPaneBase;
class CXTPDockingPaneCaptionButton;
class CXTPDockingPaneCaptionButtons;
class CXTPDockingPaneMiniWnd;
class CXTPDockingPaneSidePanel;
class CXTPDockingPaneSplitterWnd;
class CXTPDockingPaneTabbedContainer;
class CXTPDockingPaneTabPaintManager;
class CXTPDockingPanePanelPaintManager;
class CXTPWinThemeWrapper;

// The one drawing and metrics object of the docking windows: captions and
// their buttons, tabbed containers, side panels, floating frames, splitter
// bars and auto-hide panels; it owns the tab paint managers of the pane tabs
// and of the auto-hide tabs. The manager owns exactly one at a time and
// replaces it on a theme change, so containers ask for it each time.
// Colours are named by number: 0..62 are entries of the colour table copied
// from the colour manager, larger numbers are literal COLORREFs. Nothing is
// measured until RefreshMetrics. Drawing a tabbed container's caption is
// left to the themes.
class CXTPDockingPanePaintManager : public CXTPCmdTarget
{
public:
    enum { ColorCount = 63 };
    // SplitterStyle bits.
    enum {
        SplitterStyle3D = 0x1,
        SplitterStyleFlat = 0x2,
        SplitterStyleGradientHorizontal = 0x4,
        SplitterStyleGradientVertical = 0x8,
        SplitterStyleGrip = 0x100,
        SplitterStyleDots = 0x200
    };
    // CaptionButtonStyle values.
    enum {
        CaptionButtonStyleFrameControl = 0,
        CaptionButtonStyle3D = 1,
        CaptionButtonStyleOffice = 2,
        CaptionButtonStyleExplorerBar = 3,
        CaptionButtonStyleButton = 4,
        CaptionButtonStyleToolbar = 5,
        CaptionButtonStyleWindow = 6
    };

    CXTPDockingPanePaintManager();
    ~CXTPDockingPanePaintManager() override;

    CXTPDockingPanePaintManager(const CXTPDockingPanePaintManager&) = delete;
    CXTPDockingPanePaintManager& operator=(const CXTPDockingPanePaintManager&) = delete;

    // The whole client area of a tabbed container.
    virtual void DrawTabbedContainer(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc);
    virtual void DrawSidePanel(CDC* pDC, CXTPDockingPaneSidePanel* pPanel, CRect rc);
    virtual CRect GetSidePanelCaptionRect(CXTPDockingPaneSidePanel* pPanel);
    // Non-client area of a floating frame, in window coordinates.
    virtual void DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc);
    virtual void DrawSplitter(CDC* pDC, CXTPDockingPaneSplitterWnd* pSplitter);
    virtual void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) = 0;
    // Places the visible buttons from the end of rcCaption towards its start
    // and shortens rcCaption to end before them.
    virtual void DrawCaptionButtons(CDC* pDC, CXTPDockingPaneCaptionButtons* pButtons, CRect& rcCaption,
                                    COLORREF clrButton, int nButtonSize, int nButtonGap, BOOL bVertical);
    virtual void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton);
    virtual void RefreshMetrics();
    virtual void AdjustClientRect(CXTPDockingPaneTabbedContainer* pPane, CRect& rect, BOOL bApply);
    virtual void AdjustSidePanelClientRect(CXTPDockingPaneSidePanel* pPanel, CRect& rect);
    virtual void AdjustCaptionArea(CXTPDockingPaneTabbedContainer* pPane, CRect& rect);
    virtual void AdjustSidePanelCaptionRect(CXTPDockingPaneSidePanel* pPanel, CRect& rect);
    // The caption band in the container's client coordinates.
    virtual void GetCaptionRect(CXTPDockingPaneTabbedContainer* pPane, CRect& rc);
    // Where the caption shows the move cursor, relative to its top-left corner.
    virtual CRect GetCaptionGripperRect(CXTPDockingPaneTabbedContainer* pPane);
    // Side 0 left, 1 right, 2 top, 3 bottom.
    virtual void DrawAutoHidePanel(CDC* pDC, CRect rc, int nSide);
    virtual void DrawCaptionButtonGlyphAt(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, CPoint pt,
                                          COLORREF clrButton);
    virtual void DrawCaptionButtonGlyph(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton,
                                        CPoint ptOffset);

    // Entry n of the table for 0..62, the number itself as a colour above.
    COLORREF GetColor(int nIndex) const;
    void SetColors(int nCount, const int* pIndexes, const COLORREF* pColors);
    // Installs the caption fonts; with bUseSystemFont FALSE later refreshes
    // keep them. The LOGFONT is changed into the vertical font's.
    void SetCaptionFontIndirect(LOGFONT* pLogFont, BOOL bUseSystemFont = FALSE);
    int GetCurrentSystemTheme() const;
    // The pane whose caption the node shows, or null.
    static CXTPDockingPane* GetSelectedPane(CXTPDockingPaneBase* pNode);
    static BOOL IsCaptionPaneEnabled(CXTPDockingPaneBase* pNode);
    void DrawCaptionIcon(CDC* pDC, CXTPDockingPaneBase* pNode, CRect& rc, BOOL bVertical);
    // With bMeasure the width of the drawn text, else 0.
    int DrawCaptionText(CDC* pDC, const CString& strTitle, CRect rc, BOOL bVertical, BOOL bMeasure = FALSE);
    void TrimCaptionText(CDC* pDC, CString& strTitle, int nWidth);
    void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, int nColor);
    void DrawPixel(CDC* pDC, int x, int y, int nColor);
    void FillRectWithBorder(CDC* pDC, CRect rc, int nFill, int nBorder);
    // One continuous gradient over every window drawn this way inside pWndRef.
    static void DrawWindowGradient(CDC* pDC, CRect rc, CWnd* pWnd, CWnd* pWndRef,
                                   const CXTPPaintManagerColorGradient& grc, BOOL bHorizontal);

    CXTPDockingPaneTabPaintManager* GetTabPaintManager() const { return m_pTabPaintManager; }
    CXTPDockingPanePanelPaintManager* GetPanelPaintManager() const { return m_pPanelPaintManager; }
    CFont* GetCaptionFont() const { return CFont::FromHandle(static_cast<HFONT>(m_fntCaption.GetSafeHandle())); }
    CFont* GetVerticalCaptionFont() const
    {
        return CFont::FromHandle(static_cast<HFONT>(m_fntVerticalCaption.GetSafeHandle()));
    }
    // Caption band thickness: caption height plus the top and bottom margins.
    int GetCaptionThickness() const { return m_nCaptionHeight + m_rcCaptionMargins.top + m_rcCaptionMargins.bottom; }

    BOOL m_bBoldCaption = TRUE;
    BOOL m_bHighlightActiveCaption = TRUE;
    int m_nSplitterSize;
    BOOL m_bShowCaption = TRUE;
    BOOL m_bAlwaysShowTabs = FALSE;
    BOOL m_bShowCaptionIcons = FALSE;
    BOOL m_bSelectAutoHideTab = TRUE;
    int m_nSplitterIndent = 0;
    CXTPPaintManagerColor m_clrBackgroundColor;
    CXTPPaintManagerColor m_clrSplitterShadowColor;
    CXTPPaintManagerColor m_clrSplitterFaceColor;
    CXTPPaintManagerColorGradient m_clrSplitterGradient;
    CXTPPaintManagerColorGradient m_clrInactiveCaptionGradient;
    CXTPPaintManagerColorGradient m_clrActiveCaptionGradient;
    CXTPPaintManagerColor m_clrInactiveCaptionTextColor;
    CXTPPaintManagerColor m_clrActiveCaptionTextColor;
    CXTPPaintManagerColor m_clrDisabledCaptionTextColor;
    int m_nCaptionButtonStyle = CaptionButtonStyleFrameControl;
    UINT m_nSplitterStyle = 0;
    int m_nCaptionHeight = 0;
    int m_nCaptionSpacing;
    int m_nTabStripHeight = 0;
    CXTPFont m_fntCaption;
    CXTPFont m_fntVerticalCaption;
    BOOL m_bUseSystemFont = TRUE;
    CXTPDockingPaneTabPaintManager* m_pTabPaintManager = nullptr;
    CXTPDockingPanePanelPaintManager* m_pPanelPaintManager = nullptr;
    COLORREF m_arrColor[ColorCount] = {};
    int m_nThemeId = 0;
    CRect m_rcCaptionMargins;
    int m_nSystemTheme = 7;
    CXTPWinThemeWrapper* m_themeToolbar = nullptr;
    CXTPWinThemeWrapper* m_themeExplorer = nullptr;
    CXTPWinThemeWrapper* m_themeButton = nullptr;
    CXTPWinThemeWrapper* m_themeWindow = nullptr;
    CXTPWinThemeWrapper* m_themeRebar = nullptr;
    BOOL m_bOfficeColorsLoaded = FALSE;

protected:
    // Lengths scaled to the screen's DPI, for the themes' metrics.
    static int ScaleX(int n);
    static int ScaleY(int n);
    // A container filled with clrBack, then its tabs and caption.
    void DrawTabbedContainerOn(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc, COLORREF clrBack);
    // Caption-button faces by style; TRUE when the face carries its own glyph.
    BOOL DrawCaptionButtonExplorer(CDC* pDC, CXTPDockingPaneCaptionButton* pButton);
    BOOL DrawCaptionButtonThemed(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, int nStyle, COLORREF& clrButton);
    void DrawCaptionButton3D(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, CPoint& ptOffset);
    void DrawCaptionButtonOffice(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF& clrButton);
    BOOL IsOwnerActive(CXTPDockingPaneCaptionButton* pButton) const;
};
