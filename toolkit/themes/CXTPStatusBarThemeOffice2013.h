#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The flat status bar of the Office 2013 themes: one background colour, no
// pane frames, separators or gripper, and button panes and switches as flat
// blocks whose colour follows their state.
class CXTPStatusBarThemeOffice2013 : public CXTPStatusBarPaintManager
{
public:
    explicit CXTPStatusBarThemeOffice2013(CXTPPaintManager* pPaintManager) : CXTPStatusBarPaintManager(pPaintManager)
    {}

    void FillStatusBar(CDC* pDC, CWnd* pBar) override;
    void DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) override;
    void DrawStatusBarPaneButton(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) override;
    int DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void RefreshMetrics() override;
    COLORREF GetTextColor(CXTPStatusBarPane* pPane) override;

    CXTPPaintManagerColor m_clrButtonBack;
    CXTPPaintManagerColor m_clrButtonBackChecked;
    CXTPPaintManagerColor m_clrButtonBackHighlight;
    CXTPPaintManagerColor m_clrButtonBackPushed;
    CXTPPaintManagerColor m_clrButtonTextChecked;
    CXTPPaintManagerColor m_clrButtonTextHighlight;
    CXTPPaintManagerColor m_clrButtonTextPushed;

protected:
    // The face colour of a pane or switch: pushed, hot, checked, plain.
    COLORREF FaceColor(BOOL bPressed, BOOL bHot, BOOL bChecked) const;
    static void FillFlat(CDC* pDC, const CRect& rc, COLORREF clr);
};
