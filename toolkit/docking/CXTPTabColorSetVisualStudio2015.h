#pragma once
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"

// The Visual Studio 2015 tab colours (colour id 4096).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CXTPTabColorSetVisualStudio2015 : public CXTPTabColorSetVisualStudio2012
{
};
