/*
 * Draws drop shadows beside popups and controls with small windows of their own: a strip on the
 * right, a strip below and, for popups with a complex region, a single corner pixel. SetShadow and
 * SetControlShadow go through CreateShadow, which places the window, fits it to its neighbours,
 * shows it and hooks the owner's messages. With alpha support a size change builds and uploads a
 * translucent image; otherwise painting fills a solid colour. Each shadow holds a reference on the
 * manager, which keeps the shadows in a list until DestroyShadow takes them out, on request or
 * when the owner window is destroyed.
 */
#include "toolkit/foundation/CXTPShadowManager.h"

#include <algorithm>

#include "platform/classlib/CException.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CRgn.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPWinDwmWrapper.h"
#include "toolkit/foundation/DAVMake32BitInfo.h"

namespace {

CXTPShadowManager::PFNLAYEREDBLENDQUERY g_pfnLayeredBlendQuery = nullptr;

DWORD ShadowPixel(int nAlpha, COLORREF clr, int nNumerator, int nDenominator)
{
    // Scales the colour by the fraction and swaps red and blue, because a COLORREF has red in its
    // low byte and a 32-bit pixel has blue there. Alpha 60 with RGB(128, 0, 0) and 2/4 gives
    // 0x3C400000.
    const DWORD r = GetRValue(clr) * nNumerator / nDenominator;
    const DWORD g = GetGValue(clr) * nNumerator / nDenominator;
    const DWORD b = GetBValue(clr) * nNumerator / nDenominator;
    return (static_cast<DWORD>(nAlpha) << 24) | (r << 16) | (g << 8) | b;
}

CRect WindowRectOf(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

} // namespace

// Shadow window.

BEGIN_MESSAGE_MAP(CXTPShadowManager::CShadowWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CXTPShadowManager::CShadowWnd::CShadowWnd(CXTPShadowManager* pManager) : m_pManager(pManager)
{
    // Keeps the manager alive as long as any shadow exists; the destructor gives the reference
    // back.
    m_pManager->InternalAddRef();
}

CXTPShadowManager::CShadowWnd::~CShadowWnd()
{
    try {
        DAVGetHookManager()->RemoveAll(this);
    } catch (CException* e) {
        e->Delete(); // the hook manager has already ended with the process
    }
    if (m_hWnd != nullptr)
        DestroyWindow();
    // Comes last because it may drop the final reference, and the manager is needed until the
    // window is gone.
    m_pManager->InternalRelease();
}

BOOL CXTPShadowManager::CShadowWnd::Create(int nKind, CRect rcOwner)
{
    const BOOL bAlpha = m_pManager->IsAlphaShadow();
    // The window is made once, hidden and with no size; a later call only moves it. m_pOwner has
    // to be set before, since the parent is taken from it.
    if (m_hWnd == nullptr) {
        LPCTSTR lpszClass = AfxRegisterWndClass(m_pManager->m_bUseSaveBits ? CS_SAVEBITS | CS_OWNDC : 0,
                                                ::LoadCursorW(nullptr, IDC_ARROW), nullptr);
        const HWND hParent = m_pOwner != nullptr ? ::GetParent(m_pOwner->m_hWnd) : nullptr;
        if (lpszClass == nullptr || !CreateEx(bAlpha ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW, lpszClass,
                                              L"", WS_POPUP, 0, 0, 0, 0, hParent, nullptr))
            return FALSE;
    }
    SetWindowRgn(nullptr, FALSE);
    m_bRegionSet = FALSE;
    // Set before SetWindowPos below, whose size message makes OnSize build the image for this
    // kind.
    m_nKind = nKind;
    const int s = m_pManager->GetShadowSize();
    CRect rc;
    // For an owner from (100,100) to (300,200) and size 4, the right strip is (300,104)-(304,200)
    // and the bottom one (104,200)-(304,204), which also fills the outer corner. The corner shadow
    // is the owner's own last pixel, (299,199)-(300,200).
    switch (nKind) {
    case xtpShadowRight:
        rc.SetRect(rcOwner.right, rcOwner.top + s, rcOwner.right + s, rcOwner.bottom);
        break;
    case xtpShadowBottom:
        rc.SetRect(rcOwner.left + s, rcOwner.bottom, rcOwner.right + s, rcOwner.bottom + s);
        break;
    default:
        rc.SetRect(rcOwner.right - 1, rcOwner.bottom - 1, rcOwner.right, rcOwner.bottom);
        break;
    }
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    return TRUE;
}

void CXTPShadowManager::CShadowWnd::ExcludeRect(CRect rcScreen)
{
    if (m_hWnd == nullptr)
        return;
    const CRect rcWindow = WindowRectOf(m_hWnd);
    CRect rcCut;
    if (!rcCut.IntersectRect(rcWindow, rcScreen))
        return;
    // Window regions use coordinates relative to the window. The popup has no border, so its
    // client rectangle matches the whole window.
    rcCut.OffsetRect(-rcWindow.left, -rcWindow.top);
    CRect rcClient;
    GetClientRect(&rcClient);
    HRGN hRegion = ::CreateRectRgnIndirect(&rcClient);
    HRGN hCut = ::CreateRectRgnIndirect(&rcCut);
    ::CombineRgn(hRegion, hRegion, hCut, RGN_DIFF);
    ::DeleteObject(hCut);
    // On success the system owns the region and it must not be deleted; only a refused one is
    // still ours.
    if (SetWindowRgn(hRegion, TRUE) == 0)
        ::DeleteObject(hRegion);
    m_bRegionSet = TRUE;
}

std::vector<DWORD> CXTPShadowManager::CShadowWnd::BuildAlphaImage(CSize size) const
{
    return BuildAlphaImage(m_nKind, size, m_pManager->GetShadowColor(),
                           (m_pManager->GetFlags() & xtpShadowAlwaysShow) != 0);
}

std::vector<DWORD> CXTPShadowManager::CShadowWnd::BuildAlphaImage(int nKind, CSize size, COLORREF clr, BOOL bHalfDark)
{
    if (size.cx <= 0 || size.cy <= 0)
        return {};
    std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * size.cy, 0);
    // The factor halves the strength when bHalfDark is set: the darkest strip pixel has alpha 4 *
    // 15 = 60 instead of 4 * 30 = 120.
    const int d = bHalfDark ? 1 : 2;
    const int nStep = 3 * d, nUnit = 15 * d;
    auto at = [&](int x, int y) -> DWORD& { return pixels[static_cast<size_t>(y) * size.cx + x]; };

    if (nKind == xtpShadowCorner) {
        at(0, 0) = ShadowPixel(60 * d, clr, 1, 1);
    } else if (nKind == xtpShadowBottom) {
        // The strip fades downwards and towards both ends. At full strength the top row runs 24,
        // 48, 72, 96 over the first four columns and then stays at 120, while the fourth row stays
        // at 30 in the middle. Rows past the fourth remain transparent.
        for (int r = 0; r < 4 && r < size.cy; r++) {
            for (int x = 0; x < size.cx; x++) {
                // c counts from 1 at an end column to 4 four columns in.
                const int c = std::min(std::min(x + 1, static_cast<int>(size.cx) - x), 5);
                if (c <= 4)
                    at(x, r) = ShadowPixel(c * (4 - r) * nStep, clr, c * (4 - r), 20);
                else
                    at(x, r) = ShadowPixel((4 - r) * nUnit, clr, 4 - r, 4);
            }
        }
    } else {
        for (int y = 0; y < size.cy; y++) {
            for (int k = 0; k < 4 && k < size.cx; k++) {
                // Only the top end fades here; at the lower end the bottom strip carries the
                // shadow on.
                if (y < 4) {
                    const int t = y + 1;
                    at(k, y) = ShadowPixel(t * (4 - k) * nStep, clr, t * (4 - k), 20);
                } else {
                    at(k, y) = ShadowPixel((4 - k) * nUnit, clr, 4 - k, 4);
                }
            }
        }
    }
    return pixels;
}

void CXTPShadowManager::CShadowWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The image depends on the size, so it is rebuilt with each size message. A shadow without an
    // owner is being taken down and is skipped.
    if (cx != 0 && cy != 0 && m_pManager->IsAlphaShadow() && m_pOwner != nullptr)
        UpdateLayered(CSize(cx, cy));
}

