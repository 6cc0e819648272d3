#pragma once
#include "toolkit/docking/CXTPTabColorSetOffice2007.h"

// The Access 2007 tab colours (colour id 128): the Office 2007 colours with,
// under a style resource, black captions and the style's Access frame and
// header.
class CXTPTabColorSetOffice2007Access : public CXTPTabColorSetOffice2007
{
public:
    void ReloadMetrics() override;
};
