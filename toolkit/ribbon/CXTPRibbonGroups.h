#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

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

protected:
    void RefreshIndexes();

    CArray<CXTPRibbonGroup*, CXTPRibbonGroup*> m_arrGroups;
    CXTPRibbonTab* m_pParentTab;
    int m_nScrollPos = 0;
};
