#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"

class CDC;
class CXTPTabManager;
class CXTPTabManagerItem;

// A small window-less button of a tab strip: a scroll arrow or the close
// button at the end of the header, or the close button inside a tab. Owned
// by its tab manager or by the item that carries it. The layout places it
// (an empty rectangle means hidden: neither hit nor drawn), the colour set
// draws its frame and the button its glyph; a press runs a modal capture
// loop that repeats Activate(TRUE) while held and ends with Activate(FALSE)
// on a release inside.
class CXTPTabManagerNavigateButton
{
public:
    enum { davTabNavigateModeNever = 0, davTabNavigateModeAuto = 1, davTabNavigateModeAlways = 2 };
    enum { davTabNavigateButtonLeft = 0, davTabNavigateButtonRight = 1, davTabNavigateButtonClose = 2 };

    CXTPTabManagerNavigateButton(CXTPTabManager* pManager, int nId, int nFlags);
    // Clears the manager's hot button when it is this one.
    virtual ~CXTPTabManagerNavigateButton();

    CXTPTabManagerNavigateButton(const CXTPTabManagerNavigateButton&) = delete;
    CXTPTabManagerNavigateButton& operator=(const CXTPTabManagerNavigateButton&) = delete;

    // Takes the button's extent from the length left for the items when the
    // manager shows it.
    virtual void ReserveSpace(int& nLength);
    virtual CSize GetButtonSize() const;
    // The press: ignored while some window holds the capture or when the
    // button is disabled.
    virtual void TrackClick(HWND hWnd, CPoint pt);
    // Hidden: empty rectangle. Shown: the button's size at the far end of
    // rcRest (right end or bottom end, centred across), and rcRest shrinks.
    virtual void PlaceButton(CRect& rcRest);
    virtual void PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled);
    // bTick TRUE while held (every repeat), FALSE once on a release inside.
    virtual void Activate(BOOL bTick);

    // The colour set draws frame and glyph; nothing while hidden.
    void Paint(CDC* pDC);

    BOOL IsHot() const;
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsEnabled() const { return m_bEnabled; }
    BOOL IsOwnerTabHot() const;
    BOOL IsOwnerTabSelected() const;
    BOOL IsStripButton() const { return m_pItem == nullptr; }
    BOOL IsStripActive() const;
    BOOL IsVisible() const;

    int GetId() const { return m_nId; }
    int GetFlags() const { return m_nFlags; }
    void SetFlags(int nFlags) { m_nFlags = nFlags; }
    CRect GetRect() const { return m_rcButton; }
    void SetRect(const CRect& rc) { m_rcButton = rc; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    CString GetTooltip() const { return m_strToolTip; }
    void SetTooltip(LPCTSTR lpszToolTip) { m_strToolTip = lpszToolTip; }
    CXTPTabManagerItem* GetItem() const { return m_pItem; }
    CXTPTabManager* GetTabManager() const { return m_pManager; }

    // The timer of the strip window that repeats a held button inside
    // TrackClick (a timer rather than polling the tick count: the loop
    // sleeps in GetMessage).
    static constexpr UINT_PTR kRepeatTimerId = 0x5A7E;
    static constexpr UINT kRepeatDelay = 20;

protected:
    int m_nId;
    int m_nFlags;
    CXTPTabManager* m_pManager;
    CRect m_rcButton;
    BOOL m_bEnabled = TRUE;
    BOOL m_bPressed = FALSE;
    CString m_strToolTip;
    CXTPTabManagerItem* m_pItem = nullptr;
};
