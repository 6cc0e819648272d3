/*
 * Owns a GDI+ matrix and uses it to place rectangles: their corners are transformed, shifted by an
 * offset and then either enclosed in an upright integer rectangle or tested against a point. The
 * corners run round the rectangle, an order the hit test relies on to cut it into two triangles.
 * The binding is not owned and has to outlive the object, whose destructor deletes the matrix
 * through it.
 */
#include "toolkit/markup/CXTPMarkupGdiPlusTransformationMatrix.h"

#include <cmath>

#include "toolkit/markup/CXTPMarkupGdiPlus.h"

namespace {

// Twice the signed area of (a, b, p): which side of a-b the point lies on.
double Cross(double ax, double ay, double bx, double by, double px, double py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// The three signs agree for an inside point whichever way the corners turn, so a mirroring matrix
// makes no difference. A zero counts for neither side, which puts points on an edge inside.
template <class T>
BOOL InTriangle(const T& a, const T& b, const T& c, double px, double py)
{
    const double d1 = Cross(a.x, a.y, b.x, b.y, px, py);
    const double d2 = Cross(b.x, b.y, c.x, c.y, px, py);
    const double d3 = Cross(c.x, c.y, a.x, a.y, px, py);
    const bool bNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool bPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(bNegative && bPositive);
}

} // namespace

CXTPMarkupGdiPlusTransformationMatrix::CXTPMarkupGdiPlusTransformationMatrix(CXTPMarkupGdiPlus* pBinding, void* pMatrix)
    : m_pBinding(pBinding), m_pMatrix(pMatrix)
{}

CXTPMarkupGdiPlusTransformationMatrix::~CXTPMarkupGdiPlusTransformationMatrix()
{
    if (m_pBinding != nullptr && m_pMatrix != nullptr)
        m_pBinding->GdipDeleteMatrix(m_pMatrix);
}

CXTPMarkupGdiPlusTransformationMatrix* CXTPMarkupGdiPlusTransformationMatrix::Clone() const
{
    void* pClone = nullptr;
    if (m_pBinding == nullptr || m_pMatrix == nullptr || m_pBinding->GdipCloneMatrix(m_pMatrix, &pClone) != 0 ||
        pClone == nullptr)
        return nullptr;
    return new CXTPMarkupGdiPlusTransformationMatrix(m_pBinding, pClone);
}

// The offset acts before the matrix: under a scaling by 2, an offset of (5, 0) moves the result by
// 10.
void CXTPMarkupGdiPlusTransformationMatrix::Translate(const POINT& ptOffset)
{
    if (m_pBinding != nullptr && m_pMatrix != nullptr)
        m_pBinding->GdipTranslateMatrix(m_pMatrix, static_cast<float>(ptOffset.x), static_cast<float>(ptOffset.y),
                                        CXTPMarkupGdiPlus::orderPrepend);
}

BOOL CXTPMarkupGdiPlusTransformationMatrix::TransformCorners(const RECT& rc, const POINT& ptOffset,
                                                             PointF* pCorners) const
{
    if (m_pBinding == nullptr || m_pMatrix == nullptr)
        return FALSE;
    const float l = static_cast<float>(rc.left), t = static_cast<float>(rc.top);
    const float r = static_cast<float>(rc.right), b = static_cast<float>(rc.bottom);
    pCorners[0] = {l, t};
    pCorners[1] = {r, t};
    pCorners[2] = {r, b};
    pCorners[3] = {l, b};
    if (m_pBinding->GdipTransformMatrixPoints(m_pMatrix, reinterpret_cast<CXTPMarkupGdiPlus::GpPointF*>(pCorners), 4) !=
        0)
        return FALSE;
    // The offset is in transformed units, so it comes off only after the matrix has acted.
    for (int i = 0; i < 4; ++i) {
        pCorners[i].x -= static_cast<float>(ptOffset.x);
        pCorners[i].y -= static_cast<float>(ptOffset.y);
    }
    return TRUE;
}

CRect CXTPMarkupGdiPlusTransformationMatrix::GetBoundingRect(const RECT& rc, const POINT& ptOffset) const
{
    PointF corners[4];
    if (!TransformCorners(rc, ptOffset, corners))
        return CRect();
    float fLeft = corners[0].x, fTop = corners[0].y, fRight = corners[0].x, fBottom = corners[0].y;
    for (const PointF& pt : corners) {
        fLeft = pt.x < fLeft ? pt.x : fLeft;
        fTop = pt.y < fTop ? pt.y : fTop;
        fRight = pt.x > fRight ? pt.x : fRight;
        fBottom = pt.y > fBottom ? pt.y : fBottom;
    }
    // Rounding outwards keeps the whole shape covered: edges at -0.5 and 3.2 become -1 and 4.
    return CRect(static_cast<int>(std::floor(fLeft)), static_cast<int>(std::floor(fTop)),
                 static_cast<int>(std::ceil(fRight)), static_cast<int>(std::ceil(fBottom)));
}

BOOL CXTPMarkupGdiPlusTransformationMatrix::HitTest(const RECT& rc, const POINT& ptOffset,
                                                                     const POINT& pt) const
{
    PointF c[4];
    if (!TransformCorners(rc, ptOffset, c))
        return FALSE;
    const double x = pt.x, y = pt.y;
    // The triangles share the diagonal from corner 0 to corner 2. Edges count, so for (0, 0, 10,
    // 10) with an identity matrix and no offset, (10, 10) is a hit.
    return InTriangle(c[0], c[1], c[2], x, y) || InTriangle(c[0], c[2], c[3], x, y);
}
