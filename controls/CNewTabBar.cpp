/*
 * Draws a strip of slanted tabs, with push buttons packed in from the right end, and turns mouse
 * clicks into messages for the owner. Tabs and buttons are kept in parallel arrays of text, id and
 * kind that share an index. Painting drives the geometry: Draw runs Layout, which fills
 * m_arrRects, and then DrawButtons, which fills m_arrButtonEdges. Press hit-tests against those
 * two arrays, so a click is judged by the last layout and not by what was added since. Press
 * selects a tab or remembers a button, Release reports it through Report, and both end in Repaint.
 */
#include "controls/CNewTabBar.h"

#include <algorithm>
#include <vector>

#include "controls/CMemDC2.h"
#include "controls/FillGradient.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CPen.h"
#include "platform/classlib/CRgn.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

const COLORREF kStripBack = RGB(132, 137, 150);
const COLORREF kOtherHighlight = RGB(159, 163, 176);
const COLORREF kBandBlue = RGB(86, 152, 233);
const COLORREF kBandLine = RGB(59, 97, 156);
const COLORREF kOutline = RGB(30, 31, 32);

// Fill colours of the fixed colour kinds; any kind not listed looks like kind 0.
struct KindColors
{
    UINT nKind;
    COLORREF clrCurrentDark;
    COLORREF clrCurrentLight;
    COLORREF clrOtherDark;
    COLORREF clrOtherLight;
    COLORREF clrHighlight;
};

// The row for kind 0 must stay first, because FixedKind falls back to element 0 without looking at
// its nKind.
const KindColors kKindColors[] = {
    {0, RGB(72, 139, 211), RGB(179, 219, 255), RGB(114, 138, 174), RGB(143, 163, 204), RGB(106, 165, 236)},
    {1, RGB(196, 126, 128), RGB(226, 173, 174), RGB(170, 145, 150), RGB(206, 179, 183), RGB(231, 143, 140)},
    {2, RGB(126, 196, 128), RGB(173, 226, 174), RGB(145, 170, 150), RGB(179, 206, 183), RGB(143, 231, 140)},
    {4, RGB(195, 170, 129), RGB(196, 178, 139), RGB(164, 155, 154), RGB(184, 182, 182), RGB(226, 197, 140)},
};

const KindColors& FixedKind(UINT nKind)
{
    for (const KindColors& colors : kKindColors) {
        if (colors.nKind == nKind)
            return colors;
    }
    return kKindColors[0];
}

const COLORREF kPalette[14] = {
    RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159), RGB(186, 166, 225),
    RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192), RGB(187, 247, 131), RGB(228, 193, 138),
    RGB(146, 228, 138), RGB(228, 138, 195), RGB(131, 241, 247), RGB(247, 152, 131),
};

// Moves a channel about four fifths of the way to white: 0 gives 204, 138 gives 232 and 255 stays
// 255.
BYTE Lighten(int nChannel)
{
    return static_cast<BYTE>(std::min(255, (20 * nChannel + 20450) / 100));
}

COLORREF LightOf(COLORREF clr)
{
    return RGB(Lighten(GetRValue(clr)), Lighten(GetGValue(clr)), Lighten(GetBValue(clr)));
}

// Strips the gap marker, so kind 112 is drawn as kind 12 (palette). Layout tests the raw kind
// instead, because it needs the marker.
UINT BaseKind(UINT nKind)
{
    return nKind >= CNewTabBar::kindGap ? nKind - CNewTabBar::kindGap : nKind;
}

// A point list: the first point absolute, every further one a step from the previous.
std::vector<POINT> Walk(POINT start, std::initializer_list<POINT> steps)
{
    // For example, start (10, 10) with steps (0, 5) and (3, 0) gives (10, 10), (10, 15), (13, 15).
    std::vector<POINT> points{start};
    for (POINT step : steps)
        points.push_back({points.back().x + step.x, points.back().y + step.y});
    return points;
}