void CXTPShadowManager::CShadowWnd::UpdateLayered(CSize size)
{
    const std::vector<DWORD> pixels = BuildAlphaImage(size);
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemDC = ::CreateCompatibleDC(hScreen);
    BITMAPINFO bmi = DAVMake32BitInfo(size.cx, size.cy);
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hMemDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap != nullptr && pBits != nullptr && !pixels.empty()) {
        DWORD* pTarget = static_cast<DWORD*>(pBits);
        // The image is built top row first, while the bitmap is filled from its last row: with a
        // height of 4, row 0 goes to row 3.
        for (int y = 0; y < size.cy; y++) {
            for (int x = 0; x < size.cx; x++)
                pTarget[static_cast<size_t>(size.cy - 1 - y) * size.cx + x] =
                    pixels[static_cast<size_t>(y) * size.cx + x];
        }
        HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
        SIZE szWindow = {size.cx, size.cy};
        POINT ptSource = {0, 0};
        // The constant alpha of 255 leaves the translucency to the pixels alone. The null position
        // in the call below keeps the window where it is.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        m_pManager->m_pfnUpdateLayeredWindow(m_hWnd, nullptr, nullptr, &szWindow, hMemDC, &ptSource, 0, &blend,
                                             ULW_ALPHA);
        ::SelectObject(hMemDC, hOld);
    }
    // The old bitmap was selected back first, as GDI does not delete one that is still selected
    // into a device context.
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(nullptr, hScreen);
}

