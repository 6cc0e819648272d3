/*
 * Supplies the measuring and the caption drawing that frame themes share. Frame rectangles are in
 * window coordinates, with the window's top left corner at (0, 0). Icon and button drawing take
 * the caption rectangle by reference and cut off the part they use: the icon moves the left edge,
 * the buttons the right one. The text is drawn into the rectangle it is given, so icon and buttons
 * have to come first. Sizes start from system values, and RefreshMetrics then reads most of them
 * from the style.
 */
#include "toolkit/themes/CXTPFramePaintManager.h"

#include <algorithm>

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFrameWnd.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"

CXTPFramePaintManager::CXTPFramePaintManager(CXTPPaintManager* pPaintManager)
    : m_nCaptionHeight(::GetSystemMetrics(SM_CYCAPTION)), m_pPaintManager(pPaintManager)
{
    const int cy = ::GetSystemMetrics(SM_CYSIZE);
    m_szCaptionButton = CSize(cy, cy);
    m_szChildCaptionButton = CSize(cy, cy);
}

CXTPFramePaintManager::~CXTPFramePaintManager() = default;

CRect CXTPFramePaintManager::GetCaptionBandRect(CXTPCommandBarsFrameHook* pHook)
{
    HWND hWnd = pHook != nullptr ? pHook->GetSiteHwnd() : nullptr;
    if (hWnd == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rcWindow;
    CRect rcClient;
    GetFrameRects(hWnd, rcWindow, rcClient);
    const CRect rcBorder = CalcFrameBorder(pHook);
    // The band ends where the client area starts. A window 800 wide with a border of 8 and its
    // client area 31 below the window's top gives (8, 8, 792, 31).
    return CRect(rcWindow.left + rcBorder.left, rcWindow.top + rcBorder.top, rcWindow.right - rcBorder.right,
                 rcClient.top);
}

void CXTPFramePaintManager::GetFrameRects(HWND hWnd, CRect& rcWindow, CRect& rcClient)
{
    ::GetWindowRect(hWnd, &rcWindow);
    ::GetClientRect(hWnd, &rcClient);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcClient), 2);
    // The client rectangle has to move first: the next line sets the window's left and top to 0,
    // and the offset would be lost.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
}

CRect CXTPFramePaintManager::CalcFrameBorder(CXTPCommandBarsFrameHook* pHook)
{
    HWND hWnd = pHook != nullptr ? pHook->GetSiteHwnd() : nullptr;
    if (hWnd == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    CRect rcAdjusted = rcWindow;
    ::AdjustWindowRectEx(&rcAdjusted, pHook->GetFrameStyle(), FALSE, pHook->GetFrameExStyle());
    // AdjustWindowRectEx grows the rectangle outwards by the border, so a left edge going from 100
    // to 92 means a thickness of 8. The left side is measured because a caption adds to the top
    // only; the same value then serves all four sides.
    const int n = rcWindow.left - rcAdjusted.left;
    return CRect(n, n, n, n);
}

CSize CXTPFramePaintManager::GetCaptionButtonSize(int /*nId*/, HWND hwndFrame)
{
    // Child windows, such as MDI child frames, have a button size of their own. RefreshMetrics
    // does not touch it, so the style's CaptionButtonSize applies to other frames only.
    if (hwndFrame != nullptr && (::GetWindowLongW(hwndFrame, GWL_STYLE) & WS_CHILD) != 0)
        return m_szChildCaptionButton;
    return m_szCaptionButton;
}

void CXTPFramePaintManager::RefreshMetrics()
{
    // The style's values are written for 96 DPI; without a loaded style the
    // current values stay (unscaled and scaled again).
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    LPCTSTR lpszSection = L"CommandBars.Frame";
    m_rcIconMargin = pDpi->ScaleRect(DAVIniRect(lpszSection, L"IconMargin", pDpi->UnscaleRect(m_rcIconMargin)));
    m_rcCaptionButtonMargin =
        pDpi->ScaleRect(DAVIniRect(lpszSection, L"CaptionButtonMargin", pDpi->UnscaleRect(m_rcCaptionButtonMargin)));
    m_szCaptionButton =
        pDpi->ScaleSize(DAVIniSize(lpszSection, L"CaptionButtonSize", pDpi->UnscaleSize(m_szCaptionButton)));
    m_nCaptionHeight = pDpi->ScaleY(DAVIniInt(lpszSection, L"CaptionHeight", pDpi->UnscaleY(m_nCaptionHeight)));
    m_bCaptionCentered = DAVIniInt(lpszSection, L"CaptionCenterAligned", m_bCaptionCentered);
}

void CXTPFramePaintManager::FillCaptionBackground(CDC* pDC, CRect rc, HWND /*hwndFrame*/, BOOL bActive)
{
    if (pDC != nullptr)
        pDC->FillSolidRect(rc, m_clrFrameCaption[bActive ? 0 : 1]);
}

namespace {

// The system values the caption icon uses, read once per process.
struct FRAME_METRICS
{
    int nCyBorder = ::GetSystemMetrics(SM_CYBORDER);
    int nCyCaption = ::GetSystemMetrics(SM_CYCAPTION);
    int nCyFrame = ::GetSystemMetrics(SM_CYFRAME);
    int nCxSmIcon = ::GetSystemMetrics(SM_CXSMICON);
    int nCySmIcon = ::GetSystemMetrics(SM_CYSMICON);
};

const FRAME_METRICS& FrameMetrics()
{
    // Filled at the first call, not at program start. A later change of the system metrics is not
    // seen.
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<FRAME_METRICS>());
    return *static_cast<const FRAME_METRICS*>(holder.GetInstance());
}

} // namespace

