/*
 * Shows a picture that is loaded lazily through the drawing device. Measure loads it for the
 * offered size, and render loads it if it was dropped in between; changing Source only discards
 * the old one. Measure and arrange both go through ComputeImageSize, which scales the natural size
 * by the context and then applies Stretch. m_pImage is owned by the element, and null means that
 * it still has to be loaded.
 */
#include "toolkit/markup/CXTPMarkupImage.h"

#include <oleauto.h>

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDeviceContext.h"
#include "toolkit/markup/CXTPMarkupDeviceDependentImage.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

// Null initialisation happens at compile time, before any constructor of a static object runs, so
// it cannot overwrite what RegisterProperties stores.
CXTPMarkupDependencyProperty* CXTPMarkupImage::m_pSourceProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupImage::m_pStretchProperty = nullptr;

CXTPMarkupType* const CXTPMarkupImage::s_pMarkupType =
    new CXTPMarkupType(L"Image", L"CXTPMarkupImage", &MarkupCreateObject<CXTPMarkupImage>,
                       [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, &CXTPMarkupImage::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupImage, CXTPMarkupFrameworkElement)
    DISP_PROPERTY_GET_ID(L"Source", 500, OleGetSource)
    DISP_PROPERTY_PUT_ID(L"Source", 500, OleSetSource)
    DISP_PROPERTY_GET_ID(L"Stretch", 501, OleGetStretch)
    DISP_PROPERTY_PUT_ID(L"Stretch", 501, OleSetStretch)
END_DISPATCH_MAP()

namespace {

// Extents above this count as unbounded when stretching a picture.
const LONG kUnbounded = 32000;

// Truncates toward zero; a huge stretch stops at the layout's unbounded
// extent instead of overflowing, and a negative room gives 0.
LONG ClampToInt(double dValue)
{
    const double dMax = 0x3FFFFFFF;
    // Written as a negated test so that a NaN, for which every ordered comparison is false, also
    // ends up as 0.
    if (!(dValue > 0))
        return 0;
    // The limit is applied before the cast, since converting a double that does not fit into a
    // LONG is undefined. 66.7 becomes 66.
    return static_cast<LONG>(dValue < dMax ? dValue : dMax);
}

} // namespace

void CXTPMarkupImage::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    // Bits 0x08 and 0x10 ride along with the layout flags; nothing reads them.
    const DWORD dwSourceFlags =
        Metadata::flagAffectsArrange | Metadata::flagAffectsMeasure | Metadata::flagAffectsRender | 0x08 | 0x10;
    m_pSourceProperty = CXTPMarkupDependencyProperty::Register(L"Source", CXTPMarkupString::s_pMarkupType,
                                                               s_pMarkupType, new Metadata(nullptr, dwSourceFlags));
    // Stretch changes the size the element asks for, so it invalidates the measure. The converter
    // lets markup give the value as text.
    m_pStretchProperty = CXTPMarkupDependencyProperty::Register(
        L"Stretch", CXTPMarkupEnum::s_pMarkupType, s_pMarkupType,
        new Metadata(CXTPMarkupEnum::FromInt(stretchNone), &CXTPMarkupConverter::ConvertStretch, nullptr,
                     Metadata::flagAffectsMeasure));
}

CXTPMarkupType* CXTPMarkupImage::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupImage::~CXTPMarkupImage()
{
    DeleteImage();
}

LPCWSTR CXTPMarkupImage::GetSource() const
{
    const auto* pValue =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, GetValue(m_pSourceProperty)));
    // Never null, so callers can test the first character directly. The buffer belongs to the
    // property's string: copy it before changing Source.
    return pValue != nullptr && pValue->GetBuffer() != nullptr ? pValue->GetBuffer() : L"";
}

void CXTPMarkupImage::SetSource(LPCWSTR lpszSource)
{
    SetValue(m_pSourceProperty, CXTPMarkupString::CreateString(lpszSource != nullptr ? lpszSource : L""));
}

int CXTPMarkupImage::GetStretch() const
{
    const auto* pValue =
        static_cast<const CXTPMarkupEnum*>(MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(m_pStretchProperty)));
    return pValue != nullptr ? pValue->GetValue() : stretchNone;
}

void CXTPMarkupImage::SetStretch(int nStretch)
{
    SetValue(m_pStretchProperty, CXTPMarkupEnum::FromInt(nStretch));
}

void CXTPMarkupImage::OnImageChanged()
{
    // Keeps the loaded picture and only asks for a redraw.
    InvalidateVisual();
}

void CXTPMarkupImage::OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                                        CXTPMarkupObject* pNewValue)
{
    // The next measure or render loads the new source.
    if (pProperty == m_pSourceProperty)
        DeleteImage();
    // Runs after the old picture is gone, so nothing the base class sets off can still draw or
    // measure it.
    CXTPMarkupFrameworkElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}