// The old pen goes back before the local pen is destroyed, since GDI does not delete a pen that is
// still selected into a device context.
void Polyline(CDC* pDC, const std::vector<POINT>& points, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->Polyline(points.data(), static_cast<int>(points.size()));
    pDC->SelectObject(pOld);
}

} // namespace

BEGIN_MESSAGE_MAP(CNewTabBar, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CNewTabBar::CNewTabBar()
{
    // The strip uses the system menu font at 84 percent of its height. lfHeight is usually
    // negative (a character height), hence the abs: -12 becomes -10 after truncation, so h is 10
    // and a tab row is 20 pixels high.
    LOGFONT lf = DAVGetNonClientMetrics().lfMenuFont;
    lf.lfHeight = static_cast<LONG>(lf.lfHeight * 0.84);
    lf.lfWeight = FW_NORMAL;
    m_font.CreateFontIndirect(&lf);
    m_nFontHeight = std::abs(static_cast<int>(lf.lfHeight));
}

CNewTabBar::~CNewTabBar() = default;

COLORREF CNewTabBar::PaletteColor(int nIndex)
{
    // Negative indices count as 0 and large ones wrap around, so index 15 gives the same colour as
    // index 1.
    return kPalette[std::max(0, nIndex) % 14];
}

BOOL CNewTabBar::Create(CWnd* pParent, DWORD dwStyle, UINT nID)
{
    // Class style 0 leaves out CS_DBLCLKS, so the second press of a double click arrives as an
    // ordinary WM_LBUTTONDOWN. The window starts with no size; the owner has to place it.
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    return CreateEx(0, lpszClass, L"", dwStyle | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent,
                    nID);
}

// Content.

void CNewTabBar::AddTab(LPCTSTR lpszName, UINT nId, UINT nKind)
{
    // The three arrays must grow together. Nothing is measured or repainted here, so the new tab
    // has no rectangle until the next Layout.
    m_arrNames.Add(CString(lpszName));
    m_arrIds.Add(nId);
    m_arrKinds.Add(nKind);
}

void CNewTabBar::AddButton(LPCTSTR lpszText, UINT nId, UINT nKind)
{
    m_arrButtonTexts.Add(CString(lpszText));
    m_arrButtonIds.Add(nId);
    m_arrButtonKinds.Add(nKind);
}

void CNewTabBar::RemoveAllTabs()
{
    // The rectangles go too, so that Press cannot hit a removed tab. m_nCurTab keeps its old
    // value, which is why its users check it against the tab count; the buttons are left alone.
    m_arrNames.RemoveAll();
    m_arrIds.RemoveAll();
    m_arrKinds.RemoveAll();
    m_arrRects.RemoveAll();
}

void CNewTabBar::SetCurTab(int nIndex)
{
    // An index out of range leaves the selection as it is. A valid one is selected without a
    // report to the owner.
    if (nIndex < 0 || nIndex >= GetTabCount())
        return;
    m_nCurTab = nIndex;
    Repaint();
}

// Selects the first tab with this id; an unknown id changes nothing. The index is set before
// Report, because in command mode the parent's handler runs inside that call and may ask for the
// current tab.
void CNewTabBar::SetCurTabById(UINT nId, BOOL bNotify)
{
    for (int i = 0; i < GetTabCount(); ++i) {
        if (m_arrIds[i] != nId)
            continue;
        m_nCurTab = i;
        if (bNotify)
            Report(nId);
        Repaint();
        return;
    }
}

int CNewTabBar::GetCurTabId() const
{
    // Gives -1 for an empty strip, where m_nCurTab may still be 0, and for an index left over from
    // removed tabs.
    if (m_nCurTab < 0 || m_nCurTab >= GetTabCount())
        return -1;
    return static_cast<int>(m_arrIds[m_nCurTab]);
}

int CNewTabBar::GetNeededHeight() const
{
    // The last tab lies in the last row, so its bottom is the height of the rows together: 60 for
    // three rows with h = 10. This needs an earlier Layout; without rectangles the height of one
    // row is returned.
    if (m_bMultiRow && m_arrRects.GetSize() > 0)
        return m_arrRects[m_arrRects.GetSize() - 1].bottom;
    return 2 * m_nFontHeight;
}

CRect CNewTabBar::GetTabRect(int nIndex) const
{
    // The result is in layout coordinates, which lie 2 * h to the left of where the tab is drawn
    // and clicked.
    if (nIndex < 0 || nIndex >= m_arrRects.GetSize())
        return CRect();
    return m_arrRects[nIndex];
}

int CNewTabBar::GetShownButtonCount() const
{
    // The edge array holds one entry more than there are shown buttons, or none at all before the
    // first drawing; the max turns that case into 0.
    return std::max(0, static_cast<int>(m_arrButtonEdges.GetSize()) - 1);
}

// Lets an owner learn the row count and height before painting. Without a window the text is
// measured on the screen's device context. The strip's font must be selected first, or the widths
// would be those of another font.
void CNewTabBar::RecalcLayout(int nWidth)
{
    if (!m_bMultiRow)
        return;
    CClientDC dc(m_hWnd != nullptr ? this : nullptr);
    CFont* pOld = dc.SelectObject(&m_font);
    Layout(&dc, nWidth);
    dc.SelectObject(pOld);
}

// Places the tabs from left to right, each as wide as its text plus 2 * h, and starts a new row
// when one would pass nWidth - 10. A row is spread out at the moment the next one begins, so the
// last row keeps its natural widths.
void CNewTabBar::Layout(CDC* pDC, int nWidth)
{
    const int h = m_nFontHeight;
    m_arrRects.RemoveAll();
    m_nRows = 1;
    int x = 0;
    int nRowTop = 0;
    int nRowFirst = 0;
    for (int i = 0; i < GetTabCount(); ++i) {
        // The gap goes before the tab. A tab that wraps loses it, because its left edge is reset
        // to 0.
        if (m_arrKinds[i] >= kindGap)
            x += h;
        const int nText = pDC->GetTextExtent(m_arrNames[i]).cx;
        int nLeft = x;
        int nRight = x + nText + 2 * h;
        // A tab that already starts at 0 stays in its row, however wide it is.
        if (m_bMultiRow && nRight > nWidth - 10 && nLeft > 0) {
            // Spread the row's spare width over its tabs; the last one reaches the end.
            const int nCount = i - nRowFirst;
            // With h = 10, nWidth = 220 and three tabs of 60, a fourth would end at 240 and wraps.
            // e is (220 - 180 - 21) / 4 = 4.75, giving 0-64, 64-128 and 129-193, and the last
            // right edge is then set to 199. e can be negative, as rows break at nWidth - 10 but
            // end at nWidth - 2 * h - 1; the tabs then shrink a little.
            const double e = static_cast<double>(nWidth - nLeft - 2 * h - 1) / (nCount + 1);
            for (int k = 0; k < nCount; ++k) {
                CRect& rect = m_arrRects[nRowFirst + k];
                const int nShift = static_cast<int>(k * e);
                rect.left += nShift;
                rect.right = static_cast<int>(nShift + e + rect.right);
            }
            m_arrRects[i - 1].right = nWidth - 2 * h - 1;
            nLeft = 0;
            nRight = nText + 2 * h;
            nRowTop += 2 * h;
            ++m_nRows;
            nRowFirst = i;
        }
        m_arrRects.Add(CRect(nLeft, nRowTop, nRight, nRowTop + 2 * h));
        x = nRight;
    }
}

// Clicks.

void CNewTabBar::Report(UINT nId)
{
    // Id 0 is dropped in the two command modes but still goes out as a scroll message, which also
    // serves modes not listed here. Id 5 makes a WPARAM of 0x50008. The sent command finishes
    // before Report returns, while the posted ones arrive later.
    switch (m_nNotifyMode) {
    case notifyCommand:
        if (nId > 0) {
            if (CWnd* pParent = GetParent())
                pParent->SendMessage(WM_COMMAND, nId, 0);
        }
        break;
    case notifyMainWindow:
        if (nId > 0) {
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->PostMessage(WM_COMMAND, nId, 0);
        }
        break;
    default:
        if (CWnd* pParent = GetParent())
            pParent->PostMessage(WM_HSCROLL, (static_cast<WPARAM>(nId) << 16) | TB_ENDTRACK,
                                 reinterpret_cast<LPARAM>(m_hWnd));
        break;
    }
}

// Tabs are tried before buttons, so where both cover a point the tab wins.
void CNewTabBar::Press(CPoint point)
{
    m_bPressed = true;
    m_nPressedTab = -1;
    // Tabs added since the last layout have no rectangle yet, hence the smaller of the two counts.
    const int nTabs = std::min(GetTabCount(), static_cast<int>(m_arrRects.GetSize()));
    for (int i = 0; i < nTabs; ++i) {
        CRect rect = m_arrRects[i];
        // The same shift as in DrawingRect; the two must change together.
        rect.OffsetRect(2 * m_nFontHeight, 0);
        if (rect.PtInRect(point)) {
            m_nPressedTab = m_nCurTab = i;
            break;
        }
    }
    m_nPressedButton = -1;
    if (m_nPressedTab == -1) {
        for (int k = 0; k + 1 < m_arrButtonEdges.GetSize(); ++k) {
            // Edges run from right to left, so button k lies between edge k + 1 and edge k. With
            // edges 300 and 240, x from 241 to 300 hits button 0. The casts bring back the sign
            // lost when storing as UINT.
            if (static_cast<int>(m_arrButtonEdges[k + 1]) < point.x &&
                point.x <= static_cast<int>(m_arrButtonEdges[k])) {
                // A label swallows the click without becoming the pressed button.
                if (m_arrButtonKinds[k] != kindLabel)
                    m_nPressedButton = k;
                break;
            }
        }
    }
    Repaint();
}

void CNewTabBar::Release()
{
    // A release without a press before it reports nothing.
    if (m_bPressed) {
        if (m_nPressedButton >= 0) {
            Report(m_arrButtonIds[m_nPressedButton]);
            m_nPressedButton = -1;
        }
        // If the selection was changed between press and release, the pressed tab is no longer
        // current and is not reported.
        if (m_nCurTab == m_nPressedTab && m_nCurTab >= 0 && m_nCurTab < GetTabCount())
            Report(m_arrIds[m_nCurTab]);
    }
    m_bPressed = false;
    m_nPressedTab = -1;
    Repaint();
}

void CNewTabBar::ClickAt(CPoint point)
{
    // Plays a whole click without touching the mouse capture; it hits only what an earlier layout
    // or drawing has placed.
    Press(point);
    Release();
}

void CNewTabBar::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // With the capture held, the release reaches this window even when the mouse has left the
    // strip.
    SetCapture();
    Press(point);
    Default();
}

