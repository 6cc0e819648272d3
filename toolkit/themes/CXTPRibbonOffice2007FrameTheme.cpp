/*
 * Paints a window frame from a few border colours and the style's images, and supplies the border
 * widths and window shape that go with it. RefreshMetrics has to run after construction and after
 * a style change, as it collects the colours, caption height and font that drawing relies on.
 * DrawFrame lays down the side columns and bottom lines, then the caption band, or just its edges
 * when the ribbon draws the caption, then the parts beside a status bar, and the corners last.
 * Images are looked up by name at each paint, and a missing one drops its own piece without
 * stopping the rest.
 */
#include "toolkit/themes/CXTPRibbonOffice2007FrameTheme.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

namespace {

constexpr COLORREF kNone = static_cast<COLORREF>(-1);
// The key colour for DrawImageTransparent: source pixels of this colour leave what is underneath
// visible.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// Caption band images: active and inactive cells; their edges keep their size.
constexpr int kBandStates = 2;
const CRect kBandMargins(0, 5, 0, 3);
// The glyph images are cut into five cells, although DrawCaptionButton picks only cells 0 to 3.
// The count must still match the image, because it determines where each cell lies.
constexpr int kGlyphStates = 5;

void Fill(CDC* pDC, int x, int y, int cx, int cy, COLORREF clr)
{
    // Tolerating empty sizes lets callers pass computed ones unchecked: a bottom border of 2 gives
    // a height of bb - 2 = 0 in DrawFrame, and nothing is drawn.
    if (clr != kNone && cx > 0 && cy > 0)
        pDC->FillSolidRect(x, y, cx, cy, clr);
}

// The part of a caption button's image names that tells the button.
LPCTSTR ButtonName(int nId)
{
    switch (nId) {
    case SC_MINIMIZE:
        return L"MINIMIZE";
    case SC_MAXIMIZE:
        return L"MAXIMIZE";
    case SC_CLOSE:
        return L"CLOSE";
    case SC_RESTORE:
        return L"RESTORE";
    default:
        // Other commands have no images here, and DrawCaptionButton draws nothing for them.
        return nullptr;
    }
}

HRGN RegionOf(const std::vector<RECT>& rects, int cx, int cy)
{
    // ExtCreateRegion wants one block with the header followed directly by the rectangles, which
    // is why both are packed into a single byte buffer. The caller owns the region that is
    // returned.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* pData = reinterpret_cast<RGNDATA*>(data.data());
    pData->rdh.dwSize = sizeof(RGNDATAHEADER);
    pData->rdh.iType = RDH_RECTANGLES;
    pData->rdh.nCount = static_cast<DWORD>(rects.size());
    pData->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    pData->rdh.rcBound = {0, 0, cx, cy};
    std::memcpy(pData->Buffer, rects.data(), rects.size() * sizeof(RECT));
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), pData);
}

} // namespace

CXTPRibbonOffice2007FrameTheme::CXTPRibbonOffice2007FrameTheme(CXTPPaintManager* pPaintManager)
    : CXTPFramePaintManager(pPaintManager)
{
    m_bCaptionCentered = 1;
    // Until a style says otherwise the borders take the caption colours.
    const COLORREF clrActive = ::GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF clrInactive = ::GetSysColor(COLOR_INACTIVECAPTION);
    for (int i = 0; i < xtpBorderColorCount; i++) {
        m_clrBorderActive[i] = clrActive;
        m_clrBorderInactive[i] = clrInactive;
    }
}

CXTPRibbonOffice2007FrameTheme::~CXTPRibbonOffice2007FrameTheme() = default;

CXTPResourceImage* CXTPRibbonOffice2007FrameTheme::FindImage(LPCTSTR lpszName)
{
    return DAVGetResourceImages()->LoadImage(lpszName);
}

