/*
 * Turns markup text and automation calls into brushes, points and point lists, checks the results,
 * and counts the references on a font that a drawing context has selected. The fixture makes a
 * fresh context for each test, and text reaches a converter through a builder made on that
 * context. Converters are const methods called on a default-made prototype, and their results are
 * new references that the tests put in auto pointers. A test that makes a second context drops the
 * converted object before it releases that context. Colours are compared as COLORREF values with
 * alpha in the top byte and red in the lowest.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/classlib/CException.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupContextInternalDispatch.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupGradientStop.h"
#include "toolkit/markup/CXTPMarkupGradientStops.h"
#include "toolkit/markup/CXTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/CXTPMarkupPoint.h"
#include "toolkit/markup/CXTPMarkupPointCollection.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// An object with a brush property and a point property for a device
// length, counting the changes it is told of.
class BrushHolder : public CXTPMarkupObject
{
public:
    // One type object stands for the class, so the tests compare types by pointer.
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override { return s_pMarkupType; }

    // Both property fields stay null until this has run, which is why SetUp forces the type's
    // initialisation.
    static void RegisterProperties()
    {
        m_pFillProperty =
            CXTPMarkupDependencyProperty::Register(L"Fill", CXTPMarkupBrush::s_pMarkupType, s_pMarkupType);
        // The flag belongs to the property and not to the point type, so only a conversion made
        // for this property can take it into account.
        m_pOriginProperty = CXTPMarkupDependencyProperty::Register(
            L"Origin", CXTPMarkupPoint::s_pMarkupType, s_pMarkupType,
            new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagHorzDpiSensible));
    }
    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override
    {
        // Counts calls, not SetValue requests: setting a value equal to the old one must leave the
        // number as it is.
        ++m_nChanges;
        CXTPMarkupObject::OnPropertyChanged(pProperty, pOldValue, pNewValue);
    }

    int m_nChanges = 0;
    static CXTPMarkupDependencyProperty* m_pFillProperty;
    static CXTPMarkupDependencyProperty* m_pOriginProperty;
};

CXTPMarkupDependencyProperty* BrushHolder::m_pFillProperty = nullptr;
CXTPMarkupDependencyProperty* BrushHolder::m_pOriginProperty = nullptr;
// The base type is handed over as a function, so its pointer is read when the function is called.
// Statics in other translation units have no fixed order relative to this one.
CXTPMarkupType* const BrushHolder::s_pMarkupType = new CXTPMarkupType(
    L"TestBrushHolder", L"TestBrushHolder", &MarkupCreateObject<BrushHolder>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &BrushHolder::RegisterProperties);

class MarkupBrushTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = DAVMarkupCreateContext(nullptr, FALSE);
        // PointTexts uses the origin property without creating a BrushHolder, so the registration
        // can't be left to the first object made.
        CXTPMarkupType::EnsureStaticInit(BrushHolder::s_pMarkupType);
    }
    void TearDown() override { DAVMarkupReleaseContext(&m_pContext); }

    // The converted value (a new reference) or null.
    CXTPMarkupObject* Convert(const CXTPMarkupObject& prototype, LPCWSTR lpszText)
    {
        // The builder and the text both end with this call, so a converted object must not depend
        // on either of them.
        CXTPMarkupBuilder builder(m_pContext);
        CXTPMarkupString text(lpszText);
        return prototype.ConvertFrom(&builder, &text);
    }

    CXTPMarkupContext* m_pContext = nullptr;
};

} // namespace

TEST_F(MarkupBrushTest, BrushTextsAndTags)
{
    struct Case
    {
        LPCWSTR lpszText;
        BOOL bConverts;
        COLORREF clrARGB;
    };
    // Markup writes red first, while COLORREF has red in the low byte: "#80FF0000" is alpha 80
    // with full red and becomes 0x800000FF. Six digits get alpha FF, so "#00FF00" becomes
    // 0xFF00FF00. Seven digits, a digit that is not hexadecimal and empty text all give null.
    const Case cases[] = {
        {L"#80FF0000", TRUE, 0x800000FF},
        {L"#00FF00", TRUE, 0xFF00FF00},
        {L"Blue", TRUE, 0xFFFF0000},
        {L"#GG0000", FALSE, 0},
        {L"", FALSE, 0},
        {L"#FF00000", FALSE, 0},
    };
    const CXTPMarkupBrush prototype;
    for (const Case& c : cases) {
        CXTPMarkupAutoPtr brush(Convert(prototype, c.lpszText));
        // An assert and not an expectation, because the lines below use the brush and a null one
        // would crash the run. The distance from the start of the array names the failing case.
        ASSERT_EQ(c.bConverts, static_cast<CXTPMarkupObject*>(brush) != nullptr) << static_cast<int>(&c - cases);
        if (!c.bConverts)
            continue;
        ASSERT_EQ(CXTPMarkupSolidColorBrush::s_pMarkupType, brush->GetType());
        auto* pSolid = static_cast<CXTPMarkupSolidColorBrush*>(static_cast<CXTPMarkupObject*>(brush));
        EXPECT_EQ(c.clrARGB, pSolid->GetColor()->GetARGB()) << static_cast<int>(&c - cases);
        // The solid colour drops alpha: 0x800000FF must read as 0x0000FF.
        EXPECT_EQ(c.clrARGB & 0xFFFFFF, pSolid->GetSolidColor());
    }
    // An input that is not a string, even a colour object, gives null and not an exception, and so
    // does a null input.
    CXTPMarkupColor notText(RGB(1, 2, 3));
    CXTPMarkupBuilder builder(m_pContext);
    EXPECT_EQ(nullptr, prototype.ConvertFrom(&builder, &notText));
    EXPECT_EQ(nullptr, prototype.ConvertFrom(&builder, nullptr));

    EXPECT_EQ(CXTPMarkupSolidColorBrush::s_pMarkupType, CXTPMarkupType::LookupTag(L"SolidColorBrush"));
    EXPECT_EQ(CXTPMarkupLinearGradientBrush::s_pMarkupType, CXTPMarkupType::LookupTag(L"LinearGradientBrush"));
    EXPECT_EQ(CXTPMarkupGradientStop::s_pMarkupType, CXTPMarkupType::LookupTag(L"GradientStop"));
    // The stop collection has a type but is not reachable as a tag under its class name.
    EXPECT_EQ(nullptr, CXTPMarkupType::LookupTag(L"CXTPMarkupGradientStops"));
    EXPECT_TRUE(CXTPMarkupGradientStops::s_pMarkupType->IsDerivedFrom(CXTPMarkupCollection::s_pMarkupType));
    EXPECT_TRUE(CXTPMarkupLinearGradientBrush::s_pMarkupType->IsDerivedFrom(CXTPMarkupBrush::s_pMarkupType));
}

TEST_F(MarkupBrushTest, SolidColoursAndEqualityIgnoreAlpha)
{
    CXTPMarkupAutoPtr holder(BrushHolder::s_pMarkupType->CreateObject(m_pContext));
    auto* pHolder = static_cast<BrushHolder*>(static_cast<CXTPMarkupObject*>(holder));
    // The first value counts as a change, since the property had none before.
    pHolder->SetValue(BrushHolder::m_pFillProperty, new CXTPMarkupSolidColorBrush(0x80, RGB(255, 0, 0)));
    EXPECT_EQ(1, pHolder->m_nChanges);
    // Only the alpha differs: no change.
    pHolder->SetValue(BrushHolder::m_pFillProperty, new CXTPMarkupSolidColorBrush(RGB(255, 0, 0)));
    EXPECT_EQ(1, pHolder->m_nChanges);
    pHolder->SetValue(BrushHolder::m_pFillProperty, new CXTPMarkupSolidColorBrush(RGB(0, 255, 0)));
    EXPECT_EQ(2, pHolder->m_nChanges);

    // An unset brush has no colour object but reports 0, which is also RGB(0, 0, 0), so it equals
    // a black brush. The plain base brush reports 0 too, yet black is not equal to it: the kind of
    // brush matters as well as the number.
    CXTPMarkupSolidColorBrush unset;
    CXTPMarkupSolidColorBrush black(RGB(0, 0, 0));
    CXTPMarkupBrush plain;
    EXPECT_EQ(nullptr, unset.GetColor());
    EXPECT_EQ(0u, unset.GetSolidColor());
    EXPECT_EQ(0u, plain.GetSolidColor());
    EXPECT_TRUE(unset.IsEqual(&black));
    EXPECT_FALSE(black.IsEqual(&plain));
    EXPECT_FALSE(black.IsEqual(nullptr));
}

TEST_F(MarkupBrushTest, GradientStopsContentAndSolidColour)
{
    CXTPMarkupLinearGradientBrush gradient;
    // The collection exists as soon as the brush does, so callers need no null check before they
    // add stops.
    ASSERT_NE(nullptr, gradient.GetGradientStops());
    EXPECT_EQ(0, gradient.GetGradientStops()->GetCount());
    EXPECT_EQ(0u, gradient.GetSolidColor());
    // Starting from -1 shows that the getters really write both values; the defaults run from
    // corner 0,0 to corner 1,1.
    double x = -1;
    double y = -1;
    gradient.GetStartPoint(&x, &y);
    EXPECT_EQ(0.0, x);
    EXPECT_EQ(0.0, y);
    gradient.GetEndPoint(&x, &y);
    EXPECT_EQ(1.0, x);
    EXPECT_EQ(1.0, y);

    CXTPMarkupBuilder builder(m_pContext);
    // A stop without colour or offset is accepted as content and reads as colour 0 at offset 0.
    CXTPMarkupAutoPtr unsetStop(new CXTPMarkupGradientStop());
    gradient.AddContent(&builder, unsetStop);
    CXTPMarkupAutoPtr redStop(new CXTPMarkupGradientStop(0x800000FF, 0.5));
    gradient.AddContent(&builder, redStop);
    ASSERT_EQ(2, gradient.GetGradientStops()->GetCount());
    EXPECT_EQ(0u, gradient.GetGradientStops()->GetStop(0)->GetColor());
    EXPECT_EQ(0.0, gradient.GetGradientStops()->GetStop(0)->GetOffset());
    EXPECT_EQ(0.5, gradient.GetGradientStops()->GetStop(1)->GetOffset());
    // One reference belongs to the auto pointer here and one to the collection.
    EXPECT_EQ(2, redStop->GetRefCount());
    // The first stop gives the colour GDI uses.
    EXPECT_EQ(0u, gradient.GetSolidColor());
    // With the unset stop gone, red becomes the first stop, and its 0x800000FF loses the alpha to
    // give RGB(255, 0, 0).
    gradient.GetGradientStops()->RemoveAt(0);
    EXPECT_EQ(RGB(255, 0, 0), gradient.GetSolidColor());

    CXTPMarkupString notAStop(L"text");
    // The exception arrives as a pointer that the catcher must delete. The inner handler does so
    // and throws an int in its place, so the macro has a type to match and nothing leaks.
    EXPECT_THROW(
        {
            try {
                gradient.AddContent(&builder, &notAStop);
            } catch (CXTPMarkupBuilderException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);
    // The refused text must leave the collection as it was, with just the red stop.
    EXPECT_EQ(1, gradient.GetGradientStops()->GetCount());
}

TEST_F(MarkupBrushTest, PointTexts)
{
    struct Case
    {
        LPCWSTR lpszText;
        BOOL bConverts;
        double x;
        double y;
    };
    // Blanks around the numbers and the comma are allowed, but there must be exactly two numbers
    // and nothing after them.
    const Case cases[] = {
        {L"1.5,2", TRUE, 1.5, 2}, {L" 10 , -20", TRUE, 10, -20}, {L"0.25,1", TRUE, 0.25, 1},
        {L"1,2,3", FALSE, 0, 0},  {L"a,2", FALSE, 0, 0},         {L"1,2x", FALSE, 0, 0},
    };
    const CXTPMarkupPoint prototype;
    for (const Case& c : cases) {
        CXTPMarkupAutoPtr point(Convert(prototype, c.lpszText));
        ASSERT_EQ(c.bConverts, static_cast<CXTPMarkupObject*>(point) != nullptr) << static_cast<int>(&c - cases);
        if (!c.bConverts)
            continue;
        auto* pPoint = static_cast<CXTPMarkupPoint*>(static_cast<CXTPMarkupObject*>(point));
        // Exact comparison works because values such as 1.5 and 0.25 have exact binary forms.
        EXPECT_EQ(c.x, pPoint->x) << static_cast<int>(&c - cases);
        EXPECT_EQ(c.y, pPoint->y) << static_cast<int>(&c - cases);
    }

    // A point for a property with the horizontal flag scales x only.
    CXTPMarkupContext* pAware = DAVMarkupCreateContext(nullptr, TRUE);
    // 144 dpi is one and a half times 96, so an x of 10 becomes 15. The y of 20 stays, although
    // the vertical dpi is raised as well.
    pAware->GetDpiHelper()->RefreshDpi(144, 144, TRUE);
    CXTPMarkupBuilder builder(pAware);
    CXTPMarkupString text(L"10,20");
    // This goes through the builder because ConvertFrom is given no property and so can't see the
    // flag.
    CXTPMarkupAutoPtr scaled(builder.ConvertValue(BrushHolder::m_pOriginProperty, &text));
    auto* pScaled = static_cast<CXTPMarkupPoint*>(static_cast<CXTPMarkupObject*>(scaled));
    EXPECT_EQ(15.0, pScaled->x);
    EXPECT_EQ(20.0, pScaled->y);
    // Drops the point while its context still exists.
    scaled = nullptr;
    DAVMarkupReleaseContext(&pAware);
}

TEST_F(MarkupBrushTest, PointListTexts)
{
    struct Case
    {
        LPCWSTR lpszText;
        int nPoints;
        RECT rcBounds;
    };
    // A count of -1 marks text that must not convert, while empty text converts to a list without
    // points. Numbers are whole, a blank may follow the comma but not precede it, and a plus sign
    // is refused. Bounds take the extremes of each axis: "-5,7 3,-9" gives left -5, top -9, right
    // 3, bottom 7.
    const Case cases[] = {
        {L"10,20 30,40", 2, {10, 20, 30, 40}},
        {L"10, 20", 1, {10, 20, 10, 20}},
        {L"-5,7 3,-9 ", 2, {-5, -9, 3, 7}},
        {L"", 0, {0, 0, 0, 0}},
        {L"10 ,20", -1, {}},
        {L"1.5,2", -1, {}},
        {L"+1,2", -1, {}},
        {L"10,20 30", -1, {}},
        {L"-", -1, {}},
    };
    const CXTPMarkupPointCollection prototype;
    for (const Case& c : cases) {
        CXTPMarkupAutoPtr list(Convert(prototype, c.lpszText));
        const int nCase = static_cast<int>(&c - cases);
        ASSERT_EQ(c.nPoints >= 0, static_cast<CXTPMarkupObject*>(list) != nullptr) << nCase;
        if (c.nPoints < 0)
            continue;
        auto* pList = static_cast<CXTPMarkupPointCollection*>(static_cast<CXTPMarkupObject*>(list));
        EXPECT_EQ(c.nPoints, pList->GetCount()) << nCase;
        const RECT rc = pList->GetBounds();
        EXPECT_TRUE(::EqualRect(&rc, &c.rcBounds)) << nCase;
    }

    // Lists always scale for the context.
    CXTPMarkupContext* pAware = DAVMarkupCreateContext(nullptr, TRUE);
    // The axes get different factors so that a mix-up would show: 144 / 96 makes x 15, and 192 /
    // 96 makes y 20. No property is involved here, unlike with a single point.
    pAware->GetDpiHelper()->RefreshDpi(144, 192, TRUE);
    CXTPMarkupBuilder builder(pAware);
    CXTPMarkupString text(L"10,10");
    CXTPMarkupAutoPtr scaled(prototype.ConvertFrom(&builder, &text));
    auto* pScaled = static_cast<CXTPMarkupPointCollection*>(static_cast<CXTPMarkupObject*>(scaled));
    ASSERT_EQ(1, pScaled->GetCount());
    EXPECT_EQ(15, pScaled->GetPoints()[0].x);
    EXPECT_EQ(20, pScaled->GetPoints()[0].y);
    scaled = nullptr;
    DAVMarkupReleaseContext(&pAware);
}

TEST_F(MarkupBrushTest, BrushThroughAutomation)
{
    IUnknown* pUnknown = nullptr;
    ASSERT_EQ(S_OK, m_pContext->GetNamedItemUnknown(L"MarkupContext", &pUnknown));
    IDispatch* pContextDispatch = nullptr;
    ASSERT_EQ(S_OK, pUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pContextDispatch)));
    pUnknown->Release();

    // Looks the name up and calls the member with at most one argument, as a script host would. A
    // failed lookup returns its error without calling Invoke.
    auto invoke = [](IDispatch* pDispatch, LPCWSTR lpszName, WORD wFlags, long nArg, VARIANT* pResult, DISPID* pId) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR name = const_cast<LPOLESTR>(lpszName);
        HRESULT hr = pDispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
        if (FAILED(hr))
            return hr;
        if (pId != nullptr)
            *pId = id;
        VARIANT arg;
        arg.vt = VT_I4;
        arg.lVal = nArg;
        DISPID putId = DISPID_PROPERTYPUT;
        // A property read passes no argument. The third field is the argument count and the fourth
        // the count of named ones.
        DISPPARAMS params = {&arg, nullptr, wFlags == DISPATCH_PROPERTYGET ? 0u : 1u, 0};
        // By the IDispatch rules a property write must name its value argument DISPID_PROPERTYPUT.
        if (wFlags == DISPATCH_PROPERTYPUT) {
            params.rgdispidNamedArgs = &putId;
            params.cNamedArgs = 1;
        }
        return pDispatch->Invoke(id, IID_NULL, 0, wFlags, &params, pResult, nullptr, nullptr);
    };

    struct Case
    {
        long nColor;
        COLORREF clrARGB;
    };
    // Alpha 0 is taken as not given and becomes FF, so 0x0000FF gives 0xFF0000FF. Any other alpha
    // is kept, as 0x80 is here.
    const Case cases[] = {
        {0x0000FF, 0xFF0000FF},
        {static_cast<long>(0x800000FF), 0x800000FF},
        {0x00FFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        VARIANT result;
        ::VariantInit(&result);
        ASSERT_EQ(S_OK, invoke(pContextDispatch, L"CreateSolidBrush", DISPATCH_METHOD, c.nColor, &result, nullptr));
        ASSERT_EQ(VT_DISPATCH, result.vt);
        // The brush is used only while the result variant holds its dispatch pointer, so the
        // variant is cleared last.
        CXTPMarkupObject* pBrush = MarkupObjectFromDispatch(result.pdispVal, FALSE);
        ASSERT_EQ(CXTPMarkupSolidColorBrush::s_pMarkupType, pBrush->GetType());
        EXPECT_EQ(m_pContext, pBrush->GetMarkupContext());
        EXPECT_EQ(c.clrARGB, static_cast<CXTPMarkupSolidColorBrush*>(pBrush)->GetColor()->GetARGB());

        VARIANT color;
        ::VariantInit(&color);
        DISPID id = 0;
        // The name is in lower case here and capitalised further down; both must find the
        // property.
        EXPECT_EQ(S_OK, invoke(result.pdispVal, L"color", DISPATCH_PROPERTYGET, 0, &color, &id));
        EXPECT_EQ(100, id);
        EXPECT_EQ(static_cast<long>(c.clrARGB), color.lVal);
        ::VariantClear(&result);
    }

    // An unset brush reads opaque black; writing takes the value's alpha.
    CXTPMarkupAutoPtr brush(new CXTPMarkupSolidColorBrush());
    IDispatch* pBrushDispatch = brush->GetIDispatch(TRUE);
    VARIANT color;
    ::VariantInit(&color);
    // Automation reports 0xFF000000 here although GetColor would return null and GetSolidColor 0.
    EXPECT_EQ(S_OK, invoke(pBrushDispatch, L"Color", DISPATCH_PROPERTYGET, 0, &color, nullptr));
    EXPECT_EQ(static_cast<long>(0xFF000000), color.lVal);
    EXPECT_EQ(S_OK, invoke(pBrushDispatch, L"Color", DISPATCH_PROPERTYPUT, 0x40112233, nullptr, nullptr));
    EXPECT_EQ(0x40112233u,
              static_cast<CXTPMarkupSolidColorBrush*>(static_cast<CXTPMarkupObject*>(brush))->GetColor()->GetARGB());
    pBrushDispatch->Release();
    pContextDispatch->Release();
}

TEST_F(MarkupBrushTest, FontSelectedTwiceKeepsOneReference)
{
    // The GDI device selects the font into the DC.
    m_pContext->EnableGdiPlus(FALSE);
    // A copy of the default font with only the height changed.
    LOGFONT lf = m_pContext->GetDefaultFont();
    lf.lfHeight = -13;
    CXTPMarkupFont* pFont = m_pContext->GetFont(&lf);
    ASSERT_NE(nullptr, pFont);
    // This one reference is the test's own, given back by the Release at the end.
    EXPECT_EQ(1, pFont->GetRefCount());
    {
        // The inner block ends the drawing context before the last count is checked.
        CXTPMarkupDrawingContext dc(m_pContext);
        dc.SetFont(pFont);
        EXPECT_EQ(2, pFont->GetRefCount());
        // Selecting the same font again must not add a reference, or the count would never get
        // back to 1.
        dc.SetFont(pFont);
        EXPECT_EQ(2, pFont->GetRefCount());
        EXPECT_EQ(pFont->m_Font.GetSafeHandle(), ::GetCurrentObject(dc.GetDC(), OBJ_FONT));
        // Null puts another font back into the DC and releases this one.
        dc.SetFont(nullptr);
        EXPECT_EQ(1, pFont->GetRefCount());
        EXPECT_NE(pFont->m_Font.GetSafeHandle(), ::GetCurrentObject(dc.GetDC(), OBJ_FONT));
        // Left selected on purpose, so the destructor has a reference to give back.
        dc.SetFont(pFont);
    }
    // The drawing context's end gave its reference back.
    EXPECT_EQ(1, pFont->GetRefCount());
    pFont->Release();
}
