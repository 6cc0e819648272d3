#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CStringArray.h"
#include "platform/classlib/CUIntArray.h"
#include "platform/classlib/CWnd.h"

class CDC;

// An owner-drawn strip of slanted tabs with optional push buttons at its
// right end, optionally wrapping the tabs into rows of equal width. A tab
// is selected from the press on and reported at the release (also outside
// the strip); a button is reported at the release. Reports go, by the
// notification mode, as a posted WM_HSCROLL (code 8, the id in the high
// word; mode 1), a WM_COMMAND sent to the parent (mode 0) or one posted to
// the main window (mode 2). All spacing is in units of h, the height of the
// strip's font.
class CNewTabBar : public CWnd
{
public:
    enum { styleStanding = 2, styleHanging = 3 };
    enum { notifyCommand = 0, notifyScroll = 1, notifyMainWindow = 2 };
    enum { kindLabel = 10, kindPalette = 12, kindGap = 100 };

    CNewTabBar();
    ~CNewTabBar() override;

    virtual BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID);
    virtual void Draw(CDC* pDC);

    void AddTab(LPCTSTR lpszName, UINT nId, UINT nKind);
    void AddButton(LPCTSTR lpszText, UINT nId, UINT nKind);
    void RemoveAllTabs();
    void SetCurTab(int nIndex);
    void SetCurTabById(UINT nId, BOOL bNotify);
    int GetCurTab() const { return m_nCurTab; }
    int GetCurTabId() const;
    int GetNeededHeight() const;
    void RecalcLayout(int nWidth);
    void ClickAt(CPoint point);

    int GetTabCount() const { return static_cast<int>(m_arrNames.GetSize()); }
    int GetFontHeight() const { return m_nFontHeight; }
    int GetRowCount() const { return m_nRows; }
    CRect GetTabRect(int nIndex) const;
    CFont& GetStripFont() { return m_font; }
    int GetShownButtonCount() const;

    // The fourteen colours of kind 12, by index.
    static COLORREF PaletteColor(int nIndex);

    int m_nStyle = styleHanging;
    BOOL m_bMultiRow = FALSE;
    int m_nNotifyMode = notifyScroll;
    COLORREF m_clrBack[2] = {RGB(146, 165, 197), RGB(148, 160, 179)};

protected:
    struct TabColors
    {
        COLORREF dark;
        COLORREF light;
        COLORREF highlight;
    };
    TabColors GetTabColors(int nIndex, UINT nKind, BOOL bCurrent) const;
    void Layout(CDC* pDC, int nWidth);
    void Press(CPoint point);
    void Release();
    void Report(UINT nId);
    CRect DrawingRect(int nIndex, const CRect& rcClient) const;
    void DrawTab(CDC* pDC, int nIndex, const CRect& rcClient);
    void DrawButtons(CDC* pDC, const CRect& rcClient);
    void Repaint();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

    int m_nFontHeight = 0;
    bool m_bPressed = false;
    CStringArray m_arrNames;
    CUIntArray m_arrIds;
    CUIntArray m_arrKinds;
    CArray<CRect, const CRect&> m_arrRects;
    CStringArray m_arrButtonTexts;
    CUIntArray m_arrButtonIds;
    CUIntArray m_arrButtonKinds;
    CUIntArray m_arrButtonEdges;
    int m_nPressedTab = -1;
    int m_nCurTab = 0;
    int m_nRows = 1;
    CFont m_font;
    int m_nPressedButton = -1;
};
