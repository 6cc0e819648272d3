/*
 * Checks how the rotate, scale, skew and translate transforms act on markup elements, with GDI+
 * switched on and with plain GDI. Elements are parsed from markup or built by hand, laid out and
 * rendered to a small bitmap; the tests then read back update rectangles, hit tests and pixels.
 * Rendering is what gives an element its transform, so bounds and hits are asked for only
 * afterwards. Other tests change properties directly or through automation and look at the values
 * and measures that follow.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/TestDib.h"
#include "tests/toolkit/markup/MarkupRecordingDispatch.h"
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDouble.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupGdiPlusRotateTransform.h"
#include "toolkit/markup/CXTPMarkupGdiPlusScaleTransform.h"
#include "toolkit/markup/CXTPMarkupGdiPlusSkewTransform.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTransformationMatrix.h"
#include "toolkit/markup/CXTPMarkupGdiPlusTranslateTransform.h"
#include "toolkit/markup/CXTPMarkupRenderTransform.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A w x h element with one render transform, as markup.
std::wstring TransformedElement(int w, int h, const std::wstring& transform)
{
    // The transform goes in as a property element, not as an attribute, because it is a nested
    // object with attributes of its own.
    return L"<FrameworkElement Width='" + std::to_wstring(w) + L"' Height='" + std::to_wstring(h) +
           L"'><FrameworkElement.RenderTransform>" + transform +
           L"</FrameworkElement.RenderTransform></FrameworkElement>";
}

} // namespace

// Looks up each tag, creates an object of the expected type and calls TransformMatrix with and
// without a matrix, which tells the GDI+ classes from the property-holding ones they derive from.
TEST(MarkupGdiPlusTransformTest, TagsCreateTheGdiPlusTransforms)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    struct Case
    {
        LPCWSTR lpszTag;
        CXTPMarkupType* pType;
        CXTPMarkupType* pBaseType;
    };
    // Each row pairs a tag with the class it must resolve to and that class's direct base, so a
    // tag that resolved to the base would fail.
    const Case cases[] = {
        {L"RotateTransform", CXTPMarkupGdiPlusRotateTransform::s_pMarkupType, CXTPMarkupRotateTransform::s_pMarkupType},
        {L"ScaleTransform", CXTPMarkupGdiPlusScaleTransform::s_pMarkupType, CXTPMarkupScaleTransform::s_pMarkupType},
        {L"SkewTransform", CXTPMarkupGdiPlusSkewTransform::s_pMarkupType, CXTPMarkupSkewTransform::s_pMarkupType},
        {L"TranslateTransform", CXTPMarkupGdiPlusTranslateTransform::s_pMarkupType,
         CXTPMarkupTranslateTransform::s_pMarkupType},
    };
    for (const Case& c : cases) {
        // The address difference is the row index, so a failing check names its row: 2 means
        // SkewTransform.
        EXPECT_EQ(c.pType, CXTPMarkupType::LookupTag(c.lpszTag)) << &c - cases;
        EXPECT_EQ(c.pBaseType, c.pType->GetBaseType()) << &c - cases;
        // The smart pointer holds the new object, which is why the loop has no Release call.
        CXTPMarkupAutoPtr object(pContext->CreateMarkupObject(c.pType));
        EXPECT_EQ(c.pType, object->GetType());
        EXPECT_TRUE(object->IsMarkupKindOf(CXTPMarkupTransform::s_pMarkupType));
        EXPECT_EQ(pContext, object->GetMarkupContext());
        // Nothing to combine with: no matrix.
        EXPECT_EQ(nullptr,
                  static_cast<CXTPMarkupTransform*>(static_cast<CXTPMarkupObject*>(object))->TransformMatrix(nullptr));
    }
    // With the device's matrix the GDI+ class combines; the property-holding
    // class does not.
    TestDib dib(4, 4);
    CXTPMarkupDrawingContext dc(pContext, dib.dc);
    // The caller owns this matrix, as it does the one TransformMatrix returns; the test deletes
    // both at its end.
    CXTPMarkupGdiPlusTransformationMatrix* pCurrent = dc.GetTransformationMatrix();
    ASSERT_NE(nullptr, pCurrent);
    CXTPMarkupAutoPtr plain(pContext->CreateMarkupObject(CXTPMarkupRotateTransform::s_pMarkupType));
    CXTPMarkupAutoPtr rotate(pContext->CreateMarkupObject(CXTPMarkupGdiPlusRotateTransform::s_pMarkupType));
    // The inner cast uses the smart pointer's conversion to the object base class, and the outer
    // one steps down to the transform class. A null result leaves nothing to delete.
    EXPECT_EQ(nullptr,
              static_cast<CXTPMarkupTransform*>(static_cast<CXTPMarkupObject*>(plain))->TransformMatrix(pCurrent));
    CXTPMarkupGdiPlusTransformationMatrix* pCombined =
        static_cast<CXTPMarkupTransform*>(static_cast<CXTPMarkupObject*>(rotate))->TransformMatrix(pCurrent);
    ASSERT_NE(nullptr, pCombined);
    // Unequal native handles show that the result has a matrix of its own, not the one it was
    // given. That holds even for this rotation, whose angle was not set.
    EXPECT_NE(pCurrent->GetMatrix(), pCombined->GetMatrix());
    delete pCombined;
    delete pCurrent;
    DAVMarkupReleaseContext(&pContext);
}

// Renders every row once with GDI+ and once with GDI. The first pass expects bounds and hits in
// the transformed position, the second in the plain arranged rectangle.
TEST(MarkupGdiPlusTransformTest, BoundsAndHitsFollowTheTransformOnGdiPlusOnly)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    struct Case
    {
        int w, h;
        LPCWSTR lpszTransform;
        // Where the transformed element must lie, as left, top, right and bottom. Only the GDI+
        // pass reads it.
        RECT rcBounds;
        // In each row the outside point lies within the untransformed w x h rectangle, so it
        // separates the devices: GDI+ must miss it and GDI must hit it.
        POINT ptInside, ptOutside;
    };
    // In the first row the corners (0, 0) and (100, 40) go to (100, 0) and (60, 100), which gives
    // the bounds 60, 0, 100, 100. The inside point (80, 50) comes from (50, 20) in the element;
    // the outside point (30, 20) would come from (20, 70), below its height of 40. In the skew row
    // with AngleX 45, x shifts by -10 at the top and by +10 at the bottom, so 0 to 20 widens to
    // -10 to 30.
    const Case cases[] = {
        // A quarter turn about (50, 50): (x, y) goes to (100 - y, x).
        {100, 40, L"<RotateTransform Angle='90' CenterX='50' CenterY='50'/>", {60, 0, 100, 100}, {80, 50}, {30, 20}},
        // The centre is an offset: (0, 0) goes to (10, 10), (5, 5) to (20, 20).
        {20,
         20,
         L"<ScaleTransform ScaleX='2' ScaleY='2' CenterX='10' CenterY='10'/>",
         {10, 10, 50, 50},
         {45, 45},
         {5, 5}},
        // x gains (y - 10) times 45 / 45.
        {20, 20, L"<SkewTransform AngleX='45' CenterY='10'/>", {-10, 0, 30, 20}, {25, 18}, {2, 18}},
        {20, 20, L"<TranslateTransform X='5' Y='7'/>", {5, 7, 25, 27}, {22, 24}, {2, 2}},
        // Without ScaleX the element collapses along x.
        {20, 20, L"<ScaleTransform ScaleY='1'/>", {0, 0, 0, 20}, {0, 10}, {5, 10}},
        // A 20 x 10 element turned about its middle covers 10 x 20: hit above
        // the unturned area, missed at its corner.
        {20, 10, L"<RotateTransform Angle='90' CenterX='10' CenterY='5'/>", {5, -5, 15, 15}, {10, -3}, {1, 1}},
        {20, 10, L"<RotateTransform Angle='90' CenterX='10' CenterY='5'/>", {5, -5, 15, 15}, {12, 13}, {19, 9}},
        // ScaleX alone: ScaleY reads 0.0 and the element vanishes vertically.
        {20, 20, L"<ScaleTransform ScaleX='2'/>", {0, 0, 40, 0}, {10, 0}, {10, 5}},
        // AngleX 90 shears by 2, not by its tangent.
        {20, 20, L"<SkewTransform AngleX='90' CenterY='10'/>", {-20, 0, 40, 20}, {35, 19}, {5, 19}},
    };
    for (BOOL bGdiPlus : {TRUE, FALSE}) {
        // The switch comes before the parse, so each element is new and carries no transform over
        // from the other pass.
        pContext->EnableGdiPlus(bGdiPlus);
        for (const Case& c : cases) {
            const int n = static_cast<int>(&c - cases);
            // The temporary string lives until the end of the full expression, so the pointer from
            // c_str stays valid for the whole parse.
            CXTPMarkupUIElement* pElement =
                DAVMarkupParseText(pContext, TransformedElement(c.w, c.h, c.lpszTransform).c_str());
            ASSERT_NE(nullptr, pElement) << n;
            // The bitmap has the untransformed size, yet the second row expects bounds up to 50 on
            // a 20 x 20 surface: the update rectangle is not clipped to the bitmap.
            TestDib dib(c.w, c.h);
            const RECT rc = {0, 0, c.w, c.h};
            DAVMarkupRenderElement(pElement, dib.dc, &rc);
            if (bGdiPlus) {
                // Float rounding may widen the bounds by a pixel, never narrow them.
                const CRect rcUpdate = pElement->GetUpdateRect();
                // For the first row a left edge of 59 or 60 and a right edge of 100 or 101 pass;
                // 61 or 99 would leave part of the element unpainted and fail.
                const RECT& rcExpected = c.rcBounds;
                EXPECT_TRUE(rcUpdate.left <= rcExpected.left && rcUpdate.left >= rcExpected.left - 1 &&
                            rcUpdate.top <= rcExpected.top && rcUpdate.top >= rcExpected.top - 1 &&
                            rcUpdate.right >= rcExpected.right && rcUpdate.right <= rcExpected.right + 1 &&
                            rcUpdate.bottom >= rcExpected.bottom && rcUpdate.bottom <= rcExpected.bottom + 1)
                    << n << ": " << rcUpdate.left << "," << rcUpdate.top << "," << rcUpdate.right << ","
                    << rcUpdate.bottom;
                // An element squeezed to no width can still be hit on the line that is left: with
                // ScaleY alone, (0, 10) hits and (5, 10) misses.
                EXPECT_EQ(pElement, pElement->InputHitTest(c.ptInside)) << n;
                EXPECT_EQ(nullptr, pElement->InputHitTest(c.ptOutside)) << n;
            } else {
                // GDI has no transform: the element stays where it was arranged.
                EXPECT_EQ(CRect(0, 0, c.w, c.h), pElement->GetUpdateRect()) << n;
                // The first value works out whether the point lies in the arranged rectangle,
                // right and bottom edges excluded; the second tells whether the element was hit.
                // In the first row (30, 20) lies in 100 x 40, so GDI hits what GDI+ misses.
                EXPECT_EQ(c.ptOutside.x >= 0 && c.ptOutside.y >= 0 && c.ptOutside.x < c.w && c.ptOutside.y < c.h,
                          pElement->InputHitTest(c.ptOutside) == pElement)
                    << n;
            }
            DAVMarkupReleaseElement(&pElement);
        }
    }
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupGdiPlusTransformTest, ARotatedElementDrawsTurnedOnGdiPlusOnly)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    auto* pRoot = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
    pRoot->m_szContent = SIZE{100, 100};
    auto* pChild = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
    pChild->m_clrFill = RGB(255, 0, 0);
    // The child fills the top 40 rows of the root. No Release follows for it, because it goes with
    // the root.
    pRoot->AddChild(pChild, CRect(0, 0, 100, 40));
    // A quarter turn about (50, 50).
    CXTPMarkupObject* pRotate = pContext->CreateMarkupObject(CXTPMarkupGdiPlusRotateTransform::s_pMarkupType);
    // Property values are objects, so each number is wrapped and handed over with the call.
    pRotate->SetValue(CXTPMarkupRotateTransform::m_pAngleProperty, new CXTPMarkupDouble(90));
    pRotate->SetValue(CXTPMarkupRotateTransform::m_pCenterXProperty, new CXTPMarkupDouble(50));
    pRotate->SetValue(CXTPMarkupRotateTransform::m_pCenterYProperty, new CXTPMarkupDouble(50));
    CXTPMarkupObject* pHolder = pContext->CreateMarkupObject(CXTPMarkupRenderTransform::s_pMarkupType);
    pHolder->AddContent(nullptr, pRotate);
    // AddContent keeps a reference of its own, so the creator's one is dropped. SetValue differs:
    // the holder is passed in with no Release afterwards.
    pRotate->Release();
    pChild->SetValue(CXTPMarkupUIElement::m_pRenderTransformProperty, pHolder);

    TestDib dib(100, 100);
    // GDI first: the element keeps the last transform it was drawn with.
    for (BOOL bGdiPlus : {FALSE, TRUE}) {
        pContext->EnableGdiPlus(bGdiPlus);
        // Without a fresh white background the red strip of the GDI pass would still be there when
        // the GDI+ pass checks (30, 20).
        const RECT rcAll = {0, 0, 100, 100};
        ::FillRect(dib.dc, &rcAll, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        {
            CXTPMarkupDrawingContext dc(pContext, dib.dc);
            // Layout has to run in this order, as arranging needs the measured size and rendering
            // needs the arranged place.
            pRoot->Measure(&dc, SIZE{100, 100});
            pRoot->Arrange(rcAll);
            pRoot->Render(&dc);
        }
        // The turned strip covers x 60 to 100 over the whole height.
        EXPECT_EQ(bGdiPlus ? RGB(255, 0, 0) : RGB(255, 255, 255), dib.At(80, 70)) << bGdiPlus;
        // The turn brings the child's own point (70, 20) to (80, 70). The point (30, 20) would
        // need the child's (20, 70), below its height of 40, so it is red only in the unturned
        // strip.
        EXPECT_EQ(bGdiPlus ? RGB(255, 255, 255) : RGB(255, 0, 0), dib.At(30, 20)) << bGdiPlus;
        // This point lies in neither strip, which also catches a child painted over the whole
        // root.
        EXPECT_EQ(RGB(255, 255, 255), dib.At(30, 70)) << bGdiPlus;
        // Hits follow what was drawn.
        EXPECT_EQ(bGdiPlus ? pChild : pRoot, pRoot->InputHitTest(POINT{80, 70})) << bGdiPlus;
    }
    pRoot->Release();
    DAVMarkupReleaseContext(&pContext);
}

// Counts a panel's measures to show that a change in a transform reaches the element it is
// attached to by way of the holder.
TEST(MarkupGdiPlusTransformTest, ChangingATransformMeasuresItsElementAgain)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    auto* pPanel = static_cast<TestMarkupPanel*>(pContext->CreateMarkupObject(TestMarkupPanel::s_pMarkupType));
    auto* pHolder =
        static_cast<CXTPMarkupRenderTransform*>(pContext->CreateMarkupObject(CXTPMarkupRenderTransform::s_pMarkupType));
    CXTPMarkupAutoPtr rotate(pContext->CreateMarkupObject(CXTPMarkupGdiPlusRotateTransform::s_pMarkupType));
    auto* pRotate = static_cast<CXTPMarkupRotateTransform*>(static_cast<CXTPMarkupObject*>(rotate));
    // Changes before the transform has an element go nowhere.
    pRotate->SetAngle(10.0);
    pHolder->AddContent(nullptr, rotate);
    EXPECT_EQ(pHolder, pRotate->GetOwner());
    pPanel->SetValue(CXTPMarkupUIElement::m_pRenderTransformProperty, pHolder);
    {
        CXTPMarkupDrawingContext dc(pContext);
        pPanel->Measure(&dc, SIZE{50, 50});
    }
    // A count of exactly 1 also shows that neither the earlier SetAngle nor the linking caused a
    // measure.
    ASSERT_EQ(1, pPanel->m_nMeasures);

    // A new Angle, set directly or by automation, measures the element again.
    pRotate->SetAngle(90.0);
    // The count rises within SetAngle itself; the test makes no Measure call of its own.
    EXPECT_EQ(2, pPanel->m_nMeasures);
    VARIANT arg;
    arg.vt = VT_R8;
    arg.dblVal = 45.0;
    // Setting the value by name reaches the same property as SetAngle: the direct getter reads 45
    // and the count goes up to 3.
    ASSERT_EQ(S_OK, MarkupInvokeByName(pRotate->GetIDispatch(FALSE), L"Angle", DISPATCH_PROPERTYPUT, &arg, 1, nullptr));
    EXPECT_DOUBLE_EQ(45.0, pRotate->GetAngle());
    EXPECT_EQ(3, pPanel->m_nMeasures);
    VARIANT result;
    ASSERT_EQ(S_OK,
              MarkupInvokeByName(pRotate->GetIDispatch(FALSE), L"CenterY", DISPATCH_PROPERTYGET, nullptr, 0, &result));
    // CenterY was not set, so this reads its default, which automation hands out as a double 0.0
    // and not as an empty value.
    EXPECT_EQ(VT_R8, result.vt);
    EXPECT_DOUBLE_EQ(0.0, result.dblVal);
    pPanel->Release();
    DAVMarkupReleaseContext(&pContext);
}

// Sends one property of each class through a put and a get by name, so the value must survive both
// conversions.
TEST(MarkupGdiPlusTransformTest, PropertyClassesPublishTheirValuesByName)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    struct Case
    {
        CXTPMarkupType* pType;
        LPCWSTR lpszProperty;
    };
    const Case cases[] = {
        {CXTPMarkupGdiPlusRotateTransform::s_pMarkupType, L"CenterX"},
        {CXTPMarkupGdiPlusScaleTransform::s_pMarkupType, L"ScaleY"},
        {CXTPMarkupGdiPlusSkewTransform::s_pMarkupType, L"AngleX"},
        {CXTPMarkupGdiPlusTranslateTransform::s_pMarkupType, L"Y"},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(&c - cases);
        CXTPMarkupAutoPtr object(pContext->CreateMarkupObject(c.pType));
        VARIANT arg;
        arg.vt = VT_R8;
        // The value is not whole, so a conversion to an integer on the way would show.
        arg.dblVal = 2.5;
        ASSERT_EQ(S_OK, MarkupInvokeByName(object->GetIDispatch(FALSE), c.lpszProperty, DISPATCH_PROPERTYPUT, &arg, 1,
                                           nullptr))
            << n;
        VARIANT result;
        ASSERT_EQ(S_OK, MarkupInvokeByName(object->GetIDispatch(FALSE), c.lpszProperty, DISPATCH_PROPERTYGET, nullptr,
                                           0, &result))
            << n;
        EXPECT_DOUBLE_EQ(2.5, result.dblVal) << n;
    }
    DAVMarkupReleaseContext(&pContext);
}
