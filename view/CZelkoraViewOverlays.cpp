// The handles drawn over the canvas after each draw: the selection frame,
// the multi-selection frame and the handle sets of the tool modes and of the
// effect objects, with the hit rectangles the mouse code tests.
#include "view/CZelkoraView.h"

#include <algorithm>
#include <cmath>

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "view/CToolTable.h"
#include "view/CXRAYLayers.h"

namespace {

const double kPi = 3.14159265358979323846;
// A COLORREF keeps red in its lowest byte, so the hexadecimal value beside each colour reads blue,
// green, red: RGB(0x00, 0x80, 0xFF) is 0xFF8000.
const COLORREF kAzure = RGB(0x00, 0x80, 0xFF); // 0xFF8000
const COLORREF kOrange = RGB(0xFF, 0x80, 0x00); // 0x0080FF
const COLORREF kGreen = RGB(0x00, 0x80, 0x00);
const COLORREF kViolet = RGB(0x80, 0x00, 0xFF); // 0xFF0080
const COLORREF kBlue = RGB(0x00, 0x00, 0xFF); // 0xFF0000
const COLORREF kRed = RGB(0xFF, 0x00, 0x00); // 0x0000FF
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(0x80, 0x80, 0x80);
const COLORREF kBadgeYellow = RGB(0xFF, 0xFF, 0x40); // 0x40FFFF
const COLORREF kNumberYellow = RGB(0xFF, 0xFF, 0x50); // 0x50FFFF
const COLORREF kFirstNumber = RGB(0x82, 0xF0, 0xFD); // 0xFDF082
// Largest multi-selection whose members get number badges. With 21 members DrawMultiSelection
// passes 0 for each one and DrawSelectionFrame leaves the badge out.
const int kMaxNumberedMembers = 20;

// The DC's state, restored at the end of the scope; objects created after it
// are deselected before they are deleted.
class SavedState
{
public:
    // SaveDC returns the level it saved. Restoring to that level also drops levels saved later and
    // still open on the same DC.
    explicit SavedState(HDC dc) : m_dc(dc), m_id(::SaveDC(dc)) {}
    ~SavedState() { ::RestoreDC(m_dc, m_id); }
    // A copy would restore the same level a second time, so copying is ruled out.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    HDC m_dc;
    int m_id;
};

// Owns one GDI object and deletes it at the end of the scope. A pen or brush must not be selected
// in a DC when it is deleted, so a Gdi is declared before the SavedState of its scope: destructors
// run in reverse order, and the DC lets go of the object first. Where one is created later, the
// code selects another pen before its scope ends.
class Gdi
{
public:
    explicit Gdi(HGDIOBJ object) : m_object(object) {}
    ~Gdi() { ::DeleteObject(m_object); }
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;
    operator HGDIOBJ() const { return m_object; }

private:
    HGDIOBJ m_object;
};

// Within a saved state: one DC unit is one device pixel again.
void UseDeviceUnits(HDC dc)
{
    ::SetMapMode(dc, MM_TEXT);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
}

// Gives a square with sides of twice half: half 4 around (50, 50) runs from 46 to 54 both ways. It
// serves as hit rectangle for the marks that Square and Circle draw with the same half.
RECT Around(POINT p, int half)
{
    return RECT{p.x - half, p.y - half, p.x + half, p.y + half};
}

// GDI leaves out the right and bottom edges in its default graphics mode, so in device units half
// 4 paints from p.x - 4 to p.x + 3. The interior takes the DC's current brush; select NULL_BRUSH
// first for a hollow mark.
void Square(HDC dc, POINT p, int half)
{
    ::Rectangle(dc, p.x - half, p.y - half, p.x + half, p.y + half);
}

void Circle(HDC dc, POINT p, int radius)
{
    ::Ellipse(dc, p.x - radius, p.y - radius, p.x + radius, p.y + radius);
}

// LineTo stops just short of b and leaves the current position there. The pen and drawing mode are
// whatever the DC holds.
void Line(HDC dc, POINT a, POINT b)
{
    ::MoveToEx(dc, a.x, a.y, nullptr);
    ::LineTo(dc, b.x, b.y);
}

// FillRect takes the brush as an argument, so nothing is selected into the DC and the brush can be
// deleted on return.
void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    Gdi brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &rect, static_cast<HBRUSH>(static_cast<HGDIOBJ>(brush)));
}

// UnionRect ignores an empty rectangle. An accumulator that starts as {0, 0, 0, 0} therefore takes
// over the first real rectangle and does not stretch to the origin; DrawNodeHandles relies on this
// for its bounds.
void Unite(RECT& into, const RECT& rect)
{
    RECT both;
    ::UnionRect(&both, &into, &rect);
    into = both;
}

// Half the size is added to the near edge and rounded down: 10 to 21 gives 15.
POINT Centre(const RECT& r)
{
    return POINT{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
}

// The sine is added to y, so where y grows downwards a positive angle turns clockwise: from (100,
// 100), pi / 2 and length 50 give (100, 150). Code that wants the opposite sense passes the angle
// subtracted from a half or full turn.
POINT Polar(POINT centre, double radians, double length)
{
    return POINT{static_cast<LONG>(centre.x + std::cos(radians) * length),
                 static_cast<LONG>(centre.y + std::sin(radians) * length)};
}

// The eight handle squares of a frame: corners top-left, bottom-left,
// bottom-right, top-right, then the middles of the top, right, bottom and
// left edges (empty without middles).
void FrameHandles(const RECT& r, bool middles, RECT out[8])
{
    const int mx = r.left + (r.right - r.left) / 2;
    const int my = r.top + (r.bottom - r.top) / 2;
    // The squares are 6 units wide, with 2 outside the frame and 4 inside. For a frame from x =
    // 100 to 200 the left ones cover 98 to 104 and the right ones 196 to 202.
    out[0] = RECT{r.left - 2, r.top - 2, r.left + 4, r.top + 4};
    out[1] = RECT{r.left - 2, r.bottom - 4, r.left + 4, r.bottom + 2};
    out[2] = RECT{r.right - 4, r.bottom - 4, r.right + 2, r.bottom + 2};
    out[3] = RECT{r.right - 4, r.top - 2, r.right + 2, r.top + 4};
    if (middles) {
        out[4] = RECT{mx - 4, r.top - 2, mx + 2, r.top + 4};
        out[5] = RECT{r.right - 4, my - 4, r.right + 2, my + 2};
        out[6] = RECT{mx - 4, r.bottom - 4, mx + 2, r.bottom + 2};
        out[7] = RECT{r.left - 2, my - 4, r.left + 4, my + 2};
    } else {
        // Emptied rather than left alone, since an empty rectangle contains no point and
        // FillFrameHandles passes over it.
        for (int i = 4; i < 8; ++i)
            ::SetRectEmpty(&out[i]);
    }
}

// Draws the squares of FrameHandles in the DC's current units.
void FillFrameHandles(HDC dc, const RECT handles[8], COLORREF colour)
{
    // Index 2 is the bottom-right corner, which is grey whatever the frame's colour.
    for (int i = 0; i < 8; ++i)
        if (!::IsRectEmpty(&handles[i]))
            Fill(dc, handles[i], i == 2 ? kGrey : colour);
}

// Takes 64 off each channel and stops at 0, because a negative value would wrap round in RGB's
// byte. Azure (0, 128, 255) becomes (0, 64, 191).
COLORREF Darker(COLORREF c)
{
    auto down = [](int v) { return v > 64 ? v - 64 : 0; };
    return RGB(down(GetRValue(c)), down(GetGValue(c)), down(GetBValue(c)));
}

// A paint layer, or a picture placed inside a shape, or a texture layer image.
bool HasLayerContent(const CDrawObject& object)
{
    // HasBitmap counts just for objects that are not bitmaps themselves; without that test a plain
    // bitmap would get the dotted layer frame too.
    return object.HasPaintLayer() || (!object.IsBitmap() && object.HasBitmap()) || !object.LayerImage.IsEmpty();
}

// DrawSelectionFrame asks this for the frame colour, for the extra outline and for placing the
// strip, so a change here affects the three together.
bool IsPushBack(const CDrawObject& object)
{
    return object.IsXRay();
}

// Measures with the font selected in the DC at that moment, so the label font has to be selected
// before the call. If the measurement fails the size stays 0 by 0.
CSize TextSize(HDC dc, const CString& text)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    return CSize(size.cx, size.cy);
}

// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand as a plain
// character. The text colour and background mode stay changed afterwards, so this is called inside
// a SavedState.
void BadgeText(HDC dc, const CString& text, RECT box, COLORREF fill, COLORREF ink, UINT format)
{
    Fill(dc, box, fill);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ink);
    ::DrawTextW(dc, text, text.GetLength(), &box, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The anchor mark, 13 rows of 11 greys; 219 is see-through.
const BYTE kAnchorPicture[13][11] = {
    {219, 219, 219, 219, 146, 0, 146, 219, 219, 219, 219}, {219, 219, 219, 219, 0, 255, 0, 219, 219, 219, 219},
    {219, 219, 219, 219, 146, 0, 146, 219, 219, 219, 219}, {219, 219, 219, 219, 219, 146, 219, 219, 219, 219, 219},
    {219, 219, 219, 219, 219, 0, 219, 219, 219, 219, 219}, {219, 219, 219, 219, 0, 0, 0, 219, 219, 219, 219},
    {219, 219, 219, 219, 219, 0, 219, 219, 219, 219, 219}, {219, 219, 219, 219, 219, 0, 219, 219, 219, 219, 219},
    {0, 219, 219, 219, 219, 0, 219, 219, 219, 219, 0},     {0, 0, 219, 219, 219, 0, 219, 219, 219, 0, 0},
    {146, 146, 146, 219, 219, 0, 219, 219, 146, 146, 146}, {219, 219, 0, 0, 0, 0, 0, 0, 0, 219, 219},
    {219, 219, 219, 219, 0, 0, 0, 219, 219, 219, 219}};

// The given point falls on column 5 of row 1 of the picture. The DC must be in device units, or
// neighbouring table cells would not land on neighbouring pixels.
void DrawAnchorPicture(HDC dc, POINT at)
{
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 11; ++column) {
            const BYTE v = kAnchorPicture[row][column];
            if (v != 219)
                ::SetPixelV(dc, at.x - 5 + column, at.y - 1 + row, RGB(v, v, v));
        }
}

// A 6 x 6 box with a 3-D frame, in device pixels.
void LayerBox(HDC dc, const RECT& box, COLORREF fill)
{
    Fill(dc, box, fill);
    Gdi light(::CreatePen(PS_SOLID, 0, kGrey));
    Gdi dark(::CreatePen(PS_SOLID, 0, RGB(0x40, 0x40, 0x40)));
    // Declared after both pens, so the DC drops them before they are deleted. The light pen draws
    // the left and top sides; the dark one goes on from the position reached there, along the
    // right and bottom.
    SavedState state(dc);
    ::SelectObject(dc, light);
    ::MoveToEx(dc, box.left, box.bottom - 1, nullptr);
    ::LineTo(dc, box.left, box.top);
    ::LineTo(dc, box.right - 1, box.top);
    ::SelectObject(dc, dark);
    ::LineTo(dc, box.right - 1, box.bottom - 1);
    ::LineTo(dc, box.left, box.bottom - 1);
}

} // namespace

// ------------------------------------------------------------ dispatcher

void CZelkoraView::DrawHandles(CDC* pDC)
{
    // Emptied before the early return, so the mouse code cannot hit handles of an earlier tool or
    // object, even when nothing is selected now.
    for (RECT& rect : m_handleRects)
        ::SetRectEmpty(&rect);
    if (m_hWnd == nullptr || (m_activeObject == nullptr && m_multiSelection.IsEmpty()))
        return;
    CClientDC d(this);
    OnPrepareDC(&d);
    // Two DCs are in use: the frames go to the view's own client DC, and some tool handles to the
    // DC passed in. With a null argument, as EnterLightsMode passes, both are the client DC.
    CDC* caller = pDC != nullptr ? pDC : &d;

    if (m_activeObject == nullptr) {
        DrawMultiSelection(&d);
        // Several objects share the light handles, which are drawn from the values of the first
        // member.
        if (m_toolMode == ToolMode::Lights)
            DrawLightsHandles(caller, m_multiSelection.GetHead());
        return;
    }

    CDrawObject* object = m_activeObject;
    if (m_toolMode == ToolMode::Selector) {
        const CRect repaint = object->GetUpdateRect();
        // Sub-mode 1 shows the transparency handles, with a frame that has corner squares but no
        // edge middles. Otherwise the kind of object decides: ray effects get gauges, closed
        // shapes a full frame, and the rest the path drawing.
        if (m_toolSubMode == 1) {
            DrawSelectionFrame(&d, object, repaint, 0, true, false);
            DrawGradientHandles(caller);
        } else if (object->IsRayEffect()) {
            DrawRaysHandles(&d);
        } else if (object->IsClosedShape()) {
            DrawSelectionFrame(&d, object, repaint, 0, true, true);
            if (object->IsLens())
                DrawLensHandles(&d);
        } else {
            DrawBezierHandles(&d, true);
        }
    }
    // Looked up after the Selector branch and in every tool mode with an active object; a null
    // entry means the tool adds no handles of its own.
    const ToolRow& tool = CToolTable::Get(m_toolMode);
    if (tool.handles != nullptr)
        tool.handles(*this, caller, &d);
}

void CZelkoraView::EnterLightsMode(int light)
{
    if (m_activeObject != nullptr) {
        // A negative index leaves the tool mode alone: an active object is merely selected again,
        // and a multi-selection is not touched. An index that is too high is accepted here and
        // limited to the last light in DrawLightsHandles.
        if (light >= 0) {
            m_lightIndex = light;
            m_toolMode = ToolMode::Lights;
            m_toolSubMode = 0;
            SetSelection(m_activeObject);
            DrawHandles(nullptr);
        } else {
            SetSelection(m_activeObject);
        }
        OnSelectionChanged();
    } else if (!m_multiSelection.IsEmpty() && light >= 0) {
        m_lightIndex = light;
        m_toolMode = ToolMode::Lights;
        m_toolSubMode = 0;
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    }
}

