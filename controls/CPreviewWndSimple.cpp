/*
 * Shows a picture in a child window, optionally blended through a mask over a checkerboard, with
 * captions and a blinking row of progress cells on top. The setters change m_shown or m_mask,
 * RebuildComposite derives m_composite from the two, and Redraw paints the result at once. OnPaint
 * prefers m_composite and falls back to m_shown, so code that changes either input must rebuild
 * before it redraws, or the window keeps showing the earlier blend. The blink timer only flips
 * m_bBlink and invalidates; the look of the cells is decided in OnPaint.
 */
#include "controls/CPreviewWndSimple.h"

#include <algorithm>

#include "controls/CMemDC2.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

const COLORREF kDark = RGB(16, 16, 16);
const COLORREF kCell = RGB(82, 108, 181);

} // namespace

BEGIN_MESSAGE_MAP(CPreviewWndSimple, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CPreviewWndSimple::CPreviewWndSimple() = default;

CPreviewWndSimple::~CPreviewWndSimple() = default;

// Takes over the placeholder's position: its rectangle arrives in screen coordinates and must be
// converted to the dialog's client coordinates, because a child window is placed relative to its
// parent.
BOOL CPreviewWndSimple::CreateFromPlaceholder(CWnd* pDialog, CWnd* pPlaceholder)
{
    if (pDialog == nullptr || pPlaceholder == nullptr)
        return FALSE;
    CRect rect;
    pPlaceholder->GetWindowRect(&rect);
    pDialog->ScreenToClient(&rect);
    if (!Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pDialog, kControlId))
        return FALSE;
    // The picture area is one pixel smaller than the window each way, so a 200 by 150 placeholder
    // gives 199 by 149. SetImage and SetSource fit pictures into this area.
    m_nAreaWidth = rect.Width() - 1;
    m_nAreaHeight = rect.Height() - 1;
    ShowWindow(SW_SHOW);
    return TRUE;
}

CSize CPreviewWndSimple::ClientSize() const
{
    CRect rc;
    if (m_hWnd != nullptr)
        GetClientRect(&rc);
    return CSize(rc.Width(), rc.Height());
}

