/*
 * Keeps elements in a raw block where only the first m_nSize slots hold constructed objects; the
 * slots from there up to m_nMaxSize are bare memory. Size changes go mainly through SetSize, which
 * asks Reserve for a larger block, while Construct, Destroy and Relocate keep object lifetimes in
 * step with m_nSize. Pointers and references to elements become invalid when the block is replaced
 * or the elements are shifted.
 */
#pragma once
#include <windows.h>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/classlib/CollectionHelpers.h"

// Growable array. Elements live in one block; plain data is moved bitwise,
// other types by move construction. Bad indices throw CInvalidArgException*.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;
    ~CArray() override { RemoveAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    // Gives -1 for an empty array, so a loop running up to this bound does nothing.
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const
    {
        CheckIndex(nIndex);
        return m_pData[nIndex];
    }
    TYPE& GetAt(INT_PTR nIndex)
    {
        CheckIndex(nIndex);
        return m_pData[nIndex];
    }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement)
    {
        CheckIndex(nIndex);
        m_pData[nIndex] = newElement;
    }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

protected:
    static constexpr bool kBitwise = std::is_trivially_copyable_v<TYPE>;

    void CheckIndex(INT_PTR nIndex) const
    {
        // With m_nSize at 0 this rejects every index, so a null m_pData is not dereferenced
        // through GetAt or SetAt.
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
    }
    static void Construct(TYPE* p, INT_PTR n)
    {
        // The parentheses in TYPE() value-initialise the element, so plain numbers and pointers
        // start as zero rather than as leftover memory.
        for (INT_PTR i = 0; i < n; ++i)
            ::new (static_cast<void*>(p + i)) TYPE();
    }
    static void Destroy(TYPE* p, INT_PTR n)
    {
        if constexpr (!std::is_trivially_destructible_v<TYPE>) {
            for (INT_PTR i = 0; i < n; ++i)
                p[i].~TYPE();
        }
    }
    // Moves n elements into uninitialised memory (ranges may overlap).
    static void Relocate(TYPE* pDst, TYPE* pSrc, INT_PTR n)
    {
        // After the call the source slots count as raw memory, so callers must not destroy them
        // again.
        if (n <= 0 || pDst == pSrc)
            return;
        if constexpr (kBitwise) {
            std::memmove(static_cast<void*>(pDst), static_cast<const void*>(pSrc),
                         static_cast<size_t>(n) * sizeof(TYPE));
        } else if (pDst < pSrc) {
            // Moving down, the lowest element goes first, so each overlapped slot has been vacated
            // before something is constructed in it. The branch for moving up runs from the top
            // for the same reason.
            for (INT_PTR i = 0; i < n; ++i) {
                ::new (static_cast<void*>(pDst + i)) TYPE(std::move(pSrc[i]));
                pSrc[i].~TYPE();
            }
        } else {
            for (INT_PTR i = n - 1; i >= 0; --i) {
                ::new (static_cast<void*>(pDst + i)) TYPE(std::move(pSrc[i]));
                pSrc[i].~TYPE();
            }
        }
    }
    void Reserve(INT_PTR nNewMax);

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    // Extra slots to allocate when growing; 0 selects the heuristic in SetSize.
    INT_PTR m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reserve(INT_PTR nNewMax)
{
    if (nNewMax <= m_nMaxSize)
        return;
    // Beyond this limit the byte count in the allocation below would wrap and yield a block that
    // is too small.
    if (static_cast<ULONGLONG>(nNewMax) > static_cast<ULONGLONG>(SIZE_MAX / sizeof(TYPE)))
        AfxThrowMemoryException();
    TYPE* pNew = static_cast<TYPE*>(::operator new(static_cast<size_t>(nNewMax) * sizeof(TYPE)));
    // Relocate has already ended the lifetime of the old elements, so the old block is released as
    // plain memory without running destructors.
    Relocate(pNew, m_pData, m_nSize);
    ::operator delete(m_pData);
    m_pData = pNew;
    m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    // A negative nGrowBy, the default, keeps the step set earlier.
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;
    // Size zero also gives the block back. Shrinking to any other size keeps the capacity until
    // FreeExtra is called.
    if (nNewSize == 0) {
        Destroy(m_pData, m_nSize);
        ::operator delete(m_pData);
        m_pData = nullptr;
        m_nSize = m_nMaxSize = 0;
        return;
    }
    if (nNewSize > m_nMaxSize) {
        INT_PTR nNewMax = nNewSize;
        if (m_pData != nullptr) {
            INT_PTR nStep = m_nGrowBy;
            if (nStep == 0) {
                // Heuristic step: an eighth of the size, between 4 and 1024.
                nStep = m_nSize / 8;
                nStep = nStep < 4 ? 4 : (nStep > 1024 ? 1024 : nStep);
            }
            // Spare room makes repeated Add calls cheaper. With 100 elements in 100 slots and no
            // step set, asking for 101 gives a step of 12 and a capacity of 112. A first
            // allocation has no heuristic: it takes the requested size or m_nGrowBy, whichever is
            // larger.
            if (nNewMax < m_nMaxSize + nStep)
                nNewMax = m_nMaxSize + nStep;
        } else if (nNewMax < m_nGrowBy) {
            nNewMax = m_nGrowBy;
        }
        Reserve(nNewMax);
    }
    if (nNewSize > m_nSize)
        Construct(m_pData + m_nSize, nNewSize - m_nSize);
    else
        Destroy(m_pData + nNewSize, m_nSize - nNewSize);
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    TYPE* pNew = nullptr;
    if (m_nSize > 0) {
        pNew = static_cast<TYPE*>(::operator new(static_cast<size_t>(m_nSize) * sizeof(TYPE)));
        Relocate(pNew, m_pData, m_nSize);
    }
    ::operator delete(m_pData);
    m_pData = pNew;
    m_nMaxSize = m_nSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    // An index past the end extends the array, and the slots between the old end and nIndex hold
    // value-initialised elements.
    if (nIndex >= m_nSize) {
        // newElement may live in this array: copy it before the block moves.
        TYPE copy(newElement);
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(copy);
        return;
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    // Appending an array to itself is refused because SetSize would change src's size and block
    // before the loop reads them.
    if (this == &src)
        AfxThrowInvalidArgException();
    INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[nOldSize + i] = src.m_pData[i];
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    // Existing slots are reused and assigned over, so only the difference in size is constructed
    // or destroyed.
    SetSize(src.m_nSize, -1);
    for (INT_PTR i = 0; i < src.m_nSize; ++i)
        m_pData[i] = src.m_pData[i];
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount <= 0) {
        if (nIndex < 0 || nCount < 0)
            AfxThrowInvalidArgException();
        return;
    }
    // The copy is taken first because newElement may refer into this array, whose elements are
    // about to move.
    TYPE copy(newElement);
    // Inserting past the end fills the hole too: with 5 elements, inserting 2 at index 8 gives
    // size 10, with slots 5 to 7 value-initialised.
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        // Drop the fresh tail elements, shift the rest up, refill the gap.
        Destroy(m_pData + nOldSize, nCount);
        // Relocate needs raw memory as its target, hence the Destroy before it. Inserting 2 at
        // index 1 of 5 elements moves 4 elements from slots 1-4 to 3-6, then slots 1 and 2 are
        // constructed anew.
        Relocate(m_pData + nIndex + nCount, m_pData + nIndex, nOldSize - nIndex);
        Construct(m_pData + nIndex, nCount);
    }
    for (INT_PTR i = 0; i < nCount; ++i)
        m_pData[nIndex + i] = copy;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
{
    if (pNewArray == nullptr || nStartIndex < 0)
        AfxThrowInvalidArgException();
    if (pNewArray->GetSize() > 0) {
        // Working from a copy allows pNewArray to be this same array. The first element fills the
        // whole gap, then the loop overwrites the rest.
        CArray copy;
        copy.Copy(*pNewArray);
        InsertAt(nStartIndex, copy.GetAt(0), copy.GetSize());
        for (INT_PTR i = 1; i < copy.GetSize(); ++i)
            SetAt(nStartIndex + i, copy.GetAt(i));
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    Destroy(m_pData + nIndex, nCount);
    // Closes the gap left by the destroyed elements: removing 2 at index 1 of 5 moves the elements
    // at 3 and 4 down to 1 and 2. The capacity stays as it was, even when the array becomes empty.
    Relocate(m_pData + nIndex, m_pData + nIndex + nCount, m_nSize - nIndex - nCount);
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    // The count precedes the elements, so that loading can size the array before SerializeElements
    // runs over it. That call serves both directions.
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
    } else {
        DWORD_PTR nCount = ar.ReadCount();
        SetSize(static_cast<INT_PTR>(nCount), -1);
    }
    SerializeElements<TYPE>(ar, m_pData, m_nSize);
}
