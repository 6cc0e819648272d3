/*
 * Holds bars in the order they were added and gives back one reference per entry when emptied.
 * Lookups run from the front and return the first match.
 */
#include "toolkit/commandbars/CXTPCommandBarList.h"

#include "toolkit/commandbars/CXTPCommandBar.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarList, CXTPCmdTarget)

CXTPCommandBarList::CXTPCommandBarList(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars) {}

CXTPCommandBarList::~CXTPCommandBarList()
{
    RemoveAll();
}

CXTPCommandBar* CXTPCommandBarList::Add(CXTPCommandBar* pBar)
{
    // Null is never stored, so the loops below use entries unchecked. A bar added twice is stored
    // twice and released twice.
    if (pBar != nullptr)
        m_arrBars.Add(pBar);
    return pBar;
}

CXTPCommandBar* CXTPCommandBarList::FindCommandBar(UINT nBarID) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrBars[i]->GetBarID() == nBarID)
            return m_arrBars[i];
    }
    return nullptr;
}

BOOL CXTPCommandBarList::Contains(CXTPCommandBar* pBar) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrBars[i] == pBar)
            return TRUE;
    }
    return FALSE;
}

void CXTPCommandBarList::RemoveAll()
{
    for (int i = 0; i < GetCount(); i++)
        m_arrBars[i]->InternalRelease();
    m_arrBars.RemoveAll();
}
