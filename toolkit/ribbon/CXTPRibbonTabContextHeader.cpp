/*
 * Fills a context header from the tab it starts with, and frees and searches the list of headers.
 */
#include "toolkit/ribbon/CXTPRibbonTabContextHeader.h"

#include "toolkit/ribbon/CXTPRibbonTab.h"

CXTPRibbonTabContextHeader::CXTPRibbonTabContextHeader(CXTPRibbonTab* pTab) : m_pFirstTab(pTab), m_pLastTab(pTab)
{
    if (pTab == nullptr)
        return;
    m_strCaption = pTab->GetContextCaption();
    m_nColor = pTab->GetContextColor();
    pTab->SetContextHeader(this);
}

void CXTPRibbonTabContextHeaders::RemoveAll()
{
    for (int i = 0; i < GetCount(); i++)
        delete m_arrHeaders[i];
    // The deleted pointers leave the array at once, so a later call, such as the destructor's,
    // finds nothing to delete twice.
    m_arrHeaders.RemoveAll();
}

CXTPRibbonTabContextHeader* CXTPRibbonTabContextHeaders::HitTest(CPoint pt) const
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrHeaders[i]->m_rcRect.PtInRect(pt))
            return m_arrHeaders[i];
    }
    return nullptr;
}
