/*
 * Sets up the menu bar, loads its items and ends its ties to the frame. LoadMenuBar fills the
 * controls and then calls AttachFrame, which hooks the frame and takes its menu; OnDestroy undoes
 * both.
 */
#include "toolkit/commandbars/CXTPMenuBar.h"

#include "platform/classlib/CMenu.h"
#include "toolkit/commandbars/CXTPMenuBarMDIMenus.h"
#include "toolkit/foundation/CXTPHookManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"

IMPLEMENT_SERIAL(CXTPMenuBar, CXTPToolBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPMenuBar, CXTPToolBar)
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CXTPMenuBar::CXTPMenuBar()
{
    m_barType = xtpBarTypeMenuBar;
    m_nBarID = 1;
    m_dwFlags = davFlagAlignTop | davFlagAlignBottom | davFlagAlignLeft | davFlagAlignRight | davFlagFloating |
                davFlagStretched;
    m_bShowExpandButton = FALSE;
    m_bCloseable = FALSE;
    m_pMDIMenus = new CXTPMenuBarMDIMenus(this);
}

CXTPMenuBar::~CXTPMenuBar()
{
    DAVGetHookManager()->RemoveAll(this);
    m_pMDIMenus->RemoveAllMenus();
    m_pMDIMenus->InternalRelease();
}

// A failed load returns before the ids change or the frame is touched. Id 0 loads no items but
// still attaches to the frame.
BOOL CXTPMenuBar::LoadMenuBar(UINT nIDMenu)
{
    if (nIDMenu != 0) {
        CMenu menu;
        if (!DAVGetResourceManager()->LoadMenu(&menu, nIDMenu))
            return FALSE;
        if (!LoadMenu(&menu, TRUE))
            return FALSE;
    }
    m_nIDResource = nIDMenu;
    m_nIDResourceCurrent = nIDMenu;
    AttachFrame();
    return TRUE;
}

void CXTPMenuBar::OnDestroy()
{
    // Must come before the handles are cleared: it needs m_hWndFrameHooked to know which window
    // gets the menu.
    GiveBackFrameMenu();
    DAVGetHookManager()->RemoveAll(this);
    m_hWndFrameHooked = m_hWndClientHooked = m_hWndActiveChild = nullptr;
    CXTPToolBar::OnDestroy();
}

void CXTPMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRefreshTimer)
        RefreshMDIChild();
    CXTPToolBar::OnTimer(nIDEvent);
}
