#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPTabManager;

// One tab of a tab strip: caption, image, attached page window, state and
// the rectangle the layout gave it. Reference counted; the manager holds
// one reference while the item belongs to it.
class CXTPTabManagerItem : public CXTPCmdTarget
{
    friend class CXTPTabManager;
    friend class CXTPTabPaintManagerTheme;

public:
    CXTPTabManagerItem() = default;

    virtual CString GetCaption() const;
    virtual void SetVisible(BOOL bVisible);

    // A value up to 0xFFFF is a string resource id; null clears.
    void SetCaption(LPCTSTR lpszCaption);
    void SetEnabled(BOOL bEnabled);
    void SetImageIndex(int nImage);
    int GetImageIndex() const { return m_nImage; }
    void SetHandle(HWND hWnd) { m_hWnd = hWnd; }
    HWND GetHandle() const { return m_hWnd; }
    void SetColor(COLORREF clr);
    COLORREF GetColor() const;
    void SetRect(const CRect& rc) { m_rcItem = rc; }
    CRect GetRect() const { return m_rcItem; }
    void SetToolTip(LPCTSTR lpszToolTip) { m_strToolTip = lpszToolTip; }
    CString GetToolTip() const { return m_strToolTip; }
    // A pointer the owner keeps with the tab.
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD_PTR GetData() const { return m_dwData; }

    void Select();
    void Remove();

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
    DWORD_PTR m_dwData = 0;

private:
    // Sets a member the tabs' layout depends on; a change repositions them.
    template <class T>
    void ChangeLayout(T& member, const T& value);
};
