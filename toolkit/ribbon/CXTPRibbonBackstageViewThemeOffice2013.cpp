/*
 * Paints the backstage's command column in flat colours. The constructor reads the colours and
 * image prefixes through the style's resource images with built-in defaults, and the drawing
 * methods use these stored values. FillBackground lays down the column colour first, then
 * DrawControl covers one row at a time, so a row's resting colour equals the column's. Each draw
 * asks the view which control is hot, focused or active, so the painter keeps no row state of its
 * own.
 */
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeOffice2013.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/ribbon/CXTPRibbonBackstageView.h"

namespace {

constexpr LPCWSTR kSection = L"CommandBars.Ribbon.Backstage";
constexpr int kThemeOffice2013Back = 17;
// Caption indent of the theme with the back button, not scaled.
constexpr int kBackThemeTextIndent = 26;

} // namespace

CXTPRibbonBackstageViewThemeOffice2013::CXTPRibbonBackstageViewThemeOffice2013()
    : m_clrButtonBackNormal(ReadColor(L"ButtonBackNormal", RGB(43, 87, 154))),
      m_clrButtonBackSelected(ReadColor(L"ButtonBackSelected", RGB(62, 109, 181))),
      m_clrButtonBackHighlighted(ReadColor(L"ButtonBackHighlighted", RGB(25, 71, 138))),
      m_clrButtonTextNormal(ReadColor(L"ButtonTextNormal", RGB(255, 255, 255))),
      m_clrButtonTextDisabled(ReadColor(L"ButtonTextDisabled", RGB(62, 109, 181))),
      m_clrButtonTextSelected(ReadColor(L"ButtonTextSelected", RGB(255, 255, 255))),
      m_clrButtonTextHighlighted(ReadColor(L"ButtonTextHighlighted", RGB(255, 255, 255))),
      m_strImagePrefixHighlighted(DAVGetResourceImages()->GetImageString(kSection, L"ButtonImagePrefixHighlighted", L"")),
      m_strImagePrefixNormal(DAVGetResourceImages()->GetImageString(kSection, L"ButtonImagePrefixNormal", L""))
{
    m_nCommandHeight = 37;
    m_nTabHeight = 37;
    m_nMenuMargin = 0;
    m_nCommandGap = 0;
    m_nTabGap = 0;
    m_nSeparatorHeight = 21;
}

// Reads from the same section for every key, so a derived theme finds the same entries and differs
// just in the defaults it passes.
COLORREF CXTPRibbonBackstageViewThemeOffice2013::ReadColor(LPCTSTR lpszKey, COLORREF clrDefault)
{
    return DAVGetResourceImages()->GetImageColor(kSection, lpszKey, clrDefault);
}

CString CXTPRibbonBackstageViewThemeOffice2013::GetBackButtonImageName(BOOL bHot, BOOL bRightToLeft) const
{
    // The size follows the 35-unit square that DrawControl draws into, so the two numbers must
    // change together. At 96 DPI the value is 35 and picks SMALL, at 120 DPI about 44 picks
    // MEDIUM, and at 144 DPI at least 52 picks LARGE.
    const int s = DAVGetDpiHelper()->ScaleY(35);
    const LPCWSTR lpszSize = s <= 42 ? L"SMALL" : s <= 51 ? L"MEDIUM" : L"LARGE";
    CString strName = bHot ? m_strImagePrefixHighlighted : m_strImagePrefixNormal;
    strName += L"BACKSTAGE_BACK_BUTTON_";
    strName += lpszSize;
    if (bRightToLeft)
        strName += L"_RTL";
    return strName;
}

void CXTPRibbonBackstageViewThemeOffice2013::FillBackground(CDC* pDC, CXTPRibbonBackstageView* pView)
{
    CRect rc;
    pView->GetClientRect(&rc);
    pDC->FillSolidRect(rc, m_clrButtonBackNormal);
    // In theme 17 the area right of the column gets the page colour over the first fill; in other
    // themes the whole client area keeps the column colour.
    if (pView->GetTheme() == kThemeOffice2013Back)
        pDC->FillSolidRect(CRect(pView->GetMenuWidth(), rc.top, rc.right, rc.bottom), pView->GetPageBackgroundColor());
}