void CNewTabBar::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    ::ReleaseCapture();
    // The capture is given up first, because a command sent from Release can run the parent's
    // handler for a long time.
    Release();
    Default();
}

// Painting.

void CNewTabBar::Repaint()
{
    // Paints at once, so the pressed look shows before a report is handled. Without a window it
    // does nothing, which lets the content be set before Create.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CNewTabBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Draw fills the whole client area itself; erasing beforehand would only add flicker.
    return FALSE;
}

void CNewTabBar::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

void CNewTabBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CWnd::OnWindowPosChanging(lpwndpos);
    // The corner strips of the old and the new right edge would keep stale pixels.
    CRect rc;
    GetClientRect(&rc);
    // cx has no meaning under SWP_NOSIZE, so the present width stands in and both strips coincide.
    // Going from 300 to 340 gives strips at 298-300 and 338-340.
    const int nNewWidth = (lpwndpos->flags & SWP_NOSIZE) ? rc.Width() : lpwndpos->cx;
    for (int w :
         {std::min(static_cast<int>(rc.Width()), nNewWidth), std::max(static_cast<int>(rc.Width()), nNewWidth)}) {
        CRect strip(w - 2, rc.bottom - 6, w, rc.bottom);
        InvalidateRect(&strip, TRUE);
    }
}

