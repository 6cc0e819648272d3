#pragma once
#include <memory>
#include <vector>

#include "imaging/PixelTarget.h"
#include "platform/classlib/classlib.h"

class CDrawObject;

// The visible part of huge objects at the detail the zoom needs. An object
// kept at a reduced scale is stretched over its box; where the canvas shows
// it larger than that, the part in view is rendered on demand at the needed
// scale and drawn instead. Parts are kept for the current view area only.
class CObjectDetail
{
public:
    // The largest part made, in pixels: a few screens.
    static constexpr long long kPartBound = 4096LL * 4096;
    // The most objects whose parts are kept at once.
    static constexpr size_t kMostParts = 4;

    CObjectDetail();
    ~CObjectDetail();
    CObjectDetail(const CObjectDetail&) = delete;
    CObjectDetail& operator=(const CObjectDetail&) = delete;

    // A new picture of the canvas at canvas scale over `area`, shown at
    // `zoom` (0: the picture is not made at canvas scale and no part is
    // drawn). Parts made for another area or zoom are dropped.
    void Begin(const CRect& area, float zoom);
    // The object drawn into the target (whose pixel (0, 0) lies at `origin`
    // on the canvas) from its part at the needed detail; false leaves it to
    // its kept picture.
    bool Draw(CDrawObject& object, const PixelTarget& target, CPoint origin);
    void Clear();

    // The parts kept: how many, and the window (picture pixels at 1 / scale)
    // and scale kept for an object.
    size_t Count() const { return m_parts.size(); }
    bool KeptWindow(const CDrawObject& object, CRect& window, int& scale) const;
    // How many parts were rendered since this was made.
    int RenderCount() const { return m_renders; }

private:
    struct Part;
    Part* Find(const CDrawObject& object) const;

    std::vector<std::unique_ptr<Part>> m_parts;
    CRect m_area;
    int m_scale = 0;
    int m_renders = 0;
};
