/*
 * Checks GDI+ matrices in three uses: mapping a rectangle to its bounding box, testing a point
 * against the mapped shape, and serving as an element's transform. A helper builds the native
 * matrix through the same binding that the wrapper is given. A second test puts the base class,
 * whose matrix changes nothing, through the same calls.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTransformationMatrix.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A new identity matrix rotated by the angle, or null without GDI+.
CXTPMarkupGdiPlusTransformationMatrix* NewRotation(float fAngle)
{
    using PFNCREATE = int(WINAPI*)(void** ppMatrix);
    using PFNROTATE = int(WINAPI*)(void* pMatrix, float fAngle, int nOrder);
    CXTPMarkupGdiPlus* pBinding = CXTPMarkupGdiPlus::Instance();
    auto pfnCreate = pBinding->Function<PFNCREATE>(CXTPMarkupGdiPlus::fnGdipCreateMatrix);
    // The function is looked up in the binding's own module, so both calls work on the same loaded
    // GDI+.
    auto pfnRotate = reinterpret_cast<PFNROTATE>(
        reinterpret_cast<void*>(::GetProcAddress(pBinding->GetModule(), "GdipRotateMatrix")));
    void* pMatrix = nullptr;
    // A nonzero status means failure, so no wrapper is built around a missing matrix.
    if (pfnCreate == nullptr || pfnRotate == nullptr || pfnCreate(&pMatrix) != 0)
        return nullptr;
    pfnRotate(pMatrix, fAngle, 0);
    return new CXTPMarkupGdiPlusTransformationMatrix(pBinding, pMatrix);
}

} // namespace

TEST(MarkupGdiPlusTransformationMatrixTest, BoundsAndPointsThroughTheMatrix)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    CXTPMarkupGdiPlusTransformationMatrix* pIdentity = NewRotation(0.0f);
    ASSERT_NE(nullptr, pIdentity);
    pIdentity->Translate(POINT{10, 20});
    // The second argument comes off the result: in the next check the move by (10, 20) less (10,
    // 20) leaves 0, 0, 4, 4.
    EXPECT_EQ(CRect(10, 20, 14, 24), pIdentity->GetBoundingRect(CRect(0, 0, 4, 4), POINT{0, 0}));
    EXPECT_EQ(CRect(0, 0, 4, 4), pIdentity->GetBoundingRect(CRect(0, 0, 4, 4), POINT{10, 20}));
    // A copy does not follow the original.
    CXTPMarkupGdiPlusTransformationMatrix* pCopy = pIdentity->Clone();
    ASSERT_NE(nullptr, pCopy);
    pIdentity->Translate(POINT{1, 1});
    EXPECT_EQ(CRect(10, 20, 14, 24), pCopy->GetBoundingRect(CRect(0, 0, 4, 4), POINT{0, 0}));
    delete pCopy;
    delete pIdentity;

    CXTPMarkupGdiPlusTransformationMatrix* pRotated = NewRotation(45.0f);
    ASSERT_NE(nullptr, pRotated);
    // The corners land at (0, 0), (7.07, 7.07), (0, 14.14) and (-7.07, 7.07); rounding outward
    // gives -8, 0, 8, 15.
    EXPECT_EQ(CRect(-8, 0, 8, 15), pRotated->GetBoundingRect(CRect(0, 0, 10, 10), POINT{0, 0}));
    struct Case
    {
        POINT pt;
        BOOL bInside;
    };
    // The point (6, 1) lies within those bounds but turns back to about (4.9, -3.5), outside the
    // square.
    const Case cases[] = {{{0, 7}, TRUE}, {{0, 0}, TRUE}, {{6, 1}, FALSE}, {{0, 15}, FALSE}, {{-5, 8}, TRUE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bInside, pRotated->HitTest(CRect(0, 0, 10, 10), POINT{0, 0}, c.pt)) << &c - cases;

    // An element rendered with the rotation is hit inside the turned square
    // only, and repaints its turned bounds.
    auto* pElement =
        static_cast<CXTPMarkupUIElement*>(pContext->CreateMarkupObject(CXTPMarkupUIElement::s_pMarkupType));
    pElement->Arrange(CRect(0, 0, 10, 10));
    // The element takes the matrix over, so the test does not delete it.
    pElement->SetTransformObject(pRotated);
    EXPECT_EQ(pElement, pElement->InputHitTest(POINT{0, 7}));
    EXPECT_EQ(nullptr, pElement->InputHitTest(POINT{6, 1}));
    EXPECT_EQ(CRect(-8, 0, 8, 15), pElement->GetUpdateRect());
    pElement->Release();
    DAVMarkupReleaseContext(&pContext);
}

namespace {

// The identity matrix of a device without matrices.
class IdentityMatrix : public CXTPMarkupTransformationMatrix
{
public:
    // Clone is all a derived class has to supply.
    CXTPMarkupTransformationMatrix* Clone() const override { return new IdentityMatrix(); }
};

} // namespace

TEST(MarkupGdiPlusTransformationMatrixTest, TheBaseMatrixLeavesRectanglesAsTheyAre)
{
    IdentityMatrix identity;
    // The base class ignores the move, and the point arguments below as well.
    identity.Translate(POINT{5, 5});
    EXPECT_EQ(CRect(1, 2, 10, 20), identity.GetBoundingRect(CRect(1, 2, 10, 20), POINT{7, 7}));
    struct Case
    {
        POINT pt;
        BOOL bInside;
    };
    // The right edge is excluded: x 9 hits and x 10 misses.
    const Case cases[] = {{{1, 2}, TRUE}, {{9, 19}, TRUE}, {{10, 19}, FALSE}, {{0, 5}, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bInside, identity.HitTest(CRect(1, 2, 10, 20), POINT{7, 7}, c.pt)) << &c - cases;
    CXTPMarkupTransformationMatrix* pCopy = identity.Clone();
    EXPECT_EQ(CRect(0, 0, 4, 4), pCopy->GetBoundingRect(CRect(0, 0, 4, 4), POINT{0, 0}));
    delete pCopy;
}