CRect CXTPRibbonOffice2007FrameTheme::CalcFrameBorder(CXTPCommandBarsFrameHook* pHook)
{
    if (pHook == nullptr)
        return CRect(0, 0, 0, 0);
    // A maximized frame and one drawn with DWM keep the base's border. Other frames get four
    // pixels on each side before scaling, so 6 at 150 percent.
    if ((pHook->GetFrameStyle() & WS_MAXIMIZE) || pHook->IsDwmEnabled())
        return CXTPFramePaintManager::CalcFrameBorder(pHook);
    return DAVGetDpiHelper()->ScaleRect(CRect(4, 4, 4, 4));
}

HRGN CXTPRibbonOffice2007FrameTheme::CreateFrameRegion(CXTPCommandBarsFrameHook* pHook, CSize sz)
{
    // Null stands for no special shape, which is what a maximized frame gets.
    if (pHook == nullptr || (pHook->GetFrameStyle() & WS_MAXIMIZE))
        return nullptr;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int cx = sz.cx;
    const int cy = sz.cy;
    const int x1 = pDpi->ScaleX(1), x2 = pDpi->ScaleX(2), x4 = pDpi->ScaleX(4);
    const int y1 = pDpi->ScaleY(1), y2 = pDpi->ScaleY(2), y3 = pDpi->ScaleY(3), y4 = pDpi->ScaleY(4);
    // Each row is inset less than the one above it, which rounds the top corners. At 100 percent
    // and a width of 100, the first row spans 4 to 96, the second 2 to 98, the next two 1 to 99,
    // and the rest the full width.
    std::vector<RECT> rects = {
        {x4, 0, cx - x4, y1}, {x2, y1, cx - x2, y2}, {x1, y2, cx - x1, y3}, {x1, y3, cx - x1, y4}, {0, y4, cx, cy - y4}};
    // The bottom repeats the top's steps in reverse if rounding is requested or the frame has a
    // status bar; otherwise the last rows keep the full width and the corners are square. The null
    // argument asks only whether there is a status bar, not for its height.
    if (m_bRoundedBottom || pHook->HasStatusBar(nullptr)) {
        rects.push_back({x1, cy - y4, cx - x1, cy - y2});
        rects.push_back({x2, cy - y2, cx - x2, cy - y1});
        rects.push_back({x4, cy - y1, cx - x4, cy});
    } else {
        rects.push_back({0, cy - y4, cx, cy});
    }
    return RegionOf(rects, cx, cy);
}

void CXTPRibbonOffice2007FrameTheme::RefreshMetrics()
{
    CXTPFramePaintManager::RefreshMetrics();
    // The caption fill behind missing band images and the caption texts a
    // style leaves out.
    const int arrSystem[xtpColorCount] = {COLOR_ACTIVECAPTION,       COLOR_INACTIVECAPTION, COLOR_CAPTIONTEXT,
                                          COLOR_INACTIVECAPTIONTEXT, COLOR_CAPTIONTEXT,     COLOR_CAPTIONTEXT,
                                          COLOR_INACTIVECAPTIONTEXT, COLOR_CAPTIONTEXT};
    for (int i = 0; i < xtpColorCount; i++)
        m_clrFrameCaption[i].SetStandardValue(::GetSysColor(arrSystem[i]));

    CXTPResourceImages* pImages = DAVGetResourceImages();
    // Without a style the method ends here: the border colours stay as the constructor or an
    // earlier style left them, and the caption keeps the system colours set above.
    if (!pImages->IsValid())
        return;
    // The system height wins unless it is below 17 scaled pixels; at 100 percent, 23 stays 23 and
    // 15 would become 17.
    m_nCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION), DAVGetDpiHelper()->ScaleY(17));

    LPCTSTR lpszSection = L"Window";
    const LPCTSTR arrActive[xtpBorderColorCount] = {L"BorderActive0", L"BorderActive1", L"BorderActive2",
                                                    L"BorderActive3"};
    const LPCTSTR arrInactive[xtpBorderColorCount] = {L"BorderInactive0", L"BorderInactive1", L"BorderInactive2",
                                                      L"BorderInactive3"};
    for (int i = 0; i < xtpBorderColorCount; i++) {
        m_clrBorderActive[i] = pImages->GetImageColor(lpszSection, arrActive[i]);
        m_clrBorderInactive[i] = pImages->GetImageColor(lpszSection, arrInactive[i]);
    }
    // Only entries 2, 3 and 4 are taken from the style. The others keep the system colours from
    // the loop above.
    m_clrFrameCaption[4].SetCustomValue(pImages->GetImageColor(lpszSection, L"CaptionTextActiveTitle"));
    m_clrFrameCaption[3].SetCustomValue(pImages->GetImageColor(lpszSection, L"CaptionTextInActive"));
    m_clrFrameCaption[2].SetCustomValue(pImages->GetImageColor(lpszSection, L"CaptionTextActive"));
    m_bFlatFrame = pImages->GetImageInt(lpszSection, L"FlatFrame", 0);

    RefreshCaptionFont();
}

