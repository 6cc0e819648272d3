#pragma once
#include <windows.h>

#include "toolkit/themes/CXTPFramePaintManager.h"

class CXTPMarkupThemePart;

// The base of the frame themes whose borders are drawn markup parts: the
// frame is six border parts around the client area plus the caption band
// (background, icon, caption buttons, title).
class CXTPRibbonMarkupFrameTheme : public CXTPFramePaintManager
{
public:
    // The border pieces, in the order GetBorderPart is asked for them.
    enum BorderKind
    {
        xtpBorderTop = 0,
        xtpBorderLeft = 1,
        xtpBorderLeftCaption = 2,
        xtpBorderRight = 3,
        xtpBorderRightCaption = 4,
        xtpBorderBottom = 5
    };

    using CXTPFramePaintManager::CXTPFramePaintManager;

    void DrawFrame(CDC* pDC, CXTPCommandBarsFrameHook* pHook) override;
    virtual void DrawFrameBorders(CDC* pDC, CXTPCommandBarsFrameHook* pHook);
    // Null when the theme has no such piece.
    virtual CXTPMarkupThemePart* GetBorderPart(int nKind, BOOL bActive) = 0;

protected:
    // Themes 5 and 6 never draw these frames; the flat command-bar themes
    // only under a style whose "Theme" "Compatibility" names them.
    BOOL IsDrawnForTheme() const;
    // The borders' activation: the frame's, or its shadow window's.
    static BOOL IsBorderActive(CXTPCommandBarsFrameHook* pHook);
};