// ------------------------------------------------------------ selection frames

void CZelkoraView::DrawSelectionFrame(CDC* dc, CDrawObject* object, const RECT& rect, int number, bool handles,
                                      bool middles)
{
    if (dc == nullptr || object == nullptr || m_toolMode == ToolMode::Rotate)
        return;
    const HDC h = dc->m_hDC;
    const bool package = object->IsPackage() != 0;
    // Later tests override earlier ones, so the order is the priority. A package that is also a
    // bitmap ends up black, not orange, and a push-back object is blue whatever else it is.
    COLORREF colour = kAzure;
    if (object->IsBitmap())
        colour = kOrange;
    if (package)
        colour = kBlack;
    if (object->IsPolynome())
        colour = object->IsTextPath() ? kViolet : kGreen;
    if (IsPushBack(*object))
        colour = kBlue;

    // Hit rectangles are kept in canvas units, taken from rect, while the visible squares are
    // worked out again at the end from the frame in device pixels.
    FrameHandles(rect, middles, &m_handleRects[slotHandle0]);
    ::SetRectEmpty(&m_handleRects[slotSharpen]);
    ::SetRectEmpty(&m_handleRects[slotDetail]);

    // The push-back object's outline, in canvas units.
    if (IsPushBack(*object)) {
        if (object->IsBezier())
            object->DrawBezier(dc, 0, nullptr, nullptr, 0);
        else if (object->IsPolynome())
            object->DrawPolynome(dc, 0, nullptr, nullptr, 0);
    }

    // A RECT is laid out as two POINTs, so one call converts both corners. This and the anchor
    // conversion must come before UseDeviceUnits, which removes the mapping they need.
    RECT frame = rect;
    ::LPtoDP(h, reinterpret_cast<POINT*>(&frame), 2);
    POINT anchor = object->Anchor;
    ::LPtoDP(h, &anchor, 1);

    // Width 0 gives a pen of one pixel at any zoom. The dotted grey variant is for members of a
    // multi-selection, whose frames have no handles.
    Gdi pen(handles ? ::CreatePen(PS_SOLID, 0, Darker(colour)) : ::CreatePen(PS_DOT, 0, RGB(0xC0, 0xC0, 0xC0)));
    SavedState state(h);
    UseDeviceUnits(h);
    ::SelectObject(h, pen);
    ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
    ::SetBkMode(h, TRANSPARENT);
    // A package gets no solid frame line, though its squares and badges are still drawn.
    if (!package)
        ::Rectangle(h, frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2);
    ::SelectObject(h, m_labelFont.GetSafeHandle());

    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;
    // Writes a badge inside the top-left corner, cut off 2 pixels before the frame's right edge.
    // Frames up to 16 pixels wide or high get none, as the text would cover them. Text 40 wide in
    // a frame from 0 to 30 gets a box from 6 to 28 instead of 6 to 50.
    auto topLeftBadge = [&](const CString& text, int top, COLORREF fill) {
        if (frameWidth <= 16 || frameHeight <= 16)
            return;
        const CSize size = TextSize(h, text);
        const int left = frame.left + 6;
        const RECT box{left, frame.top + top, std::min<LONG>(frame.right - 2, left + size.cx + 4),
                       frame.top + top + size.cy};
        BadgeText(h, text, box, fill, kBlack, DT_CENTER);
    };

    if (handles && HasLayerContent(*object)) {
        const bool paint = object->HasPaintLayer() != 0;
        // Created after the SavedState, so the first pen has to be selected again before this one
        // goes out of scope. The anchor line further down does the same.
        Gdi dotted(::CreatePen(PS_DOT, 0, paint ? kRed : kBlue));
        ::SelectObject(h, dotted);
        ::Rectangle(h, frame.left, frame.top, frame.right, frame.bottom);
        ::SelectObject(h, pen);
        if (paint) {
            topLeftBadge(L"Paint layer", 4, kOrange);
            // The two small boxes are 6 wide, at 8 and 16 from the left edge. Their hit rectangles
            // use canvas units and the drawn boxes the same numbers in device pixels.
            m_handleRects[slotSharpen] = RECT{rect.left + 8, rect.top, rect.left + 14, rect.top + 6};
            m_handleRects[slotDetail] = RECT{rect.left + 16, rect.top, rect.left + 22, rect.top + 6};
            LayerBox(h, RECT{frame.left + 8, frame.top, frame.left + 14, frame.top + 6},
                     package ? RGB(0xD2, 0xD2, 0xD2) : RGB(0xE0, 0xE0, 0xE0));
            LayerBox(h, RECT{frame.left + 16, frame.top, frame.left + 22, frame.top + 6}, RGB(0xFF, 0xD6, 0xD6));
        }
    }

    // One link badge at most is shown: an object with both link fields set is marked as a clone,
    // and the sub-picture number appears just for objects with neither.
    const bool clone = object->LinkSource > 0;
    if (clone || object->LinkId > 0) {
        const CString text = clone ? L"Clone" : L"Source";
        const CSize size = TextSize(h, text);
        const int left = frame.left + 4;
        // Sits on the bottom edge. In a frame lower than the text, the upper limit keeps the badge
        // from rising above the frame.
        const RECT box{left, std::max<LONG>(frame.bottom - size.cy, frame.top + 2),
                       std::min<LONG>(frame.right - 2, left + size.cx), frame.bottom};
        BadgeText(h, text, box, clone ? kBlack : kBadgeYellow, clone ? kBadgeYellow : kBlack, DT_LEFT);
    } else if (object->IsSubPicture()) {
        CString text;
        text.Format(L"SUB%d", object->GetSubpictureIndex());
        topLeftBadge(text, 3, kBadgeYellow);
    }

    if (object->HasAnchor()) {
        Gdi dotted(::CreatePen(PS_DOT, 0, RGB(0xBE, 0xBE, 0xBE)));
        ::SelectObject(h, dotted);
        Line(h, POINT{frame.left, frame.top}, anchor);
        ::SelectObject(h, pen);
        DrawAnchorPicture(h, anchor);
    }

    if (m_xray != nullptr) {
        if (IsPushBack(*object))
            PlaceXrayStrip(1);
        else
            m_xray->ShowAt(0, 0, 0, 0);
    }

    // Number 0 means no badge. The first member gets a star and its own colour to set it apart
    // from the others.
    if (number >= 1) {
        CString text;
        if (number == 1)
            text = L"1*";
        else
            text.Format(L"%d", number);
        topLeftBadge(text, 3, number == 1 ? kFirstNumber : kNumberYellow);
    }

    if (handles) {
        RECT squares[8];
        FrameHandles(frame, middles, squares);
        FillFrameHandles(h, squares, colour);
    }
}

// Unites the members' areas, shadows included, and adds a margin of 4. Two members spanning 10 to
// 50 and 40 to 90 give 6 to 94. With no members the margin alone would remain, so
// DrawMultiSelection checks for an empty list first.
CRect CZelkoraView::GetMultiSelectionRect() const
{
    CRect u;
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = m_multiSelection.GetNext(pos);
        const CRect area = object->AddShadowExtent(object->GetUpdateRect());
        if (u.IsRectEmpty())
            u = area;
        else
            u.UnionRect(&u, &area);
    }
    u.InflateRect(4, 4);
    return u;
}