// Expects a kind already passed through BaseKind; with the gap marker on, a palette tab would get
// the colours of kind 0.
CNewTabBar::TabColors CNewTabBar::GetTabColors(int nIndex, UINT nKind, BOOL bCurrent) const
{
    TabColors colors;
    if (nKind == kindPalette) {
        const COLORREF p = PaletteColor(nIndex);
        if (bCurrent) {
            colors.dark = p;
        } else {
            // Keeps 30 percent of the palette colour and adds a fixed grey-blue: (138, 168, 228)
            // becomes (136, 157, 189). The largest possible result is 197, so no clamp is needed.
            colors.dark = RGB((30 * GetRValue(p) + 9500) / 100, (30 * GetGValue(p) + 10690) / 100,
                              (30 * GetBValue(p) + 12090) / 100);
        }
        colors.light = LightOf(colors.dark);
        colors.highlight = bCurrent ? RGB(106, 165, 236) : kOtherHighlight;
        return colors;
    }
    const KindColors& fixed = FixedKind(nKind);
    colors.dark = bCurrent ? fixed.clrCurrentDark : fixed.clrOtherDark;
    colors.light = bCurrent ? fixed.clrCurrentLight : fixed.clrOtherLight;
    colors.highlight = bCurrent ? fixed.clrHighlight : kOtherHighlight;
    return colors;
}

