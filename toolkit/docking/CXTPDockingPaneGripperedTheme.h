#pragma once
#include "toolkit/docking/CXTPDockingPaneDefaultTheme.h"

// Docking theme 4: captions in the button face with two raised grip bars
// after the title and 3-D caption buttons; frames and side panels as the
// default theme.
class CXTPDockingPaneGripperedTheme : public CXTPDockingPaneDefaultTheme
{
public:
    CXTPDockingPaneGripperedTheme();

    void RefreshMetrics() override;
    void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    void DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, const CString& strTitle, BOOL bActive,
                         BOOL bVertical) override;

protected:
    // The two raised bars from nStart to the end edge of rc, across its middle.
    void DrawGripBars(CDC* pDC, CRect rc, int nStart, BOOL bVertical);
};
