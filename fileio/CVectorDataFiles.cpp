/*
 * Writes a document's objects as vector data, either a selection to a clipboard file or the whole
 * document to a chosen SVG path. The selection route collects all paths into a list and then
 * passes it to the Illustrator or SVG exporter. The document route streams each object's SVG
 * straight into a file opened at a temporary writing path, and commits it only after everything
 * was written and closed.
 */
#include "fileio/CVectorDataFiles.h"

#include <memory>
#include <vector>

#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CAIexport.h"
#include "fileio/CExportPathList.h"
#include "fileio/CSVGexport.h"
#include "fileio/CVectorObjectWalk.h"
#include "geometry/CPolynome.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

// The selection's paths written by `write` to a file of the per-user
// Clipboard folder, at actual size; the file's path.
template <class Write>
CString SaveSelectionPaths(CZelkoraDoc& document, const CDrawObjectList& objects, LPCTSTR name, Write write)
{
    // The zoom hint and the view update come before the walk, so the paths are collected after the
    // views were told to show actual size.
    document.TellViews(DocumentHint::ZoomActualSize);
    document.UpdateAllViews(nullptr, 0);
    CUserDiffData folder(L"Pantello", L"Clipboard");
    const CString path = folder.GetUserFilePath(name);
    CWaitCursor wait;
    CExportPathList paths;
    // The walk finishes before the writer is called, so an exception thrown on the way leaves the
    // clipboard file untouched.
    CVectorObjectWalk(document, false).Walk(CVectorObjectWalk::InOrder(objects), [&](CDrawObject& object) {
        paths.Add(CVectorObjectWalk::ExportPath(object));
    });
    const CSize canvas = document.GetCanvasSize();
    write(path, paths, canvas);
    return path;
}

} // namespace

CString CVectorDataFiles::SaveSelectionAsAI(CZelkoraDoc& document, const CDrawObjectList& objects)
{
    // The shared template does the collecting; the lambda adds only the exporter, with the canvas
    // size as the page.
    return SaveSelectionPaths(document, objects, L"clipboard.ai",
                              [](const CString& path, CExportPathList& paths, CSize canvas) {
                                  CAIexport().Export(path, paths.Array(), canvas.cx, canvas.cy);
                              });
}

CString CVectorDataFiles::SaveSelectionAsSVG(CZelkoraDoc& document, const CDrawObjectList& objects)
{
    return SaveSelectionPaths(document, objects, L"clipboard.svg",
                              [](const CString& path, CExportPathList& paths, CSize canvas) {
                                  CSVGexport().Export(path, paths.Array(), canvas.cx, canvas.cy);
                              });
}

int CVectorDataFiles::SaveDocumentSVG(CZelkoraDoc& document, const CString& path)
{
    CWaitCursor wait;
    CAtomicFile out(path);
    CFile file;
    // The data goes to the writing path and not to the target, so a failure further down does not
    // overwrite an existing picture. A file that cannot be created is reported to the user here,
    // and the result is 0.
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite)) {
        CUserPrompt::Ask(L"Cannot Create " + path);
        return 0;
    }
    const CSize canvas = document.GetCanvasSize();
    CStringA head;
    head.Format(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" "
        "height=\"%d\">\n<title>Skarnel</title>\n",
        canvas.cx, canvas.cy);
    const std::vector<CDrawObject*> objects = CVectorObjectWalk::InOrder(document.Objects);
    int done = 0;
    try {
        // The header is a narrow string, so its length in characters is also the byte count Write
        // needs.
        file.Write(head.GetString(), static_cast<UINT>(head.GetLength()));
        CVectorObjectWalk(document, true)
            .Walk(
                objects, [&](CDrawObject& object) { CZelkoraDoc::WriteObjectSVGPath(&object, &file); },
                [&] {
                    ++done;
                    CString text;
                    // Multiplying before the integer division keeps the percentage from staying at
                    // 0 until the end: 3 of 8 objects give 300 / 8 = 37.
                    text.Format(L"Working: %d%%", done * 100 / static_cast<int>(objects.size()));
                    CFrameHost::Current().SetStatusText(kStatusPaneMessage, text);
                });
        const char tail[] = "<!-- end of the generated image -->\n</svg>\n";
        // One byte less than the array's size leaves the terminating null out of the file.
        file.Write(tail, sizeof tail - 1);
        // Closing belongs inside the try block, so that an error raised while closing also ends in
        // 0 and skips the commit.
        file.Close();
    } catch (CException* e) {
        // A damaged package or a failed write: no half file claims to be the picture.
        e->Delete();
        file.Abort();
        return 0;
    }
    // Success needs the commit as well; without it the finished data has not taken the target's
    // place.
    return out.Commit() ? 1 : 0;
}
