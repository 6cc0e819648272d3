/*
 * Keeps the curve's points in m_points and turns them into a lookup table and a picture. Data runs
 * one way: BuildCurve samples the points into m_table, Render blends the table over the
 * checkerboard from DrawBackground into m_picture, and OnPaint shows that picture with the handles
 * on top. The mouse handlers change the points, run these steps again and post the result to the
 * parent. Code that changes points directly must call Rebuild, since neither the table nor the
 * picture follows by itself.
 */
#include "controls/CBlackProfile.h"

#include <algorithm>
#include <cmath>

#include "controls/CMemDC2.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CPaintDC.h"

namespace {

// CreateOver gives each editor this same child id, so a parent with several of them has to tell
// them apart by the window handle in LPARAM, not by the id.
const UINT kControlId = 123456;

int Clamp255(int v)
{
    return std::min(255, std::max(0, v));
}

double Clamp01(double v)
{
    // NaN from a damaged file counts as 0.
    if (!(v > 0.0))
        return 0.0;
    return std::min(1.0, v);
}

// A spline coordinate in table units: truncated, but rounded near 0 and
// rounded down from half a unit below at the top.
int TableUnit(double v)
{
    int t = static_cast<int>(v);
    // Rounding here lets 0.6 become 1 and -0.7 become -1, where plain truncation would turn both
    // into 0.
    if (t <= 0)
        t = static_cast<int>(std::lround(v));
    // A value of exactly 255.0 becomes 254, and 255 is reached only from 255.5 on. BuildCurve
    // therefore writes entry 255 separately.
    if (t >= 255)
        t = static_cast<int>(std::floor(v - 0.5));
    return t;
}

} // namespace

BEGIN_MESSAGE_MAP(CBlackProfile, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CBlackProfile::CBlackProfile()
{
    for (int i = 0; i < 256; ++i)
        m_table[i] = static_cast<BYTE>(255 - i);
    // AddPoint only stores the point. The table keeps the falling ramp set above until BuildCurve
    // runs for the first time.
    AddPoint(0.0, 0.0);
    AddPoint(1.0, 1.0);
}

CBlackProfile::~CBlackProfile() = default;

BOOL CBlackProfile::CreateOver(CWnd* pParent, CWnd* pPlaceholder)
{
    if (pParent == nullptr || pPlaceholder == nullptr)
        return FALSE;
    CRect rect;
    pPlaceholder->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
    // client coordinates.
    pParent->ScreenToClient(&rect);
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!Create(lpszClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, kControlId))
        return FALSE;
    m_pHost = pParent;
    // The placeholder is hidden only once the window exists, so a failed Create leaves the dialog
    // as it was.
    pPlaceholder->ShowWindow(SW_HIDE);
    // The picture must exist first: DrawBackground and Render return at once without a valid one.
    MakePicture();
    DrawBackground();
    BuildCurve();
    Render();
    ShowWindow(SW_SHOW);
    return TRUE;
}

// Points.

void CBlackProfile::AddPoint(double x, double y)
{
    m_points.push_back(std::make_unique<CProfilePoint>(CProfilePoint{x, y}));
}

CBlackProfile::CProfilePoint* CBlackProfile::GetPoint(int nIndex) const
{
    // With no points, -1 turns into -1 again and the range check below returns null.
    if (nIndex == -1)
        nIndex = GetPointCount() - 1;
    if (nIndex < 0 || nIndex >= GetPointCount())
        return nullptr;
    return m_points[static_cast<size_t>(nIndex)].get();
}

void CBlackProfile::DeleteAllPoints()
{
    m_points.clear();
}

void CBlackProfile::SortPoints()
{
    // The sort is stable, so points that share an x, as at a vertical step, keep their order and
    // the step keeps its direction.
    std::stable_sort(m_points.begin(), m_points.end(), [](const auto& a, const auto& b) { return a->x < b->x; });
    if (m_points.empty())
        return;
    // Only x is pinned, y stays. This keeps the curve spanning the whole table even if an end
    // point was moved or removed.
    m_points.front()->x = 0.0;
    m_points.back()->x = 1.0;
}

void CBlackProfile::SetMode(BOOL bDeviation)
{
    DeleteAllPoints();
    m_bDeviationMode = bDeviation;
    if (bDeviation) {
        // A height of 0.5 samples to 127 in the table, which Evaluate reads as no deviation, so
        // this mode starts out as plain linear progress.
        AddPoint(0.0, 0.5);
        AddPoint(1.0, 0.5);
    } else {
        AddPoint(0.0, 0.0);
        AddPoint(1.0, 1.0);
    }
    // In deviation mode the mouse handlers refuse to drag the two end points, so a user can only
    // shape what lies between them.
    m_bFixedEnds = bDeviation;
    Rebuild();
}

