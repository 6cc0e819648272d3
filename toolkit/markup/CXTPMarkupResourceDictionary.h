#pragma once
#include <unordered_map>
#include <vector>

#include "toolkit/markup/CXTPMarkupObject.h"

// Keyed objects markup refers to (brushes, styles). Keys compare by their
// HashValue and IsEqual: strings by text with case, types by identity.
// Holds one reference to each key and each value.
class CXTPMarkupResourceDictionary : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupResourceDictionary() = default;
    ~CXTPMarkupResourceDictionary() override;

    // The value under the key (borrowed), or null.
    CXTPMarkupObject* Lookup(const CXTPMarkupObject* pKey) const;
    // Adds references to both; FALSE (nothing added) when the key is present.
    BOOL Add(CXTPMarkupObject* pKey, CXTPMarkupObject* pValue);
    int GetCount() const { return static_cast<int>(m_arrEntries.size()); }
    CXTPMarkupObject* GetKeyAt(int nIndex) const;
    CXTPMarkupObject* GetValueAt(int nIndex) const;

    int GetChildCount() const override { return GetCount(); }
    CXTPMarkupObject* GetChild(int nIndex) const override { return GetValueAt(nIndex); }
    BOOL HasContent() const override { return GetCount() > 0; }
    // Keyed by the child's Key, or a style's TargetType; throws on no key
    // or a key used already.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    // The resource under the key (borrowed) seen from pObject: a dictionary
    // answers itself; else the Resources and the Style's resources of the
    // object and its logical ancestors, nearest first. Null when none.
    static CXTPMarkupObject* FindResource(const CXTPMarkupObject* pObject, const CXTPMarkupObject* pKey);

private:
    struct Entry
    {
        CXTPMarkupObject* pKey;
        CXTPMarkupObject* pValue;
    };
    std::vector<Entry> m_arrEntries;
    std::unordered_multimap<UINT, int> m_mapHashes;
};
