#pragma once
#include <windows.h>
#include <vector>
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPPropertyGridItem;

// An ordered list of items. A list that owns its items (children of an
// item, categories of a view) holds one counted reference of each; lists
// built only for sorting hold none and never release.
class CXTPPropertyGridItems : public CXTPCmdTarget
{
public:
    explicit CXTPPropertyGridItems(BOOL bOwning = TRUE) : m_bOwning(bOwning) {}
    ~CXTPPropertyGridItems() override;

    CXTPPropertyGridItems(const CXTPPropertyGridItems&) = delete;
    CXTPPropertyGridItems& operator=(const CXTPPropertyGridItems&) = delete;

    int GetCount() const { return static_cast<int>(m_arrItems.size()); }
    CXTPPropertyGridItem* GetAt(int nIndex) const;
    void AddItems(const CXTPPropertyGridItems* pItems);
    // Takes over the caller's reference when the list owns its items.
    void InsertAt(int nIndex, CXTPPropertyGridItem* pItem);
    void Add(CXTPPropertyGridItem* pItem) { InsertAt(GetCount(), pItem); }
    // Ordinal, ascending, not stable.
    void SortByCaption();
    // Depth first in list order, exact (ordinal) comparison.
    CXTPPropertyGridItem* FindItemByCaption(LPCTSTR lpszCaption) const;
    // Releases the contents of every item and the list's references; the
    // view of the items stays locked for updates meanwhile.
    void RemoveAll();

private:
    std::vector<CXTPPropertyGridItem*> m_arrItems;
    BOOL m_bOwning;
};
