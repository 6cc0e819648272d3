#pragma once
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"

// The dark Visual Studio 2012 tab colours (colour id 1024).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CXTPTabColorSetVisualStudio2012Dark : public CXTPTabColorSetVisualStudio2012
{
};
