#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"

// The status-bar painter of the Office XP command-bar theme: flat one-pixel
// pane frames (button panes too, never through the visual style) and a
// one-pixel separator line; the rest is the base painter's.
class CXTPStatusBarThemeOfficeXP : public CXTPStatusBarPaintManager
{
public:
    explicit CXTPStatusBarThemeOfficeXP(CXTPPaintManager* pPaintManager)
        : CXTPStatusBarPaintManager(pPaintManager), m_pOwner(pPaintManager)
    {}

    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) override;

    CXTPPaintManager* m_pOwner;
};
