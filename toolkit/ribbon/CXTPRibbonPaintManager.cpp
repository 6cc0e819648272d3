/*
 * Gives ribbon themes their common base: the tab paint manager, font-dependent heights, and the
 * drawing that does not depend on a particular look. The constructor creates the tab paint manager
 * and the destructor releases it; RefreshMetrics then derives the caption font and the heights
 * from the command bars' font and passes that font on to the tabs. The other part deals with
 * captions drawn by DWM, where plain GDI output leaves the alpha channel unset, so icons and title
 * text take a detour through a 32-bit buffer.
 */
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

#include <algorithm>
#include <cstdlib>
#include <uxtheme.h>
#include <vssym32.h>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonTabColorSet.h"
#include "toolkit/ribbon/CXTPRibbonTabTheme.h"

namespace {

// An icon without alpha through a 32-bit buffer: its magenta background
// becomes transparent and every drawn pixel opaque, so glass shows around it
// but not through it.
void DrawOpaqueIcon(CDC* pDC, const CRect& rc, HICON hIcon)
{
    const int cx = rc.Width(), cy = rc.Height();
    if (cx <= 0 || cy <= 0)
        return;
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, so the pixel rows lie in memory in the order in
    // which they are drawn.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pvBits = nullptr;
    HDC hMemDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
    HBITMAP hBitmap = ::CreateDIBSection(hMemDC, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    // Either of the two handles may exist when the other failed, so each is tested before it is
    // freed.
    if (hMemDC == nullptr || hBitmap == nullptr || pvBits == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        if (hMemDC != nullptr)
            ::DeleteDC(hMemDC);
        return;
    }
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    auto* pPixels = static_cast<DWORD*>(pvBits);
    const DWORD kMagenta = 0x00FF00FF;
    // The fill has a top byte of 0, and it marks the pixels the icon does not touch.
    std::fill(pPixels, pPixels + cx * cy, kMagenta);
    ::DrawIconEx(hMemDC, 0, 0, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
    ::GdiFlush();
    // GdiFlush has made GDI finish drawing, so the bits can be read directly. 0x00FF00FF becomes
    // 0, while 0x00102030 becomes 0xFF102030. Pixels of the icon that are exactly magenta turn
    // transparent as well.
    for (int i = 0; i < cx * cy; i++)
        pPixels[i] = (pPixels[i] & 0x00FFFFFF) == kMagenta ? 0 : (pPixels[i] | 0xFF000000);
    CXTPImageManager::AlphaBlend(pDC->GetSafeHdc(), rc, hMemDC, CRect(0, 0, cx, cy));
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

} // namespace

CXTPRibbonPaintManager::CXTPRibbonPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager)
{
    m_pTabPaintManager = CreateTabPaintManager();
    // Refreshes only the tab paint manager; the caption font and the heights of this class wait
    // for its own RefreshMetrics.
    m_pTabPaintManager->RefreshMetrics();
}

CXTPRibbonPaintManager::~CXTPRibbonPaintManager()
{
    // The tab paint manager is reference counted, so the reference is given back here instead of
    // deleting the object.
    if (m_pTabPaintManager != nullptr)
        m_pTabPaintManager->InternalRelease();
}

void CXTPRibbonPaintManager::RefreshMetrics()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CFont* pFont = m_pPaintManager != nullptr ? m_pPaintManager->GetRegularFont() : nullptr;
    LOGFONT lf = {};
    // Any of three failures leads to the stock GUI font: no font object, no handle in it, or no
    // description to be had. From here on lf is the single source for the measurements and for the
    // tab font.
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr || pFont->GetLogFont(&lf) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_fontGroupCaption.SetStandardFont(&lf);

    // The command bars' tab-row height: their text height and 4 more.
    const int nTextHeight = m_pPaintManager != nullptr ? m_pPaintManager->GetRowHeight()
                                                       : std::abs(static_cast<int>(lf.lfHeight)) + pDpi->ScaleY(6);
    // Without a paint manager the text height is estimated from the font. With lfHeight -11 and a
    // scale of 1 that is 11 + 6 = 17, and the tab row becomes 21.
    m_nTabsHeight = nTextHeight + pDpi->ScaleY(4);
    m_rcSystemButtonMargins.SetRectEmpty();

    // The starting value if no display DC can be had or measuring fails. lfHeight is negative when
    // it gives the character height, hence the absolute value.
    int nCaptionText = std::abs(static_cast<int>(lf.lfHeight));
    if (HDC hDC = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr)) {
        HFONT hFont = ::CreateFontIndirectW(&lf);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        SIZE sz = {};
        // The height returned is that of the font and not of the character, so a single "#" is
        // enough.
        if (::GetTextExtentPoint32W(hDC, L"#", 1, &sz))
            nCaptionText = sz.cy;
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hFont);
        ::DeleteDC(hDC);
    }
    // One scaled pixel above and one below the text: a text height of 13 gives 15.
    m_nGroupCaptionHeight = 2 * pDpi->ScaleY(1) + nCaptionText;

    // The tab metrics are refreshed first so that the font set on the next line is the one that
    // remains.
    m_pTabPaintManager->RefreshMetrics();
    m_pTabPaintManager->SetFontIndirect(&lf, TRUE);
}

