// Conversions between object kinds: texts, outlines and pictures become
// editable paths, tracing through the tracing plug-in.
#include "objects/CDrawObject.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "geometry/CTraceVector.h"
#include "objects/CDesktopDC.h"
#include "objects/ObjectPixels.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

const double kUnitRect[4] = {0, 0, 1, 1};

// Turns a 32-bit picture into black and white for tracing: a pixel whose
// value lies below the midpoint of the picture's range becomes black, any
// other white; alpha bytes stay. The value is the darkness or the alpha. A
// picture without any value above 0 (all light, or all transparent) holds no
// shape: it becomes all black, so that nothing is traced.
void MakeTracePicture(std::vector<BYTE>& bits, bool byAlpha)
{
    auto value = [byAlpha](const BYTE* p) { return byAlpha ? p[3] : 255 - (p[0] + p[1] + p[2]) / 3; };
    int low = 0;
    int high = 255;
    if (!bits.empty()) {
        low = 255;
        high = 0;
        for (size_t i = 0; i < bits.size(); i += 4) {
            low = std::min(low, value(&bits[i]));
            high = std::max(high, value(&bits[i]));
        }
    }
    const int threshold = low + (high - low) / 2;
    for (size_t i = 0; i < bits.size(); i += 4) {
        const BYTE shade = threshold > 0 && value(&bits[i]) >= threshold ? 255 : 0;
        bits[i] = bits[i + 1] = bits[i + 2] = shade;
    }
}

// A font selected into a device context for one scope, deleted afterwards.
class CTemporaryFont
{
public:
    CTemporaryFont(HDC dc, const LOGFONTW& font) : m_dc(dc), m_font(::CreateFontIndirectW(&font))
    {
        m_old = m_font != nullptr ? ::SelectObject(dc, m_font) : nullptr;
    }
    ~CTemporaryFont()
    {
        if (m_old != nullptr)
            ::SelectObject(m_dc, m_old);
        if (m_font != nullptr)
            ::DeleteObject(m_font);
    }
    CTemporaryFont(const CTemporaryFont&) = delete;
    CTemporaryFont& operator=(const CTemporaryFont&) = delete;

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_old;
};

} // namespace

void CDrawObject::ConvertToPolynome()
{
    if (IsTextPath())
        DetachText(FALSE);
    else if (Type == OBJ_BEZIER)
        ConvertBezierToPolynome(FALSE);
    else if (Type == OBJ_BITMAPC)
        VectorizeByTransparency(-1);
}

BOOL CDrawObject::VectorizeByBrightness(int fillColor, double scale)
{
    return VectorizeRendered(false, fillColor, scale);
}

BOOL CDrawObject::VectorizeByTransparency(int fillColor)
{
    return VectorizeRendered(true, fillColor, 2);
}

// Hands a 32-bit picture to the plug-in and returns the number of points it
// found.
int CDrawObject::TracePicture(CTraceVector& bridge, const BYTE* bits, int width, int height)
{
    bridge.SetBitmap(bits, width, height, 0, 0);
    PathProgress = 1000;
    return bridge.GetDataCount();
}

// The plug-in's points (pixels of a width x height picture of the outer box)
// become the path; the box is refitted to them and the object rendered.
void CDrawObject::TakeTracedPoints(CTraceVector& bridge, int count, int width, int height)
{
    for (int i = 0; i < count; ++i) {
        double x = 0;
        double y = 0;
        const int type = bridge.GetData(i, &x, &y);
        if (type < 0 || type >= 8)
            continue;
        Path.AddItem(x / width * 1000, y / height * 1000, type);
    }
    double left, top, w, h;
    MeasurePathInOuterBox(left, top, w, h);
    const int b = Box.m_border;
    const double x0 = Box.m_left + left - b;
    const double y0 = Box.m_top + top - b;
    Box.SetCorners(x0, y0, x0 + w, y0 + h, b);
    SizeToBox();
}

BOOL CDrawObject::VectorizeRendered(bool byAlpha, int fillColor, double scale)
{
    CWaitCursor wait;
    CTraceVector bridge;
    if (!bridge.LoadPlugin())
        return FALSE;
    if (WorkImage.IsEmpty())
        return FALSE;
    const int width = std::max(static_cast<int>(WorkImage.m_nWidth * scale), 1);
    const int height = std::max(static_cast<int>(WorkImage.m_nHeight * scale), 1);
    std::vector<BYTE> picture =
        ScalePixels(WorkImage.GetBits(), WorkImage.m_nWidth, WorkImage.m_nHeight, 4, width, height);
    if (picture.empty())
        return FALSE;
    MakeTracePicture(picture, byAlpha);
    const int count = TracePicture(bridge, picture.data(), width, height);
    if (count <= 0)
        return FALSE;

    Image.MakeEmpty();
    LayerImage.MakeEmpty();
    std::copy(kUnitRect, kUnitRect + 4, CropRect);
    std::copy(kUnitRect, kUnitRect + 4, RevealRect);
    Type = OBJ_POLYNOME;
    CombineMode = 0;
    SetPackageData(nullptr, 0);
    if (fillColor >= 0)
        FillColor = static_cast<COLORREF>(fillColor);
    Path.RemoveAll();
    Box.SetBorder(GetOutlineMargin());
    if (KindName == L"Bitmap")
        KindName = L"Polynome";
    TakeTracedPoints(bridge, count, width, height);
    return TRUE;
}

BOOL CDrawObject::MergeCombinedShape()
{
    CWaitCursor wait;
    CTraceVector bridge;
    if (!bridge.LoadPlugin())
        return FALSE;
    CDesktopDC desktop;
    if (desktop.Get() == nullptr)
        return FALSE;
    const int width = 4 * (Box.m_widthInt + Box.m_border2);
    const int height = 4 * (Box.m_heightInt + Box.m_border2);
    if (width <= 0 || height <= 0)
        return FALSE;
    const int margin = std::max(4 * GetOutlineMargin(), 1);
    int inset = 0;
    if (Outline.m_closed && BevelType == BEVEL_OUTLINE)
        inset = static_cast<int>(BevelWidth * 1.5);
    else if (Outline.m_closed && BevelType == BEVEL_FEATHER)
        inset = static_cast<int>(BevelWidth * 0.5);
    Path.SetStrokeWidth(OpenLineSize * RenderScale * 4 / 3);
    CDIBSection canvas;
    canvas.Create(width, height);
    if (!DrawCombinedParts(desktop.Get(), canvas, width, height, margin, inset, false))
        return FALSE;
    const int count = TracePicture(bridge, canvas.GetBits(), width, height);
    if (count <= 0)
        return FALSE;

    Path.RemoveAll();
    Box.SetBorder(GetOutlineMargin());
    CombineMode = 0;
    SetPackageData(nullptr, 0);
    TakeTracedPoints(bridge, count, width, height);
    Render(0, nullptr, 0);
    return TRUE;
}

void CDrawObject::MakeStyleSample()
{
    Type = OBJ_POLYNOME;
    SubType = OBJ_POLYNOME_TEXT;
    Box.SetOuter(0, 0, 50, 50, GetOutlineMargin());
    BitmapAngle = 0;
    Text = L"AB";
    Font = LOGFONTW{};
    CDesktopDC desktop;
    if (desktop.Get() != nullptr) {
        LOGFONTW sample = {};
        sample.lfHeight = 500;
        sample.lfWeight = 700;
        std::wcscpy(sample.lfFaceName, L"Arial");
        CTemporaryFont font(desktop.Get(), sample);
        Path.SetFromText(desktop.Get(), Text, TextAlign);
    }
    SizeToBox();
}
