#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CString.h"
#include "platform/classlib/CToolTipCtrl.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/propertygrid/DAV_PICK_BUTTON.h"

class CDC;
class CXTPColorDialog;
class CXTPColorSelectorCtrlTheme;

// A grid of colour cells chosen with mouse or keyboard: from top to bottom
// an Automatic (or No Fill) button, titled sections of colour cells (a
// built-in table of 16 or 40 colours, the caller's table, or the caller's
// theme and standard lists), a row of recently chosen colours and a "More
// Colors..." button that opens the colour dialog. A finished choice goes
// as one message to every listener (wParam the colour, lParam the extra
// value of EndSelection); the receiver decides what becomes current.
// The cells are built once, at creation; measuring, layout and drawing go
// through an exchangeable theme. The recent colours are shared by every
// selector of the process.
class CXTPColorSelectorCtrl : public CWnd
{
    DECLARE_DYNAMIC(CXTPColorSelectorCtrl)
public:
    // Style bits.
    enum : DWORD {
        xtpSelectorNoFill = 0x1,
        xtpSelectorExtended = 0x2,
        xtpSelectorMoreColors = 0x4,
        xtpSelectorNoAutomatic = 0x10,
        xtpSelectorRecent = 0x20,
        xtpSelectorRightAlign = 0x40,
        xtpSelectorHexEdit = 0x100,
        xtpSelector3DBorder = 0x200,
        xtpSelectorEyeDropper = 0x400,
        xtpSelectorShow = 0x10000000,
        xtpSelectorPopup = 0x80000000
    };
    // Result messages.
    static constexpr UINT kMsgSelEndSame = 0x2729; // chosen, equal to the current colour
    static constexpr UINT kMsgPopupOpened = 0x272A;
    static constexpr UINT kMsgPopupClosed = 0x272B;
    static constexpr UINT kMsgSelEndChanged = 0x272C; // chosen, different from the current colour
    static constexpr UINT kMsgSelCancel = 0x272D;
    static constexpr UINT kMsgSelNoFill = 0x272E;
    // Cell kinds (the Automatic / No Fill cell carries the whole style).
    enum : DWORD { xtpCellMoreColors = 4, xtpCellColor = 8 };

    struct COLOR_CELL
    {
        UINT nID = 0;
        int nIndex = 0;
        BOOL bChecked = FALSE;
        CRect rect;
        BOOL bBorders[4] = {TRUE, TRUE, TRUE, TRUE}; // left, top, right, bottom
        DWORD dwKind = xtpCellColor;
        WCHAR szCaption[257] = {};
        COLORREF clr = COLORREF(-1);
    };

    CXTPColorSelectorCtrl();
    ~CXTPColorSelectorCtrl() override;

    // rect is the anchor (popup style) or the window's rectangle; FALSE
    // without a parent or when the window cannot be made.
    virtual BOOL Create(CRect rect, CWnd* pParentWnd, DWORD dwStyle, COLORREF clrCurrent,
                        COLORREF clrDefault = 0xFF000000);

    virtual void SetHotCell(COLOR_CELL* pCell);
    virtual void EndSelection(int nIndex);
    virtual void EndSelection(int nIndex, LPARAM lExtra);
    virtual CSize CalcSize();
    virtual void RefreshMetrics();

    BOOL SetTheme(int nTheme);
    BOOL SetTheme(CXTPColorSelectorCtrlTheme* pTheme);
    CXTPColorSelectorCtrlTheme* GetTheme() const { return m_pTheme; }
    BOOL SetThemeColors(const DAV_PICK_BUTTON* pColors, int nCount, int nColumns, LPCTSTR lpszTitle = nullptr);
    BOOL SetStandardColors(const DAV_PICK_BUTTON* pColors, int nCount, int nColumns, LPCTSTR lpszTitle = nullptr);
    void SelectCellByIndex(int nIndex);
    COLOR_CELL* FindCell(int nIndex) const;
    BOOL IsColorDialogOpen() const;
    BOOL ModifySelectorStyle(DWORD dwRemove, DWORD dwAdd);
    BOOL IsColorInLists(COLORREF clr) const;
    void AddListener(HWND hWnd) { m_arrListeners.push_back(hWnd); }

    // Used by the themes while the cells are built: gives the cell its
    // index, appends it, registers its tooltip and checks it when it shows
    // the current colour.
    void AddCell(COLOR_CELL* pCell, LPCTSTR lpszTip);
    BOOL IsCheckedFound() const { return m_bCheckedFound; }
    void SetCheckedFound() { m_bCheckedFound = TRUE; }

    // The built-in tables: 16 colours, or 40 with bExtended.
    static const DAV_PICK_BUTTON* GetBuiltInTable(BOOL bExtended, int& nCount);
    // The recent colours of the process and the title of their row.
    static std::vector<COLORREF>& GetRecentColors();
    static CString& GetRecentTitle();

    int GetCellCount() const { return static_cast<int>(m_arrCells.size()); }
    CXTPColorDialog* GetColorDialog() const { return m_pColorDialog; }
    DWORD GetSelectorStyle() const { return m_dwStyle; }
    BOOL IsPopup() const { return (m_dwStyle & xtpSelectorPopup) != 0; }

    int m_nColumns = 8;
    int m_nHotCell = -1;
    int m_nPressedCell = -1;
    BOOL m_bShowTitles = TRUE;
    CWnd* m_pParentWnd = nullptr;
    CRect m_rcWindow;
    CRect m_rcMargins;
    CString m_strThemeColorsTitle;
    CString m_strStandardColorsTitle;
    CString m_strUserColorsTitle;
    COLORREF m_clrCurrent = 0xFF000000;
    COLORREF m_clrDefault = 0xFF000000;
    const DAV_PICK_BUTTON* m_pUserColors = nullptr;
    int m_nUserColorCount = 0;
    std::vector<DAV_PICK_BUTTON> m_arrThemeColors;
    std::vector<DAV_PICK_BUTTON> m_arrStandardColors;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Notify(UINT nMessage, COLORREF clr, LPARAM lExtra);
    void Paint(CDC* pDC);
    // The cells, from the lists, style and colours in force.
    void BuildCells();
    void DeleteCells();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnPrintClientMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlTheme(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwStyle = 0;
    CPoint m_ptLastMouse = CPoint(-1, -1);
    CToolTipCtrl m_wndToolTip;
    std::vector<HWND> m_arrListeners;
    std::vector<COLOR_CELL*> m_arrCells;
    CXTPColorDialog* m_pColorDialog = nullptr;
    CXTPColorSelectorCtrlTheme* m_pTheme = nullptr;
    BOOL m_bCheckedFound = FALSE;
};
