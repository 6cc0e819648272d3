#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

// The Visual Studio 2008 tab colours (colour id 64).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CXTPTabColorSetVisualStudio2008 : public CXTPTabColorSetOffice2003
{
};
