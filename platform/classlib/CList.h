/*
 * Implements a doubly linked list whose nodes are allocated singly, so a POSITION stays valid
 * until its own node is removed, whatever happens to the others. Insertions go through NewNode,
 * which fills the new node's links and counts it, after which the caller repoints the neighbours
 * or the head and tail. RemoveHead and RemoveTail unlink through RemoveAt, while RemoveAll frees
 * the whole chain directly. An empty list has null head and tail and a count of zero. Nothing here
 * locks, so sharing a list between threads needs outside synchronisation.
 */
#pragma once
#include <windows.h>
#include <type_traits>
#include <utility>

#include "platform/classlib/CollectionHelpers.h"

// Doubly linked list; a POSITION is a node. The block size is kept for
// compatibility only: nodes are allocated one by one.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
protected:
    // The first node has a null pPrev and the last a null pNext; those nulls end every walk. The
    // field order matters because NewNode uses aggregate initialisation.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Returns a reference into the node, which dangles once that node is removed. An empty list
    // throws through NonEmpty.
    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();
    POSITION AddHead(ARG_TYPE newElement);
    POSITION AddTail(ARG_TYPE newElement);
    void AddHead(CList* pNewList);
    void AddTail(CList* pNewList);
    void RemoveAll();

    POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition);
    const TYPE& GetNext(POSITION& rPosition) const;
    TYPE& GetPrev(POSITION& rPosition);
    const TYPE& GetPrev(POSITION& rPosition) const;
    TYPE& GetAt(POSITION position) { return ToNode(position)->data; }
    const TYPE& GetAt(POSITION position) const { return ToNode(position)->data; }
    // Assigns over the element in place, so the node and other positions are unaffected.
    void SetAt(POSITION pos, ARG_TYPE newElement) { ToNode(pos)->data = newElement; }
    void RemoveAt(POSITION position);
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

protected:
    static POSITION ToPos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    // Rejects only a null position; it can't detect one from another list or one whose node is
    // already deleted.
    static CNode* ToNode(POSITION pos)
    {
        if (pos == nullptr)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(pos);
    }
    static CNode* NonEmpty(CNode* p)
    {
        if (p == nullptr)
            AfxThrowInvalidArgException();
        return p;
    }
    // Sets only the new node's own links. The count rises after the allocation and the copy have
    // succeeded, so an exception from either leaves the list as it was.
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE value)
    {
        CNode* p = new CNode{pNext, pPrev, TYPE(value)};
        ++m_nCount;
        return p;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    // Kept equal to the number of linked nodes; FindIndex relies on it as its bound and Serialize
    // writes it ahead of the elements.
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};