void CXTPRibbonPaintManager::DrawControl(CDC* pDC, CXTPCommandBar*, CXTPControl* pControl)
{
    pControl->Draw(pDC);
}

void CXTPRibbonPaintManager::FillTabPopupToolBar(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_clrRibbonFace);
}

void CXTPRibbonPaintManager::DrawFrameOverlay(CDC*, CXTPRibbonBar*) {}

// Draws a collapsed group's popup: the background over the toolbar first, then the group itself
// clipped to its rectangle. Saving and restoring the DC removes the clip again, along with any DC
// state that the group's drawing changed.
void CXTPRibbonPaintManager::DrawGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup)
{
    FillGroupPopupToolBar(pDC, pGroup, pGroup->GetParent());
    const CRect rc = pGroup->GetRect();
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rc);
    pGroup->Draw(pDC, rc);
    pDC->RestoreDC(nSaved);
}

// Builds the tab painter with the ribbon's own theme and colour set. The object comes from new,
// and the constructor stores it in m_pTabPaintManager for the destructor to release. The
// constructor calls this before it has finished, so only m_pPaintManager can be relied on here.
CXTPTabPaintManager* CXTPRibbonPaintManager::CreateTabPaintManager()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    auto* pTabPaintManager = new CXTPTabPaintManager();
    pTabPaintManager->SetAppearanceSet(new CXTPRibbonTabTheme(this));
    pTabPaintManager->SetLayout(CXTPTabPaintManager::davTabLayoutShrinkToFit);
    pTabPaintManager->SetColorSet(new CXTPRibbonTabColorSet());
    pTabPaintManager->m_bFillBackground = FALSE;
    pTabPaintManager->m_nClientFrame = CXTPTabPaintManager::davTabFrameSingleLine;
    pTabPaintManager->m_bFocusRect = FALSE;
    pTabPaintManager->m_bEndEllipsis = FALSE;
    pTabPaintManager->m_bNoPrefix = FALSE;
    pTabPaintManager->m_nToolTipMode = CXTPTabPaintManager::davTabToolTipTruncated;
    pTabPaintManager->m_bClipHeader = FALSE;
    pTabPaintManager->m_rcContentMargin.SetRect(0, pDpi->ScaleY(2), 0, pDpi->ScaleY(2));
    pTabPaintManager->m_rcItemMargin.SetRect(pDpi->ScaleX(4), 0, pDpi->ScaleX(4), 0);
    pTabPaintManager->m_nItemSpacing = pDpi->ScaleX(21);
    pTabPaintManager->m_bClearType = m_pPaintManager != nullptr && m_pPaintManager->m_bClearTypeTextQuality;
    pTabPaintManager->m_bHotTracking = TRUE;
    return pTabPaintManager;
}

int CXTPRibbonPaintManager::GetEditHeight() const
{
    const int nHeight = m_pPaintManager != nullptr ? m_pPaintManager->GetRowHeight() : 0;
    // Keeps edits at 18 pixels or more, also without a paint manager, when the row height counts
    // as 0. A row of 22 stays 22.
    return std::max(nHeight, 18);
}

