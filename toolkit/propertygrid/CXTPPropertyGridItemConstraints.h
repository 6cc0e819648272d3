#pragma once
#include <windows.h>
#include <vector>
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPPropertyGridItem;
class CXTPPropertyGridItemConstraint;

// The value list of an item: owns its constraints and remembers which one
// was last chosen (-1 for none). Each change to the list tells the item.
class CXTPPropertyGridItemConstraints : public CXTPCmdTarget
{
public:
    explicit CXTPPropertyGridItemConstraints(CXTPPropertyGridItem* pItem) : m_pItem(pItem) {}
    ~CXTPPropertyGridItemConstraints() override;

    CXTPPropertyGridItemConstraints(const CXTPPropertyGridItemConstraints&) = delete;
    CXTPPropertyGridItemConstraints& operator=(const CXTPPropertyGridItemConstraints&) = delete;

    virtual CXTPPropertyGridItemConstraint* AddConstraint(LPCTSTR lpszCaption, DWORD_PTR dwData = 0, int nImage = -1);
    // Ordinal, ascending.
    virtual void SortByCaption();

    int GetCount() const { return static_cast<int>(m_arrConstraints.size()); }
    BOOL IsEmpty() const { return m_arrConstraints.empty(); }
    CXTPPropertyGridItemConstraint* GetConstraintAt(int nIndex) const;
    // First caption equal ignoring case; -1 when none.
    int IndexOfCaption(LPCTSTR lpszCaption) const;
    int IndexOfData(DWORD_PTR dwData) const;
    CString GetCaptionAt(int nIndex) const;
    void RemoveAll();

    int GetCurrent() const { return m_nCurrent; }
    void SetCurrent(int nIndex) { m_nCurrent = nIndex; }
    CXTPPropertyGridItem* GetItem() const { return m_pItem; }
    // Cleared by the item before it lets go of the list.
    void DetachItem() { m_pItem = nullptr; }

private:
    void DeleteAll();

    std::vector<CXTPPropertyGridItemConstraint*> m_arrConstraints;
    int m_nCurrent = -1;
    CXTPPropertyGridItem* m_pItem;
};
