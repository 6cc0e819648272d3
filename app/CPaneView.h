#pragma once
#include <windows.h>

#include <memory>

#include "platform/classlib/CWnd.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPToolBar.h"

class CCmdUI;
class CDrawObject;
class CZelkoraView;

// The body window of the Properties pane: a tool bar of eight page buttons
// on top and the properties page below it (made by the shell host; none
// without the canvas commands). The pane
// remembers which page is shown; a page button also switches the active
// canvas view to its selection tool on that page, and the view then shows
// its object here through ShowProperties.
class CPaneView : public CWnd
{
public:
    enum { kToolBarId = 0xE800, kButtonSize = 23 };
    // Page shown for a page of 0.
    enum { kDefaultPage = 5 };

    CPaneView();
    ~CPaneView() override;

    // Creates the window (a child "STATIC", no caption, empty rectangle,
    // id 0) when there is none yet; returns this pane.
    CPaneView* CreatePaneWindow(CWnd* pParent);

    // Shows the object (none for no object) on a page: 1 Transparency,
    // 2 Bevel, 3 Shadow Effect, 4 Gradient, 5 Blending Mode (also for 0),
    // 6 Lens Effects, 8 Paint Style Pen, 9 Paint Style Fill.
    void ShowProperties(CDrawObject* pObject, int nPage);
    int GetCurrentPage() const { return m_currentPage; }
    CDrawObject* GetShownObject() const;
    // With no document open the page shows no object and takes no input;
    // the page buttons still tick their pages.
    void SetDocumentOpen(bool bOpen);
    // The page writes its items into an object: all of them, or the changed
    // ones; false when nothing was written.
    bool WriteItems(CDrawObject& object, bool wholePage, int& pageSwitch, int& nPage);

    // The canvas view of the main window's active frame, or null.
    static CZelkoraView* GetActiveCanvasView();

    // The page a tool-bar command stands for, 0 for other commands.
    static int PageOfCommand(UINT nId);

    CXTPToolBar& GetToolBar() { return m_wndToolBar; }
    // The properties page, null without one.
    CWnd* GetPropertiesDialog() const { return m_pPage.get(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnPageCommand(UINT nId);
    afx_msg void OnUpdatePageCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

public:
    // Members in declaration order.
    int m_toolBarId = IDR_PROPERTIES_TOOLBAR;
    CXTPToolBar m_wndToolBar;
    std::unique_ptr<CWnd> m_pPage;
    // No page, no button ticked, until the first command or ShowProperties.
    int m_currentPage = 0;
};