void CBlackProfile::SetDisplay(BOOL bDim, BOOL bDimOutside, BOOL bReference, BOOL bOverlayWeight)
{
    m_bDim = bDim;
    m_bDimOutside = bDimOutside;
    m_bReference = bReference;
    m_bOverlayWeight = bOverlayWeight;
    // The points are unchanged here, so BuildCurve is left out. The background must still be
    // redrawn, because Render blends into the picture in place.
    DrawBackground();
    Render();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CBlackProfile::Rebuild()
{
    // The order matters: Render mixes its colours into whatever the picture holds. Without a fresh
    // background the fill would grow denser with each call, and without BuildCurve first it would
    // show the old curve.
    DrawBackground();
    BuildCurve();
    Render();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CBlackProfile::Enable(BOOL bEnable)
{
    // Without a window the previous state counts as disabled.
    BOOL bPrevious = m_hWnd != nullptr && IsWindowEnabled();
    if (m_hWnd != nullptr)
        EnableWindow(bEnable);
    DrawBackground();
    Render();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return bPrevious;
}

double CBlackProfile::Evaluate(double value, double start, double end) const
{
    if (start == end)
        return m_table[0];
    // Values outside start..end are held at the nearer end. A start greater than end works too, as
    // both differences then change sign.
    const double d = std::min(1.0, std::max(0.0, (value - start) / (end - start)));
    const double e = 255.0 * d;
    const int i = std::min(255, std::max(0, static_cast<int>(std::lround(e))));
    const int c = m_table[i];
    const int next = m_table[std::min(i + 1, 255)];
    // The table holds the deviation plus 127, in 1/255 steps. For value 5 in 0..10, d is 0.5: a
    // table full of 127 returns 0.5, and one full of 178 returns 0.5 + 51/255 = 0.7. The sum is
    // not clamped, so a strong curve can return less than 0 or more than 1.
    return d + ((next - c) * (e - i) + c - 127) / 255.0;
}

// The curve table.

void CBlackProfile::JoinSample(int x, int y, int& nLastY)
{
    x = Clamp255(x);
    if (x > m_nLastIndex) {
        for (int k = m_nLastIndex; k < x; ++k) {
            const int v = nLastY + (y - nLastY) * (k - m_nLastIndex) / (x - m_nLastIndex);
            m_table[k] = static_cast<BYTE>(Clamp255(v));
        }
    }
    m_table[x] = static_cast<BYTE>(Clamp255(y));
    m_nLastIndex = x;
    // The unclamped y is kept, so a line to the next sample starts from the real overshoot and is
    // clamped entry by entry.
    nLastY = y;
}

// Samples the spline segment by segment, joins the samples through JoinSample, then smooths the
// whole table. It reads the points in list order, so they must already ascend in x.
void CBlackProfile::BuildCurve()
{
    const int n = GetPointCount();
    // A single point has no segment. The loop below does not run, and the smoothing leaves a
    // constant table as it is.
    if (n == 1) {
        const BYTE y = static_cast<BYTE>(Clamp255(static_cast<int>(m_points[0]->y * 255.0)));
        std::fill(std::begin(m_table), std::end(m_table), y);
    }
    // The default tension of 0.3 gives 0.35, and a tension of 1 gives 0, which removes the
    // neighbours' pull from the curve.
    const double s0 = (1.0 - m_dTension) / 2.0;
    int nLastY = 0;
    for (int i = 0; i + 1 < n; ++i) {
        auto scaled = [this](int k) {
            return CProfilePoint{m_points[static_cast<size_t>(k)]->x * 255.0,
                                 m_points[static_cast<size_t>(k)]->y * 255.0};
        };
        const CProfilePoint p1 = scaled(i);
        const CProfilePoint p2 = scaled(i + 1);
        // The first and last segments lack an outer neighbour, so their own end point stands in
        // for it.
        const CProfilePoint p0 = i > 0 ? scaled(i - 1) : p1;
        const CProfilePoint p3 = i + 2 < n ? scaled(i + 2) : p2;
        // A flat segment stays flat: no tension overshoot.
        const double s = std::lround(p1.y) == std::lround(p2.y) ? 0.0 : s0;
        if (i == 0) {
            // The first point seeds entry 0 and the join state. Later segments carry m_nLastIndex
            // and nLastY on, which leaves no gap between segments.
            m_table[0] = static_cast<BYTE>(Clamp255(static_cast<int>(p1.y)));
            m_nLastIndex = 0;
            nLastY = m_table[0];
        }
        // The samples of the last segment stop at index 254, because TableUnit turns 255.0 into
        // 254. Entry 255 is taken from the last point itself.
        if (i + 2 == n)
            m_table[255] = static_cast<BYTE>(Clamp255(static_cast<int>(p2.y)));
        const int nEndX = TableUnit(p2.x);
        int nPrevX = m_nLastIndex;
        for (int step = 1; step <= 149; ++step) {
            // The factor is 1/149, so step 149 lands on p2. Step 0 is not needed, as p1 was
            // written by the previous segment or by the seed above.
            const double l = step * 0.006711409395973154;
            const double l2 = l * l, l3 = l2 * l;
            // The four weights add up to 1 for any l. Halfway, with s at 0.35, they are -0.04375,
            // 0.54375, 0.54375 and -0.04375. The negative outer weights are what lets a sample
            // overshoot its segment.
            const double w0 = s * (-l3 + 2 * l2 - l);
            const double w1 = 2 * l3 - 3 * l2 + 1 + s * (l2 - l3);
            const double w2 = -2 * l3 + 3 * l2 + s * (l3 - 2 * l2 + l);
            const double w3 = s * (l3 - l2);
            int x = TableUnit(p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3);
            const int y = TableUnit(p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3);
            // The spline can overshoot in x as well, but a lookup table needs one value per index.
            // Holding x between the previous sample and the segment's end keeps the indices from
            // running backwards.
            x = std::min(std::max(x, nPrevX), std::max(nEndX, nPrevX));
            JoinSample(x, y, nLastY);
            nPrevX = m_nLastIndex;
        }
    }
    // Smoothing reads from a copy, as entries already smoothed would otherwise leak into the ones
    // after them.
    BYTE t[256];
    std::copy(std::begin(m_table), std::end(m_table), t);
    for (int k = 0; k < 256; ++k) {
        auto at = [&t](int i) { return static_cast<int>(t[Clamp255(i)]); };
        // The weights 1, 2, 4, 2, 1 add up to 10. Around a kink, the entries 0, 0, 0, 10, 20 give
        // (20 + 20) / 10 = 4 in the middle. At either end the outermost entry is repeated.
        m_table[k] = static_cast<BYTE>((at(k - 2) + 2 * at(k - 1) + 4 * at(k) + 2 * at(k + 1) + at(k + 2)) / 10);
    }
}

// The picture.

void CBlackProfile::MakePicture()
{
    CRect rc;
    GetClientRect(&rc);
    // A window without area has no picture, and the drawing steps then skip themselves until
    // OnSize brings a usable size.
    if (rc.Width() <= 0 || rc.Height() <= 0) {
        m_picture.Free();
        return;
    }
    m_picture.Create(rc.Width(), rc.Height());
}

void CBlackProfile::DrawBackground()
{
    if (!m_picture.IsValid())
        return;
    const int w = m_picture.GetWidth(), h = m_picture.GetHeight();
    // The cell size follows the width, about ten cells across: 200 pixels give cells of 21. The
    // added 1 keeps the divisor above zero in narrow windows.
    const int q = w / 10 + 1;
    const COLORREF c1 = m_bDragging ? RGB(105, 118, 119) : RGB(114, 114, 114);
    const COLORREF c2 = m_bDragging ? RGB(97, 110, 111) : RGB(106, 106, 106);
    BYTE* p = m_picture.GetBits();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, p += 4) {
            const COLORREF c = (((x + 1) / q + (y + 1) / q) % 2 == 0) ? c1 : c2;
            // Pixels are stored blue, green, red, alpha, with no padding between rows. Render and
            // the overlay rely on the same layout.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
            p[3] = 255;
        }
    }
}

