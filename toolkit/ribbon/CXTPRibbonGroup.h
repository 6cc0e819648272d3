#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPCommandBar;
class CXTPControl;
class CXTPPropExchange;
class CXTPRibbonBar;
class CXTPRibbonGroupControlPopup;
class CXTPRibbonGroupOption;
class CXTPRibbonGroups;
class CXTPRibbonTab;

// One captioned block of controls on a ribbon tab. Its controls are also
// members of the owning bar's controls, where they stand together; while
// the group is not on the selected tab they are hidden (reason 0x80).
class CXTPRibbonGroup : public CXTPCmdTarget
{
    DECLARE_SERIAL(CXTPRibbonGroup)
    friend class CXTPRibbonGroups;

public:
    CXTPRibbonGroup();
    ~CXTPRibbonGroup() override;

    CXTPRibbonGroup(const CXTPRibbonGroup&) = delete;
    CXTPRibbonGroup& operator=(const CXTPRibbonGroup&) = delete;

    // Stores the rectangle and places the popup and option buttons.
    virtual void SetRect(CRect rc);
    // Settings and copies of the other group's controls.
    virtual void Copy(CXTPRibbonGroup* pOther);
    // Background through the ribbon painter, then the visible controls.
    virtual void Draw(CDC* pDC, CRect rcClipBox);
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    // The visible controls side by side at their measured sizes, below the caption height.
    virtual void ArrangeInRow(CDC* pDC);
    // Adds the option and popup buttons to the owning bar and binds them to the group's action.
    virtual void OnAdded();
    // Removes the controls and both buttons; the ribbon forgets the group as its hot group.
    virtual void OnRemoved();
    // The change notification of the customize selection redraws the ribbon.
    BOOL OnCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The layout steps the groups collection runs for one layout.
    virtual void BeginLayout(CDC* pDC);
    virtual int CalcWidth(CDC* pDC);
    // One step of a level (0 to 3) narrower; TRUE when something changed.
    virtual BOOL Reduce(int nLevel, int nExcess);
    // Spare width to a resizable gallery; TRUE when something changed.
    virtual BOOL Extend(int nExtra);
    virtual void ArrangeControls(int nWidth, CPoint ptOrigin);
    virtual void EndLayout();
    // The caption's width in the caption font.
    virtual int GetCaptionWidth(CDC* pDC);

    // A new control of pControl's class, copied from it, placed in the owning
    // bar's controls after the group's controls before nIndex; null when
    // its class cannot be created.
    CXTPControl* InsertControl(CXTPControl* pControl, int nIndex = -1, BOOL bRecursive = FALSE);
    // A control of a type (button 1, popups 2 to 4) with that id.
    CXTPControl* Add(int nType, int nId);
    void RemoveControl(CXTPControl* pControl);
    void RemoveAt(int nIndex);
    void RemoveAll();
    int IndexOf(CXTPControl* pControl) const;
    int GetCount() const { return static_cast<int>(m_arrControls.GetSize()); }
    CXTPControl* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
    }

    // On the ribbon: visible and on the selected tab; in a popup: visible.
    BOOL IsVisible() const;
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    // The group's own flag, whatever tab is selected.
    BOOL GetVisibleFlag() const { return m_bVisible; }
    BOOL IsHighlighted() const;
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    int GetIconId() const { return m_nIconId; }
    void SetIconId(int nId) { m_nIconId = nId; }
    BOOL IsControlsGrouping() const { return m_bControlsGrouping; }
    void SetControlsGrouping(BOOL bGrouping) { m_bControlsGrouping = bGrouping; }
    BOOL IsControlsCentering() const { return m_bControlsCentering; }
    void SetControlsCentering(BOOL bCentering) { m_bControlsCentering = bCentering; }
    BOOL IsReduced() const { return m_bReduced; }
    BOOL IsOptionButtonVisible() const { return !m_bReduced && m_bShowOptionButton; }
    void ShowOptionButton(BOOL bShow) { m_bShowOptionButton = bShow; }
    CRect GetRect() const { return m_rcGroup; }
    CRect GetCaptionRect() const;
    CXTPRibbonTab* GetTab() const;
    CXTPRibbonGroups* GetGroups() const { return m_pGroups; }
    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    CXTPCommandBar* GetParent() const { return m_pParent; }
    int GetIndex() const { return m_nIndex; }
    CXTPRibbonGroupOption* GetControlGroupOption() const { return m_pControlGroupOption; }
    CXTPRibbonGroupControlPopup* GetControlGroupPopup() const { return m_pControlGroupPopup; }

    void SetAllowReduce(int nLimit) { m_nAllowReduce = nLimit; }
    // Between BeginLayout and EndLayout.
    BOOL IsInLayout() const { return m_pLayout != nullptr; }
    // A group shown outside its tab (a popup's copy) takes its bars here.
    void SetParentBars(CXTPRibbonBar* pRibbonBar, CXTPCommandBar* pParent)
    {
        m_pRibbonBar = pRibbonBar;
        m_pParent = pParent;
    }

