/*
 * Keeps one owned placement record per bar and carries saved positions over to the present screen.
 * On saving, the caller fills records obtained from Add, and SaveState writes them followed by a
 * summary with the screen size. On loading, LoadState must run first: it reads the summary,
 * decides whether to scale and hands itself to the records' own loading. AdjustPoint and
 * AdjustRect then use those sizes to scale a position and pull it back towards the nearest
 * monitor's work area.
 */
#include "toolkit/commandbars/CXTPCommandBarsLayoutState.h"

#include <algorithm>

#include "platform/classlib/CWinApp.h"

namespace {

CRect WorkAreaAt(HMONITOR hMonitor)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    // Without a monitor, or when the query fails, the primary monitor's work area is used.
    if (hMonitor == nullptr || !::GetMonitorInfoW(hMonitor, &info)) {
        RECT rc = {};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
        return CRect(rc);
    }
    return CRect(info.rcWork);
}

} // namespace

CXTPCommandBarsLayoutState::CXTPCommandBarsLayoutState()
    : m_szCurrent(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN))
{}

CXTPCommandBarsLayoutState::~CXTPCommandBarsLayoutState()
{
    for (int i = 0; i < GetCount(); i++)
        delete m_arrInfo[i];
}

CXTPToolBar::CToolBarInfo* CXTPCommandBarsLayoutState::Add()
{
    auto* pInfo = new CXTPToolBar::CToolBarInfo;
    m_arrInfo.Add(pInfo);
    return pInfo;
}

void CXTPCommandBarsLayoutState::SaveState(LPCTSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    for (int i = 0; i < GetCount(); i++)
        m_arrInfo[i]->SaveState(lpszProfileName, i);
    CString strSection;
    strSection.Format(L"%s-Summary", lpszProfileName);
    pApp->WriteProfileInt(strSection, L"Bars", GetCount());
    pApp->WriteProfileInt(strSection, L"ScreenCX", m_szCurrent.cx);
    pApp->WriteProfileInt(strSection, L"ScreenCY", m_szCurrent.cy);
}

void CXTPCommandBarsLayoutState::LoadState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    CString strSection;
    strSection.Format(L"%s-Summary", lpszProfileName);
    const int nCount = static_cast<int>(pApp->GetProfileInt(strSection, L"Bars", 0));
    m_szSaved.cx = static_cast<int>(pApp->GetProfileInt(strSection, L"ScreenCX", 0));
    m_szSaved.cy = static_cast<int>(pApp->GetProfileInt(strSection, L"ScreenCY", 0));
    // Both saved sizes must be positive because they are divisors in the MulDiv calls below; data
    // lacking them is left unscaled.
    m_bScale = m_szSaved.cx > 0 && m_szSaved.cy > 0 && m_szSaved != m_szCurrent;
    for (int i = 0; i < nCount; i++) {
        CXTPToolBar::CToolBarInfo info;
        if (!info.LoadState(lpszProfileName, i, this))
            break;
        *Add() = info;
    }
}

void CXTPCommandBarsLayoutState::AdjustPoint(CPoint& pt) const
{
    if (m_bScale && pt != CPoint(-1, -1)) {
        // A saved x of 960 on a width of 1920 becomes 1280 on 2560.
        pt.x = ::MulDiv(pt.x, m_szCurrent.cx, m_szSaved.cx);
        pt.y = ::MulDiv(pt.y, m_szCurrent.cy, m_szSaved.cy);
    }
    const CRect rcWork = WorkAreaAt(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST));
    pt.x = std::min<LONG>(pt.x, rcWork.right - ::GetSystemMetrics(SM_CXICON));
    pt.y = std::min<LONG>(pt.y, rcWork.bottom - ::GetSystemMetrics(SM_CYICON));
}

void CXTPCommandBarsLayoutState::AdjustRect(CRect& rc) const
{
    if (m_bScale) {
        // Only the top-left is scaled; the size stays. Left 300 saved at width 1600 moves to 150
        // at 800.
        const CPoint pt(::MulDiv(rc.left, m_szCurrent.cx, m_szSaved.cx),
                        ::MulDiv(rc.top, m_szCurrent.cy, m_szSaved.cy));
        rc.OffsetRect(pt.x - rc.left, pt.y - rc.top);
    }
    const CRect rcWork = WorkAreaAt(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST));
    if (rc.left > rcWork.right)
        rc.OffsetRect(rcWork.right - rc.left, 0);
    if (rc.top > rcWork.bottom)
        rc.OffsetRect(0, rcWork.bottom - rc.top);
}
