// The paint manager's text drawing: captions of controls on one or two
// lines, embossed disabled text, mnemonics, menu texts and text on glass.
#include "toolkit/commandbars/CXTPPaintManager.h"

#include <uxtheme.h>

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

namespace {

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

// "&&" becomes "&", any other "&" goes.
CString WithoutMnemonics(const CString& str)
{
    CString strResult = str;
    // The text is stripped inside the copy's own buffer, which works because removing mnemonics
    // can only shorten it. ReleaseBuffer then takes the new length from the terminator.
    CXTPDrawHelpers::StripMnemonics(strResult.GetBuffer(strResult.GetLength()));
    strResult.ReleaseBuffer();
    return strResult;
}

} // namespace

// Measures the caption and, with bDraw, paints it too, so layout and drawing share one
// calculation. A null DC or control gives an empty size. The size is the same whether or not
// anything is drawn.
CSize CXTPPaintManager::DrawCaptionText(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bDraw, BOOL bVertical,
                                        BOOL bCentered, BOOL bArrow)
{
    if (pDC == nullptr || pControl == nullptr)
        return CSize(0, 0);
    const CString strCaption = pControl->GetCaption();
    const CString strNoPrefix = WithoutMnemonics(strCaption);
    // Measured without mnemonic marks, since they take no room on screen. An empty caption is
    // measured as one space, so it still has the height of a text line.
    const CSize szText = pDC->GetTextExtent(strNoPrefix.IsEmpty() ? CString(L" ") : strNoPrefix);
    const int nArrow = bArrow ? ScaleX(10) + (m_bTextLayoutVariant ? 0 : ScaleX(2)) : 0;

    if (bDraw) {
        const BOOL bSelected = pControl->GetSelected() != 0;
        const BOOL bPopuped = pControl->GetPopuped();
        const BOOL bEnabled = pControl->GetEnabled() != 0;
        if (!bVertical) {
            CRect rcText = rc;
            if (bCentered) {
                // Text and the gap before the arrow are centred as one block. At a scale of 1, a
                // text of 40 in a width of 100 gives a block of 45, so the text spans 27 to 67 and
                // the arrow point lies at 72.
                const int nBlock = szText.cx + (bArrow ? ScaleX(5) : 0);
                rcText.left = rc.left + (rc.Width() - nBlock) / 2;
                rcText.right = rcText.left + szText.cx;
            }
            DrawTextLine(pDC, pControl, strCaption, strNoPrefix, rcText, FALSE, FALSE);
            if (bArrow) {
                // A caption wider than its rectangle would push the arrow far out, so the text end
                // is capped at rc.right before the gap is added.
                const int nTextEnd = std::min(static_cast<int>(rcText.left + szText.cx), static_cast<int>(rc.right));
                DrawDropDownArrow(pDC, pControl, CPoint(nTextEnd + ScaleX(5), rc.CenterPoint().y), bSelected, bPopuped,
                                  bEnabled, FALSE);
            }
        } else {
            // Text turned by 270 degrees runs downwards and lies left of its origin.
            const int nBlock = szText.cx + (bArrow ? ScaleY(5) : 0);
            // The origin is the right edge of the turned text. With a width of 30 and a text
            // height of 16, x is 23, the glyphs cover 7 to 23 and a margin of 7 stays on both
            // sides.
            const int x = rc.left + (rc.Width() + szText.cy) / 2;
            const int y = bCentered ? rc.top + (rc.Height() - nBlock) / 2 : rc.top;
            DrawTextLine(pDC, pControl, strCaption, strNoPrefix, CRect(x, y, x + szText.cy, y + szText.cx), TRUE,
                         FALSE);
            if (bArrow)
                DrawDropDownArrow(pDC, pControl, CPoint(rc.CenterPoint().x, y + szText.cx + ScaleY(5)), bSelected,
                                  bPopuped, bEnabled, TRUE);
        }
    }
    return bVertical ? CSize(szText.cy, szText.cx + nArrow) : CSize(szText.cx + nArrow, szText.cy);
}

