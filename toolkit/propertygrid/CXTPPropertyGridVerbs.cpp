/*
 * Adds verbs to an owning list and releases them when the list goes.
 */
#include "toolkit/propertygrid/CXTPPropertyGridVerbs.h"

#include "toolkit/propertygrid/CXTPPropertyGridVerb.h"

CXTPPropertyGridVerbs::~CXTPPropertyGridVerbs()
{
    for (CXTPPropertyGridVerb* pVerb : m_arrVerbs)
        pVerb->InternalRelease();
}

CXTPPropertyGridVerb* CXTPPropertyGridVerbs::Add(LPCTSTR lpszCaption, UINT nId)
{
    // The count before the push is the new verb's index, so the first gets 0.
    auto* pVerb = new CXTPPropertyGridVerb(lpszCaption, nId, GetCount());
    m_arrVerbs.push_back(pVerb);
    return pVerb;
}

CXTPPropertyGridVerb* CXTPPropertyGridVerbs::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrVerbs[static_cast<size_t>(nIndex)] : nullptr;
}