CXTPResourceImages* CXTPRibbonPaintManager::GetResourceImages()
{
    return DAVGetResourceImages();
}

void CXTPRibbonPaintManager::DrawFrameIcon(CDC* pDC, CXTPRibbonBar* pRibbonBar, CRect rc, HICON hIcon)
{
    if (hIcon == nullptr)
        return;
    if (pRibbonBar != nullptr && pRibbonBar->IsDwmFrame()) {
        // The alpha test is made only when the icon handle differs from the last one, since the
        // caption is repainted far more often than the icon changes.
        if (hIcon != m_hFrameIcon) {
            m_hFrameIcon = hIcon;
            m_bFrameIconAlpha = CXTPImageManager::IsAlphaIcon(hIcon);
        }
        // Drawn straight onto a DWM frame, an icon without alpha would leave its pixels
        // transparent, so it takes the buffered route. Icons with alpha, and all icons on other
        // frames, use the direct call below.
        if (!m_bFrameIconAlpha) {
            DrawOpaqueIcon(pDC, rc, hIcon);
            return;
        }
    }
    ::DrawIconEx(pDC->GetSafeHdc(), rc.left, rc.top, hIcon, rc.Width(), rc.Height(), 0, nullptr, DI_NORMAL);
}

// Draws the title in one of three ways: plain white on a maximized window before Windows 8, themed
// text with a glow where visual styles are active, or plain black if neither applies or the buffer
// cannot be had.
void CXTPRibbonPaintManager::DrawGlassCaptionText(CDC* pDC, CRect rc, const CString& strText, CWnd* pFrame,
                                                  BOOL bActive)
{
    const UINT nFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    const BOOL bMaximized = pFrame != nullptr && (pFrame->GetStyle() & WS_MAXIMIZE) != 0;
    // Version 6.2 is Windows 8; earlier versions darken the caption of a maximized window, where
    // black text would be hard to read.
    if (bMaximized && !DAVGetSystemVersion()->CheckWinVersion(VER_GREATER_EQUAL, 6, 2, VER_PLATFORM_WIN32_NT)) {
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(strText, &rc, nFormat);
        return;
    }

    CXTPWinThemeWrapper theme(TRUE);
    theme.OpenThemeData(pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr, L"WINDOW");
    if (theme.IsAppThemed()) {
        CRect rcBuffer = rc;
        // Widens the buffer at both ends so that the glow around the first and last letters is not
        // cut off at the text rectangle.
        rcBuffer.InflateRect(5, 0);
        BP_PAINTPARAMS params = {sizeof(BP_PAINTPARAMS), 0, nullptr, nullptr};
        HDC hBufferDC = nullptr;
        // DTT_COMPOSITED needs a top-down 32-bit DIB to write alpha into, which is why the buffer
        // is asked for in that format. Its present contents are copied in first, so that the
        // background is kept when the buffer is written back.
        HPAINTBUFFER hBuffer =
            theme.BeginBufferedPaint(pDC->GetSafeHdc(), &rcBuffer, BPBF_TOPDOWNDIB, &params, &hBufferDC);
        if (hBuffer != nullptr && hBufferDC != nullptr) {
            ::BitBlt(hBufferDC, rcBuffer.left, rcBuffer.top, rcBuffer.Width(), rcBuffer.Height(), pDC->GetSafeHdc(),
                     rcBuffer.left, rcBuffer.top, SRCCOPY);
            ::SetTextColor(hBufferDC, RGB(0, 0, 0));
            NONCLIENTMETRICSW ncm = {};
            ncm.cbSize = sizeof(ncm);
            ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
            // The themed text uses the system's caption font, while the two plain paths draw with
            // whatever font the DC holds.
            HFONT hFont = ::CreateFontIndirectW(&ncm.lfCaptionFont);
            HGDIOBJ hOld = ::SelectObject(hBufferDC, hFont);
            DTTOPTS options = {};
            options.dwSize = sizeof(DTTOPTS);
            options.dwFlags = DTT_GLOWSIZE | DTT_COMPOSITED;
            options.iGlowSize = DAVGetDpiHelper()->ScaleX(8);
            RECT rcText = rc;
            // State 1 is the active and 2 the inactive caption, with the same values for both the
            // normal and the maximized part.
            theme.DrawThemeTextEx(hBufferDC, bMaximized ? WP_MAXCAPTION : WP_CAPTION, bActive ? 1 : 2, strText, -1,
                                  nFormat, &rcText, &options);
            ::SelectObject(hBufferDC, hOld);
            ::DeleteObject(hFont);
            // TRUE copies the buffer to the target DC; FALSE would throw the drawn title away.
            theme.EndBufferedPaint(hBuffer, TRUE);
            return;
        }
    }
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->DrawText(strText, &rc, nFormat);
}