void CXTPRibbonOffice2007FrameTheme::RefreshCaptionFont()
{
    // A copy of the system caption font, so the changes below do not reach the shared metrics.
    LOGFONT lf = DAVGetNonClientMetrics().lfCaptionFont;
    if (m_pPaintManager != nullptr && m_pPaintManager->m_bClearTypeTextQuality &&
        DAVGetSystemVersion()->IsClearTypeTextQualitySupported())
        lf.lfQuality = CLEARTYPE_QUALITY;
    lf.lfWeight = FW_NORMAL;
    if (m_pPaintManager != nullptr && m_pPaintManager->m_bUseOfficeFont &&
        CXTPDrawHelpers::FontExists(m_pPaintManager->m_strOfficeFont)) {
        // A face name longer than the font's field is cut to fit.
        std::wmemset(lf.lfFaceName, 0, LF_FACESIZE);
        // At most LF_FACESIZE - 1 characters are copied, and wcsncpy adds no terminator to a name
        // that long. The zero fill before it provides the terminator.
        std::wcsncpy(lf.lfFaceName, m_pPaintManager->m_strOfficeFont.GetString(), LF_FACESIZE - 1);
    }
    const int nMinHeight = DAVGetDpiHelper()->ScaleY(11);
    // A negative lfHeight is a character height, so the comparison is made on its absolute value:
    // at 100 percent, -9 becomes -11 and -12 stays. Zero and positive heights are left as they
    // are.
    if (lf.lfHeight < 0 && -lf.lfHeight < nMinHeight)
        lf.lfHeight = -nMinHeight;
    lf.lfCharSet = DAVGetResourceManager()->GetFontCharset();
    // The method runs at each refresh, so the previous font has to be released before a new one is
    // attached to the same object.
    m_fontFrameCaption.DeleteObject();
    m_fontFrameCaption.CreateFontIndirect(&lf);
}