protected:
    struct LAYOUT_ITEM
    {
        CRect rcControl;
        CRect rcBand;
        CSize szControl;
        BOOL bHidden = FALSE;
        BOOL bWrap = FALSE;
        BOOL bBeginGroup = FALSE;
        BOOL bBreakBefore = FALSE;
        int nStyle = 0;
        CXTPControl* pControl = nullptr;
        // Grouping: the width from this item to the end of its run.
        int nRunWidth = 0;
    };
    struct LAYOUT_STATE
    {
        CArray<LAYOUT_ITEM, const LAYOUT_ITEM&> items;
        int nCaptionWidth = 0;
        int nWidth = 0;
        BOOL bReducedBefore = FALSE;
    };

    // The rows of small controls a column holds.
    int GetRowCount() const;
    int GetAvailableHeight() const;
    BOOL IsGallery(const LAYOUT_ITEM& item) const;
    // The first of R consecutive items ending at nLast that pass the test and
    // do not cross a break, searching backwards; -1 when none.
    template <class Test>
    int FindRun(int nRows, Test test) const;
    int CalcColumnWidth(CDC* pDC);
    // Rows of toolbar-like runs (grouping groups).
    int CalcGroupingWidth(CDC* pDC);
    // Marks where rows break: at flagged controls, and at run starts whose
    // run would reach nLimit (any run start with bAny, else only the first).
    // Returns the number of breaks.
    int MarkRowBreaks(int nLimit, BOOL bAny);
    // Places the items in their rows; returns the widest row + margins.
    int PlaceRows();
    // Breaks chosen for three rows of about equal width; FALSE when the runs
    // give fewer than two places to break.
    BOOL SplitInThreeRows();
    // The "Control" items of a loaded "Controls" section replace the controls.
    void LoadControls(CXTPPropExchange* pSection);
    // Stacked edits and combo boxes get the widest label of their column.
    void EqualizeEditWidths();

    LAYOUT_STATE* m_pLayout = nullptr;

    // Where the group's controls end in the owning bar's controls.
    int GetControlsEnd() const;

    BOOL m_bControlsCentering = FALSE;
    BOOL m_bControlsGrouping = FALSE;
    CString m_strCaption;
    CXTPRibbonGroups* m_pGroups = nullptr;
    CRect m_rcGroup;
    CArray<CXTPControl*, CXTPControl*> m_arrControls;
    CXTPCommandBar* m_pParent = nullptr;
    CXTPRibbonBar* m_pRibbonBar = nullptr;
    int m_nId = -1;
    int m_nIconId = -1;
    BOOL m_bReduced = FALSE;
    BOOL m_bShowOptionButton = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nAllowReduce = 4;
    int m_nRowsCount = 2;
    BOOL m_bEqualizeEditWidths = TRUE;
    int m_nIndex = 0;
    CXTPRibbonGroupOption* m_pControlGroupOption;
    CXTPRibbonGroupControlPopup* m_pControlGroupPopup;
};
