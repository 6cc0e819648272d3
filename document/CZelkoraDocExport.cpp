// The document's export and save commands. The vector exports and the dialogs
// belong to the file export subsystem, which the host reaches.
#include "document/CExportHost.h"
#include "document/CPackedSave.h"
#include "document/CZelkoraDoc.h"
#include "resources/Resource.h"

void CZelkoraDoc::OnExportIllustrator()
{
    CExportHost::Current().ExportVectors(*this, ID_FILE_EXPORT_ILLUSTRATOR);
}

void CZelkoraDoc::OnExportSvgPaths()
{
    CExportHost::Current().ExportVectors(*this, ID_FILE_EXPORT_SVG_PATHS);
}

void CZelkoraDoc::OnPureVectorExport()
{
    CExportHost::Current().ExportVectors(*this, ID_FILE_PURE_VECTOR_EXPORT);
}

void CZelkoraDoc::OnExportLayeredPsd()
{
    CExportHost::Current().ExportVectors(*this, ID_FILE_EXPORT_LAYERED_PSD);
}

void CZelkoraDoc::OnMegaRenderExport()
{
    CExportHost::Current().ExportVectors(*this, ID_FILE_MEGA_RENDER);
}

void CZelkoraDoc::OnUpdateExportPaths(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(EditingMode == 1);
}

void CZelkoraDoc::OnUpdateExportAnimation(CCmdUI* pCmdUI)
{
    // Unlike the path export, which needs mode 1 exactly, a nonzero editing mode of another value
    // also qualifies here, provided AnimationMode is set.
    pCmdUI->Enable(EditingMode != 0 && AnimationMode != 0);
}

void CZelkoraDoc::OnSaveProject()
{
    // A named local, so that it lives until the method returns and spans the whole of DoFileSave.
    CPackedSave packed;
    DoFileSave();
}

void CZelkoraDoc::OnSaveProjectAs()
{
    CPackedSave packed;
    if (!EditingMode)
        EnterEditingMode();
    // The null path makes the class library's save ask for a file name, and TRUE makes the
    // document take that name as its own.
    DoSave(nullptr, TRUE);
}