void CXTPRibbonBackstageViewThemeOffice2013::DrawControl(CDC* pDC, CXTPRibbonBackstageView* pView,
                                                         CXTPControl* pControl)
{
    if (!pControl->IsVisible())
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rc = pControl->GetRect();
    if (CXTPRibbonBackstageView::IsSeparator(pControl)) {
        // The line sits in the middle of the row and is inset equally at both ends: a row 21 high
        // with its top at 100 gets its line at y = 110.
        const int nIndent = GetTextIndent() + GetMenuMargin();
        const int y = rc.top + rc.Height() / 2;
        pDC->FillSolidRect(CRect(rc.left + nIndent, y, rc.right - nIndent, y + pDpi->ScaleY(1)), m_clrButtonTextDisabled);
        return;
    }

    const BOOL bEnabled = pControl->GetEnabled() != 0;
    const BOOL bFocused = pView->IsFocusedControl(pControl);
    // Keyboard focus gives a command the same look as the pointer does; a tab becomes hot from the
    // pointer alone.
    const BOOL bHot = pView->IsHotControl(pControl) || (bFocused && CXTPRibbonBackstageView::IsCommand(pControl));
    COLORREF clrText = m_clrButtonTextNormal;
    COLORREF clrBack = m_clrButtonBackNormal;
    // The order of the tests sets the priority. Disabled comes first, so a disabled row may show
    // the highlight but keeps its disabled text colour; hot comes before active, so the active tab
    // shows the highlight while the pointer is on it.
    if (!bEnabled) {
        clrText = m_clrButtonTextDisabled;
        clrBack = bHot || bFocused ? m_clrButtonBackHighlighted : m_clrButtonBackNormal;
    } else if (bHot) {
        clrText = m_clrButtonTextHighlighted;
        clrBack = m_clrButtonBackHighlighted;
    } else if (pView->IsActiveTab(pControl)) {
        clrText = m_clrButtonTextSelected;
        clrBack = m_clrButtonBackSelected;
    }
    pDC->FillSolidRect(rc, clrBack);

    const int nLeft = pView->GetTheme() == kThemeOffice2013Back ? rc.left + kBackThemeTextIndent
                                                                 : rc.left + GetTextIndent() + GetMenuMargin();
    const CRect rcText(nLeft, rc.top + pDpi->ScaleY(2), rc.right - pDpi->ScaleX(2), rc.bottom - pDpi->ScaleY(2));

    // The row background is already filled, so the image lies over the hot or normal colour. If no
    // image can be loaded, control falls through and the button shows its caption like any other
    // row.
    if (pControl->GetID() == CXTPRibbonBackstageView::kBackButtonId) {
        CXTPResourceImages* pImages = DAVGetResourceImages();
        CXTPResourceImage* pImage =
            pImages->IsValid() ? pImages->LoadImage(GetBackButtonImageName(bHot, pView->IsLayoutRTL())) : nullptr;
        if (pImage != nullptr) {
            const int s = pDpi->ScaleY(35);
            const int nTop = rc.top + pDpi->ScaleY(7);
            // The destination is a square that starts 3 pixels left of the caption indent; with a
            // row at left 0 and 96 DPI it spans x from 23 to 58.
            pImage->DrawImage(pDC, CRect(rcText.left - 3, nTop, rcText.left - 3 + s, nTop + s), pImage->GetSource(0, 1));
            return;
        }
    }

    // Commands and tabs share the command font here. The old font goes back into the DC at the
    // end, because a GDI font must not stay selected in a DC that the painter does not own.
    CFont* pOldFont = pDC->SelectObject(pView->GetCommandFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    CRect rcDraw = rcText;
    pDC->DrawText(pControl->GetCaption(), rcDraw, kTextFormat);
    pDC->SelectObject(pOldFont);
}