void CZelkoraView::DrawMultiSelection(CDC* dc)
{
    if (dc == nullptr || m_multiSelection.IsEmpty())
        return;
    const HDC h = dc->m_hDC;
    const CRect u = GetMultiSelectionRect();
    m_handleRects[slotHandleBounds] = u;

    const COLORREF colour = m_selectionGroup != nullptr ? kRed : kBlue;
    {
        // The inner scope ends the overlay pen before the member frames are drawn with pens of
        // their own.
        OverlayPen frame(h, PS_SOLID, colour, OverlayPen::keep);
        ::Rectangle(h, u.left + 2, u.top + 2, u.right - 2, u.bottom - 2);
    }

    // The members of a group get no frames of their own, just the red frame round the whole.
    if (m_selectionGroup == nullptr) {
        const bool numbered = m_multiSelection.GetCount() <= kMaxNumberedMembers;
        int number = 1;
        for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr; ++number) {
            CDrawObject* object = m_multiSelection.GetNext(pos);
            DrawSelectionFrame(dc, object, object->GetUpdateRect(), numbered ? number : 0, false, true);
        }
    }

    // Must follow the loop: DrawSelectionFrame writes the same slots for each member, and the
    // mouse code has to find the handles of the common frame.
    FrameHandles(u, true, &m_handleRects[slotHandle0]);
    RECT device = u;
    ::LPtoDP(h, reinterpret_cast<POINT*>(&device), 2);
    SavedState state(h);
    UseDeviceUnits(h);
    RECT squares[8];
    FrameHandles(device, true, squares);
    FillFrameHandles(h, squares, colour);
}

// ------------------------------------------------------------ path handles

void CZelkoraView::DrawNodeHandles(CDC* dc, bool outlineVariant)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    const HDC h = dc->m_hDC;
    ::SetRectEmpty(&m_handleRects[slotHandleBounds]);

    if (object->IsBevel3DBall()) {
        const CRect outer = object->GetOuterRect();
        // The light's components run from -1 to 1 and are spread over the outer box: 0.5 in a box
        // 200 wide lies 150 from the left edge.
        const POINT highlight{static_cast<LONG>((object->LightVector[0] + 1) / 2 * outer.Width() + outer.left),
                              static_cast<LONG>((object->LightVector[1] + 1) / 2 * outer.Height() + outer.top)};
        OverlayPen pen(h, PS_SOLID, kGrey);
        ::Ellipse(h, outer.left, outer.top, outer.right, outer.bottom);
        Circle(h, highlight, 3);
        Circle(h, highlight, 1);
        if (object->LightVector[2] >= 0)
            Line(h, outer.CenterPoint(), highlight);
        return;
    }

    if (object->IsBezier()) {
        object->DrawBezier(dc, 0, nullptr, nullptr, 1);
        const int count = object->Outline.GetCount();
        const bool closed = object->Outline.m_closed != 0;
        Gdi green(::CreatePen(PS_SOLID, 0, RGB(0x00, 0xC0, 0x00)));
        Gdi red(::CreatePen(PS_SOLID, 0, kRed));
        Gdi azure(::CreatePen(PS_SOLID, 0, kAzure));
        // Declared after the three pens so they are out of the DC before deletion. The drawing
        // mode set next combines pen and screen in such a way that drawing the same mark twice
        // restores the pixels.
        SavedState state(h);
        ::SetROP2(h, R2_NOTXORPEN);
        ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
        RECT bounds = {0, 0, 0, 0};
        for (int i = 0; i < count; ++i) {
            const POINT p = object->GetNodePoint(i);
            // Points come in threes: 0, 3, 6 and so on lie on the path, and the two between them
            // are the control points of the curve.
            const bool anchor = i % 3 == 0;
            ::SelectObject(h, i == 0 ? green : (anchor ? red : azure));
            const RECT marker = Around(p, 4);
            Unite(bounds, marker);
            // The first point is a green circle, further path points are red squares and control
            // points azure circles.
            const bool square = anchor && i != 0;
            auto mark = [&](int half) {
                if (square)
                    Square(h, p, half);
                else
                    Circle(h, p, half);
            };
            mark(4);
            if (i == m_selectedNode) {
                // The first point's inner marks are squares like the anchors'.
                for (int half = 3; half >= 2; --half) {
                    if (i == 0)
                        Square(h, p, half);
                    else
                        mark(half);
                }
            }
            if (anchor && !outlineVariant) {
                // On a closed path the control point before the first path point is the last one
                // stored: with 6 points, point 0 is joined to point 5. On an open path -1 means
                // there is no such line.
                const int before = i > 0 ? i - 1 : (closed ? count - 1 : -1);
                if (before >= 0 && before != i)
                    Line(h, p, object->GetNodePoint(before));
                if (i + 1 < count)
                    Line(h, p, object->GetNodePoint(i + 1));
            }
        }
        m_handleRects[slotHandleBounds] = bounds;
        return;
    }

    if (object->IsPolynome() || object->IsBitmap()) {
        // The object draws in device pixels through a mapping of its own.
        CDC mapping;
        // This memory DC just supplies the view's mapping. It needs OnPrepareDC of its own, as
        // UseDeviceUnits takes the mapping away from the DC that is drawn on.
        mapping.CreateCompatibleDC(dc);
        OnPrepareDC(&mapping);
        {
            SavedState state(h);
            UseDeviceUnits(h);
            object->DrawEnvelopeHandles(dc, &mapping, m_selectedNode, outlineVariant ? 1 : 0);
        }
        m_handleRects[slotHandleBounds] = object->GetHandlesRect();
        return;
    }

    CClientDC d(this);
    OnPrepareDC(&d);
    DrawSelectionFrame(&d, object, object->GetUpdateRect(), 0, true, true);
}

void CZelkoraView::DrawBezierHandles(CDC* dc, bool handles)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    if (!object->IsBezier()) {
        DrawSelectionFrame(dc, object, object->GetUpdateRect(), 0, true, true);
        return;
    }
    // An empty outline has no point 0, which is read below.
    if (object->Outline.GetCount() == 0)
        return;
    const HDC h = dc->m_hDC;
    {
        CDC mapping;
        mapping.CreateCompatibleDC(dc);
        OnPrepareDC(&mapping);
        SavedState state(h);
        UseDeviceUnits(h);
        object->DrawBezierRotated(dc, 0, 0, 0, &mapping);
    }
    const POINT first = object->GetNodePoint(0);
    OverlayPen pen(h, PS_SOLID, kAzure);
    Square(h, first, 3);
    if (!handles)
        return;
    Square(h, first, 1);
    // Unlike DrawSelectionFrame, this draws the hit rectangles themselves in canvas units, so the
    // squares grow and shrink with the zoom.
    FrameHandles(object->GetUpdateRect(), true, &m_handleRects[slotHandle0]);
    FillFrameHandles(h, &m_handleRects[slotHandle0], kAzure);
}

// ------------------------------------------------------------ tool handles

