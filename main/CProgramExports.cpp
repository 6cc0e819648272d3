/*
 * Starts the export dialogs and commands for a document, choosing by function and, in the last
 * one, by command id. The main window is looked up afresh on each call.
 */
#include "main/CProgramExports.h"

#include "animexport/CExportAnimationDlg.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CExportDlg.h"
#include "fileio/CStillExportCommands.h"
#include "fileio/CVectorExportCommand.h"
#include "resources/Resource.h"

// The export dialogs need the main window; without one nothing is exported.
void CProgramExports::ExportAnimation(CZelkoraDoc& document)
{
    if (CWnd* parent = AfxGetMainWnd())
        CExportAnimationDlg::RunForDocument(&document, parent);
}

void CProgramExports::ExportImage(CZelkoraDoc& document)
{
    if (CWnd* parent = AfxGetMainWnd())
        CExportDlg::RunForDocument(&document, parent);
}

void CProgramExports::ExportVectors(CZelkoraDoc& document, UINT command)
{
    // Two ids have commands of their own. Any other id falls through to the vector export, which
    // is given the id as well as the document.
    if (command == ID_FILE_EXPORT_LAYERED_PSD)
        CStillExportCommands::ExportLayeredPsd(document, AfxGetMainWnd());
    else if (command == ID_FILE_MEGA_RENDER)
        CStillExportCommands::MegaRender(document, AfxGetMainWnd());
    else
        CVectorExportCommand::Run(document, command);
}
