/*
 * Paints the message bar and its buttons and supplies their sizes. RefreshMetrics copies colours
 * from the colour manager, and the drawing methods use those copies, so a colour change shows only
 * after it runs again. Hot and pressed looks are handed to the owning paint manager through
 * DrawButtonBack.
 */
#include "toolkit/commandbars/CXTPMessageBarPaintManager.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPMessageBar.h"
#include "toolkit/commandbars/CXTPMessageBarButton.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

namespace {

// The close cross of the glyph font.
constexpr WCHAR kGlyphClose = 43;

} // namespace

void CXTPMessageBarPaintManager::RefreshMetrics()
{
    CXTPColorManager* pColors = DAVGetColorManager();
    m_clrBackground.SetCustomValue(pColors->GetColor(15));
    m_clrText.SetCustomValue(pColors->GetColor(18));
    m_clrBorder.SetCustomValue(pColors->GetColor(16));
    m_clrContent.SetCustomValue(pColors->GetColor(24));
}

void CXTPMessageBarPaintManager::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    pDC->FillSolidRect(&rcClient, m_clrBackground);
    CRect rcMessage = pBar->GetMessageRect();
    pDC->Draw3dRect(&rcMessage, m_clrBorder, m_clrBorder);
    // The message area shrinks by one pixel on each side so that the fill leaves the frame
    // visible.
    rcMessage.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcMessage, m_clrContent);
}

BOOL CXTPMessageBarPaintManager::DrawButtonBack(CDC* pDC, CXTPMessageBarButton* pButton)
{
    if (!pButton->m_bPressed && !pButton->m_bHot)
        return FALSE;
    pDC->FillSolidRect(&pButton->m_rcButton, m_clrBackground);
    if (m_pPaintManager != nullptr)
        m_pPaintManager->DrawRectangle(pDC, pButton->m_rcButton, pButton->m_bHot, pButton->m_bPressed, TRUE, FALSE,
                                       FALSE, CXTPCommandBar::xtpBarTypeNormal, CXTPCommandBar::xtpBarTop);
    return TRUE;
}

void CXTPMessageBarPaintManager::DrawBarButton(CDC* pDC, CXTPMessageBarButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    // The result tells whether a hot or pressed look was drawn. The plain fill and frame below are
    // skipped then, as they would cover it.
    const BOOL bBack = DrawButtonBack(pDC, pButton);
    if (pButton->IsCloseButton()) {
        // The cross takes the text colour currently set in the device context, not m_clrText, so
        // the caller's setting decides it.
        DAVGetGlyphFont()->DrawGlyph(pDC, kGlyphClose, pButton->m_rcButton, pDC->GetTextColor());
        return;
    }
    if (!bBack) {
        pDC->FillSolidRect(&pButton->m_rcButton, m_clrBackground);
        pDC->Draw3dRect(&pButton->m_rcButton, m_clrBorder, m_clrBorder);
    }
}

CRect CXTPMessageBarPaintManager::GetCloseButtonRect(int nRight, int nHeight)
{
    const int nSize = DAVGetDpiHelper()->ScaleX(18);
    // Centres the square vertically. Unscaled, nRight 400 and nHeight 31 give a top of 6 and the
    // rectangle (382, 6, 400, 24).
    const int nTop = (nHeight - DAVGetDpiHelper()->ScaleY(18)) / 2;
    return CRect(nRight - nSize, nTop, nRight, nTop + DAVGetDpiHelper()->ScaleY(18));
}

CSize CXTPMessageBarPaintManager::GetButtonSize()
{
    // Taking off the 8 that GetBarHeight adds leaves the caption height: with a caption of 23 the
    // bar is 31 and the button 23. An override of GetBarHeight changes this size too.
    return CSize(DAVGetDpiHelper()->ScaleX(89), GetBarHeight() - DAVGetDpiHelper()->ScaleY(8));
}

int CXTPMessageBarPaintManager::GetBarHeight()
{
    return ::GetSystemMetrics(SM_CYCAPTION) + DAVGetDpiHelper()->ScaleY(8);
}

CRect CXTPMessageBarPaintManager::GetMargins()
{
    return CRect(DAVGetDpiHelper()->ScaleX(5), 0, DAVGetDpiHelper()->ScaleX(5), 0);
}