void CZelkoraView::DrawSkewHandles(CDC* dc)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr || !(object->IsBezier() || object->IsPolynome() || object->IsBitmap()))
        return;
    const HDC h = dc->m_hDC;
    CRect r = object->GetUpdateRect();
    r.DeflateRect(1, 1);
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    const int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
    // m_dragRect holds four shifts here, not a rectangle: left and right move the top and bottom
    // edges sideways, top and bottom move the right and left edges up or down. The outline below
    // combines them at the corners.
    const int a = m_dragRect.left, b = m_dragRect.top, c = m_dragRect.right, d = m_dragRect.bottom;
    if (object->IsBezier())
        object->DrawBezier(dc, 0, nullptr, nullptr, 1);

    // A handle sits at the middle of its shifted edge, so it takes the mean of the two corner
    // shifts. With T = 100 and vertical shifts of 10 and 20, the top handle starts at 100 + 5 + 10
    // = 115.
    m_handleRects[0] = RECT{cx + a - 3, T + b / 2 + d / 2, cx + a + 3, T + b / 2 + d / 2 + 6};
    m_handleRects[1] = RECT{R + a / 2 + c / 2 - 6, cy + b - 3, R + a / 2 + c / 2, cy + b + 3};
    m_handleRects[2] = RECT{cx + c - 3, B + b / 2 + d / 2 - 6, cx + c + 3, B + b / 2 + d / 2};
    m_handleRects[3] = RECT{L + a / 2 + c / 2, cy + d - 3, L + a / 2 + c / 2 + 6, cy + d + 3};

    Gdi pen(::CreatePen(PS_SOLID, 0, kAzure));
    SavedState state(h);
    ::SetROP2(h, R2_NOTXORPEN);
    ::SelectObject(h, pen);
    for (int i = 0; i < 4; ++i)
        ::Rectangle(h, m_handleRects[i].left, m_handleRects[i].top, m_handleRects[i].right, m_handleRects[i].bottom);
    // The first corner is repeated because Polyline does not close the figure.
    const POINT outline[5] = {{L + a, T + d}, {R + a, T + b}, {R + c, B + b}, {L + c, B + d}, {L + a, T + d}};
    ::Polyline(h, outline, 5);
}

void CZelkoraView::DrawTextureHandles(CDC* dc)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    const HDC h = dc->m_hDC;
    const CRect repaint = object->GetUpdateRect();
    const POINT c{repaint.CenterPoint().x + object->TextureOffsetX, repaint.CenterPoint().y + object->TextureOffsetY};
    const double radians = kPi / 180.0;
    const double a1 = object->TextureAngle * radians;
    const double a2 = object->TextureAngleY * radians;
    // Taking off 90 degrees makes angle 0 point straight up.
    const double a3 = (object->TexturePerspAngle - 90) * radians;
    // A scale of 1 puts the handle 100 units from the centre, and the other two lengths follow the
    // same rule.
    const int l1 = static_cast<int>(object->TextureScaleX * 100);
    const int l2 = static_cast<int>(object->TextureScaleY * 100);
    const int l3 = static_cast<int>(object->TexturePerspDist * 100);
    // Sine and cosine are exchanged compared with Polar, so angle 0 points down. With both scales
    // 1 and both angles 0, this handle is at (c.x, c.y + 100) and the next at (c.x + 100, c.y).
    const POINT h1{static_cast<LONG>(c.x + std::sin(a1) * l1), static_cast<LONG>(c.y + std::cos(a1) * l1)};
    const POINT h2 = Polar(c, a2, l2);
    const POINT h3 = Polar(c, a3, l3);
    m_handleRects[0] = Around(c, 4);
    m_handleRects[1] = Around(h1, 4);
    m_handleRects[2] = Around(h2, 4);
    m_handleRects[3] = Around(h3, 4);

    Gdi red(::CreatePen(PS_SOLID, 2, kRed));
    // With the mode set next, a black pen inverts what is under it, so these lines show on light
    // and dark pictures alike.
    SavedState state(h);
    ::SetROP2(h, R2_NOTXORPEN);
    ::SelectObject(h, ::GetStockObject(BLACK_PEN));
    ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(h, repaint.left, repaint.top, repaint.right, repaint.bottom);
    ::MoveToEx(h, h2.x, h2.y, nullptr);
    ::LineTo(h, c.x, c.y);
    ::LineTo(h, h1.x, h1.y);
    Line(h, c, h3);
    Square(h, c, 4);
    Square(h, h2, 4);
    Circle(h, h3, 4);
    Circle(h, h3, 2);
    ::SelectObject(h, red);
    Square(h, h1, 4);
}

