#pragma once
#include "platform/classlib/CArray.h"
#include "toolkit/markup/CXTPMarkupObject.h"

// An ordered list of markup objects of one element type, each held with one
// reference; by default the collection is their logical parent.
class CXTPMarkupCollection : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupCollection(CXTPMarkupType* pElementType = nullptr, BOOL bLogicalParent = TRUE);
    ~CXTPMarkupCollection() override;

    int GetCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    CXTPMarkupObject* GetItem(int nIndex) const;
    CXTPMarkupType* GetElementType() const { return m_pElementType; }

    // Take over the item's reference; items of another type are ignored.
    void Insert(int nIndex, CXTPMarkupObject* pItem);
    void Add(CXTPMarkupObject* pItem) { Insert(GetCount(), pItem); }
    // At or beyond the count nothing; below 0 an invalid-argument error.
    void RemoveAt(int nIndex);
    void RemoveAll();
    int IndexOf(const CXTPMarkupObject* pItem) const;

    int GetChildCount() const override { return GetCount(); }
    CXTPMarkupObject* GetChild(int nIndex) const override;
    BOOL HasContent() const override { return GetCount() > 0; }
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    // The item with a reference, null out of range.
    LPDISPATCH OleItem(long nIndex);
    long OleGetCount() { return GetCount(); }
    // A null item is an invalid argument; one of another type is ignored.
    void OleAdd(LPDISPATCH pItem);
    void OleInsert(long nIndex, LPDISPATCH pItem);
    void OleClear() { RemoveAll(); }
    void OleRemoveAt(long nIndex) { RemoveAt(static_cast<int>(nIndex)); }

    DECLARE_DISPATCH_MAP()

protected:
    virtual void OnItemAdded(CXTPMarkupObject* /*pItem*/, int /*nIndex*/) {}
    virtual void OnCollectionChanged() {}

    CXTPMarkupType* m_pElementType;
    BOOL m_bLogicalParent;

private:
    CArray<CXTPMarkupObject*, CXTPMarkupObject*> m_arrItems;
};
