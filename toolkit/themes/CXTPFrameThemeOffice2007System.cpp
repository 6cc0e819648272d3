/*
 * Paints a window frame from 24 markup parts that the constructor loads into one shared markup
 * context. The painting methods only turn a state, such as active, pressed or button width, into
 * an index into the part array and render what is there. That works because related parts sit side
 * by side, in the same order in the name table and in the enum. The window shape is built
 * separately from plain rectangles, and RefreshMetrics supplies the caption height, font and
 * colours from system settings.
 */
#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

#include <vector>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/themes/CXTPMarkupThemePart.h"
#include "toolkit/themes/CXTPResource.h"

namespace {

// Indexed by PartIndex, so entry and enumerator must keep the same position. Active and inactive,
// and small and large, must stay neighbours, because GetBorderPart and GetGlyphPart add 1 to reach
// the second of a pair.
const LPCWSTR kPartNames[CXTPFrameThemeOffice2007System::xtpPartCount] = {
    L"RibbonFrameCaptionActive.xaml",
    L"RibbonFrameCaptionInactive.xaml",
    L"Frame/BorderLeftActive.xaml",
    L"Frame/BorderLeftInactive.xaml",
    L"Frame/BorderLeftCaptionActive.xaml",
    L"Frame/BorderLeftCaptionInactive.xaml",
    L"Frame/BorderTopActive.xaml",
    L"Frame/BorderTopInactive.xaml",
    L"Frame/BorderRightActive.xaml",
    L"Frame/BorderRightInactive.xaml",
    L"Frame/BorderRightCaptionActive.xaml",
    L"Frame/BorderRightCaptionInactive.xaml",
    L"Frame/BorderBottomActive.xaml",
    L"Frame/BorderBottomInactive.xaml",
    L"Frame/CaptionButtonSelected.xaml",
    L"Frame/CaptionButtonPressed.xaml",
    L"Frame/GlyphMinimize9.xaml",
    L"Frame/GlyphMinimize11.xaml",
    L"Frame/GlyphMaximize9.xaml",
    L"Frame/GlyphMaximize11.xaml",
    L"Frame/GlyphRestore9.xaml",
    L"Frame/GlyphRestore11.xaml",
    L"Frame/GlyphClose9.xaml",
    L"Frame/GlyphClose11.xaml",
};

// Buttons narrower than this show the small glyphs.
constexpr int kLargeGlyphWidth = 21;

} // namespace

// Every slot gets a part object before the archive is opened, so the drawing methods can use
// m_arrParts without testing for null even when nothing was loaded.
CXTPFrameThemeOffice2007System::CXTPFrameThemeOffice2007System(CXTPPaintManager* pPaintManager)
    : CXTPRibbonMarkupFrameTheme(pPaintManager), m_pMarkupContext(DAVMarkupCreateContext(nullptr, TRUE))
{
    for (CXTPMarkupThemePart*& pPart : m_arrParts)
        pPart = new CXTPMarkupThemePart;

    HZIP hZip = CXTPResource::OpenStyleArchive(AfxGetResourceHandle(), L"DAV_VAV_OFFICE2007SYSTEM_STYLE");
    if (hZip == nullptr)
        return;
    // A virtual call made during construction reaches this class's own LoadFrameParts, so an
    // override in a derived class takes no part in this load.
    LoadFrameParts(hZip, m_pMarkupContext);
    ZipClose(hZip);
}

