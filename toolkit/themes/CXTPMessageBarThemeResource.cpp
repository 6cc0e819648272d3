/*
 * Paints the message bar and its buttons from the colours and images of the resource theme,
 * reached through m_pTheme. FillMessageBar lays down the bar colour, the message frame and the
 * gradient inside it. DrawBarButton picks a fill and frame for the button's state, then passes
 * close buttons to DrawCloseImage for the picture on top. GetButtonSize and GetBarHeight prefer
 * the theme's values and otherwise ask the base class.
 */
#include "toolkit/themes/CXTPMessageBarThemeResource.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPMessageBar.h"
#include "toolkit/commandbars/CXTPMessageBarButton.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/themes/CXTPResourceTheme.h"

namespace {

constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kCloseStates = 5;

void Fill(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNone && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clr);
}

void Frame(CDC* pDC, const CRect& rc, COLORREF clr)
{
    if (clr != kNone && !rc.IsRectEmpty())
        pDC->Draw3dRect(&rc, clr, clr);
}

BOOL IsStyleLoaded()
{
    // Asked again at each use instead of being remembered, so loading or dropping a style takes
    // effect at the next paint.
    return DAVGetResourceImages()->IsValid();
}

} // namespace

CXTPMessageBarThemeResource::CXTPMessageBarThemeResource(CXTPResourceTheme* pTheme)
    : CXTPMessageBarPaintManager(pTheme), m_pTheme(pTheme)
{}

void CXTPMessageBarThemeResource::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr || m_pTheme == nullptr)
        return;
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    Fill(pDC, rcClient, m_pTheme->m_clrMessageBar);

    CRect rcMessage = rcClient;
    const CRect rcPadding = GetMargins();
    rcMessage.DeflateRect(rcPadding.left, rcPadding.top, rcPadding.right, rcPadding.bottom);
    // Room for the close button is kept free only when the bar has one. At 100% scaling, a client
    // width of 500 with a right margin of 5 ends the message area at 495, or at 477 with a close
    // button.
    if (pBar->FindButton(SC_CLOSE) != nullptr)
        rcMessage.right -= DAVGetDpiHelper()->ScaleX(18);
    Frame(pDC, rcMessage, m_pTheme->m_clrMessageBarFrame);
    rcMessage.DeflateRect(1, 1);
    const CXTPPaintManagerColorGradient& grc = m_pTheme->m_grcMessageBar;
    // Both ends of the gradient must be real colours; if either is missing the bar colour shows
    // through. The empty test covers a bar too small for its margins and frame.
    if (!rcMessage.IsRectEmpty() && static_cast<COLORREF>(grc.clrFirst) != kNone &&
        static_cast<COLORREF>(grc.clrSecond) != kNone)
        DAVGetDrawHelpers()->FillColorGradient(pDC, &rcMessage, grc, FALSE);
}

void CXTPMessageBarThemeResource::DrawBarButton(CDC* pDC, CXTPMessageBarButton* pButton)
{
    if (pDC == nullptr || pButton == nullptr)
        return;
    const CRect& rc = pButton->m_rcButton;
    CXTPColorManager* pColors = DAVGetColorManager();
    const BOOL bClose = pButton->IsCloseButton();
    // The order of the branches matters: a pressed close button is usually hot too and would
    // otherwise get the hot colours. Ordinary buttons have no pressed look of their own. A close
    // button that matches no branch gets no back at all, just its image.
    if (bClose && pButton->m_bPressed && IsStyleLoaded()) {
        Fill(pDC, rc, pColors->GetColor(33));
        Frame(pDC, rc, pColors->GetColor(50));
    } else if (pButton->m_bHot && IsStyleLoaded()) {
        Fill(pDC, rc, pColors->GetColor(31));
        Frame(pDC, rc, pColors->GetColor(32));
    } else if (!bClose) {
        Fill(pDC, rc, RGB(255, 255, 255));
        // With no theme the colour is kNone, which makes Frame do nothing.
        Frame(pDC, rc, m_pTheme != nullptr ? static_cast<COLORREF>(m_pTheme->m_clrMessageBarFrame) : kNone);
    }
    if (bClose)
        DrawCloseImage(pDC, rc);
}

void CXTPMessageBarThemeResource::DrawCloseImage(CDC* pDC, const CRect& rcButton)
{
    if (m_pTheme == nullptr || !IsStyleLoaded())
        return;
    CXTPResourceImage* pImage = m_pTheme->LoadImage(L"FRAMECAPTIONCLOSE17");
    // Too small to hold its states: skipped rather than drawn from rows it lacks.
    if (pImage == nullptr || pImage->GetWidth() <= 0 || pImage->GetHeight() < kCloseStates)
        return;
    // Takes the first of the five states whatever the button is doing; hot and pressed show in the
    // fill behind the image.
    const CRect rcSrc = pImage->GetSource(0, kCloseStates);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CSize sz(pDpi->ScaleX(rcSrc.Width()), pDpi->ScaleY(rcSrc.Height()));
    // Centres the scaled image in the button. An image 10 wide in a button 18 wide starts 4 pixels
    // in; one larger than the button gets a negative offset and sticks out on both sides.
    const CPoint pt(rcButton.left + (rcButton.Width() - sz.cx) / 2, rcButton.top + (rcButton.Height() - sz.cy) / 2);
    pImage->DrawImageTransparent(pDC, CRect(pt, sz), rcSrc, CRect(0, 0, 0, 0), kMagenta);
}

CSize CXTPMessageBarThemeResource::GetButtonSize()
{
    // Width and height count only as a pair: a style size of 80 by 0 is ignored as a whole.
    if (m_pTheme != nullptr && m_pTheme->m_szMessageBarDefaultButton.cx > 0 &&
        m_pTheme->m_szMessageBarDefaultButton.cy > 0)
        return m_pTheme->m_szMessageBarDefaultButton;
    return CXTPMessageBarPaintManager::GetButtonSize();
}

int CXTPMessageBarThemeResource::GetBarHeight()
{
    // A height of zero or less counts as not given.
    if (m_pTheme != nullptr && m_pTheme->m_nMessageBarHeight > 0)
        return m_pTheme->m_nMessageBarHeight;
    return CXTPMessageBarPaintManager::GetBarHeight();
}
