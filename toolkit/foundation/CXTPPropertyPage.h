#pragma once
#include <windows.h>

#include "platform/classlib/CPropertyPage.h"
#include "toolkit/foundation/CXTPResize.h"

class CXTPPropertySheet;
class CXTPTabManagerItem;

// A class-library property page for the toolkit's property sheet: it loads
// and measures its own template, creates itself as a child of the sheet,
// keeps its controls anchored (with no size grip), scrolls when the page
// area is smaller than its design, and paints its background in the
// navigator's brush. Pages are owned by their creator, not by the sheet.
class CXTPPropertyPage : public CPropertyPage, public CXTPResize
{
    DECLARE_DYNAMIC(CXTPPropertyPage)
public:
    CXTPPropertyPage();
    explicit CXTPPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    BOOL OnInitDialog() override;
    // Raises the layout size to the design size: the page scrolls instead
    // of shrinking its controls.
    void AdjustLayoutSize(CSize& size) override;

    virtual void OnChildSetFocus(CWnd* pWndFocus);
    // TRUE at once when the window exists.
    virtual BOOL CreatePageWindow(CWnd* pParentWnd);

    // Loads the template, reads its caption (unless the page has its own
    // title) and measures the designed size.
    BOOL LoadTemplateInfo();
    CString GetCaption() const;
    CSize GetTotalSize() const { return m_szTotal; }
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }
    CXTPPropertySheet* GetPropertySheet() const { return m_pSheet; }
    void SetPropertySheet(CXTPPropertySheet* pSheet) { m_pSheet = pSheet; }
    CXTPTabManagerItem* GetNavigatorItem() const { return m_pNavigatorItem; }
    void SetNavigatorItem(CXTPTabManagerItem* pItem) { m_pNavigatorItem = pItem; }

    // Scrolls so that a child (client coordinates) lies in view.
    void ScrollToChild(const CRect& rcChild);
    BOOL HasScrollBar() const;
    // Moves the content by (dx, dy) where a bar is shown; FALSE when nothing moved.
    BOOL ScrollBy(int dx, int dy);

protected:
    void CommonInit();
    // A copy of the template in a new global block (the caller frees it).
    HGLOBAL LoadPageTemplate(SIZE_T* pcbSize = nullptr);
    BOOL CalcTemplateSize();
    // The copy with the style of a child page.
    static void MakeChildStyle(HGLOBAL hTemplate);
    void UpdateBars();
    // Shows one scroll bar with its range, page and position, or hides it.
    void UpdateBar(int nBar, BOOL bNeeded, int nTotal, int nPage, int nPos, int nRange);
    BOOL IsBarShown(int nBar) const;
    int GetPageBorder() const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();

    void OnScroll(int nBar, UINT nSBCode);

    CXTPTabManagerItem* m_pNavigatorItem = nullptr;
    CXTPPropertySheet* m_pSheet = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bInUpdate = FALSE;
    CSize m_szTotal;
    CSize m_szLine;
    BOOL m_bCreatedFromTemplate = FALSE;

    DECLARE_MESSAGE_MAP()
};
