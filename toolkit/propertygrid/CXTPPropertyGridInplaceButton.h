#pragma once
#include <windows.h>
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPImageManagerIcon;
class CXTPPropertyGridItem;
class CXTPPropertyGridView;

// A small button in an item's value cell; no window: the view hit-tests
// it, the paint manager places and draws it, and a press runs its own
// tracking loop while the view holds the mouse capture.
class CXTPPropertyGridInplaceButton : public CXTPCmdTarget
{
public:
    enum { kExpandButton = 100, kComboButton = 101 };

    explicit CXTPPropertyGridInplaceButton(UINT nId);

    virtual CXTPImageManagerIcon* GetButtonIcon();
    // Stores the rectangle, then the grid's paint manager draws the button.
    virtual void PaintAt(CDC* pDC, const CRect& rc);
    // Presses the button: the item decides what it does.
    virtual void TrackClick();
    // A key for the focused button; FALSE when not consumed.
    virtual BOOL HandleKey(UINT nChar);

    CString GetCaption() const { return m_strCaption; }
    int MeasureWidth();
    BOOL IsHotButton() const;
    BOOL IsFocusedButton() const;
    BOOL IsPressedButton() const { return m_bPressed; }

    UINT GetID() const { return m_nId; }
    int GetIndex() const { return m_nIndex; }
    CRect GetRect() const { return m_rcButton; }
    CXTPPropertyGridItem* GetItem() const { return m_pItem; }
    BOOL GetEnabled() const { return m_bEnabled; }
    BOOL IsHyperlink() const { return m_bHyperlink; }
    BOOL IsAlwaysShown() const { return m_bShowAlways; }
    int GetAlignment() const { return m_nAlignment; }
    CString GetTooltip() const { return m_strTooltip; }

    BOOL m_bPressed = FALSE;
    int m_nIndex = -1;
    CXTPPropertyGridView* m_pGrid = nullptr;
    CXTPPropertyGridItem* m_pItem = nullptr;
    UINT m_nId;
    CRect m_rcButton;
    int m_nWidth;
    CString m_strCaption;
    int m_nIconIndex = -1;
    BOOL m_bEnabled = TRUE;
    CString m_strTooltip;
    BOOL m_bHyperlink = FALSE;
    BOOL m_bShowAlways = FALSE;
    int m_nAlignment = 2;
};
