/*
 * Brings files into the open document as new objects. Both commands first call EditingDocument,
 * which moves a captured document into editing mode, and they give up when the view has no
 * document. Import leaves the file choice to the view's InsertFile, while ImportSVGToPaths runs
 * its own dialog and hands the chosen path to ImportSVGPaths.
 */
#include "commands/CImportCommands.h"

#include "core/CSettings.h"
#include "document/CDocumentHost.h"
#include "document/CZelkoraDoc.h"
#include "view/CZelkoraView.h"

namespace {

const wchar_t kSection[] = L"Document";
const wchar_t kFolderKey[] = L"PathImg";

// A capture document is switched to editing before anything is added.
CZelkoraDoc* EditingDocument(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document != nullptr && !document->EditingMode)
        document->EnterEditingMode();
    return document;
}

} // namespace

void CImportCommands::Import(CZelkoraView& view)
{
    if (EditingDocument(view) == nullptr)
        return;
    view.InsertFile(CPoint(0, 0), CString(), 1);
}

void CImportCommands::ImportSVGToPaths(CZelkoraView& view)
{
    if (EditingDocument(view) == nullptr)
        return;
    const CString folder = CSettings::GetString(kSection, kFolderKey, L"");
    CFileDialog dialog(TRUE, L"*.svg", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"SVG File (*.svg)|*.SVG||");
    dialog.m_ofn.lpstrTitle = L"Load image file";
    dialog.m_ofn.lpstrInitialDir = folder;
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // The folder is stored without its trailing backslash: C:\Art\logo.svg stores C:\Art, which
    // the next dialog opens in.
    CSettings::WriteString(kSection, kFolderKey, path.Left(path.ReverseFind(L'\\')));
    CString lower = path;
    lower.MakeLower();
    // The dialog also accepts a typed name, so the extension is checked again, ignoring case; the
    // view still gets the path as chosen.
    if (lower.Right(4) != L".svg")
        return;
    view.ImportSVGPaths(path);
}
