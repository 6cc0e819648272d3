#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"

// The status-bar painter of the Office 2003 command-bar theme: flat pane
// frames in a border colour mixed from the face and window colours, and a
// gripper of diagonal bands when the system is not themed.
class CXTPStatusBarThemeOffice2003 : public CXTPStatusBarPaintManager
{
public:
    explicit CXTPStatusBarThemeOffice2003(CXTPPaintManager* pPaintManager)
        : CXTPStatusBarPaintManager(pPaintManager), m_pOwner(pPaintManager)
    {}

    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void RefreshMetrics() override;

    CXTPPaintManager* m_pOwner;
};