void CXTPRibbonOffice2007FrameTheme::DrawCaptionButton(CDC* pDC, CRect rc, int nId, BOOL bHot, BOOL bPressed,
                                                       BOOL bActive)
{
    LPCTSTR lpszButton = ButtonName(nId);
    if (pDC == nullptr || lpszButton == nullptr)
        return;
    CString strName;
    if (bHot || bPressed) {
        strName.Format(L"FRAMECAPTION%sBUTTON", lpszButton);
        // A style may have a plate for this one button; if not, the plate shared by the buttons is
        // used.
        CXTPResourceImage* pBack = FindImage(strName);
        if (pBack == nullptr)
            pBack = FindImage(L"FRAMECAPTIONBUTTON");
        // The pressed cell needs the pointer to be over the button as well. A button held down
        // with the pointer moved away shows the hot cell.
        if (pBack != nullptr)
            pBack->DrawImageTransparent(pDC, rc, pBack->GetSource(bPressed && bHot ? 1 : 0, 2), CRect(3, 3, 3, 3),
                                        kMagenta);
    }

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nWidth = rc.Width();
    // The limits are scaled but the sizes in the image names are not, so the same glyph is chosen
    // at each scaling and enlarged when drawn. At 100 percent, a close button 14 wide uses
    // FRAMECAPTIONCLOSE13, one 20 wide FRAMECAPTIONCLOSE17, and one 30 wide FRAMECAPTIONCLOSE23.
    const int nSize = nWidth < pDpi->ScaleX(15) ? 13 : nWidth < pDpi->ScaleX(27) ? 17 : 23;
    strName.Format(L"FRAMECAPTION%s%i", lpszButton, nSize);
    CXTPResourceImage* pGlyph = FindImage(strName);
    if (pGlyph == nullptr)
        return;
    // Inactivity is tested first and overrides hot and pressed, so the glyph in an inactive frame
    // looks the same even under the pointer, though its plate is still drawn.
    int nState = 0;
    if (!bActive)
        nState = 3;
    else if (bPressed && bHot)
        nState = 2;
    else if (bPressed || bHot)
        nState = 1;
    const CRect rcSrc = pGlyph->GetSource(nState, kGlyphStates);
    const int cx = pDpi->ScaleX(rcSrc.Width());
    const int cy = pDpi->ScaleY(rcSrc.Height());
    // Centres the glyph: in a button from 100 to 130, a glyph 17 wide starts at (230 - 17) / 2 =
    // 106.
    const int x = (rc.left + rc.right - cx) / 2;
    const int y = (rc.top + rc.bottom - cy) / 2;
    pGlyph->DrawImageTransparent(pDC, CRect(x, y, x + cx, y + cy), rcSrc, CRect(0, 0, 0, 0), kMagenta);
}