void CZelkoraView::DrawLightsHandles(CDC* dc, CDrawObject* object)
{
    if (dc == nullptr || object == nullptr)
        return;
    const int count = object->GetLightCount();
    // Without lights or a chosen light there is nothing to adjust, so the normal node handles
    // appear instead.
    if (count == 0 || m_lightIndex < 0) {
        DrawNodeHandles(dc, false);
        return;
    }
    // The index may come from an object with more lights: index 5 on an object with 3 lights shows
    // light 2.
    const int light = std::min(m_lightIndex, count - 1);
    const CPoint offset = object->GetLightPoint(light);
    const int type = static_cast<int>(object->GetLightValue(light, L"TYPE"));
    // A light that was never placed sits at 5000, 5000.
    if (offset.x > 4999 || type == 0)
        return;
    const HDC h = dc->m_hDC;
    const CRect outer = object->GetOuterRect();
    const POINT p{outer.left + offset.x, outer.top + offset.y};
    const double dist = object->GetLightValue(light, L"DIST");
    const double elev = object->GetLightValue(light, L"ELEV");
    const double cone = object->GetLightValue(light, L"CONE");
    const double focus = object->GetLightValue(light, L"FOCUS");
    // Subtracting from a full turn makes the angle run anticlockwise on screen: a stored pi / 2
    // becomes 3 pi / 2, which points up.
    const double az = 2 * kPi - object->GetLightValue(light, L"AZIM");

    Gdi grey(::CreatePen(PS_SOLID, 0, kGrey));
    Gdi dotted(::CreatePen(PS_DOT, 0, kRed));
    SavedState state(h);
    ::SetROP2(h, R2_NOTXORPEN);
    ::SelectObject(h, grey);
    ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
    // Collects the area covered by the marks, which can reach far beyond the object. It is added
    // to m_overlayDirty at the end.
    RECT drawn = Around(p, 4);
    auto ring = [&](POINT centre, int radius) {
        Circle(h, centre, radius);
        Unite(drawn, Around(centre, radius + 1));
    };

    double d;
    if (type == 3) {
        d = dist;
        ring(p, 4);
        m_handleRects[0] = Around(p, 4);
        ring(p, static_cast<int>(dist));
    } else {
        // The other types have no distance circle, so the direction handle is placed by the size
        // of the box: at angle 0 and width 200 it is 100 from the light, half the width.
        const double w = std::cos(az) * object->Box.m_widthInt;
        const double v = std::sin(az) * object->Box.m_heightInt;
        d = std::sqrt(w * w + v * v) / 2;
    }
    const POINT t = Polar(p, az, d);
    ring(t, 5);
    RECT direction = Around(t, 5);
    ::InflateRect(&direction, 1, 1);
    m_handleRects[1] = direction;
    ring(t, 10);

    if (type == 3) {
        // The cone radius grows with the distance, and the extra 10 keeps its handle off the
        // centre when the cone is 0. A distance of 180 with cone 0.5 gives 180 / 1.8 * 0.5 + 10 =
        // 60.
        const double C = dist / 1.8 * cone + 10;
        const POINT coneHandle = Polar(p, az, C);
        ring(coneHandle, 5);
        m_handleRects[4] = Around(coneHandle, 5);
        ring(p, static_cast<int>(C));
        // The focus is a share of the cone radius, again plus 10: cone radius 60 and focus 0.5
        // give 40. Its handle is a quarter turn from the cone's, so the two do not cover each
        // other.
        const double J = C * focus + 10;
        const POINT focusHandle = Polar(p, az + kPi / 2, J);
        ring(focusHandle, 5);
        m_handleRects[5] = Around(focusHandle, 5);
        ::SelectObject(h, dotted);
        ring(p, static_cast<int>(J));
        ::SelectObject(h, grey);
        // Placed to the left whatever the direction, so this handle shows the distance and does
        // not turn with the light.
        const POINT distHandle{static_cast<LONG>(p.x - dist), p.y};
        Square(h, distHandle, 4);
        m_handleRects[2] = Around(distHandle, 4);
        Line(h, distHandle, p);
        Unite(drawn, Around(distHandle, 4));
        // Lies opposite the direction handle, 50 units out for an elevation of 1.
        const POINT elevHandle = Polar(p, az + kPi, elev * 50);
        Square(h, elevHandle, 4);
        m_handleRects[3] = Around(elevHandle, 4);
        Unite(drawn, Around(elevHandle, 4));
        ::SelectObject(h, m_guidePen.GetSafeHandle());
        Line(h, p, elevHandle);
        ::SelectObject(h, grey);
        Line(h, p, t);
    } else if (type == 2) {
        ring(t, 15);
        // The handle comes nearer as the elevation grows: 0.5 gives 100 / 0.5 + 10 = 210. An
        // elevation of 0 is replaced by 0.01 to avoid dividing by zero, which puts the handle
        // 10010 units away.
        const int A = static_cast<int>(100 / (elev == 0 ? 0.01 : elev) + 10);
        const POINT elevHandle{t.x + A, t.y};
        Square(h, elevHandle, 4);
        m_handleRects[3] = Around(elevHandle, 4);
        ::SelectObject(h, dotted);
        ring(t, A);
    }
    Unite(m_overlayDirty, drawn);
}

void CZelkoraView::DrawGradientHandles(CDC* dc)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    const CString& texture = object->TranspType;
    // These three textures alone have handles here; with another one the slots stay empty, as
    // DrawHandles left them.
    if (texture != L"Linear.tmb" && texture != L"Radial.tmb" && texture != L"Bilinear.tmb")
        return;
    const HDC h = dc->m_hDC;
    RECT start, end, width;
    object->GetTransparencyHandles(&start, &end, &width);
    m_handleRects[slotExtra0] = start;
    m_handleRects[slotExtra0 + 1] = end;
    m_handleRects[slotExtra0 + 2] = width;

    Gdi dotted(::CreatePen(PS_DOT, 0, kBlack));
    SavedState state(h);
    ::SetROP2(h, R2_NOTXORPEN);
    ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
    // The dotted box belongs to the Gradient tool. When the Selector calls this in sub-mode 1,
    // DrawHandles has already drawn a frame.
    if (m_toolMode == ToolMode::Gradient) {
        ::SelectObject(h, dotted);
        const CRect repaint = object->GetUpdateRect();
        ::Rectangle(h, repaint.left, repaint.top, repaint.right, repaint.bottom);
    }
    ::SelectObject(h, ::GetStockObject(BLACK_PEN));
    ::SelectObject(h, ::GetStockObject(BLACK_BRUSH));
    // Adding 4 reaches the middle of a handle 8 units wide, so the line joins the centres as long
    // as GetTransparencyHandles gives that size.
    Line(h, POINT{start.left + 4, start.top + 4}, POINT{end.left + 4, end.top + 4});
    ::Rectangle(h, end.left, end.top, end.right, end.bottom);
    ::Ellipse(h, start.left, start.top, start.right, start.bottom);
    ::Rectangle(h, width.left, width.top, width.right, width.bottom);
}

void CZelkoraView::DrawPerspectiveHandles(CDC* dc)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    const HDC h = dc->m_hDC;
    const CRect outer = object->GetOuterRect();
    POINT corners[4];
    for (int i = 0; i < 4; ++i) {
        // The array holds four x fractions followed by four y fractions of the outer box. An x
        // fraction of 0.25 with left 100 and width 200 gives 150.
        corners[i] = POINT{static_cast<LONG>(object->TransformCorners[i] * outer.Width() + outer.left),
                           static_cast<LONG>(object->TransformCorners[4 + i] * outer.Height() + outer.top)};
        m_handleRects[i] = Around(corners[i], 4);
    }
    OverlayPen dotted(h, PS_DOT, kBlue);
    const CRect repaint = object->GetUpdateRect();
    ::Rectangle(h, repaint.left, repaint.top, repaint.right, repaint.bottom);
    ::SelectObject(h, ::GetStockObject(BLACK_PEN));
    ::SelectObject(h, ::GetStockObject(BLACK_BRUSH));
    for (const POINT& corner : corners)
        Square(h, corner, 4);
    // Corners 3 and 2 are taken in that order to go round the shape; for corners stored row by
    // row, plain index order would draw crossing lines. The first is repeated to close it.
    const POINT quad[5] = {corners[0], corners[1], corners[3], corners[2], corners[0]};
    ::Polyline(h, quad, 5);
}

namespace {

// Lines through the four edges of a crop or squeeze window, with a square
// on each; returns the window in canvas units.
RECT DrawEdgeHandles(HDC h, const CRect& outer, const double fractions[4], COLORREF colour, RECT handles[4])
{
    // The fractions are left, top, right and bottom as shares of the outer box, and the right and
    // bottom ones are also counted from its left and top: 0.25 in a box from 100 to 300 is 150.
    const int left = outer.left + static_cast<int>(fractions[0] * outer.Width());
    const int top = outer.top + static_cast<int>(fractions[1] * outer.Height());
    const int right = outer.left + static_cast<int>(fractions[2] * outer.Width());
    const int bottom = outer.top + static_cast<int>(fractions[3] * outer.Height());
    // The handles sit halfway along the outer box, not the window, so moving one edge does not
    // shift the handles of its neighbours.
    const int midX = outer.left + outer.Width() / 2;
    const int midY = outer.top + outer.Height() / 2;
    handles[0] = Around(POINT{left, midY}, 4);
    handles[1] = Around(POINT{midX, top}, 4);
    handles[2] = Around(POINT{right, midY}, 4);
    handles[3] = Around(POINT{midX, bottom}, 4);

    CZelkoraView::OverlayPen pen(h, PS_SOLID, colour, CZelkoraView::OverlayPen::keep);
    Line(h, POINT{left, outer.top - 4}, POINT{left, outer.bottom + 4});
    Line(h, POINT{right, outer.top - 4}, POINT{right, outer.bottom + 4});
    Line(h, POINT{outer.left - 4, top}, POINT{outer.right + 4, top});
    Line(h, POINT{outer.left - 4, bottom}, POINT{outer.right + 4, bottom});
    ::SelectObject(h, ::GetStockObject(WHITE_PEN));
    ::SelectObject(h, ::GetStockObject(BLACK_BRUSH));
    for (int i = 0; i < 4; ++i)
        ::Rectangle(h, handles[i].left, handles[i].top, handles[i].right, handles[i].bottom);
    return RECT{left, top, right, bottom};
}

} // namespace

