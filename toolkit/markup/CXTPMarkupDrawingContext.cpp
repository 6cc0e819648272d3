/*
 * Routes markup drawing and measuring to a device object, GDI+ where possible and plain GDI
 * otherwise. Each constructor settles the DCs and then runs Init, which picks the device and reads
 * the first clip box. Drawing calls go on to the device, some after a check or with a temporary
 * brush or thickness. Calls that move the origin or change the clip also refresh the cached clip
 * box. The context owns its device and holds a reference to the current font until it is
 * destroyed.
 */
#include "toolkit/markup/CXTPMarkupDrawingContext.h"

#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDeviceContext.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupThickness.h"
// gdiplus: begin
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"
#include "toolkit/markup/CXTPMarkupGdiPlusDeviceContext.h"

namespace {

// The GDI+ device when the context allows it and the DC is not mirrored
// (GDI+ would draw it unmirrored); null when GDI must draw.
CXTPMarkupDeviceContext* CreateGdiPlusDevice(const CXTPMarkupContext* pMarkupContext, HDC hDC, HDC hAttribDC)
{
    // Only a context that turns GDI+ off blocks it; having no context at all does not.
    if (pMarkupContext != nullptr && !pMarkupContext->IsGdiPlusEnabled())
        return nullptr;
    if (hDC == nullptr || CXTPDrawHelpers::GetLayout(hDC) == LAYOUT_RTL)
        return nullptr;
    CXTPMarkupGdiPlus* pBinding = CXTPMarkupGdiPlus::Instance();
    CXTPMarkupGdiPlus::GpGraphics* pGraphics =
        CXTPMarkupGdiPlusDeviceContext::CreateGraphicsFromDC(pBinding, hDC, hAttribDC);
    return pGraphics != nullptr ? new CXTPMarkupGdiPlusDeviceContext(pBinding, pGraphics) : nullptr;
}

} // namespace
// gdiplus: end

CXTPMarkupDrawingContext::CXTPMarkupDrawingContext(CXTPMarkupContext* pMarkupContext)
    : m_hDC(::CreateCompatibleDC(nullptr)), m_bDeleteDC(TRUE), m_pMarkupContext(pMarkupContext)
{
    // Must be set before Init, which hands both DCs to the device.
    m_hAttribDC = m_hDC;
    Init();
}

CXTPMarkupDrawingContext::CXTPMarkupDrawingContext(CXTPMarkupContext* pMarkupContext, HDC hDC, HDC hAttribDC)
    : m_hDC(hDC), m_hAttribDC(hAttribDC != nullptr ? hAttribDC : hDC), m_bDeleteDC(FALSE),
      m_pMarkupContext(pMarkupContext)
{
    Init();
}

// shapes: begin
CXTPMarkupDrawingContext::CXTPMarkupDrawingContext(CXTPMarkupContext* pMarkupContext, CXTPMarkupDeviceContext* pDevice)
    : CXTPMarkupDrawingContext(pMarkupContext, pDevice->GetSafeHdc(), pDevice->GetAttribDC())
{
    // The delegated constructor has already made a device through Init, so that one is deleted
    // before pDevice takes its place. The clip box is read again because the cached one came from
    // the deleted device.
    delete m_pDeviceContext;
    m_pDeviceContext = pDevice;
    UpdateClipBox();
}
// shapes: end

CXTPMarkupDrawingContext::~CXTPMarkupDrawingContext()
{
    // Clearing the font goes through the device and drops the font reference, so it must come
    // before the device is deleted. The DC goes last, because the device works on it.
    SetFont(nullptr);
    delete m_pDeviceContext;
    if (m_bDeleteDC && m_hDC != nullptr)
        ::DeleteDC(m_hDC);
}