namespace {

// Blends clr into a pixel with weight w out of 255: 0 leaves the pixel alone and 255 replaces it.
// The alpha byte is not touched.
void Mix(BYTE* p, COLORREF clr, int w)
{
    p[0] = static_cast<BYTE>((GetBValue(clr) * w + p[0] * (255 - w)) / 255);
    p[1] = static_cast<BYTE>((GetGValue(clr) * w + p[1] * (255 - w)) / 255);
    p[2] = static_cast<BYTE>((GetRValue(clr) * w + p[2] * (255 - w)) / 255);
}

void MixGrey(BYTE* p, int grey)
{
    // The weights 92 and 163 add up to 255, so a grey of 255 over black gives 92.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<BYTE>((grey * 92 + p[c] * 163) / 255);
}

COLORREF Toward(COLORREF from, COLORREF to, double w)
{
    auto mix = [w](int a, int b) { return static_cast<int>(a + (b - a) * w); };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

} // namespace

// Paints one picture column in layers: reference curve, overlay, curve fill, dimming. Each layer
// blends over the one before, so their order decides the look. Row j counts upwards from curve
// value 0, so j can be compared with the heights directly.
void CBlackProfile::RenderColumn(int k, int a, BYTE* pBase, int nStride)
{
    const int w = m_picture.GetWidth(), h = m_picture.GetHeight();
    // Spreads the 256 entries over the width: in a picture 200 wide, column 100 reads entry 127.
    const int nInput = std::min(255, k * 255 / w);
    const int nRefHeight = m_reference[nInput] * h / 255;
    const int nRefLeft = m_reference[std::max(nInput - 1, 0)] * h / 255;
    const int nRefRight = m_reference[std::min(nInput + 1, 255)] * h / 255;
    const int v = m_table[nInput];
    const int nCurve = v * h / 255;
    const int nMiddle = h / 2;
    const bool bDeviation = m_bDeviationDisplay || m_bDeviationMode;

    // The fill colour of the deviation display, pulled toward blue or red
    // where the eased value leaves 0..255.
    COLORREF clrFill = m_clrCurve;
    int nGrey = v;
    if (bDeviation) {
        // Below the middle the fill is darkened by 1.5, for example 255 to 170, so that lagging
        // and leading parts look different.
        if (nCurve < nMiddle && !m_bDim)
            clrFill = RGB(static_cast<int>(GetRValue(m_clrCurve) / 1.5), static_cast<int>(GetGValue(m_clrCurve) / 1.5),
                          static_cast<int>(GetBValue(m_clrCurve) / 1.5));
        if (m_bDeviationMode) {
            // The same sum as in Evaluate, in table units. It runs from -127 to 383, which is why
            // the excess is divided by 127 below and by 128 above. The sixth power makes the tint
            // rise fast: with v 27 at input 50 the value is -50, and the fill is already about 95
            // percent blue.
            const int nActual = v - 127 + nInput;
            if (nActual < 0)
                clrFill = Toward(clrFill, RGB(38, 33, 195), 1.0 - std::pow(1.0 - std::min(1.0, -nActual / 127.0), 6));
            else if (nActual > 255)
                clrFill =
                    Toward(clrFill, RGB(216, 44, 36), 1.0 - std::pow(1.0 - std::min(1.0, (nActual - 255) / 128.0), 6));
        }
        // The dimming grey shows the deviation at double strength: v 147 at input 100 gives 140.
        nGrey = Clamp255((v - 127) * 2 + nInput);
    }

    for (int j = 0; j < h; ++j) {
        BYTE* p = pBase + j * nStride;
        if (m_bReference && j < nRefHeight) {
            // The top pixel of the reference, and parts that rise above both neighbouring entries,
            // get half the weight, which softens the outline.
            const bool bEdge = j == nRefHeight - 1 || !(j < nRefLeft || j < nRefRight);
            Mix(p, m_clrReference, bEdge ? a / 2 : a);
        }
        // A locked editor shows the reference but neither overlay nor curve.
        if (m_bLocked)
            continue;
        if (!m_overlay.empty()) {
            const BYTE* o = m_overlay.data() + (static_cast<size_t>(j) * w + k) * 4;
            // Each pair of weights adds up to 255. With m_bOverlayWeight the overlay shows more
            // strongly where the curve is high, otherwise it has a fixed share of about a quarter.
            const int wo = m_bOverlayWeight ? v : 65;
            const int wp = m_bOverlayWeight ? 255 - v : 190;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>((o[c] * wo + p[c] * wp) / 255);
        }
        bool bInside;
        // The deviation fill lies between the middle line and the curve, on whichever side the
        // curve runs. A curve exactly on the middle fills nothing.
        if (bDeviation)
            bInside = nCurve > nMiddle ? (j >= nMiddle && j < nCurve) : (j >= nCurve && j < nMiddle);
        else
            bInside = j < nCurve;
        if (bInside) {
            Mix(p, bDeviation ? clrFill : m_clrCurve, a);
            if (m_bDim)
                MixGrey(p, nGrey);
        } else if (m_bDimOutside) {
            MixGrey(p, nGrey);
        }
    }
}

void CBlackProfile::Render()
{
    if (!m_picture.IsValid())
        return;
    const int w = m_picture.GetWidth(), h = m_picture.GetHeight();
    const int nStride = w * 4;
    BYTE* pBits = m_picture.GetBits();
    const int a = std::min(255, m_nFillAlpha + (m_bDragging ? 10 : 0));
    const int nPreview = static_cast<int>(w * m_dPreviewPos);
    // RenderColumn indexes the overlay by the picture's size, so one made for another size is
    // dropped here rather than read out of range. After a resize the owner has to supply it again.
    if (m_overlay.size() != static_cast<size_t>(w) * h * 4)
        m_overlay.clear();
    for (int k = 0; k < w; ++k) {
        BYTE* pBase = pBits + k * 4;
        // The preview position is a fraction of the width: 0.25 of 200 marks column 50 in black.
        // Position 0 shows no line.
        if (nPreview > 0 && k == nPreview) {
            for (int j = 0; j < h; ++j)
                std::fill(pBase + j * nStride, pBase + j * nStride + 3, 0);
            continue;
        }
        RenderColumn(k, a, pBase, nStride);
    }
    if (!m_bEditable) {
        BYTE* p = pBits;
        for (int i = 0; i < w * h; ++i, p += 4) {
            // The grey comes from blue and green only and is taken before the channels are
            // overwritten. Each channel keeps 60/256 of itself, so pure red 255 fades to 59.
            const int g = (p[0] + 2 * p[1]) / 3 * 195;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<BYTE>((p[c] * 60 + g) / 256);
        }
    }
}

// Painting.

CPoint CBlackProfile::HandlePoint(int nIndex, const CRect& rc) const
{
    const CProfilePoint* p = GetPoint(nIndex);
    int x = static_cast<int>(rc.Width() * p->x) + (nIndex > 0 ? 1 : 0);
    int y = static_cast<int>(rc.Height() - rc.Height() * p->y);
    return CPoint(x, y);
}

void CBlackProfile::DrawEndMarker(CDC* pDC, CPoint pt, BOOL bLeft, COLORREF clr, const CRect& rc)
{
    // An arrow needs room above and below its tip. Closer than 5 pixels to the top or bottom, a
    // square with a red centre is drawn instead and pushed fully inside the window.
    if (pt.y >= rc.top + 5 && pt.y <= rc.bottom - 5) {
        // Columns of 1, 3, 5 and 7 pixels, the tip at the point, pointing out.
        for (int c = 0; c < 4; ++c) {
            const int x = bLeft ? pt.x + c : pt.x - c;
            pDC->FillSolidRect(x, pt.y - c, 1, 2 * c + 1, clr);
        }
        return;
    }
    const int x = bLeft ? rc.left : rc.right - 6;
    const int y = std::min<int>(std::max<int>(pt.y - 3, rc.top), rc.bottom - 6);
    pDC->FillSolidRect(x, y, 6, 6, clr);
    pDC->FillSolidRect(x + 1, y + 1, 4, 4, RGB(255, 0, 0));
}

void CBlackProfile::DrawHandles(CDC* pDC, const CRect& rc)
{
    const int n = GetPointCount();
    const int w = rc.Width(), h = rc.Height();
    // Guides where a point lines up with the previous one.
    HPEN hDot = ::CreatePen(PS_DOT, 1, RGB(128, 128, 128));
    HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hDot);
    const int nOldMode = ::SetBkMode(pDC->m_hDC, OPAQUE);
    const COLORREF clrOldBk = ::SetBkColor(pDC->m_hDC, RGB(64, 64, 64));
    for (int i = 1; i < n; ++i) {
        const CPoint pt = HandlePoint(i, rc);
        // Points line up when they fall on the same table unit, not only when their doubles are
        // equal.
        if (static_cast<int>(m_points[i]->y * 255) == static_cast<int>(m_points[i - 1]->y * 255)) {
            ::MoveToEx(pDC->m_hDC, 0, pt.y, nullptr);
            ::LineTo(pDC->m_hDC, w, pt.y);
        }
        if (static_cast<int>(m_points[i]->x * 255) == static_cast<int>(m_points[i - 1]->x * 255)) {
            ::MoveToEx(pDC->m_hDC, pt.x, 0, nullptr);
            ::LineTo(pDC->m_hDC, pt.x, h);
        }
    }
    ::SetBkColor(pDC->m_hDC, clrOldBk);
    ::SetBkMode(pDC->m_hDC, nOldMode);

