#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCommandBar.h"

class CXTPControlPopup;

// The bar shown as a drop-down menu, sub-menu or context menu. So far what
// the command bars and the control collection call: making one for the
// command bars, its owning control (its parent bar is that control's bar),
// the context-menu, double-gripper and tear-off settings and its copies;
// showing, layout and tracking come with the popup-bar issue, so Popup
// answers FALSE.
class CXTPPopupBar : public CXTPCommandBar
{
    DECLARE_SERIAL(CXTPPopupBar)
public:
    // Placement bits.
    enum { davPopupLeft = 1, davPopupDown = 2, davPopupUp = 4 };

    CXTPPopupBar();

    // A popup bar of the command bars' popup-bar class.
    static CXTPPopupBar* CreatePopupBar(CXTPCommandBars* pCommandBars);

    CXTPControlPopup* GetControlPopup() const { return m_pControlPopup; }
    void SetControlPopup(CXTPControlPopup* pControlPopup) { m_pControlPopup = pControlPopup; }
    CXTPCommandBar* GetParentCommandBar() const override;
    BOOL IsPopupBar() const override { return TRUE; }
    BOOL IsVisible() const override;

    DWORD GetPopupFlags() const { return m_popupFlags; }
    void SetPopupFlags(DWORD dwFlags) { m_popupFlags = dwFlags; }
    BOOL IsContextMenu() const { return m_bContextMenu; }
    void SetContextMenu(BOOL bContextMenu) { m_bContextMenu = bContextMenu; }
    BOOL IsDoubleGripper() const { return m_bDoubleGripper; }
    void SetDoubleGripper(BOOL bDoubleGripper = TRUE) { m_bDoubleGripper = bDoubleGripper; }
    BOOL IsTearOffPopup() const { return m_bTearOffPopup; }
    // The torn-off toolbar's caption, bar id and width.
    void SetTearOffPopup(LPCTSTR lpszCaption, UINT nID, int nWidth = 400);
    UINT GetTearOffID() const { return m_nTearOffID; }
    int GetTearOffWidth() const { return m_nTearOffWidth; }
    CString GetTearOffCaption() const { return m_strTearOffCaption; }
    void SetShowShadow(BOOL bShow) { m_bShowShadow = bShow; }

    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;

protected:
    CXTPControlPopup* m_pControlPopup = nullptr;
    CPoint m_ptPopup;
    CRect m_rcExclude;
    DWORD m_popupFlags = 0;
    BOOL m_bTearOffPopup = FALSE;
    CString m_strTearOffCaption;
    UINT m_nTearOffID = 0;
    int m_nTearOffWidth = 0;
    BOOL m_bShowShadow = TRUE;
    CRect m_rcBorders;
    BOOL m_bDoubleGripper = FALSE;
    BOOL m_bContextMenu = FALSE;
};
