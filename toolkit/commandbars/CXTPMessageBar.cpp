/*
 * Holds the bar's buttons and works out the space left for its content. GetContentRect starts from
 * the client area, takes off the paint manager's margins, then makes room for a close button if
 * FindButton finds one.
 */
#include "toolkit/commandbars/CXTPMessageBar.h"

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

CXTPMessageBarButton* CXTPMessageBar::AddButton(UINT nId, const CRect& rc)
{
    // Each button is allocated on its own, so returned pointers stay valid when the vector grows.
    m_arrButtons.push_back(std::make_unique<CXTPMessageBarButton>(rc, nId));
    return m_arrButtons.back().get();
}

CXTPMessageBarButton* CXTPMessageBar::FindButton(UINT nId) const
{
    for (const auto& pButton : m_arrButtons)
        if (pButton->m_nId == nId)
            return pButton.get();
    return nullptr;
}

CRect CXTPMessageBar::GetContentRect() const
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        ::GetClientRect(m_hWnd, &rc);
    if (CXTPPaintManager* pPaintManager = GetPaintManager()) {
        const CRect& rcMargin = pPaintManager->m_rcMessageBarMargin;
        rc.DeflateRect(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom);
    }
    // With a client width of 400, side margins of 5 and no scaling, the right edge goes from 395
    // to 377.
    if (FindButton(SC_CLOSE) != nullptr)
        rc.right -= DAVGetDpiHelper()->ScaleX(18);
    return rc;
}

CXTPPaintManager* CXTPMessageBar::GetPaintManager() const
{
    return m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : DAVGetPaintManager();
}
