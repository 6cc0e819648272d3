#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPProgressPaintManager.h"

class CXTPResourceTheme;

// The progress bar of the resource theme, drawn from the style's
// "PROGRESSTRACK" and "PROGRESSCHUNK" images. The chunk's last four
// columns are its end cap; a short chunk shows only the right end of the
// body. Nothing is drawn while no style INI is loaded.
class CXTPProgressResourceTheme : public CXTPProgressPaintManager
{
public:
    explicit CXTPProgressResourceTheme(CXTPResourceTheme* pTheme);

    void DrawProgressBar(CDC* pDC, CXTPProgressBase* pProgress) override;
    void RefreshMetrics() override;

    CXTPResourceTheme* m_pTheme;
};
