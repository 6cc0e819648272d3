#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"

class CDC;
class CWnd;
class CXTPPropertyPage;
class CXTPPropertySheet;

// What lets the user of a property sheet pick a page: it owns the margins
// around the page area and the button row, places its own window and the
// page, and gives the pages the brush they paint their background with so
// that they blend into it. The sheet creates it, calls Create while it
// creates its content, CalcSheetLayout on every layout, SetSelectedPage on
// every page change and UpdatePages when pages are added later.
class CXTPPropertyPageNavigator
{
public:
    CXTPPropertyPageNavigator();
    virtual ~CXTPPropertyPageNavigator() = default;

    CXTPPropertyPageNavigator(const CXTPPropertyPageNavigator&) = delete;
    CXTPPropertyPageNavigator& operator=(const CXTPPropertyPageNavigator&) = delete;

    virtual BOOL Create() = 0;
    virtual void UpdatePages() = 0;
    // Page size to sheet client size and page rectangle; places the
    // navigator's window in the deferred batch.
    virtual void CalcSheetLayout(HDWP& hdwp, CSize szPage, CRect& rcPage, CSize& szClient) = 0;
    // Sheet client size to page rectangle.
    virtual void LayoutInClient(HDWP& hdwp, CSize szClient, CRect& rcPage) = 0;
    virtual void SetSelectedPage(CXTPPropertyPage* pPage) = 0;
    virtual HWND GetNavigatorWindow() = 0;
    // Null: the page paints its ordinary background.
    virtual HBRUSH GetPageBrush(CDC* pDC, CWnd* pPage) = 0;
    virtual void SetPropertySheet(CXTPPropertySheet* pSheet) { m_pSheet = pSheet; }

    CRect m_rcNavigatorMargins;
    CRect m_rcButtonMargins;
    CRect m_rcPageInset;

protected:
    CXTPPropertySheet* m_pSheet = nullptr;
};