CXTPFrameThemeOffice2007System::~CXTPFrameThemeOffice2007System()
{
    // The parts' elements belong to the context: they go first.
    for (CXTPMarkupThemePart* pPart : m_arrParts)
        delete pPart;
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

LPCWSTR CXTPFrameThemeOffice2007System::GetPartName(int nIndex)
{
    // The valid range is 0 to 23; -1 or xtpPartCount itself gives null instead of reading past the
    // table.
    return nIndex >= 0 && nIndex < xtpPartCount ? kPartNames[nIndex] : nullptr;
}

CXTPMarkupThemePart* CXTPFrameThemeOffice2007System::GetPart(int nIndex) const
{
    return nIndex >= 0 && nIndex < xtpPartCount ? m_arrParts[nIndex] : nullptr;
}

BOOL CXTPFrameThemeOffice2007System::LoadFrameParts(HZIP hZip, CXTPMarkupContext* pContext)
{
    BOOL bResult = FALSE;
    // A part that fails does not end the loop, so the ones after it are still tried.
    for (int i = 0; i < xtpPartCount; i++)
        bResult = m_arrParts[i]->LoadPart(hZip, kPartNames[i], pContext);
    return bResult;
}

// Maximised or composed frames take the border of CXTPFramePaintManager directly, passing over the
// immediate base class. Without a hook the border is empty.
CRect CXTPFrameThemeOffice2007System::CalcFrameBorder(CXTPCommandBarsFrameHook* pHook)
{
    if (pHook == nullptr)
        return CRect(0, 0, 0, 0);
    if ((pHook->GetFrameStyle() & WS_MAXIMIZE) || pHook->IsDwmEnabled())
        return CXTPFramePaintManager::CalcFrameBorder(pHook);
    return CRect(4, 4, 4, 4);
}

// The rows run from top to bottom without overlapping, and the arithmetic presumes a frame more
// than 8 pixels high. For 100 by 50 the top rows are inset by 4, 2, 1 and 1 pixels, the full-width
// body spans y 4 to 46, and a rounded bottom adds insets of 1 (two pixels high), 2 and 4. A square
// bottom is one full-width row from 46 to 50.
std::vector<RECT> CXTPFrameThemeOffice2007System::GetRegionRects(CSize sz, BOOL bRoundedBottom)
{
    const int cx = sz.cx;
    const int cy = sz.cy;
    std::vector<RECT> rects = {
        {4, 0, cx - 4, 1}, {2, 1, cx - 2, 2}, {1, 2, cx - 1, 3}, {1, 3, cx - 1, 4}, {0, 4, cx, cy - 4}};
    if (bRoundedBottom) {
        rects.push_back({1, cy - 4, cx - 1, cy - 2});
        rects.push_back({2, cy - 2, cx - 2, cy - 1});
        rects.push_back({4, cy - 1, cx - 4, cy});
    } else {
        rects.push_back({0, cy - 4, cx, cy});
    }
    return rects;
}

// Returns null for a missing hook or a maximised frame. Otherwise each call creates a new region
// and keeps no handle to it, so it passes to the caller.
HRGN CXTPFrameThemeOffice2007System::CreateFrameRegion(CXTPCommandBarsFrameHook* pHook, CSize sz)
{
    if (pHook == nullptr || (pHook->GetFrameStyle() & WS_MAXIMIZE))
        return nullptr;
    const std::vector<RECT> rects = GetRegionRects(sz, m_bRoundedBottom || pHook->HasStatusBar(nullptr));
    // RGNDATA has a variable length: a header with the rectangles straight after it. A rounded
    // bottom gives 8 rectangles, so 32 + 8 * 16 = 160 bytes; a square one gives 6 and 128 bytes.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* pData = reinterpret_cast<RGNDATA*>(data.data());
    pData->rdh.dwSize = sizeof(RGNDATAHEADER);
    pData->rdh.iType = RDH_RECTANGLES;
    pData->rdh.nCount = static_cast<DWORD>(rects.size());
    pData->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    pData->rdh.rcBound = {0, 0, sz.cx, sz.cy};
    memcpy(pData->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), pData);
}

void CXTPFrameThemeOffice2007System::FillCaptionBackground(CDC* pDC, CRect rc, HWND /*hwndFrame*/, BOOL bActive)
{
    m_arrParts[bActive ? xtpPartCaptionActive : xtpPartCaptionInactive]->RenderPart(pDC, &rc);
}

// Each case names the active part and the return picks the neighbour: an inactive right border
// goes from index 8 to 9. Unknown kinds leave through the default, so -1 is never used as an
// index.
CXTPMarkupThemePart* CXTPFrameThemeOffice2007System::GetBorderPart(int nKind, BOOL bActive)
{
    int nPart = -1;
    switch (nKind) {
    case xtpBorderTop:
        nPart = xtpPartTopActive;
        break;
    case xtpBorderLeft:
        nPart = xtpPartLeftActive;
        break;
    case xtpBorderLeftCaption:
        nPart = xtpPartLeftCaptionActive;
        break;
    case xtpBorderRight:
        nPart = xtpPartRightActive;
        break;
    case xtpBorderRightCaption:
        nPart = xtpPartRightCaptionActive;
        break;
    case xtpBorderBottom:
        nPart = xtpPartBottomActive;
        break;
    default:
        return nullptr;
    }
    // Each inactive part follows its active one.
    return m_arrParts[bActive ? nPart : nPart + 1];
}

