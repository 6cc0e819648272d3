#pragma once
#include <windows.h>

#include <commctrl.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "toolkit/commandbars/CXTPControlButton.h"

class CXTPCommandBar;
class CXTPRibbonBar;
class CXTPRibbonGroup;
class CXTPRibbonGroups;
class CXTPRibbonTab;
class CXTPCommandBarKeyboardTip;

// What the ribbon and its group and tab popups share: a horizontal scroll
// request over their groups, the two scroll buttons at the edges and the
// group drawn hot under the mouse.
class CXTPRibbonScrollableBar
{
public:
    // One of the two groups scroll buttons: scrolls once on a press, then
    // repeats while the left button is held.
    class CControlGroupsScroll : public CXTPControlButton
    {
    public:
        static constexpr UINT_PTR kRepeatTimer = 23345;

        explicit CControlGroupsScroll(BOOL bScrollLeft = FALSE);

        void Draw(CDC* pDC) override;
        void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
        BOOL IsCustomizeMovable() const override { return FALSE; }
        void OnLButtonDown(CPoint point) override { OnClick(FALSE, point); }

        BOOL IsScrollLeft() const { return m_bScrollLeft; }

    protected:
        BOOL m_bScrollLeft;
    };

    CXTPRibbonScrollableBar() = default;
    virtual ~CXTPRibbonScrollableBar() = default;
    CXTPRibbonScrollableBar(const CXTPRibbonScrollableBar&) = delete;
    CXTPRibbonScrollableBar& operator=(const CXTPRibbonScrollableBar&) = delete;

    // One step of the requested scroll position left or right.
    virtual void OnGroupsScroll(BOOL bScrollLeft) = 0;
    // Where the groups are laid out, in client coordinates.
    virtual CRect GetGroupsRect() const = 0;
    virtual CXTPRibbonGroup* HitTestGroup(CPoint point) const = 0;

    // Appends a right and then a left scroll button to the owner's controls.
    void InitScrollButtons(CXTPCommandBar* pOwner);
    // Nothing on a bar without scroll buttons.
    void ShowScrollButtons(BOOL bShowLeft, BOOL bShowRight);
    // Scrolls so that rc (client coordinates) comes out from under the buttons.
    void EnsureVisible(CXTPRibbonGroups* pGroups, CRect rc);
    // Redraws the old and the new hot group.
    void SetHighlightedGroup(CXTPRibbonGroup* pGroup);
    CXTPRibbonGroup* GetHighlightedGroup() const { return m_pHighlightedGroup; }

    int GetGroupsScrollPos() const { return m_nGroupsScrollPos; }
    void SetGroupsScrollPos(int nPos) { m_nGroupsScrollPos = nPos; }
    CXTPCommandBar* GetOwnerBar() const { return m_pOwnerBar; }
    CControlGroupsScroll* GetScrollLeftButton() const { return m_pControlScrollGroupsLeft; }
    CControlGroupsScroll* GetScrollRightButton() const { return m_pControlScrollGroupsRight; }
    BOOL IsScrollLeftVisible() const;
    BOOL IsScrollRightVisible() const;

    // Keyboard access over the controls of the bar holding this part, placed
    // against its groups area.
    void CreateGroupKeyboardTips(CXTPRibbonTab* pTab);
    void CreateControlKeyboardTip(CXTPControl* pControl, LPCTSTR lpszPrefix, BOOL bGroupVisible);
    BOOL NavigateSpatially(int nCode);

    // The ribbon's part of a ribbon bar, the popup's of a group or tab popup, else none.
    static CXTPRibbonScrollableBar* GetScrollableBar(CXTPCommandBar* pBar);

protected:
    // After a bar's own tool hit test: a titled tip of a group control is
    // large, so it opens below the groups rather than over the next control.
    static void PlaceGroupControlTip(const CXTPCommandBar* pBar, CXTPControl* pControl, INT_PTR nHit, TOOLINFO* pTI,
                                     const CRect& rcGroups);
    // A popup's groups light up under the mouse only while nothing else
    // holds the mouse, the application is active and no control popup is open.
    static BOOL MayHighlightGroups(CXTPCommandBar* pPopup, CXTPRibbonBar* pRibbonBar);

    int m_nGroupsScrollPos = 0;
    CXTPCommandBar* m_pOwnerBar = nullptr;
    CControlGroupsScroll* m_pControlScrollGroupsLeft = nullptr;
    CControlGroupsScroll* m_pControlScrollGroupsRight = nullptr;
    CXTPRibbonGroup* m_pHighlightedGroup = nullptr;
};
