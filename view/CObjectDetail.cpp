/*
 * Draws the visible part of a large object at the detail the zoom needs, in place of its coarser
 * kept picture. Begin fixes the view area and scale for a picture and drops the parts made for
 * others. Draw then works out which window of the object is in view, reuses or renders the part
 * for it, and puts that on the target. Whenever it returns false, the caller falls back on the
 * kept picture.
 */
#include "view/CObjectDetail.h"

#include <algorithm>

#include "geometry/C2DBox.h"
#include "imaging/CDIBSection.h"
#include "objects/CDrawObject.h"
#include "objects/CKeptPicture.h"

namespace {

// Rounds towards minus infinity, where plain division rounds towards zero: -5 by 4 gives -((5 + 3)
// / 4) = -2. The divisor must be positive.
long long FloorDiv(long long value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

long long CeilDiv(long long value, int divisor)
{
    return -FloorDiv(-value, divisor);
}

} // namespace

// A rendered part together with the object state it was made from, which serves as its key.
struct CObjectDetail::Part
{
    const CDrawObject* object = nullptr;
    unsigned serial = 0;
    int left = 0, top = 0, width = 0, height = 0, border = 0;
    int scale = 1;
    CRect window;
    CDIBSection picture;

    bool Matches(const CDrawObject& o, int partScale, const CRect& partWindow) const
    {
        // The address alone does not show whether the object has changed since, so its serial and
        // box must agree too.
        return object == &o && serial == o.RenderSerial && left == o.Box.m_leftInt && top == o.Box.m_topInt &&
               width == o.Box.m_widthInt && height == o.Box.m_heightInt && border == o.Box.m_border &&
               scale == partScale && window == partWindow;
    }
};

CObjectDetail::CObjectDetail() = default;

// Defined here because deleting the parts needs the complete Part type, which the header only
// declares.
CObjectDetail::~CObjectDetail() = default;

void CObjectDetail::Begin(const CRect& area, float zoom)
{
    // Below zoom 1 the picture is shrunk on screen: a part needs no more
    // than one pixel for every whole number of canvas units a screen pixel shows.
    int scale = 0;
    // Zoom 0.3 gives 1 / 0.3 = 3.33, cut to scale 3. A zoom of 0 leaves scale 0, on which Draw
    // refuses every object.
    if (zoom >= 1.0f)
        scale = 1;
    else if (zoom > 0.0f)
        scale = std::clamp(static_cast<int>(1.0f / zoom), 1, CKeptPicture::kMaxReduction);
    if (area != m_area || scale != m_scale)
        Clear();
    m_area = area;
    m_scale = scale;
}

void CObjectDetail::Clear()
{
    m_parts.clear();
}

// The part stays owned by m_parts, so the pointer is good only until that part is erased.
CObjectDetail::Part* CObjectDetail::Find(const CDrawObject& object) const
{
    for (const auto& part : m_parts)
        if (part->object == &object)
            return part.get();
    return nullptr;
}

bool CObjectDetail::KeptWindow(const CDrawObject& object, CRect& window, int& scale) const
{
    const Part* part = Find(object);
    if (part == nullptr)
        return false;
    window = part->window;
    scale = part->scale;
    return true;
}

bool CObjectDetail::Draw(CDrawObject& object, const PixelTarget& target, CPoint origin)
{
    if (m_scale < 1 || object.Hidden || object.RenderScale != 1 || !target.IsValid())
        return false;
    const int kept = CKeptPicture::Reduction(object.Box);
    // The kept picture already has all the detail this scale shows.
    if (kept <= m_scale || kept > CKeptPicture::kMaxReduction || !object.CanRenderWindow())
        return false;
    const int scale = m_scale;
    const C2DBox reduced = CKeptPicture::ReducedBox(object.Box, scale);
    const long long pictureWidth = static_cast<long long>(reduced.m_widthInt) + reduced.m_border2;
    const long long pictureHeight = static_cast<long long>(reduced.m_heightInt) + reduced.m_border2;
    // The picture at this scale keeps the full border, as the kept one does.
    const long long left = object.Box.m_leftInt - static_cast<long long>(object.Box.m_border) * scale;
    const long long top = object.Box.m_topInt - static_cast<long long>(object.Box.m_border) * scale;
    // The window is rounded outwards so that it covers the whole target. With left 100, scale 4,
    // origin 111 and a target 50 wide, x0 is 11 / 4 down to 2 and x1 is 61 / 4 up to 16.
    const long long x0 = std::clamp(FloorDiv(origin.x - left, scale), 0LL, pictureWidth);
    const long long y0 = std::clamp(FloorDiv(origin.y - top, scale), 0LL, pictureHeight);
    const long long x1 = std::clamp(CeilDiv(origin.x + target.width - left, scale), 0LL, pictureWidth);
    const long long y1 = std::clamp(CeilDiv(origin.y + target.height - top, scale), 0LL, pictureHeight);
    // An empty window means the object lies outside the target.
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) > kPartBound)
        return false;
    const CRect window(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));

    Part* part = Find(object);
    if (part == nullptr || !part->Matches(object, scale, window)) {
        if (part == nullptr) {
            // New parts go to the end, so the one erased is the one added first.
            if (m_parts.size() >= kMostParts)
                m_parts.erase(m_parts.begin());
            m_parts.push_back(std::make_unique<Part>());
            part = m_parts.back().get();
        }
        ++m_renders;
        // A stale part is rendered again in place. If that fails the part is removed, since its
        // picture may no longer fit the key it carries.
        if (!object.RenderWindow(scale, window, part->picture)) {
            m_parts.erase(std::find_if(m_parts.begin(), m_parts.end(),
                                       [part](const auto& p) { return p.get() == part; }));
            return false;
        }
        part->object = &object;
        part->serial = object.RenderSerial;
        part->left = object.Box.m_leftInt;
        part->top = object.Box.m_topInt;
        part->width = object.Box.m_widthInt;
        part->height = object.Box.m_heightInt;
        part->border = object.Box.m_border;
        part->scale = scale;
        part->window = window;
    }
    // Brings the window's corner back to target pixels. In the example above, 100 + 2 * 4 - 111 =
    // -3, so the part starts slightly outside the target.
    const long long dx = left + x0 * scale - origin.x;
    const long long dy = top + y0 * scale - origin.y;
    if (scale == 1) {
        part->picture.DrawWithBlendMode(target, static_cast<int>(dx), static_cast<int>(dy), object.MixingMode);
    } else {
        const CRect dest(static_cast<int>(dx), static_cast<int>(dy),
                         static_cast<int>(dx + static_cast<long long>(window.Width()) * scale),
                         static_cast<int>(dy + static_cast<long long>(window.Height()) * scale));
        CKeptPicture::DrawStretched(part->picture, target, dest, object.MixingMode);
    }
    return true;
}
