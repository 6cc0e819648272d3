#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CMenu;
class CWnd;
class CXTPPropExchange;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;
class CXTPOriginalControls;

// The ordered controls of one bar, the only way controls enter or leave
// it. Each element holds one reference to its control; after every change
// each control's index, collection and bar follow its place here. The
// original controls are the copy a bar's reset returns to.
//
// The bars read their controls through this header: keep GetCount and
// GetAt inline.
class CXTPControls : public CXTPCmdTarget
{
    DECLARE_DYNCREATE(CXTPControls)
public:
    CXTPControls();
    ~CXTPControls() override;

    int GetCount() const { return static_cast<int>(m_arrControls.GetSize()); }
    CXTPControl* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
    }
    CXTPCommandBar* GetParent() const { return m_pParent; }
    void SetParent(CXTPCommandBar* pParent);
    CXTPCommandBars* GetCommandBars() const;
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    BOOL IsOriginalControls() const { return m_bOriginalControls; }

    // Creation by type number through one table (see kControlClasses):
    // 1 button, 2-4 popups, 9 check box, 11 radio button; kinds whose
    // classes are not built give null.
    CXTPControl* Add(int nType, int nId, LPCTSTR lpszParameter = nullptr, int nBefore = -1, BOOL bTemporary = FALSE);
    // Takes over the caller's reference.
    CXTPControl* Add(CXTPControl* pControl, int nId, LPCTSTR lpszParameter = nullptr, int nBefore = -1,
                     BOOL bTemporary = FALSE)
    {
        return AddControl(pControl, nId, lpszParameter, nBefore, bTemporary);
    }
    CXTPControl* AddControl(CXTPControl* pControl, int nId, LPCTSTR lpszParameter, int nBefore, BOOL bTemporary);
    // Takes over the caller's reference; -1 or past the end appends.
    CXTPControl* InsertAt(CXTPControl* pControl, int nBefore);
    CXTPControl* AddClone(CXTPControl* pControl, int nBefore = -1, BOOL bRecursive = FALSE);
    CXTPControl* AddMenuItem(CMenu* pMenu, int nIndex);
    BOOL LoadMenu(CMenu* pMenu);

    // Removal.
    virtual void Remove(CXTPControl* pControl);
    void RemoveAt(int nIndex);
    void RemoveAll();

    // Lookup.
    CXTPControl* FindControl(int nId) const { return FindControl(0, nId, FALSE, FALSE); }
    CXTPControl* FindControl(int nType, int nId, BOOL bVisible, BOOL bRecursive) const;
    CXTPControl* HitTest(CPoint point) const;
    int GetNextIndex(int nIndex, int nDirection, BOOL bSkipNoKeyboard = TRUE, BOOL bSkipTemporary = FALSE,
                     BOOL bKeepPersonalHidden = FALSE) const;
    int GetVisibleCount(BOOL bStrict = TRUE) const;
    // The n-th visible control; without bStrict one hidden only for lack of
    // room counts too.
    CXTPControl* GetVisibleAt(int nIndex, BOOL bStrict = TRUE) const;
    // By caption without "&", ignoring case.
    void Sort();
    // Popup kinds change in place; other changes replace the control by a
    // copy of the new type placed right after it.
    CXTPControl* SetControlType(CXTPControl* pControl, int nType);
    CXTPControl* SetControlType(int nIndex, int nType) { return SetControlType(GetAt(nIndex), nType); }
    // TRUE without original controls or when they differ from these.
    BOOL IsChanged() const;
    // Same non-temporary controls in the same order.
    BOOL Compare(const CXTPControls* pOther) const;
    virtual BOOL IsControlSerializable(CXTPControl* pControl) const;
    virtual void DoPropExchange(CXTPPropExchange* pPX);

    // Layout of a toolbar-like bar in rows (columns when docked at a side)
    // and of a menu in columns; both return the bar size with the borders.
    CSize CalcDynamicSize(CDC* pDC, int nLength, DWORD dwMode, const CRect& rcBorder, int nMinLength = 0);
    CSize CalcPopupSize(CDC* pDC, int nMaxHeight, int nFixedWidth, const CRect& rcBorder);

    // Copies and originals.
    virtual void Copy(CXTPControls* pControls, BOOL bRecursive = FALSE);
    CXTPControls* Duplicate(BOOL bRecursive = FALSE) const;
    void CreateOriginalControls();
    void SetOriginalControls(CXTPOriginalControls* pControls);
    void ClearOriginalControls();
    CXTPOriginalControls* GetOriginalControls() const { return m_pOriginalControls; }

    virtual BOOL IsControlLocked(CXTPControl* /*pControl*/) const { return FALSE; }
    virtual void OnControlAdded(CXTPControl* /*pControl*/) { RefreshIndexes(); }
    virtual void OnControlRemoved(CXTPControl* pControl);
    virtual void RefreshIndexes();

    // One control's place in a layout pass.
    struct LAYOUT_ITEM
    {
        CRect rcControl;
        CRect rcRow;
        CSize szControl;
        BOOL bVisible = FALSE;
        BOOL bWrap = FALSE;
        BOOL bHidden = FALSE;
        BOOL bBeginGroup = FALSE;
        int nStyle = 0;
        CXTPControl* pControl = nullptr;
    };
    using LAYOUT_ITEMS = CArray<LAYOUT_ITEM, const LAYOUT_ITEM&>;

protected:
    // Layout steps (CXTPControlsLayout.cpp).
    int WrapRows(LAYOUT_ITEMS& items, int nLength, DWORD& dwMode) const;
    CSize MeasureRows(LAYOUT_ITEMS& items, BOOL bVertical) const;
    void FitFloatingWidth(LAYOUT_ITEMS& items, int nLength, DWORD& dwMode) const;
    void FitSquare(LAYOUT_ITEMS& items, DWORD& dwMode) const;
    void FinishRows(LAYOUT_ITEMS& items, CSize& sz, DWORD dwMode, const CRect& rcBorder) const;
    void AlignRows(LAYOUT_ITEMS& items, CSize sz, const CRect& rcBorder, DWORD dwMode) const;
    CSize LayoutLargeIcons(CDC* pDC, LAYOUT_ITEMS& items, int nLength, DWORD& dwMode) const;
    void SetColumnWidth(int nFirst, int nEnd, int nWidth);
    void ReadGaps();

    // The gaps of the pass: before a group start and between others.
    CSize m_szGroupGap;
    CSize m_szSpacing;

    // The site that answers the creation requests: the bar's site, else
    // the command bars'.
    CWnd* GetSite() const;
    CXTPControl* CreatePopupControl(int nType, int nId, CMenu* pSubMenu, const CString& strCaption);

    CXTPCommandBar* m_pParent = nullptr;
    CArray<CXTPControl*, CXTPControl*> m_arrControls;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPOriginalControls* m_pOriginalControls = nullptr;
    BOOL m_bOriginalControls = FALSE;
};
