#include "toolkit/commandbars/CXTPCustomizeDragContext.h"

#include "toolkit/commandbars/CXTPCommandBar.h"

CXTPCustomizeDragContext::CXTPCustomizeDragContext(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars)
{
}

void CXTPCustomizeDragContext::Register(CXTPCommandBar* pBar)
{
    if (pBar != nullptr && !IsRegistered(pBar))
        m_arrTargets.Add(pBar);
}

void CXTPCustomizeDragContext::Unregister(CXTPCommandBar* pBar)
{
    for (INT_PTR i = 0; i < m_arrTargets.GetSize(); i++) {
        if (m_arrTargets[i] == pBar) {
            m_arrTargets.RemoveAt(i);
            return;
        }
    }
}

BOOL CXTPCustomizeDragContext::IsRegistered(const CXTPCommandBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrTargets.GetSize(); i++) {
        if (m_arrTargets[i] == pBar)
            return TRUE;
    }
    return FALSE;
}