// Draws one line already placed by the caller. Both forms of the text are needed: the raw one when
// mnemonics are to be underlined, the stripped one otherwise.
void CXTPPaintManager::DrawTextLine(CDC* pDC, CXTPControl* pControl, const CString& strText,
                                    const CString& strTextNoPrefix, CRect rc, BOOL bVertical, BOOL bCentered)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    const BOOL bGlass = pControl->IsInRibbonCaption();
    UINT nFormat = 0;
    CString strDraw = strTextNoPrefix;
    if (bVertical) {
        // Turned text falls to the left of the rectangle's origin, so clipping to the rectangle
        // would cut it away.
        nFormat = DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE | (bCentered ? DT_CENTER : 0);
    } else if (IsKeyboardCuesShown(pControl->GetParent())) {
        // Without DT_NOPREFIX, DrawText itself consumes the "&" marks and underlines the letter
        // after each.
        strDraw = strText;
        nFormat = DT_SINGLELINE | DT_VCENTER | (bCentered ? DT_CENTER : 0);
    } else {
        // The stripped text may still hold a real "&" that came from "&&". DT_NOPREFIX keeps it
        // from being taken for a mnemonic.
        nFormat = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | (bCentered ? DT_CENTER : 0);
    }

    auto draw = [&](CRect rcLine) {
        if (bVertical)
            pDC->DrawText(strDraw, &rcLine, nFormat);
        else
            DrawTextComposited(pDC, strDraw, rcLine, nFormat, bGlass);
    };
    // The shifted copy goes down first, so the text proper covers it and only an edge shows. The
    // caller's colour must be back before the second pass.
    if (pControl->GetEnabled() == 0 && m_bEmbossedDisabledText) {
        const COLORREF clrOld = pDC->SetTextColor(GetColor(20));
        CRect rcEmboss = rc;
        rcEmboss.OffsetRect(ScaleX(1), ScaleY(1));
        draw(rcEmboss);
        pDC->SetTextColor(clrOld);
    }
    draw(rc);
}

// Splits at the space nearest the middle, testing outwards and left before right. "Paste Special
// Now" has 17 characters, so c is 8; the tests 8, 9, 7, 10, 6, 11, 5 end at 5 and give "Paste" and
// "Special Now". The space itself is dropped. If no space is hit, the whole caption stays in
// strLine1.
void CXTPPaintManager::SplitCaption(const CString& strCaption, CString& strLine1, CString& strLine2) const
{
    strLine1 = strCaption;
    strLine2.Empty();
    const int nFirstSpace = strCaption.Find(L' ');
    // Covers both no space (-1) and a leading one (0), which would leave the first line empty.
    if (nFirstSpace <= 0)
        return;
    const int nLength = strCaption.GetLength();
    const int c = nLength / 2;
    for (int j = 0; j < c - 1; ++j) {
        for (const int nPos : {c - j, c + j + 1}) {
            if (nPos > 0 && nPos < nLength && strCaption[nPos] == L' ') {
                strLine1 = strCaption.Left(nPos);
                strLine2 = strCaption.Mid(nPos + 1);
                return;
            }
        }
    }
}

CSize CXTPPaintManager::DrawTwoLineCaption(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bDraw, BOOL bVertical,
                                           BOOL bArrow)
{
    if (pDC == nullptr || pControl == nullptr)
        return CSize(0, 0);
    CString strLine1;
    CString strLine2;
    if (m_bTwoLineCaptions)
        SplitCaption(pControl->GetCaption(), strLine1, strLine2);
    else
        strLine1 = pControl->GetCaption();
    const CString strLine1NoPrefix = WithoutMnemonics(strLine1);
    const CString strLine2NoPrefix = WithoutMnemonics(strLine2);
    const CSize sz1 = pDC->GetTextExtent(strLine1NoPrefix.IsEmpty() ? CString(L" ") : strLine1NoPrefix);
    // A missing second line has no width but keeps the first line's height, so captions with one
    // and two lines take up the same height.
    const CSize sz2 = strLine2NoPrefix.IsEmpty() ? CSize(0, sz1.cy) : pDC->GetTextExtent(strLine2NoPrefix);
    const int nLine = std::max(sz1.cy, sz2.cy);
    const int nArrow = bArrow ? ScaleX(10) : 0;

    if (bDraw) {
        const BOOL bSelected = pControl->GetSelected() != 0;
        const BOOL bPopuped = pControl->GetPopuped();
        const BOOL bEnabled = pControl->GetEnabled() != 0;
        if (!bVertical) {
            const CRect rcLine1(rc.left, rc.top, rc.right, rc.top + nLine);
            DrawTextLine(pDC, pControl, strLine1, strLine1NoPrefix, rcLine1, FALSE, TRUE);
            // The arrow shares the second line and is centred together with it. Without a second
            // line it stands alone in the middle: a width of 60 and an arrow of 10 give x = 25 and
            // an arrow point at 30.
            const int x = rc.left + (rc.Width() - (static_cast<int>(sz2.cx) + nArrow)) / 2;
            const CRect rcLine2(x, rcLine1.bottom, x + sz2.cx, rcLine1.bottom + nLine);
            if (!strLine2.IsEmpty())
                DrawTextLine(pDC, pControl, strLine2, strLine2NoPrefix, rcLine2, FALSE, FALSE);
            if (bArrow)
                DrawDropDownArrow(pDC, pControl, CPoint(rcLine2.right + nArrow / 2, rcLine2.CenterPoint().y), bSelected,
                                  bPopuped, bEnabled, FALSE);
        } else {
            // Two turned columns, the first line on the right.
            const int x1 = rc.right;
            const int y1 = rc.top + (rc.Height() - static_cast<int>(sz1.cx)) / 2;
            DrawTextLine(pDC, pControl, strLine1, strLine1NoPrefix, CRect(x1, y1, x1 + nLine, y1 + sz1.cx), TRUE,
                         FALSE);
            // Turned text extends left from its origin, so starting one line height further left
            // puts this column directly beside the first.
            const int x2 = rc.right - nLine;
            const int y2 = rc.top + (rc.Height() - (static_cast<int>(sz2.cx) + nArrow)) / 2;
            if (!strLine2.IsEmpty())
                DrawTextLine(pDC, pControl, strLine2, strLine2NoPrefix, CRect(x2, y2, x2 + nLine, y2 + sz2.cx), TRUE,
                             FALSE);
            if (bArrow)
                DrawDropDownArrow(pDC, pControl, CPoint(x2 - nLine / 2, y2 + sz2.cx + nArrow / 2), bSelected, bPopuped,
                                  bEnabled, TRUE);
        }
    }
    // The arrow counts only towards the second line: widths of 50 and 30 with an arrow of 10 give
    // 50, not 60.
    return CSize(std::max(static_cast<int>(sz1.cx), static_cast<int>(sz2.cx) + nArrow),
                 bVertical ? ScaleY(24) : 2 * nLine);
}

