#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"

class CDC;
class CXTPTabManager;
class CXTPTabManagerItem;
class CXTPTabPaintManager;

// An appearance of tab strips: header margins, row height, the layout of
// the items (one row, scrolled by the strip's offset) and the drawing of
// the header, the page frame and each tab. The tab paint manager owns one.
class CXTPTabPaintManagerTheme
{
public:
    CXTPTabPaintManagerTheme() = default;
    virtual ~CXTPTabPaintManagerTheme() = default;

    CXTPTabPaintManagerTheme(const CXTPTabPaintManagerTheme&) = delete;
    CXTPTabPaintManagerTheme& operator=(const CXTPTabPaintManagerTheme&) = delete;

    // The row text height: a space in the normal tab font plus 3, at least 18.
    virtual void RefreshMetrics();
    // The band of the header's thickness at the strip's side of rc.
    virtual CRect GetHeaderRect(CRect rc, CXTPTabManager* pTabManager) const;
    virtual CRect GetHeaderClipBox(CDC* pDC, CXTPTabManager* pTabManager) const;
    // rc less the header (the page area with its frame).
    virtual CRect GetClientRect(CRect rc, CXTPTabManager* pTabManager) const;
    virtual CRect GetHeaderMargin() const { return m_rcHeaderMargin; }
    virtual CRect GetClientMargin() const;
    virtual int GetItemLength(CDC* pDC, CXTPTabManagerItem* pItem) const;
    virtual int GetButtonHeight(const CXTPTabManager* pTabManager) const;
    virtual CRect GetItemDrawRect(CXTPTabManagerItem* pItem) const;
    virtual void DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    // Paints the header band and the page frame; returns the header rectangle.
    virtual CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    virtual void AdjustItems(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    virtual void AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient) const;
    virtual void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem);
    virtual int GetDefaultColorSet() const { return 1; }
    virtual void DrawText(CDC* pDC, CXTPTabManager* pTabManager, const CString& str, LPRECT lpRect, UINT nFormat);

    void SetPaintManager(CXTPTabPaintManager* pPaintManager) { m_pPaintManager = pPaintManager; }
    int GetRowTextHeight() const { return m_nRowTextHeight; }

    CRect m_rcHeaderMargin;
    int m_nRowSpacing = -2;

protected:
    int GetHeaderHeight(const CXTPTabManager* pTabManager) const;

    int m_nRowTextHeight = 18;
    CXTPTabPaintManager* m_pPaintManager = nullptr;
};
