/*
 * Stores keyed objects in the order they were added and finds them through a hash index. Add is
 * the one place that fills both containers, and AddContent works out a key for markup children
 * before calling it. FindResource searches outward from an object, using Lookup on each dictionary
 * it meets.
 */
#include "toolkit/markup/CXTPMarkupResourceDictionary.h"

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupResourceDictionary::s_pMarkupType = new CXTPMarkupType(
    L"ResourceDictionary", L"CXTPMarkupResourceDictionary", &MarkupCreateObject<CXTPMarkupResourceDictionary>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupResourceDictionary::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupResourceDictionary::~CXTPMarkupResourceDictionary()
{
    for (const Entry& entry : m_arrEntries) {
        entry.pKey->Release();
        entry.pValue->Release();
    }
}

CXTPMarkupObject* CXTPMarkupResourceDictionary::Lookup(const CXTPMarkupObject* pKey) const
{
    if (pKey == nullptr)
        return nullptr;
    // The hash just narrows the search. Different keys may share one, so IsEqual decides.
    const auto range = m_mapHashes.equal_range(pKey->HashValue());
    for (auto it = range.first; it != range.second; ++it) {
        const Entry& entry = m_arrEntries[static_cast<size_t>(it->second)];
        if (entry.pKey->IsEqual(pKey))
            return entry.pValue;
    }
    return nullptr;
}

BOOL CXTPMarkupResourceDictionary::Add(CXTPMarkupObject* pKey, CXTPMarkupObject* pValue)
{
    if (pKey == nullptr || pValue == nullptr || Lookup(pKey) != nullptr)
        return FALSE;
    pKey->AddRef();
    pValue->AddRef();
    // The count before the push is the new entry's index: with two entries stored, the map gets 2
    // and the push then fills slot 2. Entries are never removed or reordered, which keeps these
    // indices valid.
    m_mapHashes.emplace(pKey->HashValue(), GetCount());
    m_arrEntries.push_back({pKey, pValue});
    return TRUE;
}

CXTPMarkupObject* CXTPMarkupResourceDictionary::GetKeyAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrEntries[static_cast<size_t>(nIndex)].pKey : nullptr;
}

CXTPMarkupObject* CXTPMarkupResourceDictionary::GetValueAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrEntries[static_cast<size_t>(nIndex)].pValue : nullptr;
}

void CXTPMarkupResourceDictionary::AddContent(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    // An explicit Key wins; a style without one is filed under its target type.
    CXTPMarkupObject* pKey = pContent != nullptr ? pContent->LookupValue(m_pKeyProperty) : nullptr;
    if (pKey == nullptr) {
        if (auto* pStyle = static_cast<CXTPMarkupStyle*>(MarkupDynamicCast(CXTPMarkupStyle::s_pMarkupType, pContent)))
            pKey = pStyle->GetTargetType();
    }
    if (pKey == nullptr)
        CXTPMarkupBuilder::ThrowError(
            L"Objects added to Dictionary must have Key attribute or some other type of associated Key");
    // Key and content are both present by now, so FALSE can mean just a duplicate.
    if (!Add(pKey, pContent))
        CXTPMarkupBuilder::ThrowError(L"Dictionary key is already used. Key attributes must be unique.");
}

CXTPMarkupObject* CXTPMarkupResourceDictionary::FindResource(const CXTPMarkupObject* pObject,
                                                             const CXTPMarkupObject* pKey)
{
    if (pObject == nullptr || pKey == nullptr)
        return nullptr;
    if (pObject->IsMarkupKindOf(s_pMarkupType))
        return static_cast<const CXTPMarkupResourceDictionary*>(pObject)->Lookup(pKey);

    // The loop reads properties through static pointers, so the input element type must be
    // initialised first.
    CXTPMarkupType::EnsureStaticInit(CXTPMarkupInputElement::s_pMarkupType);
    for (; pObject != nullptr; pObject = pObject->GetLogicalParent()) {
        // Resources is one property shared by styles and input elements.
        const auto* pResources = static_cast<const CXTPMarkupResourceDictionary*>(
            MarkupDynamicCast(s_pMarkupType, pObject->LookupValue(CXTPMarkupStyle::m_pResourcesProperty)));
        if (pResources != nullptr) {
            if (CXTPMarkupObject* pValue = pResources->Lookup(pKey))
                return pValue;
        }
        // A style ends the walk after its own Resources. This keeps the nested call below from
        // climbing the style's parents; the outer loop does the climbing. For a button in a panel
        // the order is the button's Resources, its style's, the panel's, then the panel's style's.
        if (pObject->IsMarkupKindOf(CXTPMarkupStyle::s_pMarkupType))
            return nullptr;
        const CXTPMarkupObject* pStyle = MarkupDynamicCast(
            CXTPMarkupStyle::s_pMarkupType, pObject->LookupValue(CXTPMarkupInputElement::m_pStyleProperty));
        if (pStyle != nullptr) {
            if (CXTPMarkupObject* pValue = FindResource(pStyle, pKey))
                return pValue;
        }
    }
    return nullptr;
}
