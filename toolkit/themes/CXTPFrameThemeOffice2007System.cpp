#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

CXTPFrameThemeOffice2007System::CXTPFrameThemeOffice2007System(CXTPPaintManager* pPaintManager)
    : CXTPRibbonMarkupFrameTheme(pPaintManager)
{}

CRect CXTPFrameThemeOffice2007System::CalcFrameBorder(CXTPCommandBarsFrameHook* pHook)
{
    if (pHook == nullptr)
        return CRect(0, 0, 0, 0);
    if ((pHook->GetFrameStyle() & WS_MAXIMIZE) || pHook->IsDwmEnabled())
        return CXTPFramePaintManager::CalcFrameBorder(pHook);
    return CRect(4, 4, 4, 4);
}

HRGN CXTPFrameThemeOffice2007System::CreateFrameRegion(CXTPCommandBarsFrameHook* pHook, CSize sz)
{
    if (pHook == nullptr || (pHook->GetFrameStyle() & WS_MAXIMIZE))
        return nullptr;
    const int cx = sz.cx;
    const int cy = sz.cy;
    std::vector<RECT> rects = {
        {4, 0, cx - 4, 1}, {2, 1, cx - 2, 2}, {1, 2, cx - 1, 3}, {1, 3, cx - 1, 4}, {0, 4, cx, cy - 4}};
    if (m_bRoundedBottom || pHook->HasStatusBar(nullptr)) {
        rects.push_back({1, cy - 4, cx - 1, cy - 2});
        rects.push_back({2, cy - 2, cx - 2, cy - 1});
        rects.push_back({4, cy - 1, cx - 4, cy});
    } else {
        rects.push_back({0, cy - 4, cx, cy});
    }
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* pData = reinterpret_cast<RGNDATA*>(data.data());
    pData->rdh.dwSize = sizeof(RGNDATAHEADER);
    pData->rdh.iType = RDH_RECTANGLES;
    pData->rdh.nCount = static_cast<DWORD>(rects.size());
    pData->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    pData->rdh.rcBound = {0, 0, cx, cy};
    memcpy(pData->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), pData);
}

void CXTPFrameThemeOffice2007System::DrawFrameBorders(CDC* pDC, CXTPCommandBarsFrameHook* pHook)
{
    HWND hWnd = pHook != nullptr ? pHook->GetSiteHwnd() : nullptr;
    if (pDC == nullptr || hWnd == nullptr)
        return;
    // Everything the caller has not clipped away but the client area.
    CRect rcWindow;
    CRect rcClient;
    GetFrameRects(hWnd, rcWindow, rcClient);
    const int nSaved = ::SaveDC(pDC->GetSafeHdc());
    ::ExcludeClipRect(pDC->GetSafeHdc(), rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
    pDC->FillSolidRect(rcWindow, m_clrFrameCaption[IsBorderActive(pHook) ? 0 : 1]);
    ::RestoreDC(pDC->GetSafeHdc(), nSaved);
}

void CXTPFrameThemeOffice2007System::DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed,
                                                       BOOL bActive)
{
    if (pDC == nullptr)
        return;
    WCHAR chGlyph = 0;
    switch (nId) {
    case SC_MINIMIZE:
        chGlyph = CXTPGlyphFont::xtpGlyphMinimize;
        break;
    case SC_MAXIMIZE:
        chGlyph = CXTPGlyphFont::xtpGlyphMaximize;
        break;
    case SC_RESTORE:
        chGlyph = CXTPGlyphFont::xtpGlyphRestore;
        break;
    case SC_CLOSE:
        chGlyph = CXTPGlyphFont::xtpGlyphClose;
        break;
    default:
        return;
    }
    if (bPressed || bHot)
        pDC->FillSolidRect(rc, ::GetSysColor(bPressed ? COLOR_3DSHADOW : COLOR_3DLIGHT));
    // Inactive frames show the same glyphs.
    (void)bActive;
    CRect rcGlyph = rc;
    rcGlyph.DeflateRect(rc.Width() / 5, rc.Height() / 5);
    DAVGetGlyphFont()->DrawGlyph(pDC, chGlyph, rcGlyph, m_clrFrameCaption[2]);
}

void CXTPFrameThemeOffice2007System::RefreshMetrics()
{
    CXTPFramePaintManager::RefreshMetrics();
    m_bFlatFrame = 0;
    m_nCaptionHeight = ::GetSystemMetrics(SM_CYCAPTION) - ::GetSystemMetrics(SM_CYBORDER);
    LOGFONT lf = {};
    CFont* pRegular = m_pPaintManager != nullptr ? m_pPaintManager->GetRegularFont() : nullptr;
    if (pRegular == nullptr || pRegular->GetSafeHandle() == nullptr ||
        ::GetObjectW(pRegular->GetSafeHandle(), sizeof(lf), &lf) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_fontFrameCaption.DeleteObject();
    m_fontFrameCaption.CreateFontIndirect(&lf);
    // The drawn parts follow the system caption colours.
    const int arrSystem[xtpColorCount] = {COLOR_ACTIVECAPTION,       COLOR_INACTIVECAPTION, COLOR_CAPTIONTEXT,
                                          COLOR_INACTIVECAPTIONTEXT, COLOR_CAPTIONTEXT,     COLOR_CAPTIONTEXT,
                                          COLOR_INACTIVECAPTIONTEXT, COLOR_CAPTIONTEXT};
    for (int i = 0; i < xtpColorCount; i++)
        m_clrFrameCaption[i].SetStandardValue(::GetSysColor(arrSystem[i]));
}
