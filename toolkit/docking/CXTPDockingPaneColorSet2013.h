#pragma once
#include "toolkit/docking/CXTPDockingPaneColorSet.h"

// The caption colours of the Office 2013 pane theme: white inactive
// captions with blue text, dark blue active ones with white text.
class CXTPDockingPaneColorSet2013 : public CXTPDockingPaneColorSet
{
public:
    void ReloadMetrics(LPCWSTR lpszSection) override;
};
