#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/ribbon/CXTPRibbonScrollableBar.h"

class CXTPRibbonBar;
class CXTPRibbonGroup;

// The popup a reduced ribbon group opens: a copy of the group laid out at
// its full width, as tall as the ribbon's groups area.
class CXTPRibbonGroupPopupToolBar : public CXTPPopupToolBar, public CXTPRibbonScrollableBar
{
    DECLARE_SERIAL(CXTPRibbonGroupPopupToolBar)
public:
    // Without a group the popup stays empty until a Copy fills it.
    explicit CXTPRibbonGroupPopupToolBar(CXTPRibbonGroup* pGroup = nullptr);
    ~CXTPRibbonGroupPopupToolBar() override;

    BOOL SetTrackingMode(int nMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    CSize GetIconSize() const override;
    CSize GetButtonSize() const override;
    BOOL IsKeyboardCuesVisible() const override;
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    CXTPCommandBar* Clone(BOOL bRecursive) override;
    // Shows the same source group as the other group popup.
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // Tips of the source group's tab, the copy standing in for the source group.
    void CreateKeyboardTips() override;
    BOOL ProcessNavigationKey(int nCode) override;

    // A popup never scrolls its one group.
    void OnGroupsScroll(BOOL) override {}
    CRect GetGroupsRect() const override;
    CXTPRibbonGroup* HitTestGroup(CPoint point) const override;

    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    // The copy shown, and the ribbon's group it was made from.
    CXTPRibbonGroup* GetGroup() const { return m_pRibbonGroup; }
    CXTPRibbonGroup* GetParentGroup() const { return m_pParentGroup; }

protected:
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    void ShowGroup(CXTPRibbonGroup* pGroup);
    void ReleaseGroup();

    CXTPRibbonBar* m_pRibbonBar = nullptr;
    CXTPRibbonGroup* m_pRibbonGroup = nullptr;
    CXTPRibbonGroup* m_pParentGroup = nullptr;
};