void CXTPShadowManager::CShadowWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, m_pManager->IsAlphaShadow() ? RGB(0, 0, 0) : DAVGetColorManager()->GetColor(COLOR_BTNSHADOW));
}

int CXTPShadowManager::CShadowWnd::BeforeWindowProc(HWND /*hWnd*/, UINT nMessage, WPARAM& wParam, LPARAM& /*lParam*/,
                                                    LRESULT& /*lResult*/)
{
    // The messages seen here are the owner's, while m_hWnd is the shadow's. SW_SHOWNA shows the
    // shadow without taking activation from the popup.
    if (nMessage == WM_SHOWWINDOW && m_hWnd != nullptr) {
        ShowWindow(wParam ? SW_SHOWNA : SW_HIDE);
    } else if (nMessage == WM_DESTROY && m_pOwner != nullptr) {
        // The hook is removed while this object still exists, since the next call deletes it.
        DAVGetHookManager()->Remove(m_pOwner->m_hWnd, this);
        m_pManager->DestroyShadow(this); // deletes this
    }
    // The object may be gone by now, so no member may be touched after the branches above.
    return xtpNotHandled;
}

// Manager.

CXTPShadowManager::CXTPShadowManager() : m_pShadows(new CShadowList)
{
    // Looked up at run time, so a system without the function gets solid shadows. The module
    // handle is not counted and needs no release.
    HMODULE hUser32 = ::GetModuleHandleW(L"USER32");
    if (hUser32 != nullptr)
        m_pfnUpdateLayeredWindow = reinterpret_cast<PFNUPDATELAYEREDWINDOW>(
            reinterpret_cast<void*>(::GetProcAddress(hUser32, "UpdateLayeredWindow")));
    const PFNLAYEREDBLENDQUERY pfnBlends =
        g_pfnLayeredBlendQuery != nullptr ? g_pfnLayeredBlendQuery : &CXTPShadowManager::LayeredWindowsBlend;
    // Decided once per manager: a query function set later, or a later change of composition, does
    // not affect this one.
    m_bAlphaShadow = m_pfnUpdateLayeredWindow != nullptr && !CXTPColorManager::IsLowResolution() && pfnBlends();
}

BOOL CXTPShadowManager::LayeredWindowsBlend()
{
    return CXTPWinDwmWrapper().IsCompositionEnabled();
}

void CXTPShadowManager::SetLayeredBlendQuery(PFNLAYEREDBLENDQUERY pfnQuery)
{
    // Null brings back the built-in composition test for managers created afterwards.
    g_pfnLayeredBlendQuery = pfnQuery;
}

CXTPShadowManager::~CXTPShadowManager()
{
    delete m_pShadows;
}