void CXTPRibbonOffice2007FrameTheme::DrawFrame(CDC* pDC, CXTPCommandBarsFrameHook* pHook)
{
    HWND hWnd = pHook != nullptr ? pHook->GetSiteHwnd() : nullptr;
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || hWnd == nullptr)
        return;
    CRect rcWindow;
    CRect rcClient;
    GetFrameRects(hWnd, rcWindow, rcClient);
    // The right and bottom edges serve as width and height below, which relies on the window
    // rectangle starting at 0, 0. The left border's width is used for the right side too.
    const int R = rcWindow.right;
    const int B = rcWindow.bottom;
    const int b = rcClient.left;
    const int bb = B - rcClient.bottom;
    const int H = pHook->GetCaptionHeight();
    int S = 0;
    if (!pHook->HasStatusBar(&S))
        S = 0;
    const BOOL bActive = pHook->IsFrameActive();
    const COLORREF* c = bActive ? m_clrBorderActive : m_clrBorderInactive;
    const BOOL bFlat = m_bFlatFrame;

    // Side columns from the caption band down; all but the outermost stop
    // above a status bar drawn in the frame.
    const int y0 = H;
    const int h1 = B - y0;
    // With a window height of 600, a caption of 30 and a status bar of 22, h1 is 570 and h2 is
    // 547, so the inner columns end at 577 and the outermost ones at 600.
    const int h2 = S > 0 ? h1 - S - 1 : h1;
    if (b > 0) {
        Fill(pDC, 0, y0, 1, h1, c[0]);
        Fill(pDC, R - 1, y0, 1, h1, c[0]);
    }
    if (b > 1) {
        Fill(pDC, 1, y0, 1, h2, c[1]);
        Fill(pDC, R - 2, y0, 1, h2, c[1]);
    }
    // A flat frame has one broad middle colour and a single inner line. For a border of 4, the
    // left side has colours 0, 1, 2 and 3 in columns 0 to 3, and the right side mirrors it. For a
    // border of 6, colour 2 widens to columns 2 to 4 and colour 3 stays one pixel.
    if (bFlat) {
        if (b > 2) {
            Fill(pDC, 2, y0, b - 3, h2, c[2]);
            Fill(pDC, b - 1, y0, 1, h2, c[3]);
            Fill(pDC, R - b + 1, y0, b - 3, h2, c[2]);
            Fill(pDC, R - b, y0, 1, h2, c[3]);
        }
    } else {
        if (b > 2) {
            Fill(pDC, 2, y0, 1, h2, c[2]);
            Fill(pDC, R - 3, y0, 1, h2, c[2]);
        }
        // Here the innermost colour takes whatever is left after the three single lines: for a
        // border of 6, columns 3 to 5.
        if (b > 3) {
            Fill(pDC, 3, y0, b - 3, h2, c[3]);
            Fill(pDC, R - b, y0, b - 3, h2, c[3]);
        }
    }

    // Bottom line and bottom border.
    COLORREF clrBottom = m_clrBorderInactive[0];
    if (bActive)
        clrBottom = (pHook->GetFrameStyle() & WS_MAXIMIZE) ? m_clrBorderActive[3] : m_clrBorderActive[0];
    Fill(pDC, 0, B - 1, R, 1, clrBottom);
    if (bb > 1) {
        // The last row already has its line, so this fills only the rows above it. For a bottom
        // border of 4, the flat frame gets one row of colour 3 at B - 4 and two rows of colour 2
        // below it; the other kind gets three rows of colour 3.
        if (bFlat) {
            Fill(pDC, b, B - bb, R - 2 * b, 1, c[3]);
            Fill(pDC, 1, B - bb + 1, R - 2, bb - 2, c[2]);
        } else {
            Fill(pDC, 1, B - bb, R - 2, bb - 1, c[3]);
        }
    }

    if (pHook->IsCaptionVisible())
        DrawCaptionBand(pDC, pHook, rcWindow, b, bActive);
    else
        DrawRibbonCaptionEdges(pDC, pHook, rcWindow, b, bActive);

    if (S > 0) {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        // The status bar sits above the bottom border, so its top is found by taking both heights
        // from the window's bottom edge.
        const int yTop = B - S - bb;
        if (bFlat) {
            Fill(pDC, pDpi->ScaleX(1), yTop, b - pDpi->ScaleX(1), S + pDpi->ScaleY(1), c[2]);
            Fill(pDC, R - b, yTop, b - pDpi->ScaleX(1), S + pDpi->ScaleY(1), c[2]);
            // The inner line goes over the fill just made, so it must come after it.
            if (bb > pDpi->ScaleY(1)) {
                Fill(pDC, b - pDpi->ScaleX(1), yTop, pDpi->ScaleX(1), S, c[3]);
                Fill(pDC, R - b, yTop, pDpi->ScaleX(1), S, c[3]);
            }
        } else {
            DrawStatusBarStrips(pDC, pHook, CRect(0, yTop, R, B - bb), b);
        }
    }

    // The corners come last because they lie over the side columns, the bottom lines and the
    // status bar parts. Borders of three scaled pixels or fewer have no room for them.
    if ((S > 0 || m_bRoundedBottom) && b > DAVGetDpiHelper()->ScaleX(3))
        DrawBottomCorners(pDC, rcWindow, bActive);
}

