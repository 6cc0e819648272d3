#pragma once
#include "toolkit/docking/CXTPDockingPanePaintManager.h"

// The plain docking look (theme id 0, and every unknown id): captions filled
// in the system caption colours with push-button caption buttons, floating
// frames and side panels with 3-D borders. The other themes start from it.
class CXTPDockingPaneDefaultTheme : public CXTPDockingPanePaintManager
{
public:
    CXTPDockingPaneDefaultTheme();

    void RefreshMetrics() override;
    void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    void DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc) override;
    void DrawSidePanel(CDC* pDC, CXTPDockingPaneSidePanel* pPanel, CRect rc) override;
    // Everything inside a caption band: fill, buttons, icon and title.
    virtual void DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, const CString& strTitle, BOOL bActive,
                                 BOOL bVertical);

    // Moves the edges in; for a vertical caption the amounts are turned
    // (left by nTop, top by nLeft, right by nBottom, bottom by nRight).
    static void DeflateRectEx(CRect& rc, int nLeft, int nTop, int nRight, int nBottom, BOOL bVertical);

protected:
    // The title part of a caption left of its buttons: icon and text in the
    // state's text colour (the disabled one for a disabled pane).
    void DrawCaptionTitle(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, const CString& strTitle, BOOL bActive,
                          BOOL bVertical);
    // The container caption with its band nOffset in from the top (left) edge.
    void DrawCaptionAt(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc, int nOffset);
};
