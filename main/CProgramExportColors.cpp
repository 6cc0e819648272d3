/*
 * Fills the colour correction dialog, runs it and brings its three values back. The export's entry
 * point restricts the dialog through m_nRGBOnly, then joins the shared run that other callers use
 * with a dialog they have set up themselves.
 */
#include "main/CProgramExportColors.h"

#include "effects/CExportColorDlg.h"

HostAnswer CProgramExportColors::EditExportColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height,
                                                  CWnd* preview, double& red, double& green, double& blue)
{
    CExportColorDlg dialog(parent);
    dialog.m_nRGBOnly = 1;
    return RunColorCorrection(dialog, pixels, copy, width, height, preview, red, green, blue);
}

HostAnswer CProgramExportColors::RunColorCorrection(CExportColorDlg& dialog, BYTE* pixels, BYTE* copy, int width,
                                                    int height, CWnd* preview, double& red, double& green, double& blue)
{
    dialog.m_pPixels = pixels;
    dialog.m_pBackup = copy;
    dialog.m_nWidth = width;
    dialog.m_nHeight = height;
    dialog.m_pTarget = preview;
    // Red, green and blue travel in the top, middle and bottom values, both going in and coming
    // out.
    dialog.m_dTop = red;
    dialog.m_dMiddle = green;
    dialog.m_dBottom = blue;
    // Leaving here keeps the caller's three values as they were; the pixel buffers are not
    // restored at this point.
    if (dialog.DoModal() != IDOK)
        return HostAnswer::Cancelled;
    red = dialog.m_dTop;
    green = dialog.m_dMiddle;
    blue = dialog.m_dBottom;
    return HostAnswer::Done;
}
