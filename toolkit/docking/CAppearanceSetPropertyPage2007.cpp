/*
 * Paints the strip's header and page, then each tab, from pictures of the loaded style, falling
 * back to the colour set when a picture cannot be had. FillTabControl covers the header band first
 * and then treats the page according to m_nClientFrame. DrawSingleButton puts a face behind a
 * selected or hot tab and draws icon and text over it. PaintTabImage chooses the state picture and
 * hands it to DrawTurnedImage, which deals with the strip's position. GetStyleImage returning null
 * is the signal that starts each fallback, so its callers must test the result.
 */
#include "toolkit/docking/CAppearanceSetPropertyPage2007.h"

#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);

// The caller owns the returned bitmap and must delete it. On failure the result is null and
// *ppBits is null too, so the bits must not be touched before the handle is checked.
HBITMAP CreateDib32(HDC hDC, int cx, int cy, DWORD** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // The negative height stores the rows top-down, and 32-bit rows need no padding, so pixel (x,
    // y) is at index y * cx + x. The loops in DrawTurnedImage depend on this.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    *ppBits = static_cast<DWORD*>(pBits);
    return hBitmap;
}

} // namespace

// Null covers three cases alike: no style loaded, no image of that name, or an image without
// pixels. Callers need not tell them apart.
CXTPResourceImage* CAppearanceSetPropertyPage2007::GetStyleImage(LPCTSTR lpszName)
{
    if (!IsStyleLoaded())
        return nullptr;
    CXTPResourceImage* pImage = DAVGetResourceImages()->LoadImage(lpszName);
    return pImage != nullptr && pImage->HasPixels() ? pImage : nullptr;
}

BOOL CAppearanceSetPropertyPage2007::IsStyleLoaded()
{
    return !DAVGetResourceImages()->GetIniName().IsEmpty();
}

void CAppearanceSetPropertyPage2007::DrawTurnedImage(CDC* pDC, CRect rc, int nPosition, CXTPResourceImage* pImage,
                                                     const CRect& rcSrc, const CRect& rcMargins,
                                                     COLORREF clrTransparent)
{
    // The stored picture already has the top orientation, so it is drawn straight to the target
    // without the bitmaps needed below.
    if (nPosition == CXTPTabManager::davTabPositionTop) {
        pImage->DrawImageTransparent(pDC, rc, rcSrc, rcMargins, clrTransparent);
        return;
    }
    const int cx = rc.Width(), cy = rc.Height();
    if (cx <= 0 || cy <= 0)
        return;
    // The background is copied into the top-position frame, the picture
    // drawn there, and the result turned back into the tab's place.
    const CFigure figure(CRect(0, 0, cx, cy), nPosition);
    // The second bitmap takes its size from the figure, not from rc, because a quarter turn
    // exchanges width and height.
    const CSize szTop = figure.Rect().Size();
    DWORD* pActual = nullptr;
    DWORD* pTop = nullptr;
    HBITMAP hActual = CreateDib32(pDC->m_hDC, cx, cy, &pActual);
    HBITMAP hTop = CreateDib32(pDC->m_hDC, szTop.cx, szTop.cy, &pTop);
    // One bitmap may exist although the other failed, so each is checked and released separately
    // before leaving without drawing.
    if (hActual == nullptr || hTop == nullptr) {
        if (hActual != nullptr)
            ::DeleteObject(hActual);
        if (hTop != nullptr)
            ::DeleteObject(hTop);
        return;
    }
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = ::SelectObject(dcMem.m_hDC, hActual);
    ::BitBlt(dcMem.m_hDC, 0, 0, cx, cy, pDC->m_hDC, rc.left, rc.top, SRCCOPY);
    ::GdiFlush();
    // Memory is read directly here, which relies on the GdiFlush above: GDI may batch the BitBlt,
    // and the loop could otherwise read old pixels.
    for (int y = 0; y < szTop.cy; y++)
        for (int x = 0; x < szTop.cx; x++) {
            const POINT pt = figure.Map(x, y);
            pTop[y * szTop.cx + x] = pActual[pt.y * cx + pt.x];
        }
    ::SelectObject(dcMem.m_hDC, hTop);
    // The background is already in this bitmap, so pixels the picture leaves transparent keep
    // showing what was behind the tab.
    pImage->DrawImageTransparent(&dcMem, CRect(0, 0, szTop.cx, szTop.cy), rcSrc, rcMargins, clrTransparent);
    ::GdiFlush();
    for (int y = 0; y < szTop.cy; y++)
        for (int x = 0; x < szTop.cx; x++) {
            // The same mapping as in the first loop with source and target exchanged, so each
            // pixel returns to the place its background came from. Changing one loop means
            // changing both.
            const POINT pt = figure.Map(x, y);
            pActual[pt.y * cx + pt.x] = pTop[y * szTop.cx + x];
        }
    ::SelectObject(dcMem.m_hDC, hOld);
    ::DrawStateW(pDC->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hActual), 0, rc.left, rc.top, cx, cy,
                 DST_BITMAP);
    ::DeleteObject(hTop);
    ::DeleteObject(hActual);
}

