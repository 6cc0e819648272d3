/*
 * Ties menu handles to CMenu objects through one handle map per thread. Attach enters an object as
 * the permanent one for its handle and Detach takes it out again; both lookups read the same map,
 * so an object attached on one thread is not found from another. Destroying a menu goes through
 * Detach first.
 */
#include "platform/classlib/CMenu.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CHandleMap.h"
#include "platform/classlib/CWnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

CObject* NewTempMenu(HANDLE h)
{
    CMenu* pMenu = new CMenu;
    pMenu->m_hMenu = static_cast<HMENU>(h);
    return pMenu;
}

void DetachTempMenu(CObject* p)
{
    // The temporary object does not own its menu: with the handle cleared, its destructor's
    // DestroyMenu returns early and the menu lives on.
    static_cast<CMenu*>(p)->m_hMenu = nullptr;
}

CHandleMap& MenuMap()
{
    thread_local CHandleMap* pMap = new CHandleMap(NewTempMenu, DetachTempMenu);
    return *pMap;
}

} // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return static_cast<CMenu*>(MenuMap().FromHandle(hMenu));
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return static_cast<CMenu*>(MenuMap().LookupPermanent(hMenu));
}

void CMenu::DeleteTempMap()
{
    MenuMap().DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    m_hMenu = hMenu;
    MenuMap().SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    // The entry is removed only if it names this object, so a temporary wrapper cannot unregister
    // the permanent one for the same handle.
    if (hMenu != nullptr && MenuMap().LookupPermanent(hMenu) == this)
        MenuMap().RemoveHandle(hMenu);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenuW(hInst, lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs before the system call, so the map no longer holds the handle once it is
    // destroyed.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->m_hWnd : nullptr, lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd != nullptr ? pWnd->m_hWnd : nullptr, lptpm);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // With no buffer the call returns the length without the terminator: for 5 characters, the
    // second call is given a count of 6.
    int nLen = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLen <= 0) {
        rString.Empty();
        return 0;
    }
    ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBufferSetLength(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