void CXTPRibbonOffice2007FrameTheme::DrawCaptionBand(CDC* pDC, CXTPCommandBarsFrameHook* pHook,
                                                     const CRect& rcWindow, int nBorder, BOOL bActive)
{
    const int R = rcWindow.right;
    const int H = pHook->GetCaptionHeight();
    const CRect rcBand(0, 0, R, H);
    if (rcBand.IsRectEmpty())
        return;
    HWND hWnd = pHook->GetSiteHwnd();
    CXTPBufferDC dc(pDC->GetSafeHdc(), rcBand);
    // Under the images, so that a style without them still shows a caption.
    FillCaptionBackground(&dc, rcBand, hWnd, bActive);

    const int nState = bActive ? 0 : 1;
    CXTPResourceImage* pLeft = FindImage(L"FRAMETOPLEFT");
    CXTPResourceImage* pRight = FindImage(L"FRAMETOPRIGHT");
    CXTPResourceImage* pCenter = FindImage(L"FRAMETOPCENTER");
    // A missing side image counts as width 0, so the centre image then reaches the window edge on
    // that side.
    const int cxLeft = pLeft != nullptr ? pLeft->GetWidth() : 0;
    const int cxRight = pRight != nullptr ? pRight->GetWidth() : 0;
    if (pLeft != nullptr)
        pLeft->DrawImageNineGrid(&dc, CRect(0, 0, cxLeft, H), pLeft->GetSource(nState, kBandStates), kBandMargins);
    if (pRight != nullptr)
        pRight->DrawImageNineGrid(&dc, CRect(R - cxRight, 0, R, H), pRight->GetSource(nState, kBandStates),
                                  kBandMargins);
    // The centre is drawn only if the side images leave a gap. With a width of 800 and sides of 20
    // and 30, it covers 20 to 770.
    if (pCenter != nullptr && R - cxRight > cxLeft)
        pCenter->DrawImageNineGrid(&dc, CRect(cxLeft, 0, R - cxRight, H), pCenter->GetSource(nState, kBandStates),
                                   kBandMargins);

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rc(pDpi->ScaleX(7), CalcFrameBorder(pHook).top, R, H - pDpi->ScaleY(3));
    DrawFrameIcon(&dc, pHook, rc);
    DrawCaptionButtons(&dc, pHook, rc);
    // The icon and buttons are already placed in the wider rectangle; this inset narrows only the
    // space for the title.
    rc.left += nBorder;
    rc.right -= nBorder;
    DrawCaptionText(&dc, rc, hWnd, bActive);
    // Drawn after the contents so that the line along the band's last row stays on top. It joins
    // the inner side lines, which have the same colour.
    if (m_bFlatFrame)
        Fill(&dc, nBorder, H - 1, R - 2 * nBorder, 1, bActive ? m_clrBorderActive[3] : m_clrBorderInactive[3]);
}

void CXTPRibbonOffice2007FrameTheme::DrawRibbonCaptionEdges(CDC* pDC, CXTPCommandBarsFrameHook* pHook,
                                                            const CRect& rcWindow, int nBorder, BOOL bActive)
{
    // The ribbon draws the caption; the frame keeps its edges beside and above it.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int R = rcWindow.right;
    const int H = pHook->GetCaptionHeight();
    const int T = CalcFrameBorder(pHook).top;
    const int nState = bActive ? 0 : 1;
    // The border is in device pixels and the image cells are not, so the width is converted back:
    // a border of 6 at 150 percent takes 4 source columns.
    const int cxSource = pDpi->UnscaleX(nBorder);
    if (CXTPResourceImage* pLeft = FindImage(L"FRAMETOPLEFT")) {
        CRect rcSrc = pLeft->GetSource(nState, kBandStates);
        // Takes the outer columns of the cell, and the limit keeps a border wider than the image
        // from reaching into neighbouring pixels. The right image is cut the same way from its
        // right edge.
        rcSrc.right = std::min(static_cast<int>(rcSrc.right), static_cast<int>(rcSrc.left) + cxSource);
        pLeft->DrawImageNineGrid(pDC, CRect(0, 0, nBorder, H), rcSrc, kBandMargins);
    }
    if (CXTPResourceImage* pRight = FindImage(L"FRAMETOPRIGHT")) {
        CRect rcSrc = pRight->GetSource(nState, kBandStates);
        rcSrc.left = std::max(static_cast<int>(rcSrc.left), static_cast<int>(rcSrc.right) - cxSource);
        pRight->DrawImageNineGrid(pDC, CRect(R - nBorder, 0, R, H), rcSrc, kBandMargins);
    }
    if (CXTPResourceImage* pCenter = FindImage(L"FRAMETOPCENTER")) {
        CRect rcSrc = pCenter->GetSource(nState, kBandStates);
        // Only the top rows of the centre cell are used, as many as the top border covers, because
        // the ribbon paints the area below them.
        rcSrc.bottom = std::min(static_cast<int>(rcSrc.bottom), static_cast<int>(rcSrc.top) + pDpi->UnscaleY(T));
        pCenter->DrawImageNineGrid(pDC, CRect(nBorder, 0, R - nBorder, T), rcSrc, CRect(0, 0, 0, 0));
    }
    // Called after the edges so that whatever the hook draws lands above them.
    pHook->DrawFrameOverlay(pDC);
}

