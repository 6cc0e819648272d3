/*
 * Hosts toolbars as bands of a rebar control owned by the site. Adding and removing both look the
 * rebar up afresh through DAVReBarOfSite and do nothing without one. The child window stored in a
 * band is the link back to its toolbar, used both to find the band to delete and to answer which
 * bar a band holds.
 */
#include "toolkit/commandbars/DAVReBarHost.h"

#include <commctrl.h>

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"

HWND DAVReBarOfSite(CWnd* pSite)
{
    if (pSite == nullptr || pSite->GetSafeHwnd() == nullptr)
        return nullptr;
    // Any child window could carry this id, so the class name is checked as well before rebar
    // messages are sent to it.
    HWND hReBar = ::GetDlgItem(pSite->GetSafeHwnd(), CXTPCommandBars::davIdReBar);
    wchar_t szClass[64] = {};
    if (hReBar == nullptr || ::GetClassNameW(hReBar, szClass, 64) == 0 || ::lstrcmpiW(szClass, REBARCLASSNAMEW) != 0)
        return nullptr;
    return hReBar;
}

void DAVReBarAddBar(CWnd* pSite, CXTPToolBar* pToolBar)
{
    HWND hReBar = DAVReBarOfSite(pSite);
    if (hReBar == nullptr || pToolBar == nullptr || pToolBar->GetSafeHwnd() == nullptr)
        return;
    // The horizontal size is used twice: for the window itself, and below as the band's minimum
    // and starting size, so the band cannot be made smaller than the bar.
    const CSize sz = pToolBar->CalcDockingLayout(32000, CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeHorz);
    pToolBar->SetWindowPos(nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The dock bar has to let go of the toolbar before the pointer to it is cleared.
    if (CXTPDockBar* pDockBar = pToolBar->GetDockBar())
        pDockBar->RemoveToolBar(pToolBar);
    pToolBar->SetDockBar(nullptr);
    pToolBar->ShowGripper(FALSE);

    REBARBANDINFOW band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
    band.fStyle = RBBS_BREAK | RBBS_GRIPPERALWAYS;
    band.hwndChild = pToolBar->GetSafeHwnd();
    band.cxMinChild = sz.cx;
    band.cyMinChild = sz.cy;
    band.cx = sz.cx;
    band.wID = pToolBar->GetBarID();
    ::SendMessageW(hReBar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}

void DAVReBarRemoveBar(CWnd* pSite, CXTPToolBar* pToolBar)
{
    HWND hReBar = DAVReBarOfSite(pSite);
    if (hReBar == nullptr || pToolBar == nullptr || pToolBar->GetSafeHwnd() == nullptr)
        return;
    // Bands are matched by child window and not by id. The search returns after the first
    // deletion, as the remaining indexes are no longer valid.
    for (int nBand = static_cast<int>(::SendMessageW(hReBar, RB_GETBANDCOUNT, 0, 0)) - 1; nBand >= 0; nBand--) {
        REBARBANDINFOW band = {};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD;
        if (::SendMessageW(hReBar, RB_GETBANDINFOW, static_cast<WPARAM>(nBand), reinterpret_cast<LPARAM>(&band)) &&
            band.hwndChild == pToolBar->GetSafeHwnd()) {
            ::SendMessageW(hReBar, RB_DELETEBAND, static_cast<WPARAM>(nBand), 0);
            return;
        }
    }
}

CXTPToolBar* DAVReBarBandBar(HWND hReBar, int nBand)
{
    if (hReBar == nullptr)
        return nullptr;
    REBARBANDINFOW band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD;
    if (!::SendMessageW(hReBar, RB_GETBANDINFOW, static_cast<WPARAM>(nBand), reinterpret_cast<LPARAM>(&band)))
        return nullptr;
    // FromHandlePermanent finds only windows already attached to a CWnd object, so a foreign child
    // window gives null, as does one that is no CXTPToolBar.
    return dynamic_cast<CXTPToolBar*>(CWnd::FromHandlePermanent(band.hwndChild));
}
