#pragma once
#include <windows.h>

#include "platform/classlib/CBitmap.h"
#include "toolkit/docking/CXTPTabControl.h"
#include "toolkit/foundation/CXTPBrush.h"
#include "toolkit/foundation/CXTPPropertyPageNavigator.h"

// The default navigator of a property sheet: a tab control with one tab per
// page, in the system-native tab colours, whose themed pane fill the pages
// take over as their background. A click on a tab asks the sheet to change
// pages; the tab follows only when the sheet's page change succeeds.
class CXTPPropertyPageTabNavigator : public CXTPTabControl, public CXTPPropertyPageNavigator
{
public:
    enum { kNavigatorId = 1000 };
    // The brush colour that stands for the theme's tab pane.
    static const COLORREF kThemePaneColor = 0xFF000001;

    CXTPPropertyPageTabNavigator();

    BOOL Create() override;
    void UpdatePages() override;
    void CalcSheetLayout(HDWP& hdwp, CSize szPage, CRect& rcPage, CSize& szClient) override;
    void LayoutInClient(HDWP& hdwp, CSize szClient, CRect& rcPage) override;
    void SetSelectedPage(CXTPPropertyPage* pPage) override;
    HWND GetNavigatorWindow() override { return m_hWnd; }
    HBRUSH GetPageBrush(CDC* pDC, CWnd* pPage) override;

    void SetSelectedItem(CXTPTabManagerItem* pItem) override;

protected:
    void DeletePageBrush();

    afx_msg void OnSysColorChange();

    CXTPBrush m_brushPage;
    CBitmap m_bmpPage;
    COLORREF m_clrBrush = COLORREF(-1);

    DECLARE_MESSAGE_MAP()
};