// A 20-pixel button gets the small glyph and a 21-pixel one the large: SC_CLOSE at 21 goes from
// index 22 to 23.
CXTPMarkupThemePart* CXTPFrameThemeOffice2007System::GetGlyphPart(int nId, int cxButton) const
{
    int nPart = -1;
    switch (nId) {
    case SC_MINIMIZE:
        nPart = xtpPartMinimize9;
        break;
    case SC_MAXIMIZE:
        nPart = xtpPartMaximize9;
        break;
    case SC_CLOSE:
        nPart = xtpPartClose9;
        break;
    case SC_RESTORE:
        nPart = xtpPartRestore9;
        break;
    default:
        return nullptr;
    }
    // Each large glyph follows its small one.
    return m_arrParts[cxButton < kLargeGlyphWidth ? nPart : nPart + 1];
}

// The background goes down first and the glyph over it. Pressed wins over hot, and a button in
// neither state gets the glyph alone.
void CXTPFrameThemeOffice2007System::DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed,
                                                       BOOL /*bActive*/)
{
    if (pDC == nullptr)
        return;
    // Inactive frames show the same buttons.
    if (bPressed)
        m_arrParts[xtpPartButtonPressed]->RenderPart(pDC, &rc);
    else if (bHot)
        m_arrParts[xtpPartButtonSelected]->RenderPart(pDC, &rc);

    const CXTPMarkupThemePart* pGlyph = GetGlyphPart(nId, rc.Width());
    if (pGlyph == nullptr)
        return;
    const CSize sz = pGlyph->MeasurePart(rc.Width(), rc.Height());
    // Centres the glyph, with integer division dropping the odd pixel: a 9-pixel glyph in a button
    // from 10 to 40 starts at (10 + 40 - 9) / 2 = 20, leaving 10 pixels before it and 11 after.
    const int x = (rc.left + rc.right - sz.cx) / 2;
    const int y = (rc.top + rc.bottom - sz.cy) / 2;
    const CRect rcGlyph(x, y, x + sz.cx, y + sz.cy);
    pGlyph->RenderPart(pDC, &rcGlyph);
}

void CXTPFrameThemeOffice2007System::RefreshMetrics()
{
    // The base goes first, since the values set below have to replace its own.
    CXTPFramePaintManager::RefreshMetrics();
    m_bFlatFrame = 0;
    m_nCaptionHeight = ::GetSystemMetrics(SM_CYCAPTION) - ::GetSystemMetrics(SM_CYBORDER);
    LOGFONT lf = {};
    CFont* pRegular = m_pPaintManager != nullptr ? m_pPaintManager->GetRegularFont() : nullptr;
    // The tests run in this order so that the handle is read only from an existing font; if any
    // fails, the stock GUI font fills lf instead.
    if (pRegular == nullptr || pRegular->GetSafeHandle() == nullptr ||
        ::GetObjectW(pRegular->GetSafeHandle(), sizeof(lf), &lf) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // The method can run again, so the previous font is released before the member takes a new
    // one.
    m_fontFrameCaption.DeleteObject();
    m_fontFrameCaption.CreateFontIndirect(&lf);
    // The caption text follows the system caption colours like the parts do.
    const int arrSystem[xtpColorCount] = {COLOR_ACTIVECAPTION,       COLOR_INACTIVECAPTION, COLOR_CAPTIONTEXT,
                                          COLOR_INACTIVECAPTIONTEXT, COLOR_CAPTIONTEXT,     COLOR_CAPTIONTEXT,
                                          COLOR_INACTIVECAPTIONTEXT, COLOR_CAPTIONTEXT};
    for (int i = 0; i < xtpColorCount; i++)
        m_clrFrameCaption[i].SetStandardValue(::GetSysColor(arrSystem[i]));
}