// Tries the window's own icon, its class's, the drag icon and last the stock application icon. The
// caller must not destroy the result, which belongs to the window, its class or the system.
HICON CXTPFramePaintManager::GetFrameSmallIcon(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    const DWORD dwExStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_EXSTYLE));
    // Windows without a system menu and tool windows show no icon in their caption.
    if (!(dwStyle & WS_SYSMENU) || (dwExStyle & WS_EX_TOOLWINDOW))
        return nullptr;
    HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_SMALL, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICONSM));
    // WS_DLGFRAME without WS_BORDER is a dialog frame, which is not asked for a drag icon. An
    // ordinary caption has both bits and passes this test.
    if (hIcon == nullptr && !((dwStyle & WS_DLGFRAME) && !(dwStyle & WS_BORDER)) &&
        !(dwExStyle & WS_EX_DLGMODALFRAME)) {
        DWORD_PTR dwResult = 0;
        // The wait is limited to 100 ms. On a timeout hIcon stays null and the stock icon is used.
        if (::SendMessageTimeoutW(hWnd, WM_QUERYDRAGICON, 0, 0, SMTO_NORMAL, 100, &dwResult))
            hIcon = reinterpret_cast<HICON>(dwResult);
    }
    if (hIcon == nullptr)
        hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    return hIcon;
}

HICON CXTPFramePaintManager::GetFrameLargeIcon(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hWnd, WM_GETICON, ICON_BIG, 0));
    if (hIcon == nullptr)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(hWnd, GCLP_HICON));
    return hIcon;
}

void CXTPFramePaintManager::DrawFrameIcon(CDC* pDC, CXTPCommandBarsFrameHook* pHook, CRect& rc)
{
    if (pDC == nullptr)
        return;
    // An icon set on the theme takes the place of the window's own.
    HICON hIcon = m_hFrameIcon;
    CSize szIcon = m_szFrameIcon;
    if (hIcon != nullptr) {
        // A size of 0 by 0 means the icon's own size, read from its bitmap.
        if (szIcon.cx == 0 && szIcon.cy == 0) {
            ICONINFO info = {};
            if (::GetIconInfo(hIcon, &info)) {
                BITMAP bm = {};
                ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
                szIcon = CSize(bm.bmWidth, bm.bmHeight);
                // GetIconInfo makes new bitmaps that the caller owns; without these deletes each
                // paint would leak GDI objects.
                if (info.hbmColor != nullptr)
                    ::DeleteObject(info.hbmColor);
                if (info.hbmMask != nullptr)
                    ::DeleteObject(info.hbmMask);
            }
        }
    } else {
        hIcon = pHook != nullptr ? GetFrameSmallIcon(pHook->GetSiteHwnd()) : nullptr;
        szIcon = CSize(FrameMetrics().nCxSmIcon, FrameMetrics().nCySmIcon);
    }
    // With no icon rc stays unchanged, so the text starts at the band's left edge.
    if (hIcon == nullptr)
        return;
    const int x = rc.left + m_rcIconMargin.left;
    // Centres the icon: a band 30 high and an icon 16 high leave 7 above it.
    const int y = rc.top + (rc.Height() - szIcon.cy) / 2;
    HDC hDC = pDC->GetSafeHdc();
    // On a mirrored device context the icon would come out flipped, so bitmap orientation is
    // preserved for this one call and the old layout put back after it.
    const DWORD dwLayout = ::GetLayout(hDC);
    if (dwLayout & LAYOUT_RTL)
        ::SetLayout(hDC, dwLayout | LAYOUT_BITMAPORIENTATIONPRESERVED);
    ::DrawIconEx(hDC, x, y, hIcon, szIcon.cx, szIcon.cy, 0, nullptr, DI_NORMAL);
    if (dwLayout & LAYOUT_RTL)
        ::SetLayout(hDC, dwLayout);
    // The text starts after both margins: with margins of 4 and 2, an icon 16 wide moves the left
    // edge by 22.
    rc.left += szIcon.cx + m_rcIconMargin.right + m_rcIconMargin.left;
}

