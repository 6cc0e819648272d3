#pragma once
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"

// The Office 2013 tab colours (colour id 2048).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CXTPTabColorSetOffice2013 : public CXTPTabColorSetVisualStudio2012
{
};
