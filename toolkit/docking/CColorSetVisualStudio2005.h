#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

// The Visual Studio 2005 tab colours (colour id 16).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CColorSetVisualStudio2005 : public CXTPTabColorSetOffice2003
{
};
