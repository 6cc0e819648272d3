#pragma once
#include "core/CHostInterface.h"
#include "core/HostAnswer.h"
#include "platform/classlib/classlib.h"

class CWnd;

// The effects' colour correction dialog, which the still-image export runs
// over its preview.
class CExportColorsHost : public CHostInterface<CExportColorsHost>
{
public:
    virtual ~CExportColorsHost() = default;

    // The export's colour correction over the preview's 32-bit pixels (and a
    // copy of them), redrawing the preview window while it runs: the three
    // exponents changed when Done.
    virtual HostAnswer EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                        double& red, double& green, double& blue) = 0;
};

template <>
CHostSlot<CExportColorsHost>& CHostInterface<CExportColorsHost>::Slot();
