/*
 * Keeps an ordered array of reference-counted markup objects and checks the type of each one on
 * entry. C++ callers, the markup builder and automation all add through Insert, which takes over
 * one reference and then calls the two change hooks. Removal clears the logical parent, if the
 * collection sets one, before it gives the reference back. Derived classes follow changes through
 * the hooks and need not override the editing methods.
 */
#include "toolkit/markup/CXTPMarkupCollection.h"

#include "platform/classlib/CException.h"
#include "platform/classlib/COleException.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupCollection", &MarkupCreateObject<CXTPMarkupCollection>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

// Id 0 is the standard default member, so script can index the collection directly without naming
// Item.
BEGIN_DISPATCH_MAP(CXTPMarkupCollection, CXTPMarkupObject)
    DISP_FUNCTION_ID(L"Item", 0, OleItem)
    DISP_PROPERTY_GET_ID(L"Count", 1, OleGetCount)
    DISP_FUNCTION_ID(L"Add", 2, OleAdd)
    DISP_FUNCTION_ID(L"Insert", 3, OleInsert)
    DISP_FUNCTION_ID(L"Clear", 4, OleClear)
    DISP_FUNCTION_ID(L"RemoveAt", 5, OleRemoveAt)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupCollection::GetType() const
{
    return s_pMarkupType;
}

// A null element type means any markup object is accepted, since the root object type takes its
// place.
CXTPMarkupCollection::CXTPMarkupCollection(CXTPMarkupType* pElementType, BOOL bLogicalParent)
    : m_pElementType(pElementType != nullptr ? pElementType : CXTPMarkupObject::s_pMarkupType),
      m_bLogicalParent(bLogicalParent)
{}

CXTPMarkupCollection::~CXTPMarkupCollection()
{
    // Items may outlive the collection when others hold them, so their parent pointer is cleared
    // before the release. The change hooks are not called here.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        if (m_bLogicalParent)
            m_arrItems[i]->SetLogicalParent(nullptr);
        m_arrItems[i]->Release();
    }
}

CXTPMarkupObject* CXTPMarkupCollection::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrItems[nIndex] : nullptr;
}

CXTPMarkupObject* CXTPMarkupCollection::GetChild(int nIndex) const
{
    // Stricter than GetItem: an index out of range throws here, where GetItem returns null.
    if (nIndex < 0 || nIndex >= GetCount())
        AfxThrowInvalidArgException();
    return m_arrItems[nIndex];
}

int CXTPMarkupCollection::IndexOf(const CXTPMarkupObject* pItem) const
{
    // Compares addresses, not values, and returns the first match when an object was added twice.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrItems[i] == pItem)
            return i;
    }
    return -1;
}

void CXTPMarkupCollection::Insert(int nIndex, CXTPMarkupObject* pItem)
{
    if (pItem == nullptr)
        return;
    if (!pItem->IsMarkupKindOf(m_pElementType)) {
        // Not ours to keep: the handed-over reference goes.
        pItem->Release();
        return;
    }
    if (m_bLogicalParent)
        pItem->SetLogicalParent(this);
    // Any index outside 0 to the count appends. With 3 items, both -1 and 7 become 3, and
    // OnItemAdded is told the corrected index.
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    m_arrItems.InsertAt(nIndex, pItem);
    OnItemAdded(pItem, nIndex);
    OnCollectionChanged();
}

void CXTPMarkupCollection::RemoveAt(int nIndex)
{
    if (nIndex >= GetCount())
        return;
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    // The item leaves the array before its release, so code run by its destruction no longer finds
    // it in the collection.
    CXTPMarkupObject* pItem = m_arrItems[nIndex];
    m_arrItems.RemoveAt(nIndex);
    if (m_bLogicalParent)
        pItem->SetLogicalParent(nullptr);
    pItem->Release();
    OnCollectionChanged();
}

void CXTPMarkupCollection::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        if (m_bLogicalParent)
            m_arrItems[i]->SetLogicalParent(nullptr);
        m_arrItems[i]->Release();
    }
    m_arrItems.RemoveAll();
    // Called even when the collection was already empty.
    OnCollectionChanged();
}

void CXTPMarkupCollection::AddContent(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    // Insert would drop an unsuitable item silently, so the type is checked here first to give the
    // markup author an error. ThrowError must not return, as a null pContent would be used below.
    if (pContent == nullptr || !pContent->IsMarkupKindOf(m_pElementType)) {
        const CXTPMarkupType* pContentType = pContent != nullptr ? pContent->GetType() : nullptr;
        CXTPMarkupBuilder::ThrowError(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type '%ls'",
            pContentType != nullptr ? pContentType->GetClassName() : L"", GetType()->GetClassName(),
            m_pElementType->GetClassName());
    }
    // The builder keeps its own reference to the content, and Insert takes one over, so another is
    // added for it.
    pContent->AddRef();
    Add(pContent);
}

LPDISPATCH CXTPMarkupCollection::OleItem(long nIndex)
{
    CXTPMarkupObject* pItem = GetItem(static_cast<int>(nIndex));
    return pItem != nullptr ? pItem->GetIDispatch(TRUE) : nullptr;
}

void CXTPMarkupCollection::OleAdd(LPDISPATCH pItem)
{
    // Insert turns -1 into the count, so this appends.
    OleInsert(-1, pItem);
}

void CXTPMarkupCollection::OleInsert(long nIndex, LPDISPATCH pItem)
{
    if (pItem == nullptr)
        AfxThrowOleException(E_INVALIDARG);
    // Insert consumes a reference, so the object passed on must carry one of its own. If the
    // conversion yields null, Insert does nothing.
    Insert(static_cast<int>(nIndex), MarkupObjectFromDispatch(pItem, TRUE));
}
