/*
 * Gathers pictures as JPEG files and binds them into one PDF on demand. AddViewAsPdfPage turns the
 * rendered document or the captured image into rows of RGB, writes them to a file and lists its
 * path once that succeeds; SavePdf later hands the list on with the chosen page properties. The
 * list and the number are references to the holder's own, so they outlast this object, and nothing
 * here clears the list after a save.
 */
#include "fileio/CPdfPages.h"

#include <vector>

#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CExportDlg.h"
#include "fileio/CPDFExport.h"
#include "fileio/SavePdfFromJpegs.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

void CPdfPages::SavePdf() const
{
    if (m_pages.GetSize() == 0) {
        CUserPrompt::Ask(L"There are no pages in PDF.\nYou need to add one or more pages first!");
        return;
    }
    CPDFExport properties(AfxGetMainWnd());
    properties.m_pages = static_cast<int>(m_pages.GetSize());
    if (properties.DoModal() != IDOK)
        return;
    const CString folder = CSettings::GetString(L"Save", L"ImgPath", L"");
    CFileDialog dialog(FALSE, L"pdf", L"*.pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"PDF File (*.pdf)|*.pdf||",
                       AfxGetMainWnd());
    dialog.m_ofn.lpstrTitle = L"Save PDF document";
    // The dialog structure holds only a pointer to this text, so folder has to live until the
    // dialog has run.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const int slash = path.ReverseFind(L'\\');
    // Remembered as soon as a path is chosen, even if the save below fails: C:\out\a.pdf stores
    // C:\out.
    if (slash >= 0)
        CSettings::WriteString(L"Save", L"ImgPath", path.Left(slash));
    if (!SavePdfFromJpegs(path, m_pages, properties.m_width, properties.m_height, properties.m_margin,
                          properties.m_orientation))
        CUserPrompt::Ask(
            L"The file cannot be saved with this name - the file is either opened by other application "
            L"or you don't have permission to write there.");
}

void CPdfPages::AddViewAsPdfPage(CZelkoraDoc& document)
{
    if (!document.EditingMode && !document.HasCaptureImage())
        return;
    CString name;
    name.Format(L"page%d.jpg", m_nextPage);
    // Advanced before the write, so a failed page leaves a gap: if page3.jpg fails, the next is
    // still page4.jpg.
    ++m_nextPage;
    CUserDiffData folder(L"Pantello", L"PDFexport");
    const CString path = folder.GetUserFilePath(name);

    int width = 0;
    int height = 0;
    std::vector<BYTE> rgb;
    if (document.EditingMode) {
        CDIBSection picture;
        document.RenderDocument(picture, FALSE, RGB(255, 255, 255), nullptr, FALSE, FALSE, FALSE);
        // An empty picture leaves both sizes at 0, which leads to the low beep below.
        if (!picture.IsEmpty()) {
            width = picture.m_nWidth;
            height = picture.m_nHeight;
            rgb.resize(static_cast<size_t>(width) * height * 3);
            // Bottom-up BGRA rows to top-down RGB.
            for (int y = 0; y < height; ++y) {
                // With height 3, output row 0 is read from row 2. Rows are width x 4 bytes without
                // padding.
                const BYTE* row = picture.GetBits() + static_cast<size_t>(height - 1 - y) * width * 4;
                BYTE* out = rgb.data() + static_cast<size_t>(y) * width * 3;
                for (int x = 0; x < width; ++x, row += 4, out += 3) {
                    out[0] = row[2];
                    out[1] = row[1];
                    out[2] = row[0];
                }
            }
        }
        if (auto* view = dynamic_cast<CZelkoraView*>(CViewHost::Current().GetActiveCanvasView())) {
            view->UpdateZoomSizes();
            view->ZoomOriginal();
        }
        document.UpdateAllViews(nullptr);
    } else {
        width = document.GetCaptureWidth();
        height = document.GetCaptureHeight();
        // Copied as it stands, so the capture must already be in the row and colour order the
        // writer takes.
        rgb.assign(document.CaptureImage, document.CaptureImage + static_cast<size_t>(width) * height * 3);
    }

    CExportDlg writer;
    if (width > 0 && height > 0 && writer.WriteJPEG(path, rgb.data(), width, height, 95, 0, 0)) {
        ::Beep(1200, 200);
        m_pages.Add(path);
        CString text;
        text.Format(L"PDF: %d pages", static_cast<int>(m_pages.GetSize()));
        CFrameHost::Current().SetStatusText(kStatusPaneBox, text);
    } else {
        ::Beep(300, 500);
    }
}
