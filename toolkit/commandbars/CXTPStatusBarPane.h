#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"

#include <vector>
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPFont.h"

class CDC;
class CFont;
class CXTPImageManagerIcon;
class CXTPStatusBar;
class CXTPMarkupUIElement;

// Pane styles of the status bar.
#define SBPS_NOBORDERS 0x00000100
#define SBPS_POPOUT 0x00000200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

// One pane of the status bar: text (or markup), optional icon and hosted
// window, colours and margins. The bar lays it out and asks it to draw; a
// button pane sends its id to the bar's parent when clicked. Reference
// counted: the bar releases it when it is removed.
class CXTPStatusBarPane : public CXTPCmdTarget
{
    DECLARE_DYNCREATE(CXTPStatusBarPane)
public:
    enum { hideNoRoom = 0x2, hideHidden = 0x10 };

    // One toggle button of a switch pane; its icon is the image of its id.
    struct SWITCH
    {
        UINT nID = 0;
        int nWidth = 0;
        BOOL bChecked = FALSE;
        BOOL bHot = FALSE;
        BOOL bPressed = FALSE;
        BOOL bEnabled = TRUE;
    };

    CXTPStatusBarPane();
    ~CXTPStatusBarPane() override;

    // A value up to 0xFFFF is a string resource id.
    void SetText(LPCTSTR lpszText);
    CString GetText() const;
    CString GetTooltip() const { return m_strToolTip; }
    void SetTooltip(LPCTSTR lpszTip) { m_strToolTip = lpszTip; }
    void SetVisible(BOOL bVisible);
    BOOL IsVisible() const { return m_dwHideFlags == 0; }
    void SetEnabled(BOOL bEnabled);
    BOOL IsEnabled() const { return (m_dwStyle & SBPS_DISABLED) == 0; }
    void SetStyle(UINT nStyle);
    UINT GetStyle() const { return m_dwStyle; }
    void SetWidth(int nWidth);
    void SetIconIndex(int nIconIndex);
    void SetButton(BOOL bButton = TRUE) { m_bButton = bButton; }
    // Drawn on the dark part of a two-tone status bar.
    void SetDarkBackground(BOOL bDark = TRUE);
    BOOL IsDarkBackground() const { return m_bDarkBackground; }
    BOOL IsButton() const { return m_bButton; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    void SetValue(LPCTSTR lpszValue) { m_strValue = lpszValue; }
    void SetCustomizationVisible(BOOL bCustomizable) { m_bCustomizable = bCustomizable; }
    void SetBeginGroup(BOOL bBeginGroup) { m_bBeginGroup = bBeginGroup; }
    void SetTextAlignment(int nAlignment);
    void SetPadding(int cxLeft, int cyTop, int cxRight, int cyBottom);
    void SetMargins(int cxLeft, int cyTop, int cxRight, int cyBottom);
    void SetTextColor(COLORREF clr)
    {
        m_clrText = clr;
        Redraw();
    }
    void SetTextGrayColor(COLORREF clr)
    {
        m_clrTextGray = clr;
        Redraw();
    }
    void SetBackgroundColor(COLORREF clr)
    {
        m_clrBackground = clr;
        Redraw();
    }
    void SetTextFont(CFont* pFont);
    CXTPStatusBar* GetStatusBar() const { return m_pStatusBar; }
    UINT GetID() const { return m_nID; }
    int GetIndex() const { return m_nIndex; }
    CRect GetRect() const { return m_rcPane; }
    // Hosted child window, hidden when the pane has no room.
    void SetChildWindow(CWnd* pWnd, BOOL bAutoDelete = FALSE);

    void Redraw();
    int CalcContentWidth();

    virtual int GetWidth();
    virtual CFont* GetTextFont();
    virtual CXTPImageManagerIcon* GetImage();
    virtual void Draw(CDC* pDC, CRect rc);
    virtual void OnLButtonDown(CPoint point);
    virtual void OnMouseMove(CPoint /*point*/) {}
    virtual INT_PTR OnToolHitTest(CPoint /*point*/, TOOLINFO* /*pTI*/) { return -1; }

    // The switches of a switch pane (none for other panes).
    int GetSwitchCount() const { return static_cast<int>(m_arrSwitches.size()); }
    SWITCH* GetSwitchAt(int nIndex);

    UINT m_nID = 0;
    int m_nWidth = 0;
    UINT m_dwStyle = 0;
    CString m_strText;
    DWORD m_dwHideFlags = 0;
    COLORREF m_clrText = COLORREF(-1);
    COLORREF m_clrTextGray = COLORREF(-1);
    COLORREF m_clrBackground = COLORREF(-1);
    CString m_strToolTip;
    CRect m_rcPane;
    HWND m_hWndPane = nullptr;
    BOOL m_bAutoDeleteWnd = FALSE;
    int m_nTextAlignment = 0;
    CXTPStatusBar* m_pStatusBar = nullptr;
    int m_nIndex = -1;
    CXTPFont m_font;
    int m_nIconIndex = -1;
    CRect m_rcPadding;
    CRect m_rcMargins;
    BOOL m_bButton = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bDarkBackground = FALSE;
    CXTPMarkupUIElement* m_pMarkupElement = nullptr;
    BOOL m_bBeginGroup = TRUE;
    CString m_strCaption;
    CString m_strValue;
    int m_nLayoutWidth = 0;
    BOOL m_bCustomizable = TRUE;

protected:
    // Holds the mouse for the bar while the button is down; the pressed state
    // of the pane (nSwitch -1) or of switch nSwitch follows whether the mouse
    // is over rc. TRUE when released over it.
    BOOL TrackPressed(const CRect& rc, int nSwitch);
    void SetPressed(int nSwitch, BOOL bPressed);

    std::vector<SWITCH> m_arrSwitches;

private:
    CWnd* m_pWndPane = nullptr; // the object behind m_hWndPane, for auto-delete
    void ParseMarkup();
};