void CXTPMarkupDrawingContext::Init()
{
    // A null result means GDI+ is off, unsuitable or could not make its graphics object, and the
    // plain GDI device takes over. So m_pDeviceContext is set from here on, and the other methods
    // use it without a check.
    m_pDeviceContext = CreateGdiPlusDevice(m_pMarkupContext, m_hDC, m_hAttribDC);
    if (m_pDeviceContext == nullptr)
        m_pDeviceContext = new CXTPMarkupDeviceContext(m_hDC, m_hAttribDC);
    m_pFont = nullptr;
    m_rcClipBox = {0, 0, 0, 0};
    UpdateClipBox();
    // Text drawn with GDI then leaves the background between its strokes untouched.
    if (m_hDC != nullptr)
        ::SetBkMode(m_hDC, TRANSPARENT);
}

void CXTPMarkupDrawingContext::UpdateClipBox()
{
    // The box is a copy, so each change to the device's origin or clip made here has to be
    // followed by this call, or GetClipBox would return an outdated area.
    m_rcClipBox = m_pDeviceContext->GetClipBox();
}

void CXTPMarkupDrawingContext::DrawTextLine(LPCWSTR lpszText, UINT nCount, const RECT& rc)
{
    m_pDeviceContext->DrawTextLine(lpszText, static_cast<int>(nCount), rc);
}

void CXTPMarkupDrawingContext::FillRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const MARKUP_CORNER_RADII* pRadii)
{
    if (pRadii != nullptr)
        m_pDeviceContext->FillRoundedRectangle(rc, pBrush, pRadii);
    else
        m_pDeviceContext->FillRectangle(rc, pBrush);
}

void CXTPMarkupDrawingContext::DrawRectangle(const RECT& rc, CXTPMarkupBrush* pBrush,
                                             const CXTPMarkupThickness* pThickness, const MARKUP_CORNER_RADII* pRadii)
{
    // A border needs both a width and a brush; without either there is nothing to draw.
    if (pThickness == nullptr || pBrush == nullptr)
        return;
    if (pRadii != nullptr)
        m_pDeviceContext->DrawRoundedRectangle(rc, pBrush, pThickness, pRadii);
    else
        m_pDeviceContext->DrawRectangle(rc, pBrush, pThickness);
}

void CXTPMarkupDrawingContext::DrawFrame(const RECT& rc, CXTPMarkupBrush* pBrush)
{
    // Each axis is scaled on its own, so the vertical and horizontal sides can differ in width.
    // Without a context the border is one unscaled pixel.
    const int cx = m_pMarkupContext != nullptr ? m_pMarkupContext->ScaleX(1) : 1;
    const int cy = m_pMarkupContext != nullptr ? m_pMarkupContext->ScaleY(1) : 1;
    // Markup objects are reference counted, so the temporary is made on the heap and given up with
    // Release rather than delete.
    CXTPMarkupThickness* pThickness = new CXTPMarkupThickness(cx, cy);
    DrawRectangle(rc, pBrush, pThickness);
    pThickness->Release();
}

void CXTPMarkupDrawingContext::FillSolidRect(const RECT& rc, COLORREF clr)
{
    // The brush lives for this one fill; Release drops the reference it was created with.
    CXTPMarkupSolidColorBrush* pBrush = new CXTPMarkupSolidColorBrush(clr);
    FillRectangle(rc, pBrush);
    pBrush->Release();
}

void CXTPMarkupDrawingContext::DrawEllipse(const RECT& rc, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush)
{
    m_pDeviceContext->DrawEllipse(rc, pStroke, pFillBrush);
}

void CXTPMarkupDrawingContext::DrawLine(int x1, int y1, int x2, int y2, const MARKUP_STROKE* pStroke)
{
    // A line has no interior to fill, so without a stroke width nothing is left to draw.
    if (pStroke == nullptr || pStroke->nStrokeThickness <= 0)
        return;
    m_pDeviceContext->DrawLine(x1, y1, x2, y2, pStroke);
}

void CXTPMarkupDrawingContext::Polyline(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke)
{
    m_pDeviceContext->Polyline(pPoints, nCount, pStroke);
}

void CXTPMarkupDrawingContext::Polygon(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke,
                                       CXTPMarkupBrush* pFillBrush)
{
    m_pDeviceContext->Polygon(pPoints, nCount, pStroke, pFillBrush);
}