void CXTPFramePaintManager::DrawCaptionButtons(CDC* pDC, CXTPCommandBarsFrameHook* pHook, CRect& rc)
{
    if (pHook == nullptr)
        return;
    for (int i = 0; i < pHook->GetCaptionButtonCount(); i++) {
        CXTPControl* pButton = pHook->GetCaptionButton(i);
        // A hidden button is not drawn and takes no room from the title.
        if (!pButton->IsVisible())
            continue;
        const CRect rcButton = pButton->GetRect();
        // A disabled button is passed on as not active, just like a button on an inactive frame.
        DrawCaptionButton(pDC, rcButton, pButton->GetID(), pButton == pHook->GetHotButton(),
                          pButton == pHook->GetPressedButton(), pButton->GetEnabled() && pHook->IsFrameActive());
        // Keeps the leftmost edge whatever the order of the buttons: left edges at 760, 700 and
        // 730 leave rc.right at 700.
        rc.right = std::min(static_cast<int>(rc.right), static_cast<int>(rcButton.left));
    }
}

void CXTPFramePaintManager::DrawCaptionText(CDC* pDC, CRect rc, HWND hwndFrame, BOOL bActive)
{
    if (pDC == nullptr || hwndFrame == nullptr)
        return;
    // DT_NOPREFIX draws an ampersand in a title as it is instead of underlining the next letter.
    const UINT nFlagsLeft = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    const UINT nFlags = m_bCaptionCentered ? nFlagsLeft | DT_CENTER : nFlagsLeft;
    // Read past any subclassing so the window's own text is drawn.
    const int nLength = static_cast<int>(::DefWindowProcW(hwndFrame, WM_GETTEXTLENGTH, 0, 0));
    CString strTitle;
    if (nLength > 0) {
        LPWSTR pBuffer = strTitle.GetBuffer(nLength + 1);
        ::DefWindowProcW(hwndFrame, WM_GETTEXT, nLength + 1, reinterpret_cast<LPARAM>(pBuffer));
        // ReleaseBuffer finds the length again, since WM_GETTEXTLENGTH may report more characters
        // than are copied.
        strTitle.ReleaseBuffer();
    }
    pDC->SetBkMode(TRANSPARENT);
    CXTPFontDC font(pDC, m_fontFrameCaption.GetSafeHandle() != nullptr ? &m_fontFrameCaption : nullptr);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const BOOL bBackstage = m_pPaintManager != nullptr && m_pPaintManager->m_bBackstageShown;
    if (bBackstage) {
        // The title moves right of the backstage's command column and keeps
        // clear of the caption buttons.
        pDC->SetTextColor(m_clrFrameCaption[bActive ? 5 : 6]);
        const int nMenuWidth = m_pPaintManager->m_nBackstageMenuWidth;
        if (rc.left < nMenuWidth) {
            // With a menu 130 wide and rc.left at 40, the shift at 96 DPI is 130 + 5 - 40 = 95, so
            // the title starts at 135. The right edge moves as well and is limited below.
            const int nShift = nMenuWidth + pDpi->ScaleX(5) - rc.left;
            rc.left += nShift;
            rc.right += nShift;
        }
        CRect rcClient;
        ::GetClientRect(hwndFrame, &rcClient);
        // Leaves room for three caption buttons: a client width of 800 and buttons 30 wide give a
        // limit of 800 - 90 - 5 = 705.
        rc.right = std::min(static_cast<int>(rc.right),
                            static_cast<int>(rcClient.Width() - 3 * m_szCaptionButton.cx - pDpi->ScaleX(5)));
    } else {
        pDC->SetTextColor(m_clrFrameCaption[bActive ? 2 : 3]);
    }

    // "Document - Application": the application part may have a colour of its own.
    CString strApp;
    if (::GetWindowLongW(hwndFrame, GWL_STYLE) & FWS_PREFIXTITLE) {
        // FromHandlePermanent makes no temporary wrapper and returns null for a window without a
        // C++ object; the cast passes that null on, and the title is then drawn in one piece.
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hwndFrame)))
            strApp = pFrame->GetTitle();
    }
    // The title is split only if it ends with the application's title and the window is not laid
    // out right to left, since the second part is placed by moving the left edge.
    const BOOL bSplit = !strApp.IsEmpty() && strTitle.GetLength() >= strApp.GetLength() &&
                        strTitle.Right(strApp.GetLength()) == strApp &&
                        !(::GetWindowLongW(hwndFrame, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    if (!bSplit) {
        pDC->DrawText(strTitle, &rc, nFlags);
        return;
    }
    // For "Report - Editor" and the application title "Editor" this is "Report - ", separator
    // included.
    const CString strDocument = strTitle.Left(strTitle.GetLength() - strApp.GetLength());
    // A split title is left-aligned even when centring is on, because the application part is
    // placed by the width of this one.
    pDC->DrawText(strDocument, &rc, nFlagsLeft);
    rc.left += pDpi->ScaleX(2) + pDC->GetTextExtent(strDocument).cx;
    // With 5 scaled pixels or less remaining, the application part is left out.
    if (rc.left < rc.right - pDpi->ScaleX(5)) {
        // An inactive frame keeps the colour set above, so both parts look the same.
        if (bActive)
            pDC->SetTextColor(m_clrFrameCaption[bBackstage ? 7 : 4]);
        pDC->DrawText(strApp, &rc, nFlagsLeft);
    }
}
