/*
 * Runs the three vector exports: it asks for a file, turns the document's objects into a list of
 * paths and hands that list to the writer of the format. Run sends Pure Vector Export through
 * ExportPureVectors and takes the Illustrator and SVG exports through its own later half, which
 * first settles what happens to text. Each route finishes collecting paths before a writer is
 * called, so a damaged package ends the export before writing starts. Failures while writing end
 * in one message that names the path.
 */
#include "fileio/CVectorExportCommand.h"

#include <exception>
#include <vector>

#include "controls/CWorkProgress.h"
#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CAIexport.h"
#include "fileio/CExportPathList.h"
#include "fileio/CSVGexport.h"
#include "fileio/CVectorExport.h"
#include "fileio/CVectorObjectWalk.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CWaitCursor.h"
#include "resources/Resource.h"

namespace {

const wchar_t kTextQuestion[] =
    L"All text object will be exported as Composite paths.\n\n"
    L"Yes - export text as paths\nNo -  skip any text objects";
const wchar_t kDamagedPackage[] = L"An animation group of this project is damaged: the file was not written.";

bool HasTextObject(const CDrawObjectList& objects)
{
    for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;)
        if (objects.GetNext(pos)->IsTextPath())
            return true;
    return false;
}

void ReportNotWritten(const CString& path)
{
    CUserPrompt::Ask(L"Cannot write the file\n" + path);
}

// The save dialog of the three exports: it opens in the folder of the file
// named last, which each of them keeps. False on Cancel.
bool AskVectorPath(CFileDialog& dialog, LPCTSTR title, CString& path)
{
    // The dialog structure keeps only a pointer to this text, so folder has to live until
    // RunFileDialog returns.
    const CString folder = CSettings::GetString(L"Export", L"Vector", L"");
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = folder;
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return false;
    path = dialog.GetPathName();
    // With C:\art\logo.svg the last backslash is at 6 and the first six characters, C:\art, are
    // stored; a path without a backslash stores an empty folder.
    const int slash = path.ReverseFind(L'\\');
    CSettings::WriteString(L"Export", L"Vector", slash >= 0 ? path.Left(slash) : CString());
    return true;
}

bool HasContent(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The size comes in two 32-bit halves, and a file of exactly 4 GB has a low half of 0, so both
    // are tested. A missing file fails the query and counts as having no content.
    return ::GetFileAttributesExW(path, GetFileExInfoStandard, &data) &&
           (data.nFileSizeLow != 0 || data.nFileSizeHigh != 0);
}

} // namespace

void CVectorExportCommand::Run(CZelkoraDoc& document, UINT command)
{
    const bool svg = command == ID_FILE_EXPORT_SVG_PATHS;
    CString path;
    if (command == ID_FILE_PURE_VECTOR_EXPORT) {
        CFileDialog dialog(FALSE, L"eps", L"*.*", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           L"Post Script Files (*.eps)|*.eps|SVG File (*.svg)|*.svg|AutoDesk DXF (*.dxf)|*.dxf|"
                           L"Adobe Acrobat (*.pdf)|*.pdf|EMF File (*.emf)|*.emf||",
                           AfxGetMainWnd());
        if (!AskVectorPath(dialog, L"Pure Vector Export", path))
            return;
        int written = 0;
        try {
            written = ExportPureVectors(document, path);
        } catch (CException* e) {
            // MFC exceptions are thrown as pointers, and the handler that ends one must free it
            // with Delete.
            e->Delete();
            CUserPrompt::Ask(kDamagedPackage);
            return;
        }
        if (!written)
            ReportNotWritten(path);
        return;
    }
    if (command != ID_FILE_EXPORT_ILLUSTRATOR && !svg)
        return;

    // Yes leaves skipText false and text goes out as paths, No sets it, and Cancel returns before
    // the views or any file are touched. Without text objects nothing is asked.
    bool skipText = false;
    if (HasTextObject(document.Objects)) {
        const int answer = CUserPrompt::Ask(kTextQuestion, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        skipText = answer == IDNO;
    }
    document.TellViews(DocumentHint::ZoomActualSize);
    document.UpdateAllViews(nullptr, 0);
    CFileDialog dialog(FALSE, svg ? L"svg" : L"ai", L"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       svg ? L"Simple SVG file (*.svg)|*.svg||" : L"Illustartor 8 (*.ai)|*.ai||", AfxGetMainWnd());
    if (!AskVectorPath(dialog, L"Export Paths", path))
        return;

    CWaitCursor wait;
    CExportPathList paths;
    // A named walk, because the callback asks it through InPackage whether the current object is a
    // package member.
    CVectorObjectWalk walk(document, false);
    walk.SkipText(skipText);
    bool written = false;
    try {
        walk.Walk(CVectorObjectWalk::InOrder(document.Objects), [&](CDrawObject& object) {
            if (svg && object.IsBitmap()) // an SVG of paths leaves pictures out, in packages too
                return;
            auto exportPath = CVectorObjectWalk::ConvertedPath(object, true);
            // A member's open path is stroked with its outline width.
            exportPath->m_exportLineWidth = walk.InPackage() ? object.OutlineWidth : object.OpenLineSize;
            paths.Add(std::move(exportPath));
        });
    } catch (CException* e) {
        e->Delete();
        CUserPrompt::Ask(kDamagedPackage);
        return;
    }
    try {
        // The SVG writer's success is judged by the file on disk, the Illustrator writer's by a
        // return value of 1.
        if (svg) {
            CSVGexport().Export(path, paths.Array(), document.CanvasWidth, document.CanvasHeight);
            written = HasContent(path);
        } else {
            written = CAIexport().Export(path, paths.Array(), document.CanvasWidth, document.CanvasHeight) == 1;
        }
    } catch (CMemoryException* error) {
        error->Delete();
        written = false;
    } catch (const std::exception&) {
        written = false;
    }
    if (!written)
        ReportNotWritten(path);
}

int CVectorExportCommand::ExportPureVectors(CZelkoraDoc& document, const CString& path)
{
    CWaitCursor wait;
    // CVectorExport only borrows the paths, so this list must stay alive until Export returns.
    CExportPathList paths;
    const std::vector<CDrawObject*> objects = CVectorObjectWalk::InOrder(document.Objects);
    // A step an object, then one for the file.
    CWorkProgress progress(static_cast<int>(objects.size()) + 1);
    int visited = 0;
    CVectorObjectWalk(document, false)
        .Walk(
            objects, [&](CDrawObject& object) { paths.Add(CVectorObjectWalk::ConvertedPath(object, false)); },
            [&] {
                ++visited;
                CString text;
                // The division is done in double: with three objects the second gives 66.67, cut
                // to 66, where whole numbers would give 0 until the last object.
                text.Format(L"Working: %d%%",
                            static_cast<int>(static_cast<double>(visited) / static_cast<double>(objects.size()) * 100));
                CFrameHost::Current().SetStatusText(kStatusPaneMessage, text);
                progress.Step();
            });
    // Only the writing is guarded here. An exception from the walk above passes to the caller, and
    // Run tells the user about it.
    try {
        return CVectorExport().Export(path, paths.Array(), document.CanvasWidth, document.CanvasHeight);
    } catch (CMemoryException* error) {
        error->Delete();
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
}
