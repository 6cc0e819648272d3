#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

// The Office 2007 tab colours (colour id 32).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CXTPTabColorSetOffice2007 : public CXTPTabColorSetOffice2003
{
};
