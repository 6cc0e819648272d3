#pragma once
#include "fileio/CExportColorsHost.h"

class CExportColorDlg;

// The program's colour correction for the still-image export: the effects'
// dialog with the RGB curves only.
class CProgramExportColors final : public CExportColorsHost
{
public:
    HostAnswer EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                double& red, double& green, double& blue) override;

    // The colour correction dialog over pixels and their copy, previewing on
    // a window; the object colour correction runs it too.
    static HostAnswer RunColorCorrection(CExportColorDlg& dialog, BYTE* pixels, BYTE* copy, int width, int height,
                                         CWnd* preview, double& red, double& green, double& blue);
};
