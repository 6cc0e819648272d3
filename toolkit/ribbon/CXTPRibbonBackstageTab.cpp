/*
 * Carries a page window's handle and minimum size with a column entry. Clone makes an empty tab
 * and lets Copy fill it. The handle itself is copied, so a clone and its source name the same
 * window.
 */
#include "toolkit/ribbon/CXTPRibbonBackstageTab.h"

#include "platform/classlib/CWnd.h"

IMPLEMENT_SERIAL(CXTPRibbonBackstageTab, CXTPControl, 42 | VERSIONABLE_SCHEMA)

CXTPControl* CXTPRibbonBackstageTab::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonBackstageTab();
    pClone->Copy(this, bRecursive);
    return pClone;
}

void CXTPRibbonBackstageTab::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (pControl == nullptr || pControl == this)
        return;
    CXTPControl::Copy(pControl, bRecursive);
    // Another kind of control gives only its common part, and the page fields stay unchanged.
    if (!pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonBackstageTab)))
        return;
    const auto* pTab = static_cast<CXTPRibbonBackstageTab*>(pControl);
    m_hwndControl = pTab->m_hwndControl;
    m_nControlPaneMinWidth = pTab->m_nControlPaneMinWidth;
    m_nControlPaneMinHeight = pTab->m_nControlPaneMinHeight;
}

CWnd* CXTPRibbonBackstageTab::GetControlPane() const
{
    return m_hwndControl != nullptr ? CWnd::FromHandle(m_hwndControl) : nullptr;
}
