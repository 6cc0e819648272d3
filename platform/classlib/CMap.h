/*
 * Keeps key and value pairs in separately allocated nodes, chained from a table of buckets.
 * Lookups and insertions go through GetAssocAt, while iteration uses FirstAssoc and NextAssoc to
 * walk the chains. The table is created at the first insertion and never grows by itself, so a
 * node keeps its address until it is removed. A large map should get its size from InitHashTable
 * while it is still empty, or the chains grow long.
 */
#pragma once
#include <windows.h>
#include <type_traits>

#include "platform/classlib/CollectionHelpers.h"

// Hash map with chained buckets (17 by default). Iteration order is bucket
// order. HashKey<ARG_KEY> and CompareElements<KEY, ARG_KEY> define the keys.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    struct CPair
    {
        // Constant because the key decides the bucket: changing it in place would leave the node
        // where no lookup finds it.
        const KEY key;
        VALUE value;
    };

protected:
    // The node behind each CPair handed out. The full hash is stored so that searches can reject
    // most mismatches cheaply and NextAssoc can find the bucket without hashing the key again.
    struct CAssoc : CPair
    {
        CAssoc* pNext;
        UINT nHashValue;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // Points into the node itself, or is null when the key is absent. Adding other keys does not
    // disturb it; removing this key does.
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT h;
        return GetAssocAt(key, h);
    }
    CPair* PLookup(ARG_KEY key)
    {
        UINT h;
        return GetAssocAt(key, h);
    }
    VALUE& operator[](ARG_KEY key);
    // Overwrites the value of an existing key; otherwise the pair is added.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // An empty map gives null, so a loop on the position ends before its first step. Otherwise a
    // marker is returned, and GetNextAssoc resolves it to the first pair.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return FirstAssoc(); }
    CPair* PGetFirstAssoc() { return FirstAssoc(); }
    // The cast relies on the pair having come from this map, where every pair is part of a CAssoc.
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

    void Serialize(CArchive& ar) override;

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket) const;
    CAssoc* FirstAssoc() const;
    CAssoc* NextAssoc(const CAssoc* pAssoc) const;

    // Null until the first insertion or an allocating InitHashTable, and again after RemoveAll.
    // Every reader checks for this.
    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};

// Allowed only on an empty map, because existing nodes would be lost with the old table. Zero is
// refused since the size is used as a divisor. With bAllocNow false only the size is remembered,
// for the first insertion to use.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (m_nCount != 0 || nHashSize == 0)
        AfxThrowInvalidArgException();
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
    if (bAllocNow)
        m_pHashTable = new CAssoc*[nHashSize]();
    m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(
    ARG_KEY key, UINT& nHashBucket) const
{
    UINT nHashValue = HashKey<ARG_KEY>(key);
    // Filled in even without a table, as operator[] needs the bucket after it allocates one. A
    // hash of 40 with 17 buckets gives 40 % 17 = 6.
    nHashBucket = nHashValue % m_nHashTableSize;
    if (m_pHashTable == nullptr)
        return nullptr;
    for (CAssoc* p = m_pHashTable[nHashBucket]; p != nullptr; p = p->pNext) {
        if (p->nHashValue == nHashValue && CompareElements<KEY, std::remove_cvref_t<ARG_KEY>>(&p->key, &key))
            return p;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT nBucket = 0;
    CAssoc* p = GetAssocAt(key, nBucket);
    if (p == nullptr)
        return FALSE;
    rValue = p->value;
    return TRUE;
}

// Adds the key with a default value when it is absent, so merely reading through it can grow the
// map. Lookup and PLookup do not.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nBucket = 0;
    CAssoc* p = GetAssocAt(key, nBucket);
    if (p != nullptr)
        return p->value;
    // Allocates with the unchanged size, so nBucket computed above still holds.
    if (m_pHashTable == nullptr)
        InitHashTable(m_nHashTableSize, TRUE);
    // The new node goes to the head of its chain. It is complete before it is linked, so an
    // exception while copying the key leaves the pairs as they were.
    p = new CAssoc{{KEY(key), VALUE()}, m_pHashTable[nBucket], HashKey<ARG_KEY>(key)};
    m_pHashTable[nBucket] = p;
    ++m_nCount;
    return p->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == nullptr)
        return FALSE;
    UINT nHashValue = HashKey<ARG_KEY>(key);
    // Holds the address of the link that leads to the current node, so the head of a chain and a
    // later node are unlinked the same way.
    CAssoc** ppPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
    for (CAssoc* p = *ppPrev; p != nullptr; p = p->pNext) {
        if (p->nHashValue == nHashValue && CompareElements<KEY, std::remove_cvref_t<ARG_KEY>>(&p->key, &key)) {
            *ppPrev = p->pNext;
            delete p;
            --m_nCount;
            return TRUE;
        }
        ppPrev = &p->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != nullptr) {
        for (UINT i = 0; i < m_nHashTableSize; ++i) {
            CAssoc* p = m_pHashTable[i];
            while (p != nullptr) {
                // Read before the delete, since the link goes with the node.
                CAssoc* pNext = p->pNext;
                delete p;
                p = pNext;
            }
        }
        delete[] m_pHashTable;
        // The bucket count is kept, so the next insertion allocates a table of the same size.
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstAssoc() const
{
    if (m_pHashTable == nullptr)
        return nullptr;
    for (UINT i = 0; i < m_nHashTableSize; ++i) {
        if (m_pHashTable[i] != nullptr)
            return m_pHashTable[i];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NextAssoc(
    const CAssoc* pAssoc) const
{
    if (pAssoc == nullptr)
        return nullptr;
    if (pAssoc->pNext != nullptr)
        return pAssoc->pNext;
    // The chain is finished, so the search goes on in the following buckets: after a node with
    // hash 40 in a table of 17 it starts at bucket 7.
    for (UINT i = pAssoc->nHashValue % m_nHashTableSize + 1; i < m_nHashTableSize; ++i) {
        if (m_pHashTable[i] != nullptr)
            return m_pHashTable[i];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    if (rNextPosition == nullptr)
        AfxThrowInvalidArgException();
    CAssoc* p = rNextPosition == BEFORE_START_POSITION ? FirstAssoc() : reinterpret_cast<CAssoc*>(rNextPosition);
    if (p == nullptr)
        AfxThrowInvalidArgException();
    // The position moves on before the pair is copied out, so the caller may remove the key just
    // returned and continue. Removing the pair that comes next would leave the position dangling.
    // It becomes null after the last pair.
    rNextPosition = reinterpret_cast<POSITION>(NextAssoc(p));
    rKey = p->key;
    rValue = p->value;
}

// Writes the count and then each key followed by its value; reading must keep that order. Loading
// does not clear the map first: pairs are added to those present, and an equal key takes the
// loaded value.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CAssoc* p = FirstAssoc(); p != nullptr; p = NextAssoc(p)) {
            SerializeElements<KEY>(ar, const_cast<KEY*>(&p->key), 1);
            SerializeElements<VALUE>(ar, &p->value, 1);
        }
    } else {
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount-- > 0) {
            KEY newKey{};
            VALUE newValue{};
            SerializeElements<KEY>(ar, &newKey, 1);
            SerializeElements<VALUE>(ar, &newValue, 1);
            (*this)[newKey] = newValue;
        }
    }
}
