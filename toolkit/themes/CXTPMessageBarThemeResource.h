#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPMessageBarPaintManager.h"

class CXTPResourceTheme;

// The message bar of the resource theme: the owner's message-bar colour,
// frame and gradient from the style, buttons in the highlight colours and
// the style's "FRAMECAPTIONCLOSE17" image as the close button; the height
// and button size from the style when it gives them. Colours the style
// leaves out (all of them while no style is loaded) skip their fill.
class CXTPMessageBarThemeResource : public CXTPMessageBarPaintManager
{
public:
    explicit CXTPMessageBarThemeResource(CXTPResourceTheme* pTheme);

    void FillMessageBar(CDC* pDC, CXTPMessageBar* pBar) override;
    void DrawBarButton(CDC* pDC, CXTPMessageBarButton* pButton) override;
    CSize GetButtonSize() override;
    int GetBarHeight() override;

    CXTPResourceTheme* m_pTheme;

private:
    void DrawCloseImage(CDC* pDC, const CRect& rcButton);
};
