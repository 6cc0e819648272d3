#include "app/main/CProgramShellHost.h"

#include "animexport/CScreenCapture.h"
#include "effects/CLiquifyDlg.h"
#include "fileio/CMetafileImportDlg.h"

// ------------------------------------------------------------ what the canvas view asks

void CProgramShellHost::CaptureScreen(CDocument* document, CViewHost::CaptureKind kind, bool magnifier)
{
    switch (kind) {
    case CViewHost::captureRegion:
        CScreenCapture::CaptureRegion(document, magnifier ? TRUE : FALSE);
        break;
    case CViewHost::captureWindow:
        CScreenCapture::CaptureWindow(document);
        break;
    case CViewHost::captureFullOrLast:
        CScreenCapture::CaptureFullOrLast(document);
        break;
    }
}

bool CProgramShellHost::AskMetafileImport(CWnd* parent, int& mode, int& width, int& packageSize)
{
    CMetafileImportDlg dialog(parent);
    dialog.Mode = mode;
    if (dialog.DoModal() != IDOK)
        return false;
    mode = dialog.Mode;
    width = static_cast<int>(dialog.Width);
    packageSize = static_cast<int>(dialog.PackageSize);
    return true;
}

CLiquifyPanel* CProgramShellHost::CreateLiquifyPanel()
{
    return new CLiquifyDlg;
}