// Moves the element out before RemoveAt deletes its node, so the returned value doesn't depend on
// freed memory. Throws on an empty list.
template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pOld = NonEmpty(m_pNodeHead);
    TYPE value(std::move(pOld->data));
    RemoveAt(ToPos(pOld));
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pOld = NonEmpty(m_pNodeTail);
    TYPE value(std::move(pOld->data));
    RemoveAt(ToPos(pOld));
    return value;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement)
{
    CNode* p = NewNode(nullptr, m_pNodeHead, newElement);
    if (m_pNodeHead != nullptr)
        m_pNodeHead->pPrev = p;
    else
        m_pNodeTail = p;
    // Done last, because the old head was needed for the new node's pNext and for its own back
    // link.
    m_pNodeHead = p;
    return ToPos(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement)
{
    CNode* p = NewNode(m_pNodeTail, nullptr, newElement);
    if (m_pNodeTail != nullptr)
        m_pNodeTail->pNext = p;
    else
        m_pNodeHead = p;
    m_pNodeTail = p;
    return ToPos(p);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Walk backwards so that the new elements keep their order.
    POSITION pos = pNewList->GetTailPosition();
    // GetPrev steps pos before the insertion. With this list holding C and the other A, B, adding
    // B and then A gives A, B, C. The other list keeps its elements.
    while (pos != nullptr)
        AddHead(pNewList->GetPrev(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    POSITION pos = pNewList->GetHeadPosition();
    INT_PTR n = pNewList->GetCount(); // AddTail(this) must stop at the old end
    // For a list A, B added to itself, n starts at 2 and the loop stops at A, B, A, B, although
    // pos by then points at the first copy.
    while (pos != nullptr && n-- > 0)
        AddTail(pNewList->GetNext(pos));
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    CNode* p = m_pNodeHead;
    while (p != nullptr) {
        // The link must be read before the node that holds it is deleted.
        CNode* pNext = p->pNext;
        delete p;
        p = pNext;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
}

// Moves rPosition on before returning the element, leaving it null after the last one. A loop that
// removes the element just read must save the old position first, and can then go on from the new
// one. A null position throws.
template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition)
{
    CNode* p = ToNode(rPosition);
    rPosition = ToPos(p->pNext);
    return p->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition) const
{
    CNode* p = ToNode(rPosition);
    rPosition = ToPos(p->pNext);
    return p->data;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition)
{
    CNode* p = ToNode(rPosition);
    rPosition = ToPos(p->pPrev);
    return p->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition) const
{
    CNode* p = ToNode(rPosition);
    rPosition = ToPos(p->pPrev);
    return p->data;
}

// Each side is either a list end or a neighbour, so removing the only node takes both end branches
// and leaves head and tail null. The position passed in is invalid afterwards.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* p = ToNode(position);
    if (p == m_pNodeHead)
        m_pNodeHead = p->pNext;
    else
        p->pPrev->pNext = p->pNext;
    if (p == m_pNodeTail)
        m_pNodeTail = p->pPrev;
    else
        p->pNext->pPrev = p->pPrev;
    delete p;
    --m_nCount;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    // A null position means the front here, and the back in InsertAfter, so neither throws for it.
    if (position == nullptr)
        return AddHead(newElement);
    CNode* pOld = ToNode(position);
    CNode* p = NewNode(pOld->pPrev, pOld, newElement);
    if (pOld->pPrev != nullptr)
        pOld->pPrev->pNext = p;
    else
        m_pNodeHead = p;
    // Must follow the uses of pOld->pPrev above, which still need the former neighbour.
    pOld->pPrev = p;
    return ToPos(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (position == nullptr)
        return AddTail(newElement);
    CNode* pOld = ToNode(position);
    CNode* p = NewNode(pOld, pOld->pNext, newElement);
    if (pOld->pNext != nullptr)
        pOld->pNext->pPrev = p;
    else
        m_pNodeTail = p;
    // Overwritten last, since the old successor is reached through this link.
    pOld->pNext = p;
    return ToPos(p);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The search excludes startAfter itself, so passing the previous result finds the next match,
    // and passing the tail finds nothing.
    CNode* p = startAfter == nullptr ? m_pNodeHead : ToNode(startAfter)->pNext;
    for (; p != nullptr; p = p->pNext) {
        // ARG_TYPE is stripped of const and reference because CompareElements takes pointers:
        // const CString& becomes CString.
        if (CompareElements<TYPE, std::remove_cvref_t<ARG_TYPE>>(&p->data, &searchValue))
            return ToPos(p);
    }
    return nullptr;
}

// Walks from the head, so the cost grows with nIndex. With three elements, index 2 takes two
// steps, while 3 or -1 returns null.
template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* p = m_pNodeHead;
    while (nIndex-- > 0)
        p = p->pNext;
    return ToPos(p);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* p = m_pNodeHead; p != nullptr; p = p->pNext)
            SerializeElements<TYPE>(ar, &p->data, 1);
    } else {
        // Loaded elements are appended, so anything already in the list stays in front of them.
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount-- > 0) {
            // A fresh value-initialised element for each pass keeps data from the previous one out
            // of it.
            TYPE newData{};
            SerializeElements<TYPE>(ar, &newData, 1);
            AddTail(newData);
        }
    }
}