void CXTPRibbonOffice2007FrameTheme::DrawStatusBarStrips(CDC* pDC, CXTPCommandBarsFrameHook* pHook,
                                                         const CRect& rcStrip, int nBorder)
{
    // The strips match the status bar's first and last visible panes.
    BOOL bLeftDark = FALSE;
    BOOL bRightDark = FALSE;
    // If the flag is off, the panes are not examined and both strips use the light image.
    if (m_bFrameStatusBar) {
        HWND hwndStatus = ::GetDlgItem(pHook->GetSiteHwnd(), AFX_IDW_STATUS_BAR);
        auto* pStatusBar = dynamic_cast<CXTPStatusBar*>(CWnd::FromHandlePermanent(hwndStatus));
        CXTPStatusBarPane* pFirst = nullptr;
        CXTPStatusBarPane* pLast = nullptr;
        // Hidden panes are skipped, so the strips follow what is seen next to them. With one
        // visible pane, that pane decides both sides; with no status bar object the loop does not
        // run and both stay light.
        for (int i = 0; pStatusBar != nullptr && i < pStatusBar->GetPaneCount(); i++) {
            CXTPStatusBarPane* pPane = pStatusBar->GetPane(i);
            if (pPane == nullptr || !pPane->IsVisible())
                continue;
            if (pFirst == nullptr)
                pFirst = pPane;
            pLast = pPane;
        }
        bLeftDark = pFirst != nullptr && pFirst->IsDarkBackground();
        bRightDark = pLast != nullptr && pLast->IsDarkBackground();
    }
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // One column fewer than the border, matching the target, which leaves the outermost frame line
    // uncovered. At 100 percent a border of 4 draws 3 source columns into 3 pixels, and a border
    // of 1 gives 0 and is skipped below.
    const int cxSource = pDpi->UnscaleX(nBorder) - 1;
    const struct
    {
        BOOL bDark;
        CRect rcDest;
    } strips[] = {
        {bLeftDark, CRect(pDpi->ScaleX(1), rcStrip.top, nBorder, rcStrip.bottom)},
        {bRightDark, CRect(rcStrip.right - nBorder, rcStrip.top, rcStrip.right - pDpi->ScaleX(1), rcStrip.bottom)},
    };
    for (const auto& strip : strips) {
        CXTPResourceImage* pImage = FindImage(strip.bDark ? L"STATUSBARDARK" : L"STATUSBARLIGHT");
        if (pImage != nullptr && cxSource > 0 && !strip.rcDest.IsRectEmpty())
            pImage->DrawImage(pDC, strip.rcDest, CRect(0, 0, cxSource, pImage->GetHeight()));
    }
}

void CXTPRibbonOffice2007FrameTheme::DrawBottomCorners(CDC* pDC, const CRect& rcWindow, BOOL bActive)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nState = bActive ? 0 : 1;
    const int R = rcWindow.right;
    const int B = rcWindow.bottom;
    if (CXTPResourceImage* pLeft = FindImage(L"FRAMEBOTTOMLEFT")) {
        const CRect rcSrc = pLeft->GetSource(nState, kBandStates);
        // The corner keeps its own scaled size and is anchored to the window's bottom edge,
        // whatever the border width: a cell 8 pixels high at 150 percent covers the last 12 rows.
        pLeft->DrawImageTransparent(pDC, CRect(0, B - pDpi->ScaleY(rcSrc.Height()), pDpi->ScaleX(rcSrc.Width()), B),
                                    rcSrc, CRect(0, 0, 0, 0), kMagenta);
    }
    if (CXTPResourceImage* pRight = FindImage(L"FRAMEBOTTOMRIGHT")) {
        const CRect rcSrc = pRight->GetSource(nState, kBandStates);
        pRight->DrawImageTransparent(pDC,
                                     CRect(R - pDpi->ScaleX(rcSrc.Width()), B - pDpi->ScaleY(rcSrc.Height()), R, B),
                                     rcSrc, CRect(0, 0, 0, 0), kMagenta);
    }
}
