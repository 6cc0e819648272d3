/*
 * Paints the strip into a buffer and sets up the geometry that the mouse code reads afterwards.
 * Each pass fixes sizes and rectangles first, then lays out the rows, then paints from back to
 * front: name column and row backgrounds, grid and band, keyframes, ruler, anchor, cursor, scroll
 * bars, message. Painting also changes state: it limits the zoom and scroll position, adds
 * keyframes under the rubber band to the selection and clears a shown message. Frame positions
 * stay in double until just before drawing, so distant keyframes do not overflow. A timer flips
 * the flash phase that the keyframe colours depend on.
 */
#include "app/CTimelineWnd.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/CShellHost.h"
#include "app/CSmartPen.h"
#include "document/CAnimManager.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CPen.h"
#include "platform/classlib/CRgn.h"
#include "app/TimelineColors.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

using TimelineColors::Darken;
using TimelineColors::Lighten;
using TimelineColors::Web;

// A track whose timeline is locked shows its colours faded towards grey-blue.
COLORREF WashOut(COLORREF clr)
{
    // Only a tenth of each channel survives: white gives 172, 181, 189 and black 146, 155, 163, so
    // the sums stay below 256.
    return RGB(static_cast<int>(146.7 + 0.1 * GetRValue(clr)), static_cast<int>(155.7 + 0.1 * GetGValue(clr)),
               static_cast<int>(163.8 + 0.1 * GetBValue(clr)));
}

// The name cell of a further lane row on the current track.
COLORREF LaneColor(int lane)
{
    switch (lane) {
    case LANE_SIZE:
        return Web(0x9D94B6);
    case LANE_TRANSFORM:
        return Web(0xB494B6);
    case LANE_COLOR:
        return Web(0xCF9694);
    case LANE_OPACITY:
        return Web(0xD3B897);
    case LANE_EFFECT:
        return Web(0xD8CE92);
    default:
        return Web(0x64AFFB);
    }
}

// The name cell of a further lane row on the other tracks.
COLORREF QuietLaneColor(int lane)
{
    // Size and Transform have no colour of their own here and share the default grey.
    switch (lane) {
    case LANE_COLOR:
        return Web(0xE4DCDC);
    case LANE_OPACITY:
        return Web(0xE6DACA);
    case LANE_EFFECT:
        return Web(0xF1EDD8);
    default:
        return Web(0xDCDCE1);
    }
}

// Matches LaneColor for Size, Transform, Color and Opacity; Effect and the default are stronger so
// that markers stand out from the row.
COLORREF KeyColor(int lane)
{
    switch (lane) {
    case LANE_SIZE:
        return Web(0x9D94B6);
    case LANE_TRANSFORM:
        return Web(0xB494B6);
    case LANE_COLOR:
        return Web(0xCF9694);
    case LANE_OPACITY:
        return Web(0xD3B897);
    case LANE_EFFECT:
        return Web(0xB9B012);
    default:
        return Web(0x419AF8);
    }
}

// The colour of the wave marks of an easing family.
COLORREF EasingFamilyColor(int easing)
{
    // The families come in runs of three, in the order PaintSpan relies on: mark at the start, at
    // the end, at both.
    COLORREF clr = Web(0x227CD6);
    if (easing >= 14 && easing <= 16)
        clr = Web(0x009916);
    else if (easing >= 8 && easing <= 10)
        clr = Web(0xFA84A9);
    else if (easing >= 11 && easing <= 13)
        clr = Web(0x0087FF);
    else if (easing >= 5 && easing <= 7)
        clr = Web(0xFAA584);
    return Darken(clr, 20);
}

const COLORREF kRulerLineColor = Web(0xA0A0A0);
// Easing is read from the later keyframe of a pair and describes the way into it. Hold draws a
// thin wave instead of a bar.
const int kEaseHold = 1;
const int kEaseCustom = 100;

// x positions are kept well inside what GDI draws; keyframes far away (frame
// 1,000,000 at full zoom) would otherwise overflow the coordinates.
int ToX(double x)
{
    // Limited while still a double, since the conversion to int is undefined for values out of
    // range.
    return static_cast<int>(std::clamp(x, -100000.0, 100000.0));
}

// Fills [left, right) x [top, bottom), cut to the strip's width first.
void FillSpan(CDC* pDC, const RECT& rc, double left, int top, double right, int bottom, COLORREF clr)
{
    // The 2 extra pixels keep a cut edge out of sight. With the strip ending at 800, a span
    // reaching x = 1,000,000 is filled up to 802. Empty and reversed spans draw nothing.
    const int l = ToX(std::max(left, static_cast<double>(rc.left) - 2));
    const int r = ToX(std::min(right, static_cast<double>(rc.right) + 2));
    if (r > l && bottom > top)
        pDC->FillSolidRect(l, top, r - l, bottom - top, clr);
}

// A 1-pixel wavy line: from the left end, 2 pixels to the right at a time,
// alternately down to y + 2 and back to y; the last step ends at the right
// end at y + 1. The optional end tick runs from y - 3 to y + 5.
void DrawWavyLine(CDC* pDC, const RECT& rc, double x1, double x2, int y, COLORREF clr, bool bEndTick)
{
    // Callers may pass the ends in either order; the stretch line in PaintAnchor runs to the
    // mouse, which can be left of the anchor.
    if (x2 < x1)
        std::swap(x1, x2);
    const int lo = rc.left - 4;
    const int hi = rc.right + 4;
    if (x2 < lo || x1 > hi)
        return;
    CSmartPen pen(pDC, PS_SOLID, 1, clr);
    int x = ToX(x1);
    bool down = true;
    if (x < lo) {
        // Start at the first visible step, keeping the wave's phase.
        const int steps = (lo - x) / 2;
        x += 2 * steps;
        down = steps % 2 == 0;
    }
    const int end = std::min(ToX(x2), hi);
    pDC->MoveTo(x, y);
    while (x + 2 < end) {
        x += 2;
        pDC->LineTo(x, down ? y + 2 : y);
        down = !down;
    }
    pDC->LineTo(end, y + 1);
    // The tick marks the real end, so it is left out when the line was cut at the right edge.
    if (bEndTick && x2 <= hi) {
        pDC->MoveTo(ToX(x2), y - 3);
        pDC->LineTo(ToX(x2), y + 5);
    }
}

