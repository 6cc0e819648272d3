#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

class CDC;
class CWnd;
class CXTPImageManager;
class CXTPPaintManager;
class CXTPStatusBarPane;

// The status-bar painter of a command-bar paint manager, which owns it:
// background, pane frames, separators, entries (text, icon, button face),
// switch panes and the size gripper. Colours come from the style settings
// (section "StatusBar", system colours by default).
class CXTPStatusBarPaintManager
{
public:
    explicit CXTPStatusBarPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPStatusBarPaintManager() = default;

    CXTPStatusBarPaintManager(const CXTPStatusBarPaintManager&) = delete;
    CXTPStatusBarPaintManager& operator=(const CXTPStatusBarPaintManager&) = delete;

    virtual void FillStatusBar(CDC* pDC, CWnd* pBar);
    virtual void DrawStatusBarPaneEntry(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);
    virtual void DrawStatusBarPaneButton(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);
    // With a null DC, the width the switches need.
    virtual int DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane);
    virtual void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);
    virtual void DrawStatusBarGripper(CDC* pDC, CRect rcClient);
    virtual void RefreshMetrics();
    virtual COLORREF GetTextColor(CXTPStatusBarPane* pPane);

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // A switch's icon of pImages at its DPI-scaled size, centred in
    // rcSwitch: disabled, checked or plain. Nothing without an icon.
    static void DrawSwitchIcon(CDC* pDC, const CRect& rcSwitch, CXTPImageManager* pImages, UINT nID, BOOL bEnabled,
                               BOOL bChecked);

    CXTPPaintManager* m_pPaintManager;
    CXTPPaintManagerColor m_clrBackground;
    CXTPPaintManagerColor m_clrText;
    CXTPPaintManagerColor m_clrTextGray;
    CXTPPaintManagerColor m_clrGripperLite;
    CXTPPaintManagerColor m_clrGripperDark;

protected:
    // Themed drawing is on and the status theme can draw.
    BOOL IsThemed() const;
    void DrawThemePart(CDC* pDC, int nPart, const CRect& rc);
    static COLORREF Chosen(const CXTPPaintManagerColor& clr);
};
