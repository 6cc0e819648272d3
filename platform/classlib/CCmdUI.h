#pragma once
#include <windows.h>

class CCmdTarget;
class CMenu;
class CWnd;

// Carries one user-interface item (a menu item, a button of a bar, a control)
// through the command routing so that its update handler can enable, check
// or rename it.
class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Lets the next target in the route handle the update as well.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update through pTarget; with bDisableIfNoHndler, an item
    // whose command nobody handles is disabled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0; // index of the item in its menu or bar
    CMenu* m_pMenu = nullptr; // the menu of a menu item
    CMenu* m_pSubMenu = nullptr; // the popup whose first item this is
    CWnd* m_pOther = nullptr; // a bar or control that is not a menu
    UINT m_nIndexMax = 0;

    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    CMenu* m_pParentMenu = nullptr;
};
