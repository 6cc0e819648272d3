#pragma once
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"

// Docking theme 6: gradient captions without margins, gradient splitters and
// square flat tabs in the Visual Studio 2005 tab colours; the caption and
// splitter colours follow the colour manager's blue, olive or silver scheme.
class CXTPDockingPaneVisualStudio2005Beta1Theme : public CXTPDockingPaneVisualStudio2003Theme
{
public:
    CXTPDockingPaneVisualStudio2005Beta1Theme();

    void RefreshMetrics() override;

protected:
    // The colour manager's current scheme, apart so that a test can answer it.
    virtual int GetColorSchemeTheme() const;
};
