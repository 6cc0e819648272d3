#pragma once
#include "toolkit/docking/CXTPDockingPaneColorSet2012.h"

// The caption colours of the Visual Studio 2015 pane theme: the 2012 keys
// and defaults.
class CXTPDockingPaneColorSet2015 : public CXTPDockingPaneColorSet2012
{};