// A scroll-bar thumb: the rectangle less 1 pixel in #BEBEBE, less 2 in #E6E6E6.
void DrawThumb(CDC* pDC, CRect rect)
{
    // The rectangle is a copy, so shrinking it does not touch the caller's. The size tests skip a
    // thumb too small for the layer.
    rect.DeflateRect(1, 1);
    if (rect.Width() > 0 && rect.Height() > 0)
        pDC->FillSolidRect(&rect, Web(0xBEBEBE));
    rect.DeflateRect(1, 1);
    if (rect.Width() > 0 && rect.Height() > 0)
        pDC->FillSolidRect(&rect, Web(0xE6E6E6));
}

// The system menu font; a zero height (the font mapper's default) counts as
// the usual 12 pixels.
LOGFONTW MenuFont()
{
    // Asked for on each call, so a changed system font takes effect at the next paint. If the call
    // fails, lf stays zeroed and gets the fallback height.
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    LOGFONTW lf = {};
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        lf = metrics.lfMenuFont;
    if (lf.lfHeight == 0)
        lf.lfHeight = -12;
    return lf;
}

const CObjectTrack* TrackAt(const CAnimManager& manager, int index)
{
    // Callers get null for an index outside the track list and skip that row.
    if (index < 0 || index >= manager.Tracks.GetSize())
        return nullptr;
    return manager.Tracks[index];
}

BOOL ContainsKey(const CKeyFRArray& keys, const CKeyFR* pKey)
{
    // Compares pointers, not frames: two keyframes on the same frame in different lanes are
    // different entries.
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        if (keys[i] == pKey)
            return TRUE;
    }
    return FALSE;
}

// The anchor glyph, 11 x 13: '#' black, '+' grey, 'o' white, '.' left alone.
const char* const kAnchorGlyph[13] = {
    "...+###+...", "...#.o.#...", "...+###+...", ".....#.....", ".#########.", ".....#.....", ".....#.....",
    ".....#.....", ".....#.....", "#....#....#", "+#...#...#+", ".+#..#..#+.", "..+#####+..",
};

} // namespace

void CTimelineWnd::OnPaint()
{
    // Needed even if nothing gets drawn: BeginPaint in its constructor validates the window,
    // without which WM_PAINT would keep coming.
    CPaintDC dc(this);
    PaintTo(&dc);
}

BOOL CTimelineWnd::OnEraseBkgnd(CDC*)
{
    // Every paint covers the whole client area from its off-screen copy.
    return 0;
}

// Paints into the device context given in wParam by the same path as OnPaint, so a printed or
// captured strip looks like the one on screen.
LRESULT CTimelineWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    HDC hDC = reinterpret_cast<HDC>(wParam);
    if (hDC != nullptr)
        PaintTo(CDC::FromHandle(hDC));
    return 0;
}

