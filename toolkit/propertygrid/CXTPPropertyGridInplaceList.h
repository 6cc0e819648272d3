#pragma once
#include <windows.h>
#include "platform/classlib/CListBox.h"
#include "platform/classlib/CRect.h"

class CXTPPropertyGridItem;

// The drop-down list of an item's constraints, a top-most popup under the
// item's row. This is the least the item tree needs (open for an item,
// close, know the item); owner drawing, committing and the close keys come
// with the in-place controls issue.
class CXTPPropertyGridInplaceList : public CListBox
{
    DECLARE_DYNAMIC(CXTPPropertyGridInplaceList)
public:
    CXTPPropertyGridInplaceList() = default;
    ~CXTPPropertyGridInplaceList() override;

    virtual void OpenForItem(CXTPPropertyGridItem* pItem, const CRect& rcRow);
    virtual void CloseList();

    CXTPPropertyGridItem* GetItem() const { return m_pItem; }

private:
    CXTPPropertyGridItem* m_pItem = nullptr;
};
