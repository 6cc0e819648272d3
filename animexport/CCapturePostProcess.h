#pragma once
#include <map>
#include <vector>

#include "platform/classlib/classlib.h"

class CView;
class CZelkoraDoc;

// Turns a document's captured screen image into its processed image: a tight
// crop of uniform margins, one resize, sharpening, detail boost, photo
// corrections, an oval fade, a relief, a border, a drop shadow and the quick
// note under it, as the document's capture settings ask. Every run starts
// again from the unchanged capture.
class CCapturePostProcess
{
public:
    // The whole pipeline; the view, when given, lets the result go to the clipboard.
    static void Run(CZelkoraDoc& document, CView* view);
    // Appends the quick-note strip under the processed image.
    static void AddQuickNote(CZelkoraDoc& document, CView* view);
    // The quick note's text of a document (empty: no note).
    static void SetNoteText(const CZelkoraDoc& document, const CString& text);
    static CString NoteText(const CZelkoraDoc& document);
    // The processed image on the clipboard as a device-independent bitmap.
    static BOOL CopyToClipboard(const CZelkoraDoc& document, CView* view);

    // The steps, over packed 24-bit RGB images, top row first.
    struct Image
    {
        std::vector<BYTE> pixels;
        int width = 0;
        int height = 0;
        BYTE* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
        const BYTE* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 3]; }
    };
    // The uniform margins, as the crop rectangle (the whole image when none).
    static CRect TightCropRect(const Image& image);
    // The size a resize stage gives; type and values as the settings hold them.
    static CSize ResizedSize(int width, int height, int type, int percent, int targetWidth, int targetHeight);
    static void Feather(Image& image, COLORREF background);
    static void Border(Image& image);
    static void DropShadow(Image& image, COLORREF background);

private:
    static inline std::map<const CZelkoraDoc*, CString> s_notes;
};