void CXTPMarkupImage::DeleteImage()
{
    delete m_pImage;
    // Null marks the picture as not loaded, which makes measure and render load it again, and
    // makes a second call harmless.
    m_pImage = nullptr;
}

void CXTPMarkupImage::LoadImage(CXTPMarkupDrawingContext* pDC)
{
    // Dropped before the checks, so an empty source or a missing device leaves no picture rather
    // than the previous one.
    DeleteImage();
    LPCWSTR lpszSource = GetSource();
    if (lpszSource[0] == L'\0' || pDC == nullptr || pDC->GetDeviceContext() == nullptr)
        return;
    // The element passes itself as the image's site, through which the image reaches the markup
    // context and reports changes. The image must therefore not outlive the element.
    m_pImage = pDC->GetDeviceContext()->CreateImage(this);
    if (m_pImage != nullptr)
        m_pImage->Load(lpszSource, m_szAvailable.cx);
}

SIZE CXTPMarkupImage::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    // Loads again when either extent differs from the last measure, because the picture is loaded
    // for the offered width. An unchanged offer reuses it.
    if (szAvailable.cx != m_szAvailable.cx || szAvailable.cy != m_szAvailable.cy || m_pImage == nullptr) {
        // Stored before the load, since LoadImage reads the width from this member and not from a
        // parameter.
        m_szAvailable = szAvailable;
        LoadImage(pDC);
    }
    return ComputeImageSize(szAvailable);
}

SIZE CXTPMarkupImage::ArrangeOverride(SIZE szFinal)
{
    // Uses the picture from the measure and does not load one; without a picture the result is 0
    // by 0.
    return ComputeImageSize(szFinal);
}

void CXTPMarkupImage::OnRender(CXTPMarkupDrawingContext* pDC)
{
    // Covers a source changed since the last measure; the width used is the one that measure
    // stored.
    if (m_pImage == nullptr)
        LoadImage(pDC);
    if (m_pImage == nullptr)
        return;
    const SIZE szRender = GetRenderSize();
    // The rectangle starts at 0,0 because drawing is relative to the element. The picture is drawn
    // into the arranged size, whatever its natural size.
    pDC->DrawImage(m_pImage, RECT{0, 0, szRender.cx, szRender.cy});
}

SIZE CXTPMarkupImage::ComputeImageSize(SIZE szLimit) const
{
    if (m_pImage == nullptr)
        return SIZE{0, 0};
    SIZE szNatural = m_pImage->GetSize();
    // Natural sizes are scaled to the context first, so they are in the same units as szLimit.
    // Without a context they are used as they are.
    if (const CXTPMarkupContext* pContext = GetMarkupContext())
        szNatural = SIZE{pContext->ScaleX(static_cast<int>(szNatural.cx)), pContext->ScaleY(static_cast<int>(szNatural.cy))};
    const int nStretch = GetStretch();
    // A zero extent must leave here, as it would be a divisor below. With both directions
    // unbounded there is nothing to stretch to.
    if (szNatural.cx == 0 || szNatural.cy == 0 || nStretch == stretchNone ||
        (szLimit.cx > kUnbounded && szLimit.cy > kUnbounded))
        return szNatural;
    // A 200 by 100 picture in 100 by 100 gives factors 0.5 and 1. Uniform takes the smaller, for
    // 100 by 50; UniformToFill the larger, for 200 by 100; Fill keeps both, for 100 by 100.
    double dScaleX = static_cast<double>(szLimit.cx) / szNatural.cx;
    double dScaleY = static_cast<double>(szLimit.cy) / szNatural.cy;
    // With one direction unbounded, the bounded one sets both factors, so even Fill keeps the
    // proportions: 200 by 100 with a height limit of 50 gives 100 by 50.
    if (szLimit.cx > kUnbounded) {
        dScaleX = dScaleY;
    } else if (szLimit.cy > kUnbounded) {
        dScaleY = dScaleX;
    } else if (nStretch == stretchUniform) {
        dScaleX = dScaleY = dScaleX < dScaleY ? dScaleX : dScaleY;
    } else if (nStretch == stretchUniformToFill) {
        dScaleX = dScaleY = dScaleX > dScaleY ? dScaleX : dScaleY;
    }
    return SIZE{ClampToInt(szNatural.cx * dScaleX), ClampToInt(szNatural.cy * dScaleY)};
}

BSTR CXTPMarkupImage::OleGetSource()
{
    // Allocates a new string that the automation caller has to free.
    return ::SysAllocString(GetSource());
}

void CXTPMarkupImage::OleSetSource(LPCWSTR lpszSource)
{
    SetSource(lpszSource);
}
