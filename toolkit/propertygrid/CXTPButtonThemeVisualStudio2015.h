#pragma once
#include "toolkit/propertygrid/CXTPButtonThemeOffice2013.h"

// Theme 16: the Office 2013 drawing with the Visual Studio 2015 built-in
// colours of "Controls.Button".
class CXTPButtonThemeVisualStudio2015 : public CXTPButtonThemeOffice2013
{
public:
    CXTPButtonThemeVisualStudio2015();

    void RefreshMetrics(CXTPButton* pButton) override;
};
