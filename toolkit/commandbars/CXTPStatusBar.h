#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CControlBar.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPFont.h"

class CXTPCommandBars;
class CXTPImageManager;
class CXTPMarkupContext;
class CXTPPaintManager;
class CXTPPopupBar;
class CXTPPropExchange;
class CXTPStatusBarPaintManager;
class CXTPToolTipContext;

// The status bar at the bottom of a frame: a row of panes laid out by width
// and stretch style, updated through the command routing, drawn by the
// status-bar painter of the current theme, with a size gripper when the
// frame is resizable. Speaks the framework's status-bar protocol (indicator
// ids, pane info, WM_SETTEXT on the pane with id 0).
//
// Saved state, in the profile section of the bar state: "StatusBar" = 0
// when the bar is hidden (absent otherwise); "StatusBarPanes" = "id=1;id=0"
// (pane id, visible) for a customizable bar. Malformed items are skipped.
class CXTPStatusBar : public CControlBar
{
    DECLARE_DYNCREATE(CXTPStatusBar)
public:
    // A check button of the customization popup that shows or hides a pane.
    class CControlCustomization : public CXTPControlButton
    {
    public:
        explicit CControlCustomization(CXTPStatusBarPane* pPane);
        ~CControlCustomization() override;
        void OnExecute() override;
        CXTPStatusBarPane* GetPane() const { return m_pPane; }

    private:
        CXTPStatusBarPane* m_pPane;
    };

    CXTPStatusBar();
    ~CXTPStatusBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);

    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    void RemoveAll();
    int GetPaneCount() const { return static_cast<int>(m_arrPanes.size()); }
    int CommandToIndex(UINT nIDFind) const;
    CXTPStatusBarPane* FindPane(UINT nID) const;
    CXTPStatusBarPane* GetPane(int nIndex) const;
    // Adds a pane of the given id at nIndex (the end when out of range).
    CXTPStatusBarPane* AddIndicator(UINT nID, int nIndex = -1);
    // The same with a pane the caller made (a switch pane); the bar owns it.
    CXTPStatusBarPane* AddIndicator(CXTPStatusBarPane* pPane, UINT nID, int nIndex = -1);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText);
    CString GetPaneText(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;

    CXTPPaintManager* GetPaintManager() const;
    CXTPImageManager* GetImageManager() const;
    CXTPStatusBarPaintManager* GetStatusBarPaintManager() const;
    CFont* GetFont() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    void SetDrawDisabledText(BOOL bDraw)
    {
        m_bDrawDisabledText = bDraw;
        Invalidate();
    }
    void SetUpperCase(BOOL bUpperCase)
    {
        m_bUpperCase = bUpperCase;
        RecalcLayout();
    }
    void EnableCustomization(BOOL bCustomizable = TRUE) { m_bCustomizable = bCustomizable; }
    BOOL IsCustomizable() const { return m_bCustomizable; }
    BOOL IsGripperShown() const;

    // The bar's visibility and, when customizable, its panes' visibility.
    void SaveState(LPCTSTR lpszProfileName);
    void LoadState(LPCTSTR lpszProfileName);
    // "id=visible" items joined by ";" / applied from such a list.
    CString GetPanesState() const;
    void SetPanesState(CString strState);
    // "Visible" (default TRUE) and, when customizable, "Panes" as above.
    virtual void DoPropExchange(CXTPPropExchange* pPX);

    void DrawStatusBar(CDC* pDC);
    virtual void DrawPaneEntry(CDC* pDC, int nIndex, CRect rc);
    virtual void RecalcLayout();
    virtual void DrawGripper(CDC* pDC, CRect rcClient);
    virtual void OnPaneClick(CXTPStatusBarPane* pPane);
    virtual void OnSwitchClick(CXTPStatusBarPane* pPane, UINT nID);
    // A label, then one check button per customizable pane with an id.
    virtual CXTPPopupBar* CreateCustomizationPopup();

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void CalcInsideRect(CRect& rect, BOOL bHorz) const override;
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;
    // The visible pane under the point: its own answer, else its tooltip.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    std::vector<CXTPStatusBarPane*> m_arrPanes;
    int m_nMinHeight;
    CXTPFont m_font;
    BOOL m_bShowGripper = TRUE;
    BOOL m_bDrawDisabledText = TRUE;
    BOOL m_bUpperCase = FALSE;
    CXTPStatusBarPane* m_pHotPane = nullptr;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
    int m_nGroupSpacing;
    BOOL m_bCustomizable = FALSE;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPToolTipContext* m_pToolTipContext = nullptr;
    // The last pane drawn on the light part of a two-part bar (the ribbon
    // theme's); the panes after it sit on the dark part.
    int m_nLightPartIndex = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void TrackHotPane(const CPoint* pPoint);
    void PositionPaneWindows();
    BOOL IsParentMaximized() const;
    int GetGripperWidth() const;
    LRESULT HitTest(CPoint ptScreen);
    void HideBar();
    // The control bar's insets and the theme's status-bar margins.
    void CalcMarginsRect(CRect& rect) const;
    CRect GetPaintManagerMargins() const;
    BOOL IsRibbonTheme() const;
    // The theme draws from style images that are not loaded.
    BOOL IsPaintSkipped() const;
    // The ribbon frame draws this bar in its border: its bottom edge sizes.
    BOOL IsDrawnInFrame() const;
    void OnNcCalcSize(RECT* pRect);
    // Mouse messages for the markup of the pane under the point, else the
    // context; TRUE when markup handled it.
    BOOL RelayMarkupMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};

// The command update of one status-bar pane.
class CXTPStatusCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCTSTR lpszText) override;
};
