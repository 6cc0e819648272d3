#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonScrollableBar.h"

class CXTPRibbonBar;
class CXTPRibbonTab;

// The popup a minimised ribbon opens under a clicked tab: a copy of the
// tab's groups as wide as the ribbon, kept inside the monitor's work area.
class CXTPRibbonTabPopupToolBar : public CXTPPopupToolBar, public CXTPRibbonScrollableBar
{
    DECLARE_DYNAMIC(CXTPRibbonTabPopupToolBar)
public:
    explicit CXTPRibbonTabPopupToolBar(CXTPRibbonTab* pTab);
    ~CXTPRibbonTabPopupToolBar() override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsKeyboardCuesVisible() const override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    // Scrolls the groups to a control the keyboard moved to.
    void EnsureVisible(CXTPControl* pControl) override;
    // Places the popup below the tab (above it near the bottom) and lays the groups out.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // The place chosen by the layout stands: no second fitting to the screen.
    CRect CalculatePopupRect(CPoint pt, CSize sz) override { return CRect(pt, sz); }
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void CreateKeyboardTips() override;
    void OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip) override;
    BOOL ProcessNavigationKey(int nCode) override;

    void OnGroupsScroll(BOOL bScrollLeft) override;
    CRect GetGroupsRect() const override { return m_rcGroups; }
    CXTPRibbonGroup* HitTestGroup(CPoint point) const override;

    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    CXTPRibbonTab* GetRibbonTab() const { return m_pRibbonTab; }

protected:
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    CXTPRibbonBar* m_pRibbonBar = nullptr;
    CXTPRibbonTab* m_pRibbonTab = nullptr;
    CRect m_rcGroups;
};
