#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

// The Visual Studio 2010 command-bar theme (theme 9): fixed bluish
// colours, solid toolbars in rounded frames over the dock gradient, rounded
// hot items with yellow fills and one-line popup separators. From Windows
// Vista on the menu bar and the hot items take gradients.
class CXTPVisualStudio2010Theme : public CXTPCommandBarsOffice2003Theme
{
    DECLARE_DYNAMIC(CXTPVisualStudio2010Theme)
public:
    // Installs the Visual Studio 2010 status-bar painter.
    CXTPVisualStudio2010Theme();

    using CXTPCommandBarsOffice2003Theme::DrawRectangle;

    // Overrides, in the base's slot order.
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                       int nBarType, int nBarPosition) override;
    void RefreshMetrics() override;
    CRect GetScaledDefaultMargins(CXTPCommandBar* pBar) override;
    int GetThemeFamily() override;
    // Popup separators are one line in the popup separator colour.
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;

    CXTPPaintManagerColor m_clrPopupSeparator;

protected:
    // Whether the system is Windows Vista or later: gradients on menu bars
    // and hot items, the older colours otherwise.
    virtual BOOL IsVistaOrGreater() const;

private:
    void FillDockedToolBar(CDC* pDC, CXTPCommandBar* pBar, const CRect& rc, BOOL bVertical);
};
