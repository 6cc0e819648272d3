#pragma once
#include "toolkit/docking/CXTPTabColorSetDefault.h"

// The Visual Studio 2003 tab colours (colour id 2).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CColorSetVisualStudio2003 : public CXTPTabColorSetDefault
{
};
