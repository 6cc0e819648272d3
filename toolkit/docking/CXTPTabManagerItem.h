#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/docking/CXTPTabManagerNavigateButtons.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPImageManagerIcon;
class CXTPMarkupUIElement;
class CXTPTabManager;

// One tab of a tab strip: caption, image, attached page window, state and
// the rectangle and row the layout gave it, and its own close button when
// the manager's tab-close mode asks for one. Reference counted; the manager
// holds one reference while the item belongs to it.
class CXTPTabManagerItem : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPTabManagerItem)
    friend class CXTPTabManager;
    friend class CXTPTabPaintManagerTheme;
    friend class CXTPTabStripLayout;

public:
    CXTPTabManagerItem() = default;
    ~CXTPTabManagerItem() override;

    virtual CString GetCaption() const;
    virtual void SetVisible(BOOL bVisible);
    // Deletes the item's own buttons.
    virtual void ClearNavigateButtons();

    // A value up to 0xFFFF is a string resource id; null clears.
    void SetCaption(LPCTSTR lpszCaption);
    void SetEnabled(BOOL bEnabled);
    // Always lays the strip out again.
    void SetClosable(BOOL bClosable);
    BOOL IsClosable() const { return m_bClosable; }
    void SetImageIndex(int nImage);
    int GetImageIndex() const { return m_nImage; }
    void SetHandle(HWND hWnd) { m_hWnd = hWnd; }
    HWND GetHandle() const { return m_hWnd; }
    void SetColor(COLORREF clr);
    COLORREF GetColor() const;
    // Also hides the own buttons until the item is drawn again.
    void SetRect(const CRect& rc);
    CRect GetRect() const { return m_rcItem; }
    void SetToolTip(LPCTSTR lpszToolTip) { m_strToolTip = lpszToolTip; }
    CString GetToolTip() const { return m_strToolTip; }
    // A pointer the owner keeps with the tab.
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD_PTR GetData() const { return m_dwData; }

    void Select();
    void Remove();
    // The icon's image for the item's state at the rectangle's corner and
    // size; turned a quarter on left and right strips with rotated icons.
    void DrawImage(CDC* pDC, CRect rc, CXTPImageManagerIcon* pIcon);
    CXTPTabManagerNavigateButtons* GetNavigateButtons() { return &m_arrNavigateButtons; }
    int GetRow() const { return m_nRow; }
    CXTPMarkupUIElement* GetMarkupElement() const { return m_pMarkupElement; }

    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsEnabled() const { return m_bEnabled; }
    BOOL IsSelected() const;
    BOOL IsHighlighted() const;
    BOOL IsPressed() const;
    int GetIndex() const { return m_nIndex; }
    int GetLength() const { return m_nLength; }
    int GetNeededLength() const { return m_nNeededLength; }
    CXTPTabManager* GetTabManager() const { return m_pTabManager; }

protected:
    int m_nLength = 0;
    int m_nNeededLength = 0;
    int m_nImage = -1;
    int m_nIndex = 0;
    BOOL m_bEnabled = TRUE;
    BOOL m_bVisible = TRUE;
    HWND m_hWnd = nullptr;
    HICON m_hIcon = nullptr;
    CRect m_rcItem;
    CString m_strCaption;
    CString m_strToolTip;
    COLORREF m_clrItem = 0;
    CXTPTabManager* m_pTabManager = nullptr;
    int m_nRow = 0;
    BOOL m_bClosable = TRUE;
    CXTPTabManagerNavigateButtons m_arrNavigateButtons;
    CXTPMarkupUIElement* m_pMarkupElement = nullptr;
    DWORD_PTR m_dwData = 0;

private:
    // Sets a member the tabs' layout depends on; a change repositions them.
    template <class T>
    void ChangeLayout(T& member, const T& value);
};