void CXTPMarkupDrawingContext::DrawPath(const CXTPMarkupPathData* pData, const MARKUP_STROKE* pStroke,
                                        CXTPMarkupBrush* pFillBrush)
{
    m_pDeviceContext->DrawPath(pData, pStroke, pFillBrush);
}

void CXTPMarkupDrawingContext::DrawImage(CXTPMarkupDeviceDependentImage* pImage, const RECT& rc)
{
    m_pDeviceContext->DrawImage(pImage, rc);
}

void CXTPMarkupDrawingContext::DrawIcon(CXTPImageManagerIcon* pIcon, const RECT& rc)
{
    m_pDeviceContext->DrawIcon(pIcon, rc);
}

SIZE CXTPMarkupDrawingContext::GetTextExtent(LPCWSTR lpszText, int nCount)
{
    return m_pDeviceContext->GetTextExtent(lpszText, nCount);
}

void CXTPMarkupDrawingContext::SetFont(CXTPMarkupFont* pFont)
{
    // Setting the current font again costs no device call and leaves its reference count alone.
    if (pFont == m_pFont)
        return;
    // The device changes to the new font before the old one is released, since that release may
    // destroy the old font.
    m_pDeviceContext->SetFont(pFont);
    if (m_pFont != nullptr)
        m_pFont->Release();
    m_pFont = pFont;
    // Balanced by the Release in the next change of font or in the destructor, which calls SetFont
    // with null.
    if (m_pFont != nullptr)
        m_pFont->AddRef();
}

void CXTPMarkupDrawingContext::SetTextBrush(CXTPMarkupBrush* pBrush)
{
    m_pDeviceContext->SetTextBrush(pBrush);
}

int CXTPMarkupDrawingContext::SetSmoothingMode(int nMode)
{
    // Callers keep the returned mode and set it again when done, as the ellipse does in OnRender.
    return m_pDeviceContext->SetSmoothingMode(nMode, m_bTextAntiAlias);
}

CXTPMarkupGdiPlusTransformationMatrix* CXTPMarkupDrawingContext::GetTransformationMatrix()
{
    return m_pDeviceContext->GetTransformationMatrix();
}

void CXTPMarkupDrawingContext::SetTransformationMatrix(CXTPMarkupGdiPlusTransformationMatrix* pMatrix)
{
    m_pDeviceContext->SetTransformationMatrix(pMatrix);
}

void CXTPMarkupDrawingContext::OffsetViewport(const POINT& ptOffset)
{
    m_pDeviceContext->OffsetViewport(ptOffset);
    // The box is kept in current coordinates, so moving the origin changes its numbers though the
    // visible area stays put. By GDI's rules, an offset of 10 turns a range of 0 to 100 into -10
    // to 90.
    UpdateClipBox();
}

// Intersecting can only shrink the clip. To widen it again, call SaveClip beforehand and
// RestoreClip afterwards.
void CXTPMarkupDrawingContext::IntersectClipRect(const RECT& rc)
{
    m_pDeviceContext->IntersectClipRect(rc);
    UpdateClipBox();
}

HRGN CXTPMarkupDrawingContext::SaveClip()
{
    return m_pDeviceContext->SaveClipRegion();
}

void CXTPMarkupDrawingContext::RestoreClip(HRGN hrgnClip)
{
    // Null leaves both the clip and the cached box as they are.
    if (hrgnClip == nullptr)
        return;
    m_pDeviceContext->RestoreClipRegion(hrgnClip);
    UpdateClipBox();
}

HDC CXTPMarkupDrawingContext::GetDC()
{
    // The DC comes from the device and not from m_hDC, because a GDI+ graphics object lends out
    // its DC and must get it back before it draws again.
    return m_pDeviceContext->GetDC();
}

void CXTPMarkupDrawingContext::ReleaseDC(HDC hDC)
{
    m_pDeviceContext->ReleaseDC(hDC);
}