    HPEN hWhite = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    ::SelectObject(pDC->m_hDC, hWhite);
    HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, ::GetStockObject(BLACK_BRUSH));
    HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
    for (int i = 0; i < n; ++i) {
        const CPoint pt = HandlePoint(i, rc);
        const bool bEnd = i == 0 || i == n - 1;
        if (i == m_nHover && !m_bDragging) {
            if (bEnd) {
                DrawEndMarker(pDC, pt, i == 0, RGB(192, 192, 180), rc);
            } else {
                ::SelectObject(pDC->m_hDC, hRed);
                ::Ellipse(pDC->m_hDC, pt.x - 4, pt.y - 4, pt.x + 4, pt.y + 4);
                ::SelectObject(pDC->m_hDC, ::GetStockObject(BLACK_BRUSH));
            }
        } else if (i == m_nDragged) {
            // The dragged point gets just a dot here, because its full marker is drawn after the
            // loop, on top of the other handles.
            pDC->FillSolidRect(pt.x - 1, pt.y - 1, 2, 2, RGB(0, 0, 0));
        } else {
            const int x = std::min<int>(std::max<int>(pt.x, 2), w - 2);
            ::Ellipse(pDC->m_hDC, x - 2, pt.y - 2, x + 2, pt.y + 2);
        }
    }

    if (m_bDragging && m_nDragged >= 0 && m_nDragged < n) {
        const CPoint pt = HandlePoint(m_nDragged, rc);
        const COLORREF clrArm = RGB(255, 176, 87);
        if (m_nDragged == 0 || m_nDragged == n - 1) {
            DrawEndMarker(pDC, pt, m_nDragged == 0, clrArm, rc);
        } else {
            pDC->FillSolidRect(pt.x - 2, pt.y - 2, 4, 4, RGB(164, 82, 0));
            pDC->FillSolidRect(pt.x - 1, pt.y - 1, 2, 2, RGB(255, 233, 210));
            // The red cross warns that releasing the button now deletes the point, see
            // OnLButtonUp.
            if (m_nCollision == m_nDragged) {
                HPEN hCross = ::CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
                HGDIOBJ hPrev = ::SelectObject(pDC->m_hDC, hCross);
                ::MoveToEx(pDC->m_hDC, pt.x - 5, pt.y - 5, nullptr);
                ::LineTo(pDC->m_hDC, pt.x + 5, pt.y + 5);
                ::MoveToEx(pDC->m_hDC, pt.x + 5, pt.y - 5, nullptr);
                ::LineTo(pDC->m_hDC, pt.x - 5, pt.y + 5);
                ::SelectObject(pDC->m_hDC, hPrev);
                ::DeleteObject(hCross);
            } else {
                pDC->FillSolidRect(pt.x - 8, pt.y, 5, 1, clrArm);
                pDC->FillSolidRect(pt.x + 3, pt.y, 5, 1, clrArm);
                pDC->FillSolidRect(pt.x, pt.y - 8, 1, 5, clrArm);
                pDC->FillSolidRect(pt.x, pt.y + 3, 1, 5, clrArm);
            }
        }
    }

    // With no point under the pointer, a small dot marks the curve's height at the pointer's
    // column.
    if (m_nHover < 0 && w > 0) {
        const int nInput = std::min(255, std::max(0, static_cast<int>(m_ptMouse.x) * 255 / w));
        const int y = h - h * m_table[nInput] / 255;
        pDC->FillSolidRect(m_ptMouse.x, y, 2, 2, RGB(192, 192, 192));
    }

    ::SelectObject(pDC->m_hDC, hOldBrush);
    ::SelectObject(pDC->m_hDC, hOldPen);
    ::DeleteObject(hRed);
    ::DeleteObject(hWhite);
    ::DeleteObject(hDot);
}