void CTimelineWnd::PaintTo(CDC* pTarget)
{
    if (pTarget == nullptr || m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    CRect buffer = rc;
    // Without a buffer the strip is painted straight into the target.
    const std::unique_ptr<CDC> mem = CShellHost::Current().NewPaintBuffer(pTarget, buffer);
    // A buffer object without a device context cannot be drawn into, so this pass is dropped.
    if (mem != nullptr && mem->m_hDC == nullptr)
        return;
    DrawStrip(mem != nullptr ? mem.get() : pTarget, rc);
}

// Picks the smallest spacing that gives a label about 100 pixels for timecode or 50 for frame
// numbers, rounded down to a multiple of 5. At 3 pixels a frame with timecode, 33 frames become
// 30, which is 90 pixels. A zero or NaN width gives 5.
int CTimelineWnd::LabelStep(double dFrameWidth, int nTimecode)
{
    if (!(dFrameWidth > 0.0))
        return 5;
    const double n = (nTimecode != 0 ? 100.0 : 50.0) / dFrameWidth;
    // Capped before the conversion, since a tiny frame width would give a value beyond the int
    // range.
    const int frames = static_cast<int>(std::min(n, 1e8));
    return std::max(5, frames / 5 * 5);
}

CString CTimelineWnd::FormatRulerLabel(int nFrame, int nTimecode, int nFrameRate)
{
    CString text;
    if (nTimecode != 0) {
        if (nFrame == 0)
            return CString(L"Timecode:");
        // A project may carry any rate; the ruler never divides by zero.
        const int rate = nFrameRate > 0 ? nFrameRate : 30;
        const int s = nFrame / rate;
        // Whole seconds are split into hours, minutes and seconds; the rest are frames. At 30
        // frames a second, frame 111762 is 3725 s and 12 frames: 01:02:05;12.
        text.Format(L"%02d:%02d:%02d;%02d", s / 3600, s / 60 - 60 * (s / 3600), s % 60, nFrame % rate);
        return text;
    }
    if (nFrame == 0)
        return CString(L"Frame:");
    text.Format(L"%d", nFrame);
    return text;
}

double CTimelineWnd::XOfFrame(const PaintPass& pass, double dFrame) const
{
    // The counterpart of FrameFromX. With first frame 10, 20 pixels a frame and a name column of
    // 100, frame 12 is at 140. Frames before the first shown one fall left of the name column's
    // edge, so callers have to cut them.
    return (dFrame - m_firstFrame) * m_frameWidth + pass.nameWidth;
}

// Runs one paint pass. The geometry is stored before the lock test, so the rectangles are current
// even when only the lock screen is drawn.
void CTimelineWnd::DrawStrip(CDC* pDC, const RECT& rc)
{
    // Geometry, fixed at every paint.
    LOGFONTW lf = MenuFont();
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * 0.8);
    lf.lfWeight = FW_NORMAL;
    // At least 4, so the row height is never below 8; LayoutRows divides by it without a test.
    m_fontHeight = std::max(4, static_cast<int>(std::labs(lf.lfHeight)));
    if (lf.lfHeight == 0)
        lf.lfHeight = -m_fontHeight;
    // The negated test also catches NaN, which becomes zoom 1. Valid zooms end up between 0.01 and
    // 2.
    if (!(m_zoom >= 0.01))
        m_zoom = std::isnan(m_zoom) ? 1.0 : 0.01;
    m_zoom = std::min(m_zoom, 2.0);
    // The other sizes follow from the font: a font height of 9 gives rows of 18, markers reaching
    // 7 pixels to each side and, at zoom 0.5, frames 9 pixels wide.
    m_rowHeight = 2 * m_fontHeight;
    m_frameWidth = m_rowHeight * m_zoom;
    m_hScrollScale = m_zoom;
    m_markerHalf = (m_rowHeight - 4) / 2;
    const int nameWidth = DAVGetDpiHelper()->ScaleX(100);
    // The order counts: the vertical bar runs from the ruler's bottom to the horizontal bar's top,
    // so those two come first.
    m_rcRuler = {nameWidth, rc.top, rc.right, m_rowHeight};
    m_rcHScroll = {nameWidth, rc.bottom - m_fontHeight, rc.right, rc.bottom};
    m_rcVScroll = {rc.right - m_fontHeight, m_rcRuler.bottom, rc.right, m_rcHScroll.top};

    CPen outline(PS_SOLID, 1, Web(0xD1D1D1));
    // Holds what must stay the same for the whole pass, such as the Ctrl state. The pen still
    // belongs to outline, which outlives the pass.
    PaintPass pass = {pDC,
                      rc,
                      nameWidth,
                      LabelStep(m_frameWidth, m_timecodeLabels),
                      ::GetKeyState(VK_CONTROL) < 0,
                      static_cast<HPEN>(outline.m_hObject)};

    pDC->FillSolidRect(&rc, Web(0xE5E5E5));
    // A locked strip shows only the message, and the message is not cleared here, so it stays
    // through repaints.
    if (m_locked != 0) {
        pDC->FillSolidRect(&rc, Web(0x808080));
        if (!m_message.IsEmpty())
            PaintMessage(pDC, rc);
        return;
    }

    pDC->FillSolidRect(rc.left, rc.top, nameWidth - rc.left, rc.bottom - rc.top, Web(0xCBCCCC));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(Web(0x101010));
    {
        CSmartPen pen(pDC, PS_SOLID, 1, Web(0xD1D1D1));
        pDC->MoveTo(nameWidth, rc.top);
        pDC->LineTo(nameWidth, rc.bottom);
    }

    if (m_pAnimManager != nullptr && m_pAnimManager->HasViewWindow()) {
        // Must run first: the steps below read the track heights and the corrected scroll offset.
        LayoutRows(pass);
        // Paints the row backgrounds across the full width, so it has to come before the grid and
        // keyframes.
        PaintNameColumn(pass);
        PaintGridAndBand(pass);
        // Rows start one pixel below the ruler, moved up by the scroll offset. PaintNameColumn
        // begins at the same value, which keeps names and keyframes in line.
        int top = m_rcRuler.bottom - m_scrollY + 1;
        for (INT_PTR i = 0; i < m_trackHeights.GetSize(); ++i) {
            const int height = static_cast<int>(m_trackHeights[i]);
            const int rows = m_rowHeight > 0 ? height / m_rowHeight : 0;
            for (int r = 0; r < rows; ++r) {
                const int y0 = top + r * m_rowHeight;
                // Rows outside the strip are skipped, unless the rubber band
                // may still reach their keyframes.
                if ((y0 + m_rowHeight > rc.top && y0 < rc.bottom) || m_dragMode == dragBand)
                    PaintRow(pass, static_cast<int>(i), r, y0);
            }
            top += height;
        }
    } else {
        // With no rows on screen, RowFromY and EnsureRowVisible must not find the old ones.
        m_trackHeights.RemoveAll();
    }

    // Painted after the rows because a partly scrolled row reaches up into the ruler; the scroll
    // bars cover the other edges in the same way.
    PaintRuler(pass);
    PaintAnchor(pass);
    PaintCursorAndHints(pass);
    PaintScrollBars(pass);
    // The font object dies at the end of this function, so it must not stay selected.
    pDC->SelectObject(pOldFont);
    if (!m_message.IsEmpty()) {
        PaintMessage(pDC, rc);
        // An ordinary message shows once.
        m_message.Empty();
    }
}

// Rebuilds the track heights and turns m_firstRow into a pixel offset that does not scroll past
// the last row. The corrected row is written back, so the thumb and the next wheel step start from
// the visible position.
void CTimelineWnd::LayoutRows(const PaintPass& pass)
{
    m_trackHeights.RemoveAll();
    long long total = 0;
    const int count = m_pAnimManager->GetTrackCount();
    for (int i = 0; i < count; ++i) {
        const int height = m_pAnimManager->GetRowCountAt(i) * m_rowHeight;
        m_trackHeights.Add(static_cast<UINT>(height));
        total += height;
    }
    // Takes off the ruler, the horizontal bar and one spare row. A client height of 400 with font
    // height 9 and rows of 18 leaves 355.
    const long long rowsArea = static_cast<long long>(pass.rc.bottom) - 3LL * m_fontHeight - m_rowHeight;
    long long scrollY = m_scrollY;
    // A window too low to show rows keeps its scroll offset.
    if (rowsArea > 0) {
        scrollY = static_cast<long long>(m_rowHeight) * m_firstRow;
        // For a total of 900 and an area of 355, first row 40 asks for 720 but gets 545, and
        // m_firstRow becomes 30. If the rows fit, the value turns negative and the clamp makes it
        // 0.
        if (total < rowsArea + scrollY)
            scrollY = total - rowsArea;
    }
    // Half the int range leaves room for the sums made with m_scrollY later.
    scrollY = std::clamp(scrollY, 0LL, static_cast<long long>(INT_MAX / 2));
    m_scrollY = static_cast<int>(scrollY);
    const long long maxRow = std::max(total - rowsArea, 0LL) / m_rowHeight;
    m_maxRow = static_cast<int>(std::min(maxRow, static_cast<long long>(INT_MAX)));
    m_firstRow = m_scrollY / m_rowHeight;
}