// Text on glass needs correct alpha values, which plain DrawText does not write, so it goes
// through a buffered paint. If themes are off, the rectangle is empty or no buffer is obtained,
// control falls through to DrawText.
void CXTPPaintManager::DrawTextComposited(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, BOOL bOnGlass)
{
    if (pDC == nullptr)
        return;
    if (bOnGlass) {
        CXTPWinThemeWrapper wrapper(FALSE);
        wrapper.OpenThemeData(nullptr, L"GLOBALS");
        if (wrapper.IsAppThemeActive() && rc.Width() > 0 && rc.Height() > 0) {
            BP_PAINTPARAMS params = {};
            params.cbSize = sizeof(params);
            HDC hdcPaint = nullptr;
            // Composited theme text requires a top-down DIB. The current background is copied into
            // it first, because the whole buffer is written back at the end.
            HPAINTBUFFER hBuffer =
                wrapper.BeginBufferedPaint(pDC->GetSafeHdc(), &rc, BPBF_TOPDOWNDIB, &params, &hdcPaint);
            if (hBuffer != nullptr && hdcPaint != nullptr) {
                ::BitBlt(hdcPaint, rc.left, rc.top, rc.Width(), rc.Height(), pDC->GetSafeHdc(), rc.left, rc.top,
                         SRCCOPY);
                // The buffer's DC does not inherit the font of pDC, so it is selected by hand and
                // taken out again before the buffer is closed.
                HGDIOBJ hOldFont = ::SelectObject(hdcPaint, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
                DTTOPTS options = {};
                options.dwSize = sizeof(options);
                options.dwFlags = DTT_TEXTCOLOR | DTT_COMPOSITED;
                options.crText = pDC->GetTextColor();
                wrapper.DrawThemeTextEx(hdcPaint, 0, 0, strText, -1, nFormat, &rc, &options);
                ::SelectObject(hdcPaint, hOldFont);
                // TRUE copies the finished buffer to the target DC.
                wrapper.EndBufferedPaint(hBuffer, TRUE);
                return;
            }
        }
    }
    pDC->DrawText(strText, &rc, nFormat);
}

CSize CXTPPaintManager::DrawMenuText(CDC* pDC, const CString& strText, CRect rc, UINT nFlags, BOOL bDraw,
                                     BOOL bSelected, BOOL bEnabled)
{
    if (pDC == nullptr)
        return CSize(0, 0);
    CRect rcCalc(0, 0, 0, 0);
    // The measurement runs in both modes, with its own rectangle and flags, so neither rc nor
    // nFlags affects the returned size.
    pDC->DrawText(strText, &rcCalc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    if (bDraw) {
        nFlags |= DT_SINGLELINE | DT_VCENTER;
        // A selected item is not embossed, even when it is disabled.
        if (!bEnabled && !bSelected && m_bEmbossedDisabledText) {
            const COLORREF clrOld = pDC->SetTextColor(GetColor(20));
            CRect rcEmboss = rc;
            rcEmboss.OffsetRect(ScaleX(1), ScaleY(1));
            pDC->DrawText(strText, &rcEmboss, nFlags);
            pDC->SetTextColor(clrOld);
        }
        pDC->DrawText(strText, &rc, nFlags);
    }
    return rcCalc.Size();
}
