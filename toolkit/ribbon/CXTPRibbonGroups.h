#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPPropExchange;
class CXTPRibbonBar;
class CXTPRibbonGroup;
class CXTPRibbonTab;

// The groups of one ribbon tab, in order; each holds one reference.
class CXTPRibbonGroups : public CXTPCmdTarget
{
public:
    explicit CXTPRibbonGroups(CXTPRibbonTab* pTab = nullptr) : m_pParentTab(pTab) {}
    ~CXTPRibbonGroups() override;

    CXTPRibbonGroups(const CXTPRibbonGroups&) = delete;
    CXTPRibbonGroups& operator=(const CXTPRibbonGroups&) = delete;

    // Binds the group to this collection and the tab's bars, renumbers and
    // lets the group join its bar. Takes over the caller's reference.
    CXTPRibbonGroup* InsertAt(int nIndex, CXTPRibbonGroup* pGroup);
    void RemoveAll();
    // Clones of the source's groups (nothing when it is this collection).
    void Copy(const CXTPRibbonGroups& source);
    // The first visible group holding the point.
    CXTPRibbonGroup* HitTest(CPoint pt) const;
    CXTPRibbonBar* GetRibbonBar() const;
    CXTPRibbonTab* GetParentTab() const { return m_pParentTab; }
    int GetCount() const { return static_cast<int>(m_arrGroups.GetSize()); }
    CXTPRibbonGroup* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arrGroups[nIndex] : nullptr;
    }
    int GetScrollPos() const { return m_nScrollPos; }
    // Fits the visible groups into the width less the margins, reducing or
    // expanding at most one group, and places them side by side from the
    // scroll position of the tab's bar.
    void CalcLayout(CDC* pDC, int nWidth, CRect rcMargins);
    // One "Group" section a group; a section without a group object ends the
    // load with the bad-class archive exception, keeping the groups read before.
    virtual void DoPropExchange(CXTPPropExchange* pPX);

protected:
    void RefreshIndexes();
    // Reduces from the rightmost group at the lowest level until the widths fit, or expands one group.
    void FitGroups(CDC* pDC, CArray<int, int>& arrWidth, int nAvailable);

    CArray<CXTPRibbonGroup*, CXTPRibbonGroup*> m_arrGroups;
    CXTPRibbonTab* m_pParentTab;
    int m_nScrollPos = 0;
};