// Repaints the system button on top of its open popup where the two overlap, so the button appears
// to lie above the menu. It applies only to popups opened from a ribbon bar with a caption band,
// and only once both windows exist.
void CXTPRibbonPaintManager::DrawSystemButtonOverMenu(CDC* pDC, CXTPPopupBar* pBar, const CRect& rcClient)
{
    CXTPControlPopup* pOwner = pBar != nullptr ? pBar->GetControlPopup() : nullptr;
    CXTPCommandBar* pOwnerBar = pOwner != nullptr ? pOwner->GetParent() : nullptr;
    if (pOwnerBar == nullptr || !pOwnerBar->IsRibbonBar() || pOwnerBar->GetSafeHwnd() == nullptr ||
        pBar->GetSafeHwnd() == nullptr || !static_cast<CXTPRibbonBar*>(pOwnerBar)->HasCaptionBand())
        return;
    CRect rcButton = pOwner->GetRect();
    // The two bars are separate windows, so the rectangle goes through screen coordinates. A
    // button from 0 to 24 in a bar at screen y 200, seen from a popup at y 222, becomes -22 to 2.
    pOwnerBar->ClientToScreen(&rcButton);
    pBar->ScreenToClient(&rcButton);
    CRect rcCommon;
    // The overlap only decides whether to draw; the whole button rectangle is passed, since the
    // part of the image within the popup depends on the full size.
    if (rcCommon.IntersectRect(&rcButton, &rcClient))
        DrawSystemButton(pDC, pOwner, rcButton);
}

// The second column begins at the first visible control that wraps, and its row rectangle is
// returned. Hidden controls are passed over; without a popup or a wrapping control the result is
// an empty rectangle.
CRect CXTPRibbonPaintManager::GetSecondColumnRow(CXTPPopupBar* pBar)
{
    CXTPControls* pControls = pBar != nullptr ? pBar->GetControls() : nullptr;
    for (int i = 0; pControls != nullptr && i < pControls->GetCount(); i++) {
        CXTPControl* pControl = pControls->GetAt(i);
        if (pControl != nullptr && pControl->IsVisible() && pControl->IsWrap())
            return pControl->GetRowRect();
    }
    return CRect();
}

// Tells whether a rectangle reaches into the caption of a ribbon with a DWM frame; on any other
// bar or frame the answer is FALSE.
BOOL IsRectInRibbonCaption(CXTPCommandBar* pBar, const CRect& rc)
{
    if (pBar == nullptr || !pBar->IsRibbonBar())
        return FALSE;
    auto* pRibbonBar = static_cast<CXTPRibbonBar*>(pBar);
    if (!pRibbonBar->IsDwmFrame())
        return FALSE;
    CRect rcCaption = pRibbonBar->GetCaptionRect();
    CXTPRibbonPaintManager* pPaintManager = pRibbonBar->GetRibbonPaintManager();
    // Tabs placed in the caption make the glass area taller: a caption from 0 to 30 with tabs of
    // 24 ends at 54, so a rectangle from 40 to 50 counts as inside it.
    if (pPaintManager != nullptr && pPaintManager->IsTabsInCaption())
        rcCaption.bottom += pRibbonBar->GetTabsHeight();
    CRect rcCommon;
    // Rectangles that merely touch do not intersect, so one that starts exactly at the lower edge
    // is outside, as is an empty one.
    return rcCommon.IntersectRect(&rcCaption, &rc);
}