BOOL CBlackProfile::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased. OnPaint fills the whole client area itself, and an extra
    // erase would only flicker.
    return TRUE;
}

void CBlackProfile::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC2 mem(&dc, &rc);
    mem.FillSolidRect(rc, RGB(0, 0, 0));
    m_picture.Draw(mem.m_hDC, 0, 0);
    ::FrameRect(mem.m_hDC, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // Handles are not part of m_picture, so a hover change needs only Invalidate and no Render.
    if (IsWindowEnabled() && !m_bLocked && m_bEditable)
        DrawHandles(&mem, rc);
}

// Input.

CPoint CBlackProfile::ToTable(CPoint point) const
{
    CRect rc;
    GetClientRect(&rc);
    const int w = std::max(1, rc.Width()), h = std::max(1, rc.Height());
    // Scales to 0..255 and flips y. In a window of 200 x 100, the pixel (50, 25) becomes (63,
    // 191). The minimum size of 1 avoids a division by zero.
    return CPoint(point.x * 255 / w, (h - point.y) * 255 / h);
}

// Only the horizontal distance decides whether a point is hit, so a press far above or below it
// still grabs it. If an adjacent point is in the band as well, the one closer in height wins,
// which keeps both points of a steep step reachable.
int CBlackProfile::FindPoint(CPoint ptTable) const
{
    const double tx = ptTable.x / 255.0, ty = ptTable.y / 255.0;
    const double band = 10.0 / 255.0;
    const int n = GetPointCount();
    auto within = [&](int i) { return i >= 0 && i < n && std::fabs(m_points[i]->x - tx) < band; };
    for (int i = 0; i < n; ++i) {
        if (!within(i))
            continue;
        const double dy = std::fabs(m_points[i]->y - ty);
        const int other = within(i + 1) ? i + 1 : (within(i - 1) ? i - 1 : -1);
        if (other >= 0 && std::fabs(m_points[other]->y - ty) < dy)
            return other;
        return i;
    }
    return -1;
}

