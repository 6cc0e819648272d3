#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

class CXTPResourceImage;
class CXTPResourceImages;

// The command-bar theme drawn from the loaded style set (theme 5): the
// Office 2003 drawing with the style INI's colours, the MDI workspace from
// the style's "WORKSPACETOPLEFT" image over two gradient bands, and the
// menu-bar text colour of the style. While no style INI is loaded it draws
// as the Office 2003 theme with system colours. Loading another style does
// not refresh the theme by itself: call SetImageHandle, or RefreshMetrics
// after loading, and redraw the bars.
class CXTPResourceTheme : public CXTPCommandBarsOffice2003Theme
{
    DECLARE_DYNAMIC(CXTPResourceTheme)
public:
    CXTPResourceTheme();
    // Empties the style set's image cache.
    ~CXTPResourceTheme() override;

    // Hands the style module and INI to the style set, then refreshes.
    virtual void SetImageHandle(HMODULE hResource, LPCTSTR lpszIniFileName);

    // Overrides, in the base's slot order.
    // Normal menu-bar items take the style's menu-bar text colour.
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                   int nBarType, int nBarPosition) override;
    void FillWorkspace(CDC* pDC, CRect rc) override;
    void RefreshMetrics() override;
    // A status bar does not paint while no style INI is loaded.
    BOOL UsesResourceImages() override;
    CXTPFramePainter* GetFramePainter() override;
    CXTPRibbonPaintManager* GetRibbonPainter() override;

    // The workspace image at the top of rc and the gradients below it, all
    // outside rcExclude; nothing without a style INI or the image.
    void FillWorkspace(CDC* pDC, CRect rc, CRect rcExclude);

    int GetThemeId() const { return 5; }
    CXTPResourceImages* GetResourceImages() const { return m_pResourceImages; }
    // The style's cached image of that name, or null.
    CXTPResourceImage* LoadImage(LPCTSTR lpszImageFile);

    // How the ribbon library makes the resource ribbon painter; the theme
    // falls back to the default ribbon painter while none is registered.
    static void RegisterRibbonPainter(void* (*pfnCreate)(CXTPPaintManager* pOwner));

    CXTPResourceImages* m_pResourceImages;
    CXTPPaintManagerColor m_clrMenuBarText;
    CXTPPaintManagerColor m_clrWorkspaceClientTop;
    CXTPPaintManagerColor m_clrWorkspaceClientMiddle;
    CXTPPaintManagerColor m_clrWorkspaceClientBottom;
    int m_nMessageBarHeight = -1; // device pixels
    CSize m_szMessageBarDefaultButton{0, 0}; // device pixels
    CXTPPaintManagerColorGradient m_grcMessageBar;
    CXTPPaintManagerColor m_clrMessageBarFrame;
    CXTPPaintManagerColor m_clrMessageBar;

private:
    void RefreshStyleColors();
};
