#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/foundation/CXTPPaintManager.h"
#include "toolkit/foundation/IXTPPaintManagerEvents.h"

class CXTPControl;

// The window behind every bar (menu bar, toolbar, popup bar). So far the
// fields and queries its paint manager reads, its controls in order and its
// own paint manager, which it observes; the command-bar issues build the
// rest. The paint manager reads bars through this header only: keep what
// it calls inline or virtual.
class CXTPCommandBar : public CWnd, public IXTPPaintManagerEvents
{
    DECLARE_DYNAMIC(CXTPCommandBar)
public:
    enum { xtpBarTypeMenuBar = 0, xtpBarTypeNormal, xtpBarTypePopup };
    enum { xtpBarTop = 0, xtpBarBottom, xtpBarLeft, xtpBarRight, xtpBarFloating, xtpBarPopup, xtpBarListBox,
           xtpBarNone };
    // Flags word.
    enum { xtpFlagFlatBar = 0x80 };
    // The pending bits.
    enum { xtpPendingLayout = 0x1, xtpPendingRedraw = 0x2 };

    CXTPCommandBar();
    ~CXTPCommandBar() override;

    int GetType() const { return m_barType; }
    void SetType(int nType) { m_barType = nType; }
    int GetPosition() const { return m_barPosition; }
    void SetPosition(int nPosition) { m_barPosition = nPosition; }
    // 0 by position, 1 vertical, others horizontal.
    int GetTextOrientation() const { return m_nTextOrientation; }
    void SetTextOrientation(int nOrientation) { m_nTextOrientation = nOrientation; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwAdd, DWORD dwRemove = 0) { m_dwFlags = (m_dwFlags | dwAdd) & ~dwRemove; }
    UINT GetPendingFlags() const { return m_nPendingFlags; }
    void DelayLayout() { m_nPendingFlags |= xtpPendingLayout; }

    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    // Own paint manager, else the command bars', else the process's.
    CXTPPaintManager* GetPaintManager() const
    {
        if (m_pPaintManager != nullptr)
            return m_pPaintManager;
        if (m_pCommandBars != nullptr)
            return m_pCommandBars->GetPaintManager();
        return DAVGetPaintManager();
    }
    // Adopts a reference to pPaintManager (null: none) and observes it.
    void SetPaintManager(CXTPPaintManager* pPaintManager);
    CXTPPaintManager* GetOwnPaintManager() const { return m_pPaintManager; }
    void OnPaintManagerDestroyed(CXTPPaintManager* pPaintManager) override;

    // Icon sizes: own, else 16 x 16; large: twice the base, or the paint
    // manager's automatic size when asked.
    virtual CSize GetIconSize() const { return m_szIcons.cx != 0 || m_szIcons.cy != 0 ? m_szIcons : CSize(16, 16); }
    void SetIconSize(CSize size) { m_szIcons = size; }
    virtual CSize GetButtonSize() const;
    CSize GetLargeIconSize(BOOL bAutomatic) const
    {
        if (m_pCommandBars == nullptr)
            return m_szIcons.cx != 0 ? CSize(m_szIcons.cx * 2, m_szIcons.cy * 2) : CSize(32, 32);
        const CSize szBase = GetIconSize();
        if (m_szButton.cx != 0)
            return szBase;
        if (bAutomatic)
            return GetPaintManager()->GetAutoIconSize(TRUE);
        const CSize szLarge = m_pCommandBars->GetCommandBarsOptions()->szLargeIcons;
        if (szLarge.cx != 0)
            return szLarge;
        return CSize(szBase.cx * 2, szBase.cy * 2);
    }
    void SetButtonSize(CSize size) { m_szButton = size; }

    // 0 no, 1 yes, 2 the command bars' option.
    void SetShowTextBelowIcons(int nShow) { m_nShowTextBelowIcons = nShow; }
    BOOL IsTextBelowIcons() const
    {
        if (m_nShowTextBelowIcons != 2)
            return m_nShowTextBelowIcons != 0;
        return m_pCommandBars != nullptr && m_pCommandBars->GetCommandBarsOptions()->bShowTextBelowIcons;
    }
    virtual BOOL IsKeyboardCuesVisible() const
    {
        return m_pCommandBars == nullptr || m_pCommandBars->IsKeyboardCuesVisible();
    }
    // Popup bars: a separate check column doubles the icon column.
    BOOL HasDoubleIconColumn() const { return m_barType == xtpBarTypePopup && m_bSeparateCheckColumn; }
    void SetSeparateCheckColumn(BOOL bSeparate) { m_bSeparateCheckColumn = bSeparate; }

    // Controls in order; the bar holds a reference on each.
    int GetControlCount() const { return static_cast<int>(m_arrControls.GetSize()); }
    CXTPControl* GetControl(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetControlCount() ? m_arrControls[nIndex] : nullptr;
    }
    CXTPControl* AddControl(CXTPControl* pControl);
    void RemoveAll();

protected:
    int m_barType = xtpBarTypeNormal;
    int m_barPosition = xtpBarNone;
    int m_nTextOrientation = 0;
    CString m_strTitle;
    DWORD m_dwFlags = 0;
    UINT m_nPendingFlags = 0;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPPaintManager* m_pPaintManager = nullptr;
    CSize m_szIcons;
    CSize m_szButton;
    int m_nShowTextBelowIcons = 2;
    BOOL m_bSeparateCheckColumn = FALSE;
    CArray<CXTPControl*, CXTPControl*> m_arrControls;
};
