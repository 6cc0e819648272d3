/*
 * Carries one toolbar's placement between the application profile and a record in memory.
 * SaveState writes the fields to a section named from the profile name and the index, and
 * LoadState finds them again under the same pair. Some fields are left out while they equal their
 * default, so the omission tests in one method and the read defaults in the other have to change
 * together. m_pBar is neither written nor read here.
 */
#include "toolkit/commandbars/CXTPToolBarInfo.h"

#include <climits>

#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPCommandBarsLayoutState.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

CXTPToolBar::CToolBarInfo::CToolBarInfo() : m_pointPos(-1, -1)
{
    // Both sizes start at a scaled 200 by 200. LoadState passes the current members as defaults,
    // so these values also stand in for missing dialog-bar sizes.
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_szDockingClient = CSize(pDpi->ScaleX(200), pDpi->ScaleY(200));
    m_szFloatingClient = m_szDockingClient;
}

void CXTPToolBar::CToolBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    CString strSection;
    strSection.Format(L"%s-Bar%d", lpszProfileName, nIndex);
    // Clearing comes first because defaults are not written below: a bar once saved hidden and now
    // visible would otherwise keep its old "Visible" of 0 and load as hidden.
    pApp->WriteProfileString(strSection, nullptr, nullptr);

    // Written even when it is 0, since LoadState takes a missing "BarID" to mean that no bar is
    // stored under this index.
    pApp->WriteProfileInt(strSection, L"BarID", static_cast<int>(m_nBarID));
    if (!m_bVisible)
        pApp->WriteProfileInt(strSection, L"Visible", 0);
    if (m_bFloating)
        pApp->WriteProfileInt(strSection, L"Floating", m_bFloating);
    if (m_pointPos.x != -1)
        pApp->WriteProfileInt(strSection, L"XPos", m_pointPos.x);
    if (m_pointPos.y != -1)
        pApp->WriteProfileInt(strSection, L"YPos", m_pointPos.y);
    if (m_nMRUWidth != 32767)
        pApp->WriteProfileInt(strSection, L"MRUWidth", m_nMRUWidth);
    pApp->WriteProfileInt(strSection, L"MRUDockID", m_uMRUDockPosition);
    pApp->WriteProfileInt(strSection, L"MRUDockLeftPos", m_rectMRUDockPos.left);
    pApp->WriteProfileInt(strSection, L"MRUDockTopPos", m_rectMRUDockPos.top);
    pApp->WriteProfileInt(strSection, L"MRUDockRightPos", m_rectMRUDockPos.right);
    pApp->WriteProfileInt(strSection, L"MRUDockBottomPos", m_rectMRUDockPos.bottom);
    pApp->WriteProfileInt(strSection, L"MRUFloatXPos", m_ptMRUFloatPos.x);
    pApp->WriteProfileInt(strSection, L"MRUFloatYPos", m_ptMRUFloatPos.y);
    pApp->WriteProfileInt(strSection, L"DialogBar", m_bDialogBar);
    if (m_bDialogBar) {
        pApp->WriteProfileInt(strSection, L"DialogBarDockingClientCx", m_szDockingClient.cx);
        pApp->WriteProfileInt(strSection, L"DialogBarDockingClientCy", m_szDockingClient.cy);
        pApp->WriteProfileInt(strSection, L"DialogBarFloatingClientCx", m_szFloatingClient.cx);
        pApp->WriteProfileInt(strSection, L"DialogBarFloatingClientCy", m_szFloatingClient.cy);
    }
}

BOOL CXTPToolBar::CToolBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex,
                                          const CXTPCommandBarsLayoutState* pLayout)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    CString strSection;
    strSection.Format(L"%s-Bar%d", lpszProfileName, nIndex);
    auto read = [&](LPCTSTR lpszEntry, int nDefault) {
        return static_cast<int>(pApp->GetProfileInt(strSection, lpszEntry, nDefault));
    };
    // INT_MIN marks a missing entry, which leaves 0 and -1 usable as stored ids. The test stands
    // before the first assignment, so a failed load leaves the record as it was.
    if (read(L"BarID", INT_MIN) == INT_MIN)
        return FALSE;

    m_nBarID = static_cast<UINT>(read(L"BarID", 0));
    m_bVisible = read(L"Visible", 1) != 0;
    m_bFloating = read(L"Floating", 0) != 0;
    m_pointPos = CPoint(read(L"XPos", -1), read(L"YPos", -1));
    m_nMRUWidth = read(L"MRUWidth", 32767);
    m_uMRUDockPosition = read(L"MRUDockID", 0);
    // Only 0 to 3 are accepted; a stored 4 or -1 becomes 0 before ApplyStateRecord can hand it to
    // the dock context.
    if (m_uMRUDockPosition < 0 || m_uMRUDockPosition > 3)
        m_uMRUDockPosition = 0;
    m_rectMRUDockPos = CRect(read(L"MRUDockLeftPos", 0), read(L"MRUDockTopPos", 0), read(L"MRUDockRightPos", 0),
                             read(L"MRUDockBottomPos", 0));
    m_ptMRUFloatPos = CPoint(read(L"MRUFloatXPos", 0), read(L"MRUFloatYPos", 0));
    m_bDialogBar = read(L"DialogBar", 0) != 0;
    if (m_bDialogBar) {
        m_szDockingClient.cx = read(L"DialogBarDockingClientCx", m_szDockingClient.cx);
        m_szDockingClient.cy = read(L"DialogBarDockingClientCy", m_szDockingClient.cy);
        m_szFloatingClient.cx = read(L"DialogBarFloatingClientCx", m_szFloatingClient.cx);
        m_szFloatingClient.cy = read(L"DialogBarFloatingClientCy", m_szFloatingClient.cy);
    }
    // Adjusted only after everything is read; with a null layout the coordinates stay as they were
    // saved.
    if (pLayout != nullptr) {
        pLayout->AdjustPoint(m_pointPos);
        pLayout->AdjustPoint(m_ptMRUFloatPos);
        pLayout->AdjustRect(m_rectMRUDockPos);
    }
    return TRUE;
}