void CBlackProfile::OnLButtonDown(UINT, CPoint point)
{
    if (!m_bEditable || m_bLocked)
        return;
    m_ptMouse = point;
    m_nCollision = -1;
    m_bDragging = TRUE;
    // With the capture, moves and the release arrive here even when the pointer leaves the window.
    SetCapture();
    int nHit = FindPoint(ToTable(point));
    const int n = GetPointCount();
    if (nHit < 0) {
        // A new point on the curve, so the curve does not jump.
        CRect rc;
        GetClientRect(&rc);
        const double x = Clamp01(static_cast<double>(point.x) / std::max(1, rc.Width()));
        const double y = m_table[std::min(255, static_cast<int>(x * 255))] / 255.0;
        auto at =
            std::upper_bound(m_points.begin(), m_points.end(), x, [](double v, const auto& p) { return v < p->x; });
        // The index is taken before the insert, which invalidates the iterator. Inserting at the
        // upper bound keeps x ascending, as BuildCurve expects.
        nHit = static_cast<int>(at - m_points.begin());
        m_points.insert(at, std::make_unique<CProfilePoint>(CProfilePoint{x, y}));
    } else if (m_bFixedEnds && (nHit == 0 || nHit == n - 1)) {
        // A fixed end is not dragged, but the drag state stays on, so the release still posts
        // TB_ENDTRACK.
        nHit = -1;
    }
    m_nHover = m_nDragged = nHit;
    DrawBackground();
    Render();
    Invalidate(FALSE);
}

