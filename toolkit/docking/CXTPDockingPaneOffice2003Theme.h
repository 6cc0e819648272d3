#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"

// Docking theme 2, the application's default: gradient captions with grip
// dots and clipped corners, Office caption buttons, flat Office 2003 tabs,
// and the blue, olive or silver colour table of the current system theme.
class CXTPDockingPaneOffice2003Theme : public CXTPDockingPaneVisualStudio2003Theme
{
public:
    CXTPDockingPaneOffice2003Theme();

    void RefreshMetrics() override;
    void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    void DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, const CString& strTitle, BOOL bActive,
                         BOOL bVertical) override;
    void DrawFloatingFrame(CDC* pDC, CXTPDockingPaneMiniWnd* pFrame, CRect rc) override;
    void DrawSidePanel(CDC* pDC, CXTPDockingPaneSidePanel* pPanel, CRect rc) override;
    CRect GetSidePanelCaptionRect(CXTPDockingPaneSidePanel* pPanel) override;
    CRect GetCaptionGripperRect(CXTPDockingPaneTabbedContainer* pPane) override;

    BOOL m_bCaptionGripper = TRUE;
    BOOL m_bClipCaptionCorners = TRUE;

protected:
    // The screen's colour depth test, apart so that a test can answer it.
    virtual BOOL IsLowResolutionDisplay() const;
    // Writes the blue system theme's entries into the colour table.
    void SetBlueOfficeColors();
    // The caption band of a container: a gradient across it, then its part.
    CRect DrawCaptionBand(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc);
};
