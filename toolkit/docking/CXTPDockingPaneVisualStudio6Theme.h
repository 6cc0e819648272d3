#pragma once
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"

// Docking theme 13: untitled grippered captions (two raised bars across the
// whole band) with push-button caption buttons.
class CXTPDockingPaneVisualStudio6Theme : public CXTPDockingPaneGripperedTheme
{
public:
    CXTPDockingPaneVisualStudio6Theme();

    void DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, const CString& strTitle, BOOL bActive,
                         BOOL bVertical) override;
};
