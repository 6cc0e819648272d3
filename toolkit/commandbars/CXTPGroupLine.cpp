/*
 * Draws the whole control in one pass: the paint handler only supplies a device context, and
 * DrawGroupLine draws the caption, measures it and gives the rule the width that is left. The
 * theme handle is opened on the first draw and kept for later ones. The text and rule colours are
 * looked up separately, so either can fall back to a system colour without the other.
 */
#include "toolkit/commandbars/CXTPGroupLine.h"

#include <vssym32.h>

#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/MessageMap.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

IMPLEMENT_DYNAMIC(CXTPGroupLine, CStatic)

BEGIN_MESSAGE_MAP(CXTPGroupLine, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CXTPGroupLine::CXTPGroupLine() : m_themeButton(FALSE) {}

void CXTPGroupLine::OnPaint()
{
    CPaintDC dc(this);
    DrawGroupLine(&dc);
}

void CXTPGroupLine::DrawGroupLine(CDC* pDC)
{
    // Opened here and not in the constructor because it needs the control's window. While opening
    // fails, each draw tries again.
    if (m_themeButton.GetThemeHandle() == nullptr)
        m_themeButton.OpenThemeData(m_hWnd, L"BUTTON");
    const BOOL bThemed = m_themeButton.IsAppThemeActive() && m_themeButton.GetThemeHandle() != nullptr;

    COLORREF clrText = DAVGetColorManager()->GetColor(COLOR_BTNTEXT);
    if (bThemed) {
        COLORREF clrTheme = 0;
        if (SUCCEEDED(m_themeButton.GetThemeColor(BP_GROUPBOX, GBS_NORMAL, TMT_TEXTCOLOR, &clrTheme)))
            clrText = clrTheme;
    }

    CString strText;
    CXTPDrawHelpers::GetWindowText(m_hWnd, strText);
    CRect rcClient;
    GetClientRect(&rcClient);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(pDC->GetSafeHdc(), hFont) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);

    const BOOL bRTL = (GetExStyle() & WS_EX_RTLREADING) != 0;
    UINT nFormat = DT_SINGLELINE | DT_VCENTER;
    nFormat |= bRTL ? (DT_RIGHT | DT_RTLREADING) : DT_LEFT;
    CRect rcText = rcClient;
    pDC->DrawText(strText, rcText, nFormat);
    // DT_CALCRECT draws nothing but overwrites the rectangle it is given, so the measuring call
    // works on its own copy.
    CRect rcMeasure = rcClient;
    pDC->DrawText(strText, rcMeasure, DT_SINGLELINE | DT_VCENTER | DT_CALCRECT | (bRTL ? DT_RTLREADING : 0));
    const int nTextWidth = strText.IsEmpty() ? 0 : rcMeasure.Width();

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nGap = pDpi->ScaleX(6);
    CRect rcRule = rcClient;
    // At 100% scaling, a caption 50 wide in a client area from 0 to 200 gives a rule from 56 to
    // 200, or from 0 to 144 when read right to left.
    if (bRTL)
        rcRule.right = rcClient.right - nTextWidth - nGap;
    else
        rcRule.left = rcClient.left + nTextWidth + nGap;
    rcRule.top = rcClient.top + rcClient.Height() / 2;

    COLORREF clrBorder = 0;
    if (bThemed && SUCCEEDED(m_themeButton.GetThemeColor(BP_GROUPBOX, GBS_NORMAL, TMT_BORDERCOLORHINT, &clrBorder))) {
        pDC->FillSolidRect(rcRule.left, rcRule.top, rcRule.Width(), pDpi->ScaleY(1), clrBorder);
    } else {
        pDC->FillSolidRect(rcRule.left, rcRule.top, rcRule.Width(), 1, DAVGetColorManager()->GetColor(COLOR_BTNSHADOW));
        pDC->FillSolidRect(rcRule.left, rcRule.top + pDpi->ScaleY(1), rcRule.Width(), 1,
                           DAVGetColorManager()->GetColor(COLOR_BTNHIGHLIGHT));
    }
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}
