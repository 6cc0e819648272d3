#pragma once
#include "platform/classlib/classlib.h"

class CDIBSection;
class CZelkoraDoc;

// The document rendered at a whole multiple of its canvas size (every object
// rendered again, not resampled) and written as an RGBA PNG, a JPEG, or both;
// optionally handed back resampled to the canvas size.
class CMegaRenderFiles
{
public:
    // Magnification setting m gives the factor m + 2. Options 1 and 2 are the
    // texture and transparency upsampling modes, their name lists texts of
    // CR LF separated names. An empty path writes nothing for it. 1 when the
    // render succeeded and every requested file was written, else 0. The
    // canvas size and the document's render state are put back on return.
    static int MegaRenderToFiles(CZelkoraDoc& document, const CString& pngPath, const CString& jpegPath,
                                 int magnification, int option1, int option2, const CString& names1,
                                 const CString& names2, int renderFlag, CDIBSection* target, int& outWidth,
                                 int& outHeight);

    // The magnified picture as a layered PSD (PhotoShop 6 writer): one layer
    // for each object the render draws over the picture itself. A render
    // that was stopped asks whether to write what there is; failures are
    // shown. 1 when the file was written. The views are updated afterwards.
    static int MegaRenderToPSD(CZelkoraDoc& document, const CString& path, int magnification, int option1, int option2,
                               const CString& names1, const CString& names2);

    // The settings the render reads stored in the document; the factor.
    static int StoreSettings(CZelkoraDoc& document, int magnification, int option1, int option2, const CString& names1,
                             const CString& names2);
    // Every non-empty CR LF separated line of the text, in order.
    static void SplitNames(const CString& text, CStringArray& names);
};