void CBlackProfile::OnMouseMove(UINT, CPoint point)
{
    if (!m_bEditable || m_bLocked)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int w = std::max(1, rc.Width()), h = std::max(1, rc.Height());
    const int n = GetPointCount();
    if (m_bDragging) {
        if (m_nDragged >= 0 && m_nDragged < n) {
            CProfilePoint* p = m_points[m_nDragged].get();
            p->y = Clamp01(1.0 - static_cast<double>(point.y) / h);
            m_nCollision = -1;
            // End points move only vertically, so the curve keeps starting at x = 0 and ending at
            // x = 1.
            if (m_nDragged > 0 && m_nDragged < n - 1) {
                const CProfilePoint* prev = m_points[m_nDragged - 1].get();
                const CProfilePoint* next = m_points[m_nDragged + 1].get();
                double x = Clamp01(static_cast<double>(point.x) / w);
                // An inner point cannot pass its neighbours. Within one pixel of one it takes over
                // that x, which makes a vertical step: at width 200, a previous x of 0.3 pulls
                // 0.304 to 0.3.
                if (x < prev->x + 1.0 / w)
                    x = prev->x;
                if (x > next->x - 1.0 / w)
                    x = next->x;
                p->x = x;
                // Eight pixels as a share of the width, 0.04 at width 200, used for both axes.
                // Being that near a neighbour in x and y marks the point for deletion.
                const double dNear = 8.0 / w;
                for (const CProfilePoint* q : {prev, next}) {
                    if (std::fabs(q->x - p->x) < dNear && std::fabs(q->y - p->y) < dNear)
                        m_nCollision = m_nDragged;
                }
            }
            // Linked ends share one height, so the curve leaves on the level where it entered. An
            // overlay forces the link too.
            if (m_bLink || !m_overlay.empty()) {
                if (m_nDragged == 0)
                    m_points.back()->y = p->y;
                else if (m_nDragged == n - 1)
                    m_points.front()->y = p->y;
            }
            DrawBackground();
            BuildCurve();
            Render();
            if (m_bLiveNotify) {
                Invalidate(FALSE);
                // Paints at once, so that the new curve is visible before the parent handles the
                // posted step.
                UpdateWindow();
                NotifyParent(TB_THUMBTRACK);
            }
        }
    } else {
        int nHit = FindPoint(ToTable(point));
        if (m_bFixedEnds && (nHit == 0 || nHit == n - 1))
            nHit = -1;
        m_nHover = nHit;
    }
    m_ptMouse = point;
    Invalidate(FALSE);
}

