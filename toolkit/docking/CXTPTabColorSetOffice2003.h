#pragma once
#include "toolkit/docking/CXTPTabColorSetDefault.h"

// The Office 2003 tab colours (colour id 4).
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CXTPTabColorSetOffice2003 : public CXTPTabColorSetDefault
{
};
