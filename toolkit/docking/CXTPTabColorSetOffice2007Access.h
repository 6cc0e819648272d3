#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2007.h"

// The Access 2007 tab colours (colour id 128).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CXTPTabColorSetOffice2007Access : public CXTPTabColorSetOffice2007
{
};
