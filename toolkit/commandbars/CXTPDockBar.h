#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CWnd.h"

#include <vector>

struct AFX_SIZEPARENTPARAMS;
class CXTPCommandBars;
class CXTPToolBar;

// One toolbar of a row while the row is laid out. Rectangles are along the
// row in left and right, across it in top and bottom.
struct DOCK_INFO
{
    CXTPToolBar* pBar = nullptr;
    CRect rcBar;
    CRect rcStart;
    int nOrder = 0;
    int nMinWidth = 0;
    int nTotalMinWidth = 0;
    BOOL bMoved = FALSE;
};
using CDockInfoArray = std::vector<DOCK_INFO>;

// One of the four windows along a frame's edges that hold its docked
// toolbars in rows. The rows array holds the toolbars in row order with a
// null after every row; it always starts with a null. So far creation,
// docking, inserting at a point, removing, finding and the row of a
// toolbar, its fill, and the row layout: toolbars of a row are pushed
// apart, squeezed down to their minimal lengths and, when even that does
// not fit, shown in extra rows (the rows array itself stays unchanged).
class CXTPDockBar : public CWnd
{
    DECLARE_DYNCREATE(CXTPDockBar)
    friend class CXTPCommandBars; // restores saved rows
public:
    // Alignment bits of the style.
    enum {
        davAlignLeft = 0x1000,
        davAlignTop = 0x2000,
        davAlignRight = 0x4000,
        davAlignBottom = 0x8000,
        davAlignAny = 0xF000
    };
    static constexpr DWORD kStyleMask = 0x40FFFF;

    CXTPDockBar();
    ~CXTPDockBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    DWORD GetBarStyle() const { return m_dwStyle; }
    // 0 top, 1 bottom, 2 left, 3 right, from the style.
    int GetPosition() const;
    BOOL IsHorizontal() const { return (m_dwStyle & (davAlignTop | davAlignBottom)) != 0; }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }

    // Appends the toolbar as a new last row, or without lpRect inserts it
    // at the rectangle's centre (screen coordinates).
    void DockToolBar(CXTPToolBar* pBar, LPCRECT lpRect = nullptr);
    // The toolbar's index in the rows array.
    int InsertToolBar(CXTPToolBar* pBar, CRect rc, CPoint pt);
    BOOL RemoveToolBar(CXTPToolBar* pBar, int nKeep = -1);
    int FindToolBar(CXTPToolBar* pBar, int nSkip = -1) const;
    int GetCount() const { return static_cast<int>(m_arrBars.GetSize()); }
    // An index outside the array throws the invalid-argument exception.
    CXTPToolBar* GetAt(int nIndex) const;
    // The visible toolbars of the row holding nIndex, by their place along it.
    void GetRowBars(int nIndex, CArray<CXTPToolBar*, CXTPToolBar*>& arrRow) const;

    // The size of the dock bar for nLength along it; with a deferred-position
    // handle in pLayout the toolbars are moved too.
    CSize CalcDockBarLayout(int nLength, DWORD dwMode, AFX_SIZEPARENTPARAMS* pLayout = nullptr);
    DWORD GetLayoutMode(BOOL bHorz, CXTPToolBar* pBar) const;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

    // Lays out one row's toolbars (in row order) at nOffset across the dock
    // bar; answers the total thickness including extra rows.
    int LayoutRow(std::vector<CXTPToolBar*> arrBars, int nOffset, int nLength, BOOL bHorz, HDWP& hdwp);
    // One pass: the thickness, or -1 with nOrder of a toolbar that must leave
    // the row.
    int LayoutRowPass(const std::vector<CXTPToolBar*>& arrBars, int nOffset, int nLength, BOOL bHorz, HDWP& hdwp,
                      int& nOrder);

    // Every toolbar with the stretch flag sits alone in its row.
    void IsolateStretchedBars();
    // Far edge across the row of the visible toolbars from nStart to the
    // next null, in client coordinates.
    int RowFarEdge(int nStart) const;

    DWORD m_dwStyle = 0;
    CArray<CXTPToolBar*, CXTPToolBar*> m_arrBars;
    CXTPCommandBars* m_pCommandBars = nullptr;
};