void CXTPShadowManager::SetShadow(CWnd* pPopup, CRect rcExclude, int nGroupKey)
{
    if (pPopup == nullptr || pPopup->m_hWnd == nullptr)
        return;
    // Unless shadows are forced, they appear only with alpha support and with the user's drop
    // shadow setting turned on.
    if ((m_dwFlags & xtpShadowAlwaysShow) == 0) {
        BOOL bDropShadow = FALSE;
        if (!m_bAlphaShadow || !::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bDropShadow, 0) || !bDropShadow)
            return;
    }
    const CRect rcPopup = WindowRectOf(pPopup->m_hWnd);
    CreateShadow(xtpShadowBottom, rcPopup, rcExclude, pPopup, FALSE, nGroupKey);
    CreateShadow(xtpShadowRight, rcPopup, rcExclude, pPopup, FALSE, nGroupKey);
    // GetWindowRgn copies into an existing region, so an empty one is made to receive it. A plain
    // rectangular popup gets no corner shadow.
    HRGN hRegion = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(pPopup->m_hWnd, hRegion) == COMPLEXREGION)
        CreateShadow(xtpShadowCorner, rcPopup, rcExclude, pPopup, FALSE, nGroupKey);
    ::DeleteObject(hRegion);
}

void CXTPShadowManager::SetControlShadow(CRect rcControl, CWnd* pOwner)
{
    // Both of the lowest flag bits have to be set, not just one.
    if ((m_dwFlags & 3) != 3 || pOwner == nullptr)
        return;
    // The empty exclusion rectangle meets no window, so ExcludeRect returns without cutting
    // anything.
    CreateShadow(xtpShadowBottom, rcControl, CRect(0, 0, 0, 0), pOwner, TRUE, 0);
    CreateShadow(xtpShadowRight, rcControl, CRect(0, 0, 0, 0), pOwner, TRUE, 0);
}

