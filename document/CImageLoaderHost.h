#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

class CDIBSection;

// The application's picture loader, which the document and the canvas view
// load inserted and imported pictures through. Without the application the
// document reads a picture file with its own reader and nothing asks for a
// file.
class CImageLoaderHost : public CHostInterface<CImageLoaderHost>
{
public:
    virtual ~CImageLoaderHost() = default;

    // Whether an application loads pictures for the canvas: without one an
    // inserted file is left alone.
    virtual bool CanLoadImages() = 0;
    // The application loads a picture (none: asks for its file), scaled and
    // cropped as the user chose: 1 loaded, 0 not, -2 SVG, -3 TrueType, -4
    // frame-by-frame file. `lastPath` is the file it took.
    virtual int LoadImageIntoBitmap(CDIBSection* picture, const CString& path, CString& lastPath) = 0;
    // A picture file into a 32-bit bitmap, with the name of the image file
    // loaded last.
    virtual bool LoadImageFile(const CString& path, CDIBSection& picture, CString& lastLoaded) = 0;
    // The same through a file dialog; false on Cancel or with none.
    virtual bool LoadImageWithDialog(CDIBSection& picture) = 0;
};

template <>
CHostSlot<CImageLoaderHost>& CHostInterface<CImageLoaderHost>::Slot();