// Moves the layout rectangle 2 * h to the right, leaving room for the slanted foot that sticks out
// to the left of the tab. A single row ignores the layout height and fills the client height less
// 2 pixels at both ends, where the band goes.
CRect CNewTabBar::DrawingRect(int nIndex, const CRect& rcClient) const
{
    const CRect& layout = m_arrRects[nIndex];
    CRect rect(2 * m_nFontHeight + layout.left, layout.top, 2 * m_nFontHeight + layout.right, layout.bottom);
    if (!m_bMultiRow) {
        rect.top = rcClient.top + 2;
        rect.bottom = rcClient.bottom - 2;
    }
    return rect;
}

void CNewTabBar::Draw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CMemDC2 mem(pDC, &rcClient);
    const int nSaved = mem.SaveDC();
    mem.FillSolidRect(&rcClient, kStripBack);
    // Cleared up front because buttons are drawn only when there are tabs; an empty strip must not
    // keep old clickable edges.
    m_arrButtonEdges.RemoveAll();

    if (GetTabCount() > 0) {
        FillGradient(&mem, rcClient, m_clrBack[0], m_clrBack[1]);
        mem.SetBkMode(TRANSPARENT);
        mem.IntersectClipRect(&rcClient);
        // Layout measures with the font selected here, so this has to come first.
        mem.SelectObject(&m_font);
        Layout(&mem, rcClient.Width());

        const int h = m_nFontHeight;
        if (m_nRows > 1) {
            for (int r = 0; r < m_nRows; ++r)
                FillGradient(&mem, CRect(rcClient.left, 2 * h * r, rcClient.right, 2 * h * r + 2 * h),
                             RGB(104, 120, 138), RGB(146, 163, 190));
        }
        // Drawn from right to left, so that each tab covers the slanted foot of its right
        // neighbour.
        for (int i = GetTabCount() - 1; i >= 0; --i)
            DrawTab(&mem, i, rcClient);

        if (m_nCurTab >= 0 && m_nCurTab < GetTabCount()) {
            const UINT nKind = BaseKind(m_arrKinds[m_nCurTab]);
            const TabColors colors = GetTabColors(m_nCurTab, nKind, TRUE);
            const bool bFixedTint = nKind == 1 || nKind == 2 || nKind == 4;
            const CRect rcTab = DrawingRect(m_nCurTab, rcClient);
            if (m_nStyle == styleStanding) {
                const CRect band(rcClient.left, rcClient.bottom - 2, rcClient.right, rcClient.bottom);
                mem.FillSolidRect(&band, bFixedTint ? colors.highlight : kBandBlue);
                if (!m_bMultiRow)
                    mem.FillSolidRect(rcClient.left, rcTab.bottom - 1, rcClient.Width(), 1, kBandLine);
            } else {
                const CRect band(rcClient.left, rcClient.top, rcClient.right, rcClient.top + 2);
                COLORREF clrBand = kBandBlue;
                if (bFixedTint)
                    clrBand = colors.highlight;
                else if (nKind == kindPalette)
                    clrBand = PaletteColor(m_nCurTab);
                mem.FillSolidRect(&band, clrBand);
                mem.FillSolidRect(rcClient.left, rcTab.top, rcClient.Width(), 1, kBandLine);
            }
            // The current tab is drawn a second time, now over its neighbours and the band line,
            // so that it looks joined to the band.
            DrawTab(&mem, m_nCurTab, rcClient);
        }
        // Lifts the clip before DrawButtons sets its own.
        mem.SelectClipRgn(nullptr);
        DrawButtons(&mem, rcClient);
    }
    mem.RestoreDC(nSaved);
}