void CBlackProfile::OnLButtonUp(UINT, CPoint)
{
    const int n = GetPointCount();
    // Only an inner point dropped on a neighbour is deleted. A press without a move leaves
    // m_nCollision at -1, so a newly inserted point survives a simple click.
    if (m_nDragged > 0 && m_nDragged < n - 1 && m_nCollision == m_nDragged) {
        m_points.erase(m_points.begin() + m_nDragged);
        SortPoints();
    }
    const BOOL bWasDragging = m_bDragging;
    m_nCollision = -1;
    // The drag state is cleared before Rebuild, because DrawBackground and Render choose colours
    // and fill strength by it.
    m_bDragging = FALSE;
    m_nDragged = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Rebuild();
    if (bWasDragging)
        NotifyParent(TB_ENDTRACK);
}

void CBlackProfile::OnRButtonDown(UINT, CPoint)
{
    // Nothing is deleted during a drag, since erasing a point would shift the index in m_nDragged.
    if (!m_bEditable || m_bLocked || m_bDragging)
        return;
    const int nHit = FindPoint(ToTable(m_ptMouse));
    if (nHit > 0 && nHit < GetPointCount() - 1)
        m_points.erase(m_points.begin() + nHit);
    SortPoints();
    // The erase shifts later indices, so the old hover index may name another point.
    m_nHover = -1;
    Rebuild();
    NotifyParent(TB_ENDTRACK);
}

void CBlackProfile::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    MakePicture();
    Rebuild();
}

BOOL CBlackProfile::PreTranslateMessage(MSG* pMsg)
{
    // Delete reaches neither the editor nor its dialog.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE)
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CBlackProfile::NotifyParent(int nCode)
{
    HWND hParent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
    // The message is posted, not sent, so the parent reacts after the current mouse handler has
    // returned and may then read the finished table.
    if (hParent != nullptr)
        ::PostMessageW(hParent, WM_HSCROLL, static_cast<WPARAM>(nCode & 0xFFFF), reinterpret_cast<LPARAM>(m_hWnd));
}

// Point files.

BOOL CBlackProfile::SaveToFile(LPCTSTR lpszPath)
{
    CAtomicFile out(lpszPath);
    CFile file;
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        Serialize(ar);
        // Close writes out what the archive still buffers, so it must come before the file is
        // closed. Commit follows only when both succeeded, and an exception returns FALSE without
        // it.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return out.Commit();
}

BOOL CBlackProfile::LoadFromFile(LPCTSTR lpszPath)
{
    CFile file;
    // FALSE means only that the file did not open. A read error leaves as an exception, before
    // Rebuild, so the shown curve stays.
    if (!file.Open(lpszPath, CFile::modeRead))
        return FALSE;
    {
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
    }
    file.Close();
    Rebuild();
    return TRUE;
}

void CBlackProfile::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_points.size());
        for (const auto& p : m_points)
            ar << p->x << p->y;
        return;
    }
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // Grows with the points actually read, never with the stored count.
    std::vector<std::unique_ptr<CProfilePoint>> loaded;
    for (int i = 0; i < nCount; ++i) {
        double x = 0.0, y = 0.0;
        ar >> x >> y;
        loaded.push_back(std::make_unique<CProfilePoint>(CProfilePoint{Clamp01(x), Clamp01(y)}));
    }
    // Replaces the list in one step after the last read. The hover and drag indices belonged to
    // the old points and are reset. The table is not touched here, so a caller other than
    // LoadFromFile has to call Rebuild.
    m_points = std::move(loaded);
    m_nHover = -1;
    m_nDragged = -1;
}
