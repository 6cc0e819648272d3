/*
 * Draws a flat message bar and its buttons from solid fills, one-pixel lines and a font glyph.
 * RefreshMetrics loads the colours from the style's INI section, and FillMessageBar and
 * DrawBarButton read them back, so it has to run before painting and again after a style change. A
 * colour of -1 switches off the fill or frame that uses it. GetCloseButtonRect works apart from
 * the colours and just places the close cross.
 */
#include "toolkit/themes/CXTPMessageBarThemeOffice2013.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPMessageBar.h"
#include "toolkit/commandbars/CXTPMessageBarButton.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

constexpr LPCTSTR kSection = L"CommandBars.MessageBar";
// The close cross of the glyph font.
constexpr WCHAR kGlyphClose = 43;

void FillFlat(CDC* pDC, const CRect& rc, COLORREF clr)
{
    // Without this test -1 would go on to FillSolidRect as if it were a real colour.
    if (clr != COLORREF(-1) && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

} // namespace

void CXTPMessageBarThemeOffice2013::RefreshMetrics()
{
    // The last argument is the fallback for a style that does not give the key, so the bar has
    // usable colours even with no INI entries.
    m_clrText.SetStandardValue(DAVIniColor(kSection, L"Text", RGB(119, 119, 119)));
    m_clrTextHighlight.SetStandardValue(DAVIniColor(kSection, L"TextHilite", RGB(68, 68, 68)));
    m_clrBackground.SetStandardValue(DAVIniColor(kSection, L"Back", RGB(252, 247, 182)));
    m_clrBorder.SetStandardValue(DAVIniColor(kSection, L"Border", RGB(215, 216, 137)));
    m_clrButtonBack.SetStandardValue(DAVIniColor(kSection, L"ButtonBack", RGB(253, 253, 253)));
    m_clrButtonBackHighlight.SetStandardValue(DAVIniColor(kSection, L"ButtonBackHilite", RGB(240, 240, 240)));
    m_clrButtonBackPushed.SetStandardValue(DAVIniColor(kSection, L"ButtonBackPushed", RGB(198, 198, 198)));
    m_clrButtonBorder.SetStandardValue(DAVIniColor(kSection, L"ButtonBorder", RGB(171, 171, 171)));
    m_clrButtonBorderHighlight.SetStandardValue(DAVIniColor(kSection, L"ButtonBorderHilite", RGB(198, 198, 198)));
    m_clrButtonBorderPushed.SetStandardValue(DAVIniColor(kSection, L"ButtonBorderPushed", RGB(171, 171, 171)));
}

void CXTPMessageBarThemeOffice2013::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    pBar->GetClientRect(&rc);
    // The background covers the whole client area, so the edge lines have to come after it.
    FillFlat(pDC, rc, m_clrBackground);
    const COLORREF clrBorder = m_clrBorder;
    if (m_bBorderLeft)
        FillFlat(pDC, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), clrBorder);
    if (m_bBorderTop)
        FillFlat(pDC, CRect(rc.left, rc.top, rc.right, rc.top + 1), clrBorder);
    // The right and bottom of a rectangle are exclusive: in a bar 300 wide the last column runs
    // from 299 to 300.
    if (m_bBorderRight)
        FillFlat(pDC, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), clrBorder);
    if (m_bBorderBottom)
        FillFlat(pDC, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), clrBorder);
}

void CXTPMessageBarThemeOffice2013::DrawBarButton(CDC* pDC, CXTPMessageBarButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    if (pButton->IsCloseButton()) {
        // The close button is a bare glyph with no back or frame, and hot and pressed look the
        // same.
        const BOOL bActive = pButton->m_bHot || pButton->m_bPressed;
        DAVGetGlyphFont()->DrawGlyph(pDC, kGlyphClose, pButton->m_rcButton,
                                     bActive ? m_clrTextHighlight : m_clrText);
        return;
    }
    // Pressed is tested before hot, because a button held down under the mouse can be both and
    // should show its pushed colours. The frame below follows the same order.
    const CXTPPaintManagerColor& clrBack = pButton->m_bPressed ? m_clrButtonBackPushed
                                           : pButton->m_bHot   ? m_clrButtonBackHighlight
                                                               : m_clrButtonBack;
    const CXTPPaintManagerColor& clrFrame = pButton->m_bPressed ? m_clrButtonBorderPushed
                                            : pButton->m_bHot   ? m_clrButtonBorderHighlight
                                                                : m_clrButtonBorder;
    FillFlat(pDC, pButton->m_rcButton, clrBack);
    // Drawn after the fill, which covers the same rectangle and would otherwise hide the frame.
    if (static_cast<COLORREF>(clrFrame) != COLORREF(-1) && !pButton->m_rcButton.IsRectEmpty())
        pDC->Draw3dRect(&pButton->m_rcButton, clrFrame, clrFrame);
}

CRect CXTPMessageBarThemeOffice2013::GetCloseButtonRect(int nRight, int nHeight)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Centres an 8-unit square vertically, 11 units in from the right. At 100% scaling, nRight 400
    // and nHeight 30 give a top of (30 - 8) / 2 = 11 and a rectangle from (381, 11) to (389, 19).
    const int nTop = (nHeight - pDpi->ScaleY(8)) / 2;
    return CRect(nRight - pDpi->ScaleX(11) - pDpi->ScaleX(8), nTop, nRight - pDpi->ScaleX(11), nTop + pDpi->ScaleY(8));
}