void CNewTabBar::DrawTab(CDC* pDC, int nIndex, const CRect& rcClient)
{
    const BOOL bCurrent = nIndex == m_nCurTab;
    const TabColors colors = GetTabColors(nIndex, BaseKind(m_arrKinds[nIndex]), bCurrent);
    const CRect rcTab = DrawingRect(nIndex, rcClient);
    const int L = rcTab.left;
    const int R = rcTab.right;
    const int T = rcTab.top;
    const bool bStanding = m_nStyle == styleStanding;
    const int B = bStanding ? rcTab.bottom - 1 : rcTab.bottom;
    const int H = B - T;

    std::vector<POINT> shape, outline, highlight3, highlight4;
    // The two branches are mirror images, top to bottom. Standing, with L = 20, R = 80, T = 2 and
    // B = 22 (H = 20), the shape is (79, 22), (79, 4), (24, 4), (7, 21): the foot reaches 13
    // pixels left of L. A change in one branch needs its mirror in the other.
    if (bStanding) {
        shape = Walk({R - 1, B}, {{0, 2 - H}, {L - R + 5, 0}, {3 - H, H - 3}});
        outline = Walk({R, B - 1}, {{0, 3 - H}, {-2, -2}, {L - R + 9, 0}, {-5, 2}, {3 - H, H - 3}, {-2, 0}});
        highlight3 = Walk({R - 1, B - 1}, {{0, 3 - H}, {-2, -2}});
        highlight4 = Walk({R - 3, T + 1}, {{L - R + 9, 0}, {-5, 3}, {4 - H, H - 4}});
    } else {
        shape = Walk({R - 1, T}, {{0, H - 1}, {L - R + 5, 0}, {3 - H, 2 - H}});
        outline = Walk({R, T + 1}, {{0, H - 3}, {-2, 2}, {L - R + 9, 0}, {-5, -2}, {3 - H, 3 - H}, {-2, 0}});
        highlight3 = Walk({R - 1, T + 1}, {{0, H - 3}, {-2, 2}});
        highlight4 = Walk({R - 3, B - 1}, {{L - R + 9, 0}, {-5, -3}, {4 - H, 4 - H}});
    }

    CRgn region;
    if (region.CreatePolygonRgn(shape.data(), static_cast<int>(shape.size()), ALTERNATE)) {
        CRect bounds;
        ::GetRgnBox(region, &bounds);
        // The polygon clip is added to the clip in force and dropped again by RestoreDC, so the
        // outline after it is not cut off.
        const int nSaved = pDC->SaveDC();
        pDC->SelectClipRgn(&region, RGN_AND);
        if (bStanding)
            FillGradient(pDC, bounds, colors.light, colors.dark);
        else
            FillGradient(pDC, bounds, colors.dark, colors.light);
        pDC->RestoreDC(nSaved);
    }
    Polyline(pDC, outline, kOutline);
    Polyline(pDC, highlight3, colors.highlight);
    Polyline(pDC, highlight4, colors.highlight);
    if (bCurrent)
        pDC->FillSolidRect(L + 4 - H, bStanding ? B : T, R - L + H - 3, 1, colors.dark);

    // Text starts 10 pixels in; a tab too narrow for that goes without.
    if (R > L + 10) {
        CRect rcText(L + 10, rcTab.top + 1, R - 2, rcTab.bottom - 1);
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawText(m_arrNames[nIndex], &rcText,
                      DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void CNewTabBar::DrawButtons(CDC* pDC, const CRect& rcClient)
{
    pDC->SetBkMode(TRANSPARENT);
    CRect rcClip(rcClient);
    if (m_arrRects.GetSize() > 0)
        rcClip.left = m_arrRects[m_arrRects.GetSize() - 1].right + 20;
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcClip);
    pDC->SelectObject(&m_font);

    m_arrButtonEdges.RemoveAll();
    // The first edge is the right border, followed by the left edge of each shown button: texts of
    // 40 and 30 pixels in a strip ending at 300 give 300, 240, 190.
    m_arrButtonEdges.Add(static_cast<UINT>(rcClient.right));
    int x = rcClient.right;
    int nLastShown = -1;
    for (int k = 0; k < m_arrButtonTexts.GetSize(); ++k) {
        x -= pDC->GetTextExtent(m_arrButtonTexts[k]).cx + 20;
        // The first button that does not fit ends the row, even if a later one is narrower.
        if (x < rcClip.left)
            break;
        m_arrButtonEdges.Add(static_cast<UINT>(x));
        nLastShown = k;
    }
    static const COLORREF kButtonColors[4] = {RGB(162, 164, 169), RGB(125, 158, 192), RGB(192, 131, 125),
                                              RGB(125, 192, 163)};
    for (int k = nLastShown; k >= 0; --k) {
        CRect rect(static_cast<int>(m_arrButtonEdges[k + 1]), rcClient.top, static_cast<int>(m_arrButtonEdges[k]),
                   rcClient.bottom);
        // The hanging style has its band in the top 2 pixels, which the buttons leave free.
        if (m_nStyle != styleStanding)
            rect.top += 2;
        rect.DeflateRect(2, 1);
        const UINT nKind = m_arrButtonKinds[k];
        if (nKind == kindLabel) {
            pDC->SetTextColor(RGB(175, 178, 184));
            pDC->Draw3dRect(&rect, RGB(175, 178, 184), RGB(175, 178, 184));
        } else {
            // Kinds 0 to 3 have a colour here; other kinds except palette and label take that of
            // kind 0.
            const COLORREF clr = nKind == kindPalette ? PaletteColor(k) : kButtonColors[nKind < 4 ? nKind : 0];
            const COLORREF clrLight = RGB(std::min(255, GetRValue(clr) + 20), std::min(255, GetGValue(clr) + 20),
                                          std::min(255, GetBValue(clr) + 20));
            pDC->FillSolidRect(&rect, k == m_nPressedButton ? clrLight : clr);
            pDC->Draw3dRect(&rect, RGB(64, 64, 64), RGB(64, 64, 64));
            CRect inner(rect);
            inner.DeflateRect(1, 1);
            pDC->Draw3dRect(&inner, clrLight, clrLight);
            pDC->SetTextColor(RGB(0, 0, 0));
        }
        pDC->DrawText(m_arrButtonTexts[k], &rect,
                      DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    pDC->RestoreDC(nSaved);
}