void CAppearanceSetPropertyPage2007::FillHeaderLight(CXTPTabManager* pTabManager, CDC* pDC)
{
    if (!pTabManager->m_rcHeaderRect.IsRectEmpty())
        pDC->FillSolidRect(&pTabManager->m_rcHeaderRect, m_pPaintManager->GetColorSet()->m_clrHeaderFace.clrSecond);
}

CRect CAppearanceSetPropertyPage2007::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    FillHeaderLight(pTabManager, pDC);
    const CRect rcClient = GetClientRect(rcControl, pTabManager);
    // The header band is painted before this for every frame kind; a kind without a case of its
    // own leaves the page area untouched here.
    switch (m_pPaintManager->m_nClientFrame) {
    case CXTPTabPaintManager::davTabFrameBorder: {
        // The two names are tried in order, and the colour set's background is used when neither
        // gives an image.
        CXTPResourceImage* pImage = GetStyleImage(L"TABCONTROLPAGE");
        if (pImage == nullptr)
            pImage = GetStyleImage(L"RIBBONGROUPS");
        if (pImage != nullptr)
            pImage->DrawImageTransparent(pDC, rcClient, pImage->GetSource(0, 1), CRect(8, 8, 8, 8), kMagenta);
        else
            pColorSet->PaintPageBackground(pDC, pTabManager, rcClient);
        break;
    }
    case CXTPTabPaintManager::davTabFrameSingleLine:
        pColorSet->PaintPageBackground(pDC, pTabManager, rcClient);
        DrawSideLine(pDC, rcClient, pTabManager->GetPosition(), pColorSet->m_clrRaisedEdgeShadow,
                     pColorSet->m_clrRaisedEdgeShadow);
        break;
    default:
        break;
    }
    return pTabManager->m_rcHeaderRect;
}

BOOL CAppearanceSetPropertyPage2007::PaintTabImage(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    CXTPResourceImage* pImage = GetStyleImage(L"RIBBONTAB");
    if (pImage == nullptr)
        return FALSE;
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const BOOL bSelected = pItem->IsSelected(), bHot = pItem->IsHighlighted();
    // The tests run from the most specific state to the least, so their order matters: a selected
    // tab that is hot and also needs the focus look gets 5, not 4. A pressed tab gets 2 even while
    // hot. State 0 remains for a plain tab, which DrawSingleButton in this class does not send
    // here.
    int nState = 0;
    if (bSelected && pTabManager->NeedsFocusRect())
        nState = 5;
    else if (bSelected && bHot)
        nState = 4;
    else if (bSelected)
        nState = 3;
    else if (pItem->IsPressed())
        nState = 2;
    else if (bHot)
        nState = 1;
    DrawTurnedImage(pDC, rc, pTabManager->GetPosition(), pImage, pImage->GetSource(nState, 6), CRect(5, 5, 5, 5),
                    kMagenta);
    return TRUE;
}

void CAppearanceSetPropertyPage2007::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    const CRect rc = pItem->GetRect();
    // The call both paints and reports. It is reached just for a selected or hot tab, and its
    // FALSE result leads to the colour set's face instead.
    if ((pItem->IsSelected() || pItem->IsHighlighted()) && !PaintTabImage(pDC, rc, pItem))
        m_pPaintManager->GetColorSet()->PaintTabFace(pDC, rc, pItem);
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, rc, TRUE);
}