void CZelkoraView::DrawObjectCropHandles(CDC* dc)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    // Passing m_handleRects makes the helper fill slots 0 to 3 in the order left, top, right,
    // bottom.
    DrawEdgeHandles(dc->m_hDC, object->GetOuterRect(), object->CropRect, kBlue, m_handleRects);
}

void CZelkoraView::DrawSqueezeHandles(CDC* dc)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    const HDC h = dc->m_hDC;
    const CRect outer = object->GetOuterRect();
    const RECT window = DrawEdgeHandles(h, outer, object->RevealRect, kRed, m_handleRects);
    // Slots 4 and 5 follow the four edge slots filled by the helper: the middle of the window, and
    // a slider 100 units wide below the box.
    m_handleRects[4] = Around(Centre(window), 4);
    const int cx = outer.left + outer.Width() / 2;
    m_handleRects[5] = RECT{cx - 50, outer.bottom + 16, cx + 50, outer.bottom + 30};

    SavedState state(h);
    ::SelectObject(h, ::GetStockObject(WHITE_PEN));
    ::SelectObject(h, ::GetStockObject(BLACK_BRUSH));
    ::Rectangle(h, m_handleRects[4].left, m_handleRects[4].top, m_handleRects[4].right, m_handleRects[4].bottom);

    RECT track = m_handleRects[5];
    ::InflateRect(&track, 0, -4);
    Fill(h, track, RGB(0x69, 0x69, 0x69));
    // The track is 100 wide and the factor 200, so a softness of 0.25 lies in the middle and 0.5
    // at the right end.
    const int v = track.left + static_cast<int>(object->RevealSoftness * 200);
    const RECT filled{track.left, track.top, v, track.bottom};
    Fill(h, filled, RGB(0x52, 0x9B, 0xE7));
    Gdi frameBrush(::CreateSolidBrush(kGrey));
    ::FrameRect(h, &filled, static_cast<HBRUSH>(static_cast<HGDIOBJ>(frameBrush)));
    const RECT knob{v - 4, track.top - 4, v + 3, track.bottom + 3};
    Fill(h, knob, RGB(0xE2, 0xE6, 0xEB));
    Gdi knobFrame(::CreateSolidBrush(RGB(0x40, 0x40, 0x40)));
    ::FrameRect(h, &knob, static_cast<HBRUSH>(static_cast<HGDIOBJ>(knobFrame)));
}

// ------------------------------------------------------------ effect handles

void CZelkoraView::DrawRaysHandles(CDC* dc)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    const HDC h = dc->m_hDC;
    const CRect box = object->GetInnerRect();
    const POINT centre = box.CenterPoint();
    const int w = box.Width();
    const int r = w / 2;
    // Turns the sense of the angle, as y grows downwards: 90 becomes 270 degrees and the marker
    // stands above the centre.
    const double f = (360 - object->DropAngle) * kPi / 180.0;
    const POINT rotation = Polar(centre, f, r);
    {
        OverlayPen dial(h, PS_SOLID, kGrey, OverlayPen::keep);
        Circle(h, centre, 4);
        Circle(h, centre, r);
        Line(h, centre, rotation);
    }
    DrawGaugeMarker(dc, rotation, kWhite, 7);
    if (m_hotHandle == kRaysSizeAngle)
        DrawHandleLabel(dc, L"Size", rotation, r);

    CString rays;
    // Converts the stored value to a number of rays: 50 gives 50 / 25 * 6 + 4 = 16. The gauge
    // itself still works with the stored value from 0 to 100.
    rays.Format(L"Nr. Rays %d", static_cast<int>(object->DropOffset / 25.0 * 6 + 4));
    DrawArcGauge(dc, centre, r, object->DropOffset, 100, 90, 90, true, kRed, 1,
                 m_hotHandle == kRaysCount ? static_cast<LPCTSTR>(rays) : nullptr);
    // With no sideways extent this gauge rises straight up, from a quarter to three quarters of
    // the width above the centre. The intensity gauge below runs to the left over the same
    // distances.
    DrawLinearGauge(dc, centre, object->DropWidthExact, 20, 0, 0, w / 4, w / 2, RGB(0xFF, 0xC0, 0x00), 2,
                    m_hotHandle == kRaysBlur ? L"Ray Blur" : nullptr);
    {
        // A ring through the blur marker.
        const double q = object->DropWidthExact / 20.0;
        OverlayPen dial(h, PS_SOLID, kGrey, OverlayPen::keep);
        // Repeats the position formula of the blur gauge, including its range of 20. If one is
        // changed the other must follow, or the ring misses the marker: a blur of 10 at width 200
        // gives radius 100 in both.
        Circle(h, centre, static_cast<int>(q * (w / 2) + w / 4));
    }
    DrawLinearGauge(dc, centre, object->DropIntensity, 255, w / 4, w / 2, 0, 0, RGB(0x00, 0xC0, 0xFF), 3,
                    m_hotHandle == kRaysIntensity ? L"Ray Intensity" : nullptr);
    Unite(m_overlayDirty, object->GetUpdateRect());
}