// Paints each visible track's background, its name cell and the cells of its further lanes. The
// current track has colours of its own; the others alternate between two greys.
void CTimelineWnd::PaintNameColumn(const PaintPass& pass)
{
    CDC* pDC = pass.pDC;
    const RECT& rc = pass.rc;
    const int cellRight = pass.nameWidth - 1;
    const int barWidth = static_cast<int>(0.8 * m_fontHeight);
    int top = m_rcRuler.bottom - m_scrollY + 1;
    for (INT_PTR i = 0; i < m_trackHeights.GetSize(); ++i) {
        const int height = static_cast<int>(m_trackHeights[i]);
        const int y = top;
        top += height;
        const CObjectTrack* pTrack = TrackAt(*m_pAnimManager, static_cast<int>(i));
        // The top has already been advanced, so skipping a track does not shift the ones below it.
        if (pTrack == nullptr || y + height <= rc.top || y >= rc.bottom)
            continue;
        const BOOL current = i == m_currentRow;
        const COLORREF rowsColor = current ? Web(0xC7DAEC) : (i % 2 != 0 ? Web(0xE7E7E7) : Web(0xF6F6F6));
        const COLORREF cellColor = current ? Web(0x419CF9) : (i % 2 != 0 ? Web(0xE3E4E5) : Web(0xE9EAEA));
        pDC->FillSolidRect(pass.nameWidth + 1, y, rc.right - pass.nameWidth - 1, height, rowsColor);
        pDC->FillSolidRect(rc.left, y, cellRight - rc.left, m_rowHeight, cellColor);
        // A track with Motion switched off gets a wave at the right end of its name cell.
        if (pTrack->MotionOn == 0)
            DrawWavyLine(pDC, rc, cellRight - 4 * m_fontHeight, cellRight, y + m_rowHeight / 2, Darken(cellColor, 50),
                         false);
        // The bar at the cell's right end marks the current lane row; row 0 is the name row,
        // further rows get theirs in the loop below.
        if (current && m_currentLaneRow == 0)
            pDC->FillSolidRect(cellRight - barWidth, y, barWidth, height, Web(0x55B0FF));
        CRect nameRect(rc.left + m_fontHeight, y, cellRight, y + m_rowHeight);
        pDC->DrawText(pTrack->Name, &nameRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // A red strip 5 pixels wide at the left edge marks a track whose CanvasLock is set.
        if (pTrack->CanvasLock != 0)
            pDC->FillSolidRect(0, y, 5, height, Web(0xFF0000));

        const int rows = m_rowHeight > 0 ? height / m_rowHeight : 0;
        const COLORREF connector = current ? Web(0x6186AB) : Web(0xC3C9CF);
        // Starts at 1 because row 0 is the track's name cell, painted above.
        for (int k = 1; k < rows; ++k) {
            CString laneName;
            const int lane = pTrack->GetLaneName(k, laneName);
            const int ry = y + k * m_rowHeight;
            if (current) {
                pDC->FillSolidRect(rc.left, ry, cellRight - rc.left, m_rowHeight, LaneColor(lane));
                if (k == m_currentLaneRow)
                    pDC->FillSolidRect(cellRight - barWidth, ry, barWidth, m_rowHeight, Lighten(LaneColor(lane), 30));
            } else {
                pDC->FillSolidRect(rc.left, ry, cellRight - rc.left, m_rowHeight, QuietLaneColor(lane));
            }
            pDC->SetTextColor(Web(0x404040));
            CRect laneRect(rc.left, ry, cellRight - m_fontHeight, ry + m_rowHeight);
            pDC->DrawText(laneName, &laneRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            // Tree connector from the track's name down to the lane's name.
            const int x = rc.left + m_fontHeight;
            const int middle = ry + m_rowHeight / 2;
            // In the last row the vertical line stops at the middle, so the tree ends in a corner.
            const int lineEnd = k == rows - 1 ? middle : ry + m_rowHeight;
            pDC->FillSolidRect(x, ry, 1, lineEnd - ry, connector);
            // The name is right-aligned, so its left end comes from its width. The horizontal line
            // stops one font height short of it and is left out when a long name leaves no room.
            const int textLeft = laneRect.right - pDC->GetTextExtent(laneName).cx;
            if (textLeft - m_fontHeight > x)
                pDC->FillSolidRect(x, middle, textLeft - m_fontHeight - x, 1, connector);
            if (pTrack->CanvasLock != 0)
                pDC->FillSolidRect(0, ry, 5, m_rowHeight, RGB(std::max(0, 255 - 20 * k), 0, 0));
        }
        // The lane names changed the text colour; the next track's name needs the darker one
        // again.
        pDC->SetTextColor(Web(0x101010));
        if (current && m_currentLaneRow == 0)
            pDC->Draw3dRect(rc.left, y, cellRight - rc.left, m_rowHeight, Web(0x6186AB), Web(0x6186AB));
    }
}

void CTimelineWnd::PaintGridAndBand(const PaintPass& pass)
{
    CDC* pDC = pass.pDC;
    const RECT& rc = pass.rc;
    const int step = pass.labelStep;
    const int gridTop = static_cast<int>(0.1 * (m_rcRuler.bottom - m_rcRuler.top)) + m_rcRuler.top;
    // Rounds up to the first multiple of the step: first frame 12 with step 5 starts at 15.
    // PaintRuler also counts multiples from frame 0, so grid lines meet the labels. The 64-bit
    // counter can pass INT_MAX and end the loop.
    for (long long f = (static_cast<long long>(m_firstFrame) + step - 1) / step * step;; f += step) {
        const double x = XOfFrame(pass, static_cast<double>(f));
        if (x >= rc.right || f > INT_MAX)
            break;
        pDC->FillSolidRect(ToX(x), gridTop, 1, rc.bottom - gridTop, Web(0xB9B9B9));
    }
    if (m_dragMode == dragBand) {
        CRect band(m_bandStart, m_mousePoint);
        band.NormalizeRect();
        // Cut at the name column exactly as in PaintRow, so the painted band and the one that
        // selects agree.
        band.left = std::max(band.left, static_cast<LONG>(pass.nameWidth - 1));
        if (band.Width() > 0 && band.Height() > 0)
            pDC->FillSolidRect(&band, Web(0xF7D9A2));
    }
}

// Paints one lane of one track: for each keyframe the extras, the span to the next one, then the
// marker. The span comes before the marker and the next marker comes later, so both ends of a span
// lie under diamonds.
void CTimelineWnd::PaintRow(const PaintPass& pass, int nTrack, int nRow, int y0)
{
    const CObjectTrack* pTrack = TrackAt(*m_pAnimManager, nTrack);
    if (pTrack == nullptr)
        return;
    CString laneName;
    const int lane = pTrack->GetLaneName(nRow, laneName);
    if (lane < 0)
        return;
    CDC* pDC = pass.pDC;
    const RECT& rc = pass.rc;
    m_markerHalf = (m_rowHeight - 4) / 2;
    const int half = m_markerHalf;
    const BOOL current = nTrack == m_currentRow;
    const BOOL motionOff = lane == LANE_MOTION && pTrack->MotionOn == 0;
    COLORREF clr = KeyColor(lane);
    if (motionOff)
        clr = current && m_currentLane == LANE_MOTION ? Web(0xA2BEDA) : Web(0xD1D5DE);
    // Applied to whatever colour was chosen above, so a locked track is also faded when its Motion
    // is off.
    if (pTrack->TimelineLock != 0)
        clr = WashOut(clr);
    // While a Motion keyframe drags the others along, they all show as current.
    const BOOL allLanesCurrent = m_currentLane == LANE_MOTION && !pass.ctrlDown && m_changedInDrag != 0;
    CRect band(m_bandStart, m_mousePoint);
    band.NormalizeRect();
    band.left = std::max(band.left, static_cast<LONG>(pass.nameWidth - 1));

    const CKeyFRArray& keys = pTrack->GetLane(lane);
    const INT_PTR count = keys.GetSize();
    for (INT_PTR j = 0; j < count; ++j) {
        const CKeyFR* pKey = keys[j];
        const CKeyFR* pNext = j + 1 < count ? keys[j + 1] : nullptr;
        const double xKey = XOfFrame(pass, pKey->Frame);
        const int x = ToX(xKey);
        // A marker whose centre is left of the name column's edge is left out, as it would cover
        // the names. Its span and its extras that are cut separately are still drawn, because they
        // may reach into view.
        const BOOL shown = xKey >= pass.nameWidth && xKey < rc.right + 2 * m_fontHeight;

        BOOL marked = motionOff;
        // Marked spans get an extra wave in PaintSpan. In the Color lane this depends on the next
        // keyframe's DovuzAType, and a hold is never marked this way.
        if (lane == LANE_COLOR && pNext != nullptr && pNext->DovuzAType > 0 && pNext->Easing != kEaseHold)
            marked = TRUE;
        if (lane == LANE_SIZE && pNext != nullptr && pTrack->HasLane(LANE_TRANSFORM) && pKey->Frame < pNext->Frame &&
            pNext->Easing != kEaseHold && pTrack->FindKeyframeAt(pKey->Frame, LANE_TRANSFORM) != nullptr &&
            pTrack->FindKeyframeAt(pNext->Frame, LANE_TRANSFORM) != nullptr) {
            // Size and Transform move together: a band joins the two rows.
            FillSpan(pDC, rc, std::max(xKey, static_cast<double>(pass.nameWidth)), y0 + m_rowHeight / 2,
                     XOfFrame(pass, pNext->Frame), y0 + m_rowHeight / 2 + m_rowHeight, Lighten(clr, 40));
        }

        if (lane == LANE_MOTION && shown) {
            const COLORREF hideColor = Web(0x419AF8);
            // A double line on the marker's left stands where the object is hidden up to the
            // keyframe: at the first one, and at one reached by a hold.
            if (pTrack->HideBeforeFirst != 0 && (j == 0 || pKey->Easing == kEaseHold)) {
                pDC->FillSolidRect(x - half - 1, y0 + 2, 1, m_rowHeight - 4, hideColor);
                pDC->FillSolidRect(x - half + 1, y0 + 2, 1, m_rowHeight - 4, hideColor);
            }
            // The mirror image on the right: at the last keyframe, and at one followed by a hold.
            if (pTrack->HideAfterLast != 0 && (j == count - 1 || (pNext != nullptr && pNext->Easing == kEaseHold))) {
                pDC->FillSolidRect(x + half - 1, y0 + 2, 1, m_rowHeight - 4, hideColor);
                pDC->FillSolidRect(x + half + 1, y0 + 2, 1, m_rowHeight - 4, hideColor);
            }
        }

        // Two keyframes on the same frame have no span between them.
        if (pNext != nullptr && pNext->Frame > pKey->Frame)
            PaintSpan(pass, nTrack, lane, pKey, pNext, clr, marked, y0);

        if (lane == LANE_MOTION && pTrack->HasAnimatedTexture()) {
            // A group's clip that starts before its keyframe: how far it lags.
            const long long clip = static_cast<long long>(pKey->ClipOffset) + pKey->Frame - pKey->ClipStart;
            // With ClipOffset 0, a keyframe at 10 and ClipStart 25, clip is -15, and the red bar
            // runs from frame 10 to frame 25.
            if (clip < 0) {
                const double xEnd = XOfFrame(pass, static_cast<double>(pKey->Frame) - static_cast<double>(clip));
                FillSpan(pDC, rc, xKey, y0, xEnd, y0 + m_rowHeight, Web(0xCAC9DA));
                const int middle = y0 + m_rowHeight / 2;
                FillSpan(pDC, rc, xKey, middle - 3, xEnd, middle + 4, Web(0xFF0000));
                FillSpan(pDC, rc, xEnd, y0, xEnd + 1, y0 + m_rowHeight, Web(0xFF0000));
            }
        }

        // This is where the rubber band selects, by testing each marker's centre while painting.
        // It stands before the test for shown markers and only adds: making the band smaller does
        // not drop a keyframe already caught. The cast is needed because the lane is read as const
        // while the selection is not.
        if (m_dragMode == dragBand && band.PtInRect(CPoint(x, y0 + 2 + half)) && !ContainsKey(m_selection, pKey))
            m_selection.Add(const_cast<CKeyFR*>(pKey));
        if (!shown)
            continue;

        const BOOL selected = ContainsKey(m_selection, pKey);
        const BOOL onCursor = pKey->Frame == m_currentFrame;
        COLORREF fill = clr;
        // The order of these tests is the priority: selected, then Motion off, then on the
        // cursor's frame. A flash overrides them all during its white phase.
        if (selected)
            fill = Web(0xFF6A6A);
        else if (motionOff)
            fill = Web(0x419AF8);
        else if (onCursor)
            fill = current ? Web(0xFF6A6A) : Web(0x78BEF8);
        if (m_flashActive != 0 && m_flashPhase == 1 && ContainsKey(m_flashKeys, pKey))
            fill = RGB(255, 255, 255);
        // On the cursor's frame, only the current track's marker in the current lane is
        // emphasised, or its markers in all lanes while they are dragged together.
        const BOOL emphasis = selected || (current && onCursor && (lane == m_currentLane || allLanesCurrent));
        PaintDiamond(pass, x, y0, fill, emphasis);
    }
}

// Draws the bar between two keyframes with marks for the later one's easing. The left end is cut
// at the name column, and FillSpan takes care of the right.
void CTimelineWnd::PaintSpan(const PaintPass& pass, int nTrack, int nLane, const CKeyFR* pKey, const CKeyFR* pNext,
                             COLORREF clr, BOOL bMarked, int y0)
{
    CDC* pDC = pass.pDC;
    const RECT& rc = pass.rc;
    const int a = pKey->Frame;
    const int b = pNext->Frame;
    const int easing = pNext->Easing;
    const double xa = XOfFrame(pass, a);
    const double xb = XOfFrame(pass, b);
    const double left = std::max(xa, static_cast<double>(pass.nameWidth));
    double right = xb;
    // A row of 18 gives f = 14 and a bar from y0 + 6 to y0 + 12, centred in the row.
    const int f = m_rowHeight - 4;
    int top = y0 + f / 2 - f / 4 + 2;
    int bottom = y0 + f / 2 + f / 4 + 2;

    if (easing == kEaseHold) {
        // A jump: nothing moves in between, so only a thin wave stands there.
        ++top;
        --bottom;
        // Takes off one marker's width, so the end tick stands clear of the next diamond. A hold
        // shorter than that draws nothing.
        right -= 2 * (f / 2);
        if (right > left)
            DrawWavyLine(pDC, rc, left, right, (top + bottom) / 2, Web(0xD5A8B7), true);
        return;
    }
    if (right <= left)
        return;

    const BOOL current = nTrack == m_currentRow;
    COLORREF fill = clr;
    // Filled one pixel lower than the bar that is painted over it, which leaves a dark line under
    // the span holding the cursor. A cursor on the earlier keyframe does not count, on the later
    // one it does.
    if (current && a < m_currentFrame && m_currentFrame <= b)
        FillSpan(pDC, rc, left, top, right, bottom + 1, Darken(clr, 30));
    // Spans inside the pressed segment get a darker line and a lighter bar. The bounds are -1
    // unless a segment was pressed.
    if (current && nLane == m_currentLane && m_segStart >= 0 && m_segEnd >= 0 && a >= m_segStart && b <= m_segEnd) {
        FillSpan(pDC, rc, left, top, right, bottom + 1, Darken(clr, 40));
        fill = Lighten(clr, 30);
    }
    FillSpan(pDC, rc, left, top, right, bottom, fill);

    if (easing > 1) {
        const COLORREF markColor = Darken(clr, 30);
        const double d = right - left;
        // Without a case of its own below, a mark covers a third of the span.
        const double u = d / 3;
        BOOL startMark = FALSE;
        BOOL endMark = FALSE;
        double startEnd = left + u;
        double endStart = right - u;
        if (easing == kEaseCustom) {
            // A custom easing has one mark, along the whole top edge.
            endMark = TRUE;
            endStart = left;
        } else {
            // Easings repeat in threes from 2 on: 0 marks the start, 1 the end, 2 both. Easing 9
            // gives 7 % 3 = 1, so only the end is marked.
            const int kind = (easing - 2) % 3;
            startMark = kind == 0 || kind == 2;
            endMark = kind == 1 || kind == 2;
            // Adjusts how far the marks reach for single easings. On a span of 200 pixels, easing
            // 8 has a start mark of 190 and easing 9 an end mark that begins at 30.
            switch (easing) {
            case 5:
            case 11:
                startEnd = left + 0.75 * d;
                break;
            case 8:
                startEnd = left + 0.95 * d;
                break;
            case 10:
                startEnd = left + 0.45 * d;
                break;
            case 14:
                startEnd = left + 0.6 * d;
                break;
            case 6:
            case 12:
                endStart = left + 0.45 * d;
                break;
            case 9:
                endStart = left + 0.15 * d;
                break;
            case 15:
                endStart = left + 0.6 * d;
                break;
            default:
                break;
            }
        }
        // Start marks lie on the bar's bottom edge and end marks on its top edge, so the two can
        // overlap in x and stay distinct.
        if (startMark)
            FillSpan(pDC, rc, left, bottom - 3, startEnd, bottom, markColor);
        if (endMark)
            FillSpan(pDC, rc, endStart, top, right, top + 3, markColor);
        if (easing >= 8 && easing <= 16) {
            const COLORREF family = EasingFamilyColor(easing);
            if (startMark) {
                // The wave covers a fifth of the mark but at most 30 pixels: a mark of 95 gets 19,
                // one of 285 gets 30 instead of 57.
                const double length = std::min(30.0, 0.2 * (startEnd - left));
                DrawWavyLine(pDC, rc, startEnd - length, startEnd, bottom + 2, family, false);
            }
            if (endMark) {
                const double length = std::min(30.0, 0.2 * (right - endStart));
                DrawWavyLine(pDC, rc, endStart, endStart + length, top - 5, family, false);
            }
        } else if (easing == kEaseCustom) {
            DrawWavyLine(pDC, rc, endStart, right, top - 5, Web(0xDC6464), false);
        }
    }
    if (bMarked)
        DrawWavyLine(pDC, rc, left, xb, y0 + m_rowHeight / 2 - 1, Darken(clr, 50), false);
}

// Draws a marker centred on x in the row starting at y0. The emphasis is a larger black diamond
// that has to be painted first, so its rim shows around the normal one.
void CTimelineWnd::PaintDiamond(const PaintPass& pass, int x, int y0, COLORREF clrFill, BOOL bEmphasis)
{
    CDC* pDC = pass.pDC;
    const int half = m_markerHalf;
    const int top = y0 + 2;
    const int bottom = y0 + m_rowHeight - 2;
    HGDIOBJ hOldPen = pDC->SelectObject(static_cast<HGDIOBJ>(pass.outlinePen));
    auto draw = [&](const POINT(&pts)[4], COLORREF clr) {
        // If the region cannot be created, the fill is left out and the outline still shows.
        CRgn region;
        if (region.CreatePolygonRgn(pts, 4, ALTERNATE)) {
            // The diamond is filled through a clip of its own shape.
            pDC->SelectClipRgn(&region);
            // Relies on the point order top, right, bottom, left: the box is read from those
            // corners.
            pDC->FillSolidRect(pts[3].x, pts[0].y, pts[1].x - pts[3].x + 1, pts[2].y - pts[0].y + 1, clr);
            // Removed before the outline is drawn, because a region leaves out its right and
            // bottom edge pixels and would cut the line there.
            pDC->SelectClipRgn(nullptr);
        }
        // Polyline does not close a figure, so the first point is repeated.
        const POINT outline[5] = {pts[0], pts[1], pts[2], pts[3], pts[0]};
        pDC->Polyline(outline, 5);
    };
    if (bEmphasis) {
        const POINT big[4] = {
            {x, y0 + 1}, {x + half + 2, y0 + half + 2}, {x, bottom + 1}, {x - half - 2, y0 + half + 2}};
        draw(big, RGB(0, 0, 0));
    }
    const POINT pts[4] = {{x, top}, {x + half, top + half}, {x, bottom}, {x - half, top + half}};
    draw(pts, clrFill);
    // The pen belongs to DrawStrip and is destroyed there, so it must not stay selected.
    pDC->SelectObject(hOldPen);
}

// Paints the ruler from back to front: white ground, play range, stretch range, the corner above
// the names, then ticks and labels.
void CTimelineWnd::PaintRuler(const PaintPass& pass)
{
    CDC* pDC = pass.pDC;
    const RECT& rc = pass.rc;
    const CRect ruler(m_rcRuler);
    const int height = ruler.Height();
    pDC->FillSolidRect(&ruler, RGB(255, 255, 255));
    // Equal ends, such as the initial -1 and -1, mean that no range is set. The range takes the
    // lowest quarter of the ruler.
    if (m_playRangeStart != m_playRangeEnd && m_playRangeEnd >= 0) {
        const double a = std::max(XOfFrame(pass, m_playRangeStart), static_cast<double>(ruler.left));
        const double b = std::min(XOfFrame(pass, m_playRangeEnd), static_cast<double>(ruler.right));
        FillSpan(pDC, rc, std::min(a, b), ruler.top + static_cast<int>(0.75 * height), std::max(a, b), ruler.bottom,
                 Web(0xFF8081));
    }
    // Colours the stretch from the anchor to the mouse. The anchor is -1 outside a stretch drag,
    // so this disappears on release.
    if (m_anchorFrame >= 0 && m_selection.GetSize() > 0 && (m_stretching != 0 || m_stretchMode != 0)) {
        const double xa = XOfFrame(pass, m_anchorFrame);
        const double xm = m_mousePoint.x;
        const double a = std::max(std::min(xa, xm), static_cast<double>(ruler.left));
        const double b = std::min(std::max(xa, xm), static_cast<double>(ruler.right));
        FillSpan(pDC, rc, a, ruler.top, b, ruler.bottom, Web(0xFFF4B3));
    }
    // Filled after the ranges, so that what reaches over the ruler's left end is covered.
    pDC->FillSolidRect(rc.left, ruler.top, pass.nameWidth - 1 - rc.left, height, Web(0xFAFAFA));
    pDC->FillSolidRect(ruler.left, ruler.bottom - 1, ruler.Width(), 1, kRulerLineColor);

    const int step = pass.labelStep;
    // The step is a multiple of 5, so each labelled frame also falls on a small tick: step 25
    // gives a tick every 5 frames.
    const int minor = std::max(1, step / 5);
    const int rate = m_pAnimManager != nullptr ? m_pAnimManager->GetFrameRate() : 30;
    const int majorTop = ruler.top + static_cast<int>(0.1 * height);
    const int minorTop = ruler.top + static_cast<int>(0.7 * height);
    for (long long f = (static_cast<long long>(m_firstFrame) + minor - 1) / minor * minor;; f += minor) {
        const double xf = XOfFrame(pass, static_cast<double>(f));
        if (xf >= ruler.right || f > INT_MAX)
            break;
        const int x = ToX(xf);
        if (f % step == 0) {
            pDC->FillSolidRect(x, majorTop, 1, ruler.bottom - majorTop, kRulerLineColor);
            const int left = x + static_cast<int>(0.5 * m_fontHeight);
            // The label's box is one step wide, so a long text is cut instead of running on over
            // the following labels.
            CRect label(left, ruler.top, left + ToX(step * m_frameWidth),
                        ruler.top + static_cast<int>(1.3 * m_fontHeight));
            pDC->DrawText(FormatRulerLabel(static_cast<int>(f), m_timecodeLabels, rate), &label,
                          DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            pDC->FillSolidRect(x, minorTop, 1, ruler.bottom - minorTop, kRulerLineColor);
        }
    }
}

// Draws the anchor sign and its line at the frame a stretch is measured from. It shows during a
// stretch and, with m_stretchMode on, whenever something is selected.
void CTimelineWnd::PaintAnchor(const PaintPass& pass)
{
    if (m_selection.GetSize() == 0 || (m_stretching == 0 && m_stretchMode == 0))
        return;
    int anchor = m_anchorFrame;
    // Before the first stretch step no anchor is stored, and when the anchor itself is dragged the
    // stored frame is out of date. In both cases the earliest selected frame is asked for again.
    if (anchor == -1 || m_grabbedIsAnchor != 0) {
        if (m_pAnimManager == nullptr)
            return;
        anchor = m_pAnimManager->GetEarliestFrame(m_selection);
    }
    CDC* pDC = pass.pDC;
    const RECT& rc = pass.rc;
    const int top = m_rcRuler.top;
    const int x = ToX(XOfFrame(pass, anchor));
    // The white box ends on the line at x; the glyph stands inside it, from x - 13 to x - 3.
    pDC->FillSolidRect(x - 15, top + 1, 16, 15, RGB(255, 255, 255));
    for (int row = 0; row < 13; ++row) {
        for (int col = 0; col < 11; ++col) {
            const char c = kAnchorGlyph[row][col];
            if (c == '.')
                continue;
            const COLORREF clr = c == '#' ? RGB(0, 0, 0) : (c == '+' ? Web(0x929292) : RGB(255, 255, 255));
            pDC->SetPixelV(x - 13 + col, top + 2 + row, clr);
        }
    }
    pDC->FillSolidRect(x, rc.top, 1, rc.bottom - rc.top, Web(0xFF0000));
    // Joins the anchor to the mouse at half the ruler's height, in whichever direction the mouse
    // lies.
    if (m_stretching != 0)
        DrawWavyLine(pDC, rc, x, m_mousePoint.x, (m_rcRuler.top + m_rcRuler.bottom) / 2, Web(0xFF0000), false);
}

void CTimelineWnd::PaintCursorAndHints(const PaintPass& pass)
{
    CDC* pDC = pass.pDC;
    const RECT& rc = pass.rc;
    const double xCursor = XOfFrame(pass, m_currentFrame);
    if (xCursor >= pass.nameWidth && xCursor < rc.right + 8) {
        const int x = ToX(xCursor);
        pDC->FillSolidRect(x, rc.top, 1, rc.bottom - rc.top, RGB(0, 0, 0));
        // Four rows of 8, 6, 4 and 2 pixels form a small triangle pointing down the cursor line.
        for (int row = 0; row < 4; ++row)
            pDC->FillSolidRect(x - 4 + row, rc.top + row, 8 - 2 * row, 1, RGB(0, 0, 0));
    }
    // Shown only while a drag is changing something, Ctrl is up, and other keyframes or a clip
    // start move along. It covers the corner beside the ruler.
    if (m_changedInDrag != 0 && !pass.ctrlDown && (m_movedCount > 1 || m_groupStartKey != 0)) {
        CRect corner(rc.left, rc.top, pass.nameWidth - 1, m_rcRuler.bottom);
        pDC->FillSolidRect(&corner, Web(0xF4F49A));
        CString hint(L"[CTRL] to detach");
        if (m_groupStartKey != 0)
            hint += L"[CTRL] to Offset Start";
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawText(hint, &corner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // Puts back the text colour that DrawStrip set for the pass.
        pDC->SetTextColor(Web(0x101010));
    }
    // Both -1 and frame 0 show no playback marker.
    if (m_playbackMarker > 0) {
        const double xMarker = XOfFrame(pass, m_playbackMarker);
        if (xMarker >= pass.nameWidth && xMarker < rc.right + 8)
            pDC->FillSolidRect(ToX(xMarker), rc.top, 1, rc.bottom - rc.top, Web(0xD17878));
    }
}

void CTimelineWnd::PaintScrollBars(const PaintPass& pass)
{
    CDC* pDC = pass.pDC;
    const CRect hScroll(m_rcHScroll);
    pDC->FillSolidRect(&hScroll, Web(0xC8C8C8));
    pDC->FillSolidRect(hScroll.left, hScroll.top, hScroll.Width(), 1, kRulerLineColor);
    // The reverse of FrameFromBar: one frame takes m_hScrollScale pixels, so frame 100 at zoom 0.5
    // is 50 pixels along the bar. The thumb's width is fixed.
    const int thumbLeft = ToX(pass.nameWidth + static_cast<double>(m_firstFrame) * m_hScrollScale);
    DrawThumb(pDC, CRect(thumbLeft, hScroll.top, thumbLeft + m_rowHeight, hScroll.bottom));

    const CRect vScroll(m_rcVScroll);
    pDC->FillSolidRect(&vScroll, Web(0xC8C8C8));
    // Two pixels a row, matching RowFromBar; change both together or the thumb will not follow the
    // mouse.
    const int thumbTop = ToX(vScroll.top + 2.0 * m_firstRow);
    // Gets one pixel shorter for each row that can be scrolled, but not below a row's height: a
    // bar of 300 with m_maxRow 40 gives 260.
    const int length = std::max(vScroll.Height() - m_maxRow, m_rowHeight);
    DrawThumb(pDC, CRect(vScroll.left, thumbTop, vScroll.right, thumbTop + length));
}

// Draws m_message in a framed box in the middle of rc, in a font 1.2 times the menu font. It sets
// the text colour and background mode without restoring them, so it has to come last in the pass.
void CTimelineWnd::PaintMessage(CDC* pDC, const RECT& rc)
{
    LOGFONTW lf = MenuFont();
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * 1.2);
    lf.lfWeight = FW_NORMAL;
    const int height = std::max(1, static_cast<int>(std::labs(lf.lfHeight)));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    const CSize extent = pDC->GetTextExtent(m_message);
    const int left = (rc.left + rc.right - extent.cx) / 2;
    const int top = (rc.top + rc.bottom - height) / 2;
    CRect text(left, top, left + extent.cx, top + height);
    CRect box = text;
    // The margin equals the font height. The border is the dark box showing 2 pixels around the
    // lighter one.
    box.InflateRect(height, height);
    pDC->FillSolidRect(&box, Web(0x505050));
    box.DeflateRect(2, 2);
    pDC->FillSolidRect(&box, Web(0xE6E6E6));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(Web(0x101010));
    pDC->DrawText(m_message, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(pOldFont);
}

// Runs the flash of the keyframes in m_flashKeys. Each firing stops its timer, flips the phase
// and, until m_flashTicks is reached, starts the 50 ms step timer again. With 4 ticks from phase 0
// the phases are 1, 0, 1, 0, and the fourth firing ends it.
void CTimelineWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != timerFlash && nIDEvent != timerFlashStep) {
        Default();
        return;
    }
    KillTimer(nIDEvent);
    // If the flash was switched off in the meantime, the timer is simply not started again.
    if (m_flashActive == 0)
        return;
    ++m_flashTick;
    // Cleared first and set again only if the flash goes on. PaintRow tests it together with the
    // phase, so after the last tick the keyframes show their normal colours even if the phase
    // ended on 1.
    m_flashActive = 0;
    m_flashPhase = m_flashPhase != 0 ? 0 : 1;
    if (m_flashTick >= m_flashTicks) {
        Default();
        Invalidate();
        return;
    }
    m_flashActive = 1;
    SetTimer(timerFlashStep, 50, nullptr);
    // Painted at once instead of waiting for WM_PAINT, so that a phase is not skipped when the
    // next tick comes.
    RedrawNow();
}