CXTPShadowManager::CShadowWnd* CXTPShadowManager::CreateShadow(int nKind, CRect rcOwner, CRect rcExclude, CWnd* pOwner,
                                                               BOOL bControlShadow, int nGroupKey)
{
    CShadowWnd* pShadow = new CShadowWnd(this);
    // These fields are filled before Create, which reads the owner for the parent window and,
    // through OnSize, for the image.
    pShadow->m_pOwner = pOwner;
    pShadow->m_bControlShadow = bControlShadow;
    pShadow->m_nGroupKey = nGroupKey;
    pShadow->Create(nKind, rcOwner);

    // Fitting comes before the exclusions below, because ExcludeRect works from the window's
    // current rectangle.
    AdjustShadow(pShadow);
    m_pShadows->AddTail(pShadow);

    if (m_dwFlags & xtpShadowExcludeRect)
        pShadow->ExcludeRect(rcExclude);
    for (POSITION pos = m_pShadows->GetHeadPosition(); pos != nullptr;) {
        CShadowWnd* pOther = m_pShadows->GetNext(pos);
        if (pOther->m_pOwner == nullptr || pOther->m_pOwner->m_hWnd == nullptr || pOther->m_nGroupKey != nGroupKey)
            continue;
        // The corner pixel lies inside its own owner, so excluding that owner would remove it
        // entirely.
        if (nKind == xtpShadowCorner && pOther->m_pOwner == pOwner)
            continue;
        pShadow->ExcludeRect(WindowRectOf(pOther->m_pOwner->m_hWnd));
    }

    if (pShadow->m_hWnd != nullptr) {
        // A shadow of a topmost popup has to be topmost as well, or it would fall behind ordinary
        // windows. This call is also what first shows it.
        const BOOL bTopMost =
            pOwner != nullptr && pOwner->m_hWnd != nullptr && (pOwner->GetExStyle() & WS_EX_TOPMOST) != 0;
        ::SetWindowPos(pShadow->m_hWnd, bTopMost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    // From here on the shadow follows the owner's show, hide and destroy messages through
    // BeforeWindowProc.
    if (pOwner != nullptr && pOwner->m_hWnd != nullptr)
        DAVGetHookManager()->SetHook(pOwner->m_hWnd, pShadow);
    return pShadow;
}

void CXTPShadowManager::AdjustShadow(CShadowWnd* pShadow)
{
    if (pShadow->m_hWnd == nullptr || pShadow->m_nKind == xtpShadowCorner)
        return;
    CRect rc = WindowRectOf(pShadow->m_hWnd);
    const CRect rcStart = rc;
    for (POSITION pos = m_pShadows->GetHeadPosition(); pos != nullptr;) {
        CShadowWnd* pOther = m_pShadows->GetNext(pos);
        if (pOther->m_hWnd == nullptr || pOther->m_nKind == pShadow->m_nKind)
            continue;
        const CRect rcOther = WindowRectOf(pOther->m_hWnd);
        if (pShadow->m_nKind == xtpShadowBottom) {
            // The bottom strip starts on the last pixel column of a right strip that passes it
            // above and below. It is lengthened to the left across that strip: with a width of 4,
            // a left edge of 303 becomes 303 - 9 = 294.
            if (pOther->m_nKind == xtpShadowRight && rc.left + 1 == rcOther.right && rcOther.top < rc.top &&
                rcOther.bottom > rc.bottom)
                rc.left -= 2 * rcOther.Width() + 1;
        } else if (rc.top + 1 == rcOther.bottom && rcOther.left < rc.right && rc.right < rcOther.right) {
            // The same for a right strip that starts on the last row of a bottom strip: a height
            // of 4 raises its top by 8.
            rc.top -= 2 * rcOther.Height();
        }
    }
    // Resizing sends a size message and rebuilds the image, so it is done only after a change.
    if (rc != rcStart)
        pShadow->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void CXTPShadowManager::DestroyShadow(CShadowWnd* pShadow)
{
    if (pShadow == nullptr)
        return;
    if (pShadow->m_hWnd != nullptr)
        pShadow->ShowWindow(SW_HIDE);
    // Clearing the owner first keeps messages sent while the window is destroyed from acting on
    // the popup.
    pShadow->m_pOwner = nullptr;
    POSITION pos = m_pShadows->Find(pShadow);
    if (pos != nullptr)
        m_pShadows->RemoveAt(pos);
    if (pShadow->m_hWnd != nullptr)
        pShadow->DestroyWindow();
    delete pShadow;
}

void CXTPShadowManager::RemoveShadows(CWnd* pPopup)
{
    // The manager may lose its last reference with the last shadow.
    InternalAddRef();
    // GetNext moves the position on before the entry is handled, so DestroyShadow can remove the
    // current entry without breaking the walk.
    for (POSITION pos = m_pShadows->GetHeadPosition(); pos != nullptr;) {
        CShadowWnd* pShadow = m_pShadows->GetNext(pos);
        if (pShadow->m_pOwner != pPopup)
            continue;
        // Unhooked first, so the popup's messages no longer reach a shadow about to be deleted.
        if (pPopup != nullptr && pPopup->m_hWnd != nullptr)
            DAVGetHookManager()->Remove(pPopup->m_hWnd, pShadow);
        DestroyShadow(pShadow);
    }
    // May delete the manager, so nothing can follow it here.
    InternalRelease();
}

void CXTPShadowManager::OffsetShadows(CWnd* pPopup, CSize szDelta)
{
    if (pPopup == nullptr || pPopup->m_hWnd == nullptr)
        return;
    const BOOL bRTL = (pPopup->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    for (POSITION pos = m_pShadows->GetHeadPosition(); pos != nullptr;) {
        CShadowWnd* pShadow = m_pShadows->GetNext(pos);
        // Only popup shadows move; those of controls inside the window stay as they are.
        if (pShadow->m_pOwner != pPopup || pShadow->m_hWnd == nullptr || pShadow->m_bControlShadow)
            continue;
        // The old region was cut for the former size and would clip a strip that grows.
        pShadow->SetWindowRgn(nullptr, FALSE);
        pShadow->m_bRegionSet = FALSE;
        CRect rc = WindowRectOf(pShadow->m_hWnd);
        int x = rc.left, y = rc.top, cx = rc.Width(), cy = rc.Height();
        // szDelta is the popup's growth. For 20 by 10 the right strip moves 20 right and gets 10
        // taller, and the bottom strip moves 10 down and gets 20 wider. In a right-to-left layout
        // the popup grows to the left, so the right strip keeps its x and the bottom strip starts
        // 20 further left.
        switch (pShadow->m_nKind) {
        case xtpShadowRight:
            if (!bRTL)
                x += szDelta.cx;
            cy += szDelta.cy;
            break;
        case xtpShadowBottom:
            if (bRTL)
                x -= szDelta.cx;
            y += szDelta.cy;
            cx += szDelta.cx;
            break;
        default:
            if (!bRTL)
                x += szDelta.cx;
            y += szDelta.cy;
            break;
        }
        pShadow->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
