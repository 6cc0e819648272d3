#pragma once
#include "toolkit/docking/CXTPDockingPaneColorSet.h"

// The caption colours of the Visual Studio 2012 pane theme: light grey
// inactive captions, blue active ones with white text.
class CXTPDockingPaneColorSet2012 : public CXTPDockingPaneColorSet
{
public:
    void ReloadMetrics(LPCWSTR lpszSection) override;
};