void CPreviewWndSimple::Redraw()
{
    // RDW_UPDATENOW makes the paint happen before this call returns, so every member OnPaint reads
    // must be up to date by now.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The blend exists only while mask and picture have exactly the same size. Otherwise m_composite
// stays freed and OnPaint draws the plain picture, which is how a mask of another size drops out
// after a picture change.
void CPreviewWndSimple::RebuildComposite()
{
    m_composite.Free();
    if (!m_mask.IsValid() || !m_shown.IsValid() || m_mask.GetWidth() != m_shown.GetWidth() ||
        m_mask.GetHeight() != m_shown.GetHeight())
        return;
    m_composite.CopyFrom(m_shown);
    m_composite.SetAlphaFromPlane(m_mask.GetData(), m_mask.GetWidth(), m_mask.GetHeight());
    m_composite.CompositeOverChecker(40);
}

void CPreviewWndSimple::Reset()
{
    m_pSource = nullptr;
    m_pMaskSource = nullptr;
    m_strTopCaption.Empty();
    const CSize size = ClientSize();
    m_shown.Create(size.cx, size.cy);
    m_nDisplayWidth = size.cx;
    m_nDisplayHeight = size.cy;
    m_bStretched = FALSE;
    m_dScale = 1.0;
    RebuildComposite();
}

// Replaces m_back only. OnPaint does not read it, so the picture on screen stays as it was.
void CPreviewWndSimple::ResetBackBuffer()
{
    m_pSource = nullptr;
    m_pMaskSource = nullptr;
    const CSize size = ClientSize();
    m_back.Create(size.cx, size.cy);
}

void CPreviewWndSimple::SetImage(const BYTE* pPixels, int nWidth, int nHeight, BOOL b32Bit)
{
    m_pSource = nullptr;
    m_pMaskSource = nullptr;
    if (pPixels == nullptr || nWidth <= 0 || nHeight <= 0) {
        m_shown.Free();
        RebuildComposite();
        Redraw();
        return;
    }
    // Fitted into the area, never enlarged.
    int nDisplayWidth = std::min(m_nAreaWidth, nWidth);
    // Width is limited first and height follows from it. With an area of 199 by 149, a 400 by 200
    // picture becomes 199 by 99; a 400 by 400 one would be 199 high, so the branch below makes it
    // 149 by 149.
    int nDisplayHeight = static_cast<int>(static_cast<double>(nDisplayWidth) * nHeight / nWidth);
    if (nDisplayHeight > m_nAreaHeight) {
        nDisplayHeight = std::min(m_nAreaHeight, nHeight);
        nDisplayWidth = static_cast<int>(nDisplayHeight / (static_cast<double>(nHeight) / nWidth));
    }
    m_nDisplayWidth = nDisplayWidth;
    m_nDisplayHeight = nDisplayHeight;
    // The pixels keep their full size here and are shrunk only while painting, so the scale stays
    // 1.
    m_dScale = 1.0;
    m_bStretched = TRUE;
    if (b32Bit)
        m_shown.SetFromBGRA(pPixels, nWidth, nHeight);
    else
        m_shown.SetFromRGB(pPixels, nWidth, nHeight);
    RebuildComposite();
    Redraw();
}

void CPreviewWndSimple::SetSource(CQuickBitmap* pSource, BOOL bResample)
{
    if (pSource == nullptr || !pSource->IsValid()) {
        m_shown.Free();
        RebuildComposite();
        Redraw();
        return;
    }
    m_pSource = pSource;
    m_pMaskSource = nullptr;
    const double dRatio = static_cast<double>(pSource->GetHeight()) / pSource->GetWidth();
    // Height the picture would have at full area width. In a 199 by 149 area, a 100 by 50 source
    // gives 99, so it is enlarged to 199 by 99 with scale 1.99; a 300 by 600 source gives 398, so
    // the height is capped at 149 and the width becomes 74.
    const int g = static_cast<int>(m_nAreaWidth * dRatio);
    const int nFitHeight = std::min(m_nAreaHeight, g);
    const int nFitWidth = m_nAreaHeight < g ? static_cast<int>(m_nAreaHeight / dRatio) : m_nAreaWidth;
    m_shown.CopyFrom(*pSource);
    if (bResample && nFitWidth > 0 && nFitHeight > 0) {
        m_shown.Resize(nFitWidth, nFitHeight);
        m_dScale = static_cast<double>(nFitWidth) / pSource->GetWidth();
    } else {
        m_dScale = 1.0;
    }
    m_nProgress = -1;
    KillTimer(timerBlink);
    m_strTopCaption.Empty();
    m_strMiddleCaption.Empty();
    RebuildComposite();
    m_back.CopyFrom(m_shown);
    Redraw();
}

void CPreviewWndSimple::ShowResult(CQuickBitmap* pImage)
{
    if (!m_shown.IsValid()) {
        SetSource(pImage, TRUE);
        return;
    }
    if (pImage == nullptr || !pImage->IsValid())
        return;
    // The result is scaled to the size already on show, in a separate copy, so the caller's bitmap
    // is untouched and a mask fitted to the current picture still matches.
    CQuickBitmap resized;
    resized.CopyFrom(*pImage);
    resized.Resize(m_shown.GetWidth(), m_shown.GetHeight());
    m_shown.CopyFrom(resized);
    m_nProgress = -1;
    KillTimer(timerBlink);
    m_strTopCaption.Empty();
    m_strMiddleCaption.Empty();
    RebuildComposite();
    Redraw();
}

// When measuring, returns how far down the mask reaches, as the last row holding a value above 10
// divided by the height: row 79 of 100 gives 0.79. A mask with no such row gives 0, and without
// measuring or with invalid input the answer is 1.
double CPreviewWndSimple::SetMask(CQuickBitmap8* pMask, BOOL bMeasure)
{
    if (pMask == nullptr || !pMask->IsValid() || !m_shown.IsValid())
        return 1.0;
    m_pMaskSource = pMask;
    m_mask.CopyFrom(*pMask);
    m_mask.Resize(m_shown.GetWidth(), m_shown.GetHeight());
    RebuildComposite();
    Redraw();
    if (!bMeasure)
        return 1.0;
    int nLastRow = 0;
    for (int y = 0; y < m_mask.GetHeight(); ++y) {
        const BYTE* pRow = m_mask.GetData() + static_cast<size_t>(y) * m_mask.GetWidth();
        if (std::any_of(pRow, pRow + m_mask.GetWidth(), [](BYTE value) { return value > 10; }))
            nLastRow = y;
    }
    return static_cast<double>(nLastRow) / m_mask.GetHeight();
}

void CPreviewWndSimple::ShowAsMask(COLORREF clr)
{
    if (!m_shown.IsValid())
        return;
    // The mask must be taken from the picture before Fill overwrites those pixels with the flat
    // colour.
    m_mask.SetFromGray32(m_shown.GetBits(), m_shown.GetWidth(), m_shown.GetHeight());
    m_shown.Fill(clr, 255);
    RebuildComposite();
    Redraw();
}

// Negative values hide the cells. Zero shows them but starts no timer, and a positive value starts
// or restarts the half-second blink, beginning in its on phase.
void CPreviewWndSimple::SetProgress(int nValue)
{
    m_nProgress = nValue;
    m_bBlink = TRUE;
    if (nValue > 0 && m_hWnd != nullptr)
        SetTimer(timerBlink, 500);
    Redraw();
}

void CPreviewWndSimple::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != timerBlink) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    m_bBlink = !m_bBlink;
    // SetProgress(-1) leaves the timer running, so the next tick ends it here.
    if (m_nProgress == -1)
        KillTimer(timerBlink);
    Invalidate(FALSE);
}

