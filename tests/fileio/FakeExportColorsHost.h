#pragma once
#include <functional>

#include "fileio/CExportColorsHost.h"
#include "tests/support/FakeHost.h"

// The export's colour correction for a test: it answers through OnEditExportColors when the test sets it, else as
// the replaced host does.
class FakeExportColorsHost : public FakeHost<CExportColorsHost>
{
public:
    std::function<HostAnswer(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview, double& red,
                             double& green, double& blue)>
        OnEditExportColors;

    HostAnswer EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                double& red, double& green, double& blue) override
    {
        return OnEditExportColors
                   ? OnEditExportColors(parent, pixels, copy, width, height, preview, red, green, blue)
                   : m_replaced.EditExportColors(parent, pixels, copy, width, height, preview, red, green, blue);
    }
};
