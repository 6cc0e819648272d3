#pragma once
#include "toolkit/docking/CXTPDockingPaneOffice2003Theme.h"

// Docking theme 11: containers framed in the Word pane colours of the style
// resource (a plain frame in its Office 2010 style), flat gradient captions
// and Access-style tabs. Without a style resource its colours stay unset.
class CXTPDockingPaneOffice2007WordTheme : public CXTPDockingPaneOffice2003Theme
{
public:
    CXTPDockingPaneOffice2007WordTheme();

    void RefreshMetrics() override;
    void AdjustClientRect(CXTPDockingPaneTabbedContainer* pPane, CRect& rect, BOOL bApply) override;
    void DrawTabbedContainer(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    void DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc) override;
    void DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, const CString& strTitle, BOOL bActive,
                         BOOL bVertical) override;

    BOOL m_bOffice2010Style = FALSE;
};