void CPreviewWndSimple::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    ::ReleaseCapture();
    Invalidate(FALSE);
}

BOOL CPreviewWndSimple::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Nothing is erased because OnPaint fills the whole client area itself; a separate erase would
    // flicker.
    return FALSE;
}

void CPreviewWndSimple::DrawCaption(CDC* pDC, const CRect& rcBand, const CString& strText)
{
    LOGFONT lf = DAVGetNonClientMetrics().lfMenuFont;
    // A negative height asks for a character height of 11 pixels rather than a cell height.
    lf.lfHeight = -11;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rcBand);
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    // The font must be deselected before the local CFont is destroyed at the end of this function.
    pDC->SelectObject(pOld);
}

void CPreviewWndSimple::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC2 mem(&dc, &rc);
    mem.FillSolidRect(&rc, m_bLightBackground ? RGB(204, 204, 204) : kDark);

    if (m_shown.IsValid()) {
        const int cx = rc.Width() / 2;
        const int cy = rc.Height() / 2;
        if (m_composite.IsValid()) {
            m_composite.Draw(mem.m_hDC, cx - m_composite.GetWidth() / 2, cy - m_composite.GetHeight() / 2);
        } else if (m_bStretched) {
            m_shown.DrawFitted(mem.m_hDC, cx - m_nDisplayWidth / 2, cy - m_nDisplayHeight / 2, m_nDisplayWidth,
                               m_nDisplayHeight);
        } else {
            m_shown.Draw(mem.m_hDC, cx - m_shown.GetWidth() / 2, cy - m_shown.GetHeight() / 2);
        }
        mem.Draw3dRect(&rc, kDark, kDark);
    }
    if (!m_strTopCaption.IsEmpty()) {
        const CRect band(rc.left, rc.top + 2, rc.right, rc.top + 18);
        mem.FillSolidRect(&band, RGB(119, 49, 65));
        DrawCaption(&mem, band, m_strTopCaption);
    }
    if (!m_strMiddleCaption.IsEmpty()) {
        const int nTop = rc.top + rc.Height() / 2 - 8;
        const CRect band(rc.left, nTop, rc.right, nTop + 16);
        mem.FillSolidRect(&band, RGB(255, 12, 12));
        DrawCaption(&mem, band, m_strMiddleCaption);
    }
    if (m_nProgress >= 0) {
        const double w = (rc.Width() - 10) / static_cast<double>(kCells);
        // The position stays fractional until the cast, so rounding does not add up along the row.
        // If w were 3.8, cells 0, 1 and 2 would start 5, 8 and 12 pixels from the left; the 2
        // taken off the right edge leaves a gap.
        auto cell = [&](int e) {
            const int nLeft = static_cast<int>(rc.left + 5 + e * w);
            return CRect(nLeft, rc.bottom - 30, static_cast<int>(nLeft + w - 2), rc.bottom - 10);
        };
        int nLastFilled = -1;
        for (int e = 0; e < kCells; ++e) {
            const CRect rcCell = cell(e);
            // Each cell stands for two units of progress: a value of 5 fills cells 0, 1 and 2, and
            // 0 already fills the first.
            if (2 * e <= m_nProgress) {
                if (m_bAborting && m_bBlink) {
                    mem.FillSolidRect(&rcCell, RGB(181, 81, 81));
                    if (nLastFilled >= 0) {
                        const CRect rcPrevious = cell(nLastFilled);
                        mem.Draw3dRect(&rcPrevious, kCell, kCell);
                    }
                } else {
                    mem.FillSolidRect(&rcCell, kCell);
                }
                nLastFilled = e;
            } else {
                mem.Draw3dRect(&rcCell, kCell, kCell);
            }
        }
        // In normal running only the last filled cell changes colour with the blink, whereas while
        // aborting the loop above recolours all the filled ones.
        if (nLastFilled >= 0 && m_bBlink && !m_bAborting) {
            const CRect rcLast = cell(nLastFilled);
            mem.FillSolidRect(&rcLast, RGB(84, 44, 97));
            mem.Draw3dRect(&rcLast, kCell, kCell);
        }
    }
}
