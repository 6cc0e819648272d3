/*
 * Renders the document on an enlarged canvas and hands the picture to the PNG, JPEG or PSD
 * writers. Both render paths first store the settings in the document, which yields the factor,
 * then let a scope object note the canvas size, and only then multiply it. That order matters: the
 * scope must see the unmagnified size to be able to put it back.
 */
#include "fileio/CMegaRenderFiles.h"

#include <algorithm>
#include <vector>

#include "controls/CWorkProgress.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "fileio/CPSDFile.h"
#include "fileio/CPSDLayerRecordList.h"
#include "imaging/C2PassScale.h"

namespace {

const int kJpegQuality = 96;

// Restores the canvas and the render flag on every way out.
class CMegaRenderScope
{
public:
    explicit CMegaRenderScope(CZelkoraDoc& document) : m_document(document)
    {
        document.MegaRenderCanvas[0] = document.CanvasWidth;
        document.MegaRenderCanvas[1] = document.CanvasHeight;
        document.MegaRenderActive = 1;
    }
    ~CMegaRenderScope()
    {
        m_document.CanvasWidth = m_document.MegaRenderCanvas[0];
        m_document.CanvasHeight = m_document.MegaRenderCanvas[1];
        m_document.MegaRenderActive = 0;
    }
    // A copy would restore the canvas a second time when destroyed.
    CMegaRenderScope(const CMegaRenderScope&) = delete;
    CMegaRenderScope& operator=(const CMegaRenderScope&) = delete;

private:
    CZelkoraDoc& m_document;
};

} // namespace

void CMegaRenderFiles::SplitNames(const CString& text, CStringArray& names)
{
    names.RemoveAll();
    int start = 0;
    // For "A", CR LF, CR LF, "B" (length 6) the starts are 0, 3 and 5: "A" is added, the empty
    // line at 3 is skipped, "B" runs to the end, and the next start, 8, ends the loop.
    while (start <= text.GetLength()) {
        int end = text.Find(L"\r\n", start);
        if (end < 0)
            end = text.GetLength();
        const CString line = text.Mid(start, end - start);
        if (!line.IsEmpty())
            names.Add(line);
        start = end + 2;
    }
}

int CMegaRenderFiles::StoreSettings(CZelkoraDoc& document, int magnification, int option1, int option2,
                                    const CString& names1, const CString& names2)
{
    document.MegaRenderLevel = magnification;
    document.MegaRenderTextureMode = option1;
    document.MegaRenderTranspMode = option2;
    SplitNames(names1, document.MegaRenderTextureList);
    SplitNames(names2, document.MegaRenderTranspList);
    // A damaged setting never multiplies the canvas by zero or less.
    return std::max(magnification, 0) + 2;
}

int CMegaRenderFiles::MegaRenderToFiles(CZelkoraDoc& document, const CString& pngPath, const CString& jpegPath,
                                        int magnification, int option1, int option2, const CString& names1,
                                        const CString& names2, int renderFlag, CDIBSection* target, int& outWidth,
                                        int& outHeight)
{
    const int factor = StoreSettings(document, magnification, option1, option2, names1, names2);
    CMegaRenderScope scope(document);
    // Done before the canvas grows, so the frame covers the unmagnified size.
    if (document.TimelineShown && !document.ExportCrop)
        document.FrameRect.SetRect(0, 0, document.CanvasWidth, document.CanvasHeight);
    document.CanvasWidth *= factor;
    document.CanvasHeight *= factor;

    // The render's share of the objects done moves the bar.
    CWorkProgress progress(100);
    CDIBSection picture;
    const int rendered = document.MegaRender(picture, factor, nullptr, renderFlag);
    outWidth = picture.IsEmpty() ? 0 : picture.m_nWidth;
    outHeight = picture.IsEmpty() ? 0 : picture.m_nHeight;

    // Success needs both a completed render and pixels. A failed PNG still lets the JPEG be tried,
    // and with both paths empty the render alone decides.
    int result = rendered ? 1 : 0;
    if (rendered && !picture.IsEmpty()) {
        if (!pngPath.IsEmpty() &&
            !CZelkoraDoc::WriteAlphaPng(pngPath, picture.GetBits(), picture.m_nWidth, picture.m_nHeight))
            result = 0;
        if (!jpegPath.IsEmpty() && !CZelkoraDoc::WriteJpeg(jpegPath, picture.GetBits(), picture.m_nWidth,
                                                           picture.m_nHeight, kJpegQuality, 72 * factor))
            result = 0;
    } else {
        result = 0;
    }

    if (target != nullptr) {
        // The document's canvas is still magnified here, so the size is taken from the picture:
        // 1600 pixels at factor 2 give 800. At least one pixel is kept each way.
        const int width = std::max(picture.m_nWidth / factor, 1);
        const int height = std::max(picture.m_nHeight / factor, 1);
        target->Create(width, height, 32);
        // Pixels alone: the window answers meanwhile.
        if (!picture.IsEmpty())
            progress.RunAside([&] {
                C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
                scaler.Scale(picture.GetBits(), static_cast<UINT>(picture.m_nWidth),
                             static_cast<UINT>(picture.m_nHeight), target->GetBits(), static_cast<UINT>(width),
                             static_cast<UINT>(height));
            });
    }
    return result;
}

int CMegaRenderFiles::MegaRenderToPSD(CZelkoraDoc& document, const CString& path, int magnification, int option1,
                                      int option2, const CString& names1, const CString& names2)
{
    const int factor = StoreSettings(document, magnification, option1, option2, names1, names2);
    // Stays 0 when the user declines to keep an aborted render.
    int written = 0;
    {
        // Declared first in the block, so it is destroyed last; the block closes before the views
        // are updated, and they find the canvas size restored and the render flag cleared.
        CMegaRenderScope scope(document);
        document.CanvasWidth *= factor;
        document.CanvasHeight *= factor;
        CPSDWrite writer;
        CPSDLayersGuard guard(writer.m_layers);
        // Wraps the writer's own list, so layers the render adds here are already in place when
        // Save is given the writer.
        CPSDLayerRecordList layers(writer.m_layers);
        CDIBSection picture;
        CWorkProgress progress(100);
        const int rendered = document.MegaRender(picture, factor, &layers, 0);
        if (!rendered)
            progress.Close(); // the question is no step of the work
        if (rendered ||
            CUserPrompt::Ask(L"Rendering Aborted.\nDo you still want to create the image with whatever was done?",
                             MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // A stopped render may have left no pixels; Save then gets a null pointer and a zero
            // size along with the writer.
            const bool empty = picture.IsEmpty();
            written = CPSDFile::Save(path, writer, empty ? nullptr : picture.GetBits(), empty ? 0 : picture.m_nWidth,
                                     empty ? 0 : picture.m_nHeight);
        }
    }
    document.UpdateAllViews(nullptr);
    return written;
}
