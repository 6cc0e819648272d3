/*
 * Measures and draws a flat white tip with an optional bold title above word-wrapped text.
 * GetTipSize and DrawContent each work out the layout for themselves from the same margin, padding
 * and title gap, so a change to one must be made in the other, or text is cut off or left with
 * empty space.
 */
#include "toolkit/foundation/COffice2013ToolTip.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"

CSize CXTPToolTipContext::COffice2013ToolTip::GetPadding() const
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // A title brings wider padding, 12 by 7 instead of 5 by 5 before DPI scaling.
    return m_strTitle.IsEmpty() ? CSize(pDpi->ScaleX(5), pDpi->ScaleY(5)) : CSize(pDpi->ScaleX(12), pDpi->ScaleY(7));
}

CSize CXTPToolTipContext::COffice2013ToolTip::GetTipSize(TOOLITEM* pTool)
{
    const CString strText = GetToolText(pTool);
    if (strText.IsEmpty())
        return CSize(0, 0);
    CClientDC dc(this);
    const CRect rcMargin = m_pContext->GetMargin();
    const CSize szPadding = GetPadding();
    const int nExtraX = rcMargin.left + rcMargin.right + szPadding.cx * 2;
    const int nExtraY = rcMargin.top + rcMargin.bottom + szPadding.cy * 2;
    const int nMaxWidth = GetMaxTipWidth();

    CSize szTitle(0, 0);
    if (!m_strTitle.IsEmpty()) {
        CXTPFontDC font(&dc, m_pContext->GetBoldFont());
        CRect rcTitle(0, 0, 0, 0);
        dc.DrawText(m_strTitle, &rcTitle, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
        // The scaled 6 is the gap below the title; DrawContent moves the text down by the same
        // amount.
        szTitle = CSize(rcTitle.Width(), rcTitle.Height() + DAVGetDpiHelper()->ScaleY(6));
    }
    CXTPFontDC font(&dc, m_pContext->GetFont());
    // The text wraps in what margin and padding leave: a maximum of 300 with no margin and padding
    // of 5 gives 290. The floor of 1 keeps the width positive when they use up everything.
    CRect rcText(0, 0, std::max(nMaxWidth - nExtraX, 1), 0);
    dc.DrawText(strText, &rcText, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
    CSize sz = rcText.Size();
    if (!m_strTitle.IsEmpty()) {
        // A title wider than the text widens the tip, up to the maximum: text of 120 and a title
        // of 180 give 180. Margin and padding are added afterwards.
        sz.cx = std::max(static_cast<int>(sz.cx), std::min(nMaxWidth, static_cast<int>(szTitle.cx)));
        sz.cy += szTitle.cy;
    }
    return CSize(sz.cx + nExtraX, sz.cy + nExtraY);
}

void CXTPToolTipContext::COffice2013ToolTip::DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc)
{
    if (pDC == nullptr || pTool == nullptr || pTool->IsEmpty())
        return;
    const CRect rcMargin = m_pContext->GetMargin();
    rc.DeflateRect(rcMargin.left, rcMargin.top, rcMargin.right, rcMargin.bottom);
    const CSize szPadding = GetPadding();
    rc.DeflateRect(szPadding.cx, szPadding.cy);
    // Title and text share these flags, so both align right for a right-to-left tool.
    const UINT nRTLFlags = IsToolRTL(pTool) ? DT_RTLREADING | DT_RIGHT : 0;
    const COLORREF clrOld = pDC->SetTextColor(RGB(93, 93, 93));
    if (!m_strTitle.IsEmpty()) {
        CXTPFontDC font(pDC, m_pContext->GetBoldFont());
        pDC->DrawText(m_strTitle, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | nRTLFlags);
        rc.top += pDC->GetTextExtent(m_strTitle).cy + DAVGetDpiHelper()->ScaleY(6);
    }
    pDC->DrawText(pTool->strText, &rc, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK | nRTLFlags);
    // The device context belongs to the caller, so its text colour is put back.
    pDC->SetTextColor(clrOld);
}

void CXTPToolTipContext::COffice2013ToolTip::DrawBackground(CDC* pDC, TOOLITEM*, CRect rc)
{
    if (pDC == nullptr)
        return;
    // The fill comes first because it would cover the border.
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    pDC->Draw3dRect(&rc, RGB(190, 190, 190), RGB(190, 190, 190));
}