void CZelkoraView::DrawLensHandles(CDC* dc)
{
    CDrawObject* object = m_activeObject;
    if (dc == nullptr || object == nullptr)
        return;
    const HDC h = dc->m_hDC;
    const CRect box = object->GetInnerRect();
    const POINT centre = box.CenterPoint();
    const int m = std::min(box.Width(), box.Height()) / 2;
    // Leaves 15 units for the longest tick of the arc gauges, so the ticks end at half the shorter
    // side of the box.
    const int g = m - 15;
    const bool rgb = object->IsDefocusLens();
    {
        OverlayPen dial(h, PS_SOLID, kGrey, OverlayPen::keep);
        Circle(h, centre, 4);
        Circle(h, centre, g);
    }
    CString first;
    first.Format(rgb ? L"RGB Separation %d" : L"Magnification %d", object->DropOffset);
    // Starting at 135 with a sweep of 90 puts this gauge on the right of the circle, and the one
    // starting at -45 on the left, so the two do not overlap.
    DrawArcGauge(dc, centre, g, object->DropOffset, 100, 135, 90, true, kRed, slotExtra0,
                 m_hotHandle == kHandleExtra0 ? static_cast<LPCTSTR>(first) : nullptr);
    CString second;
    second.Format(rgb ? L"Blur %.1f" : L"Distortion %.1f", object->DropWidthExact);
    // The scale depends on the effect type. Types up to EFF_MAGNIFREV reach the end of the gauge
    // at 6, the others at 20.
    const double range = object->DropType <= EFF_MAGNIFREV ? 6 : 20;
    DrawArcGauge(dc, centre, g, object->DropWidthExact, range, -45, 90, true, RGB(0xFF, 0xC0, 0x00), slotExtra0 + 1,
                 m_hotHandle == kHandleExtra1 ? static_cast<LPCTSTR>(second) : nullptr);
    DrawLinearGauge(dc, centre, object->DropIntensity, 255, 0, 0, 10, box.Height() / 2 - 30, RGB(0x00, 0xC0, 0xFF),
                    slotExtra0 + 2, m_hotHandle == kHandleExtra2 ? L"Transparency" : nullptr);
    if (rgb) {
        const int radius = static_cast<int>(m * 0.8);
        {
            OverlayPen dial(h, PS_SOLID, kGrey, OverlayPen::keep);
            Circle(h, centre, radius);
            // The marker's angle on a gauge of 360 starting at 0.
            const double angle = (180 - object->DropAngle) * kPi / 180.0;
            Line(h, centre, Polar(centre, angle, radius));
        }
        CString text;
        text.Format(L"Angle %d", object->DropAngle);
        DrawArcGauge(dc, centre, radius, object->DropAngle, 360, 0, 360, false, kWhite, slotExtra0 + 3,
                     m_hotHandle == kHandleExtra3 ? static_cast<LPCTSTR>(text) : nullptr);
    }
    CRect dirty = object->GetUpdateRect();
    const int larger = std::max(box.Width(), box.Height()) / 2;
    // Widened by half the longer side because markers and labels can lie outside the object's own
    // area.
    dirty.InflateRect(larger, larger);
    Unite(m_overlayDirty, dirty);
}

void CZelkoraView::DrawArcGauge(CDC* dc, POINT centre, int radius, double value, double range, double start,
                                double sweep, bool ticks, COLORREF marker, int slot, LPCTSTR label)
{
    if (dc == nullptr)
        return;
    // A range of 0 would divide by zero in the angle below.
    if (range == 0)
        range = 1;
    const HDC h = dc->m_hDC;
    // Turns a value into an angle, counted from the left end of the circle and over the top. With
    // range 100, sweep 90 and start 90, a value of 0 is at the top and 50 gives 180 - 135 = 45
    // degrees. The cast to radians suits Polar.
    auto angleOf = [&](double v) { return (180 - (v / range * sweep + start)) * kPi / 180.0; };
    if (ticks) {
        OverlayPen ticks(h, PS_SOLID, kGrey, OverlayPen::keep);
        // Draws eleven ticks, the even ones longer. Inside this block the name ticks means the
        // pen, not the parameter.
        for (int i = 0; i <= 10; ++i) {
            const double a = angleOf(range * i / 10.0);
            Line(h, Polar(centre, a, radius), Polar(centre, a, radius + (i % 2 == 0 ? 15 : 10)));
        }
    }
    const POINT point = Polar(centre, angleOf(value), radius);
    DrawGaugeMarker(dc, point, marker, slot);
    // The -1 tells DrawHandleLabel to add no number, as the label already contains its value.
    if (label != nullptr && label[0] != 0)
        DrawHandleLabel(dc, label, point, -1);
}

void CZelkoraView::DrawLinearGauge(CDC* dc, POINT point, double value, double range, int a, int b, int c, int e,
                                   COLORREF marker, int slot, LPCTSTR label)
{
    if (dc == nullptr)
        return;
    if (range == 0)
        range = 1;
    const HDC h = dc->m_hDC;
    const double q = value / range;
    // The gauge starts a to the left of and c above the point, and extends b further left and e
    // further up.
    const POINT from{point.x - a, point.y - c};
    const POINT to{point.x - (a + b), point.y - (c + e)};
    {
        OverlayPen ticks(h, PS_SOLID, kGrey, OverlayPen::keep);
        Line(h, from, to);
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // The unit vector across the gauge, along which the ticks are drawn. It becomes zero when
        // the gauge has no length, which avoids a division by zero.
        const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 0;
        for (int i = 0; i <= 10; ++i) {
            const double x = from.x + dx * i / 10.0, y = from.y + dy * i / 10.0;
            const double side = i % 2 == 0 ? 8 : 4;
            Line(h, POINT{static_cast<LONG>(x - nx * side), static_cast<LONG>(y - ny * side)},
                 POINT{static_cast<LONG>(x + nx * side), static_cast<LONG>(y + ny * side)});
        }
    }
    // A direction without extent ignores its start offset too, so a gauge with b = 0 needs a = 0,
    // or the marker leaves the line; the same goes for e and c. With a = 50, b = 100 and a value
    // at half range, the marker is 100 left of the point.
    const POINT markerPoint{static_cast<LONG>(point.x - (b > 0 ? q * b + a : 0)),
                            static_cast<LONG>(point.y - (e > 0 ? q * e + c : 0))};
    DrawGaugeMarker(dc, markerPoint, marker, slot);
    // The number shown is the share of the range in percent, not the raw value.
    if (label != nullptr && label[0] != 0)
        DrawHandleLabel(dc, label, markerPoint, static_cast<int>(q * 100));
}

void CZelkoraView::DrawGaugeMarker(CDC* dc, POINT point, COLORREF colour, int slot)
{
    if (dc == nullptr)
        return;
    Fill(dc->m_hDC, Around(point, 5), kBlack);
    const RECT inside = Around(point, 4);
    Fill(dc->m_hDC, inside, colour);
    // A slot outside the table still draws the marker but gives it no hit rectangle. The hit area
    // is 2 units larger on each side than the coloured part, which makes the marker easier to
    // catch.
    if (slot >= 0 && slot < kHandleSlotCount) {
        RECT hit = inside;
        ::InflateRect(&hit, 2, 2);
        m_handleRects[slot] = hit;
    }
}

void CZelkoraView::DrawHandleLabel(CDC* dc, LPCTSTR text, POINT point, int value)
{
    if (dc == nullptr || text == nullptr)
        return;
    const HDC h = dc->m_hDC;
    CString shown;
    // A negative value means the text is complete as it stands; otherwise the number is put after
    // it.
    if (value >= 0)
        shown.Format(L"%s %d", text, value);
    else
        shown = text;
    // Restores the font and colours changed below. The font is selected before TextSize, since the
    // box is built from the measured size.
    SavedState state(h);
    ::SelectObject(h, m_labelFont.GetSafeHandle());
    const CSize size = TextSize(h, shown);
    // Placed above and to the right of the point and two text lines high, so the label does not
    // cover the marker's centre.
    RECT box{point.x + 5, point.y - 2 * size.cy, point.x + size.cx + 10, point.y};
    ::InflateRect(&box, 4, 0);
    ::SetBkMode(h, OPAQUE);
    ::SetBkColor(h, kWhite);
    ::SetTextColor(h, kBlack);
    ::DrawTextW(h, shown, shown.GetLength(), &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    ::SetBkMode(h, TRANSPARENT);
}
