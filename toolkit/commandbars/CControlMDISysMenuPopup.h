#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlPopup.h"

// The maximized MDI child's icon at the start of the menu bar (temporary):
// it opens the child's system menu and draws only the icon.
class CControlMDISysMenuPopup : public CXTPControlPopup
{
    DECLARE_DYNCREATE(CControlMDISysMenuPopup)
public:
    static constexpr int kId = 9154;

    CControlMDISysMenuPopup();
    ~CControlMDISysMenuPopup() override;

    // Takes the child's icon and rebuilds the popup from its system menu.
    void SetMDISysMenu(HWND hWndChild, HMENU hMenu);
    HMENU GetMDISysMenu() const { return m_hMenu; }
    HICON GetIcon() const { return m_hIcon; }

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;

protected:
    HMENU m_hMenu = nullptr;
    HICON m_hIcon = nullptr;
};
