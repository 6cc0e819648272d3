#pragma once
#include "imaging/CFBFLibraryItem.h"
#include "platform/classlib/classlib.h"

// The frame-by-frame files shown by drawable objects, opened once each and
// known by an id (1, 2, 3 ...; never reused). Items live as long as the
// library.
//
// Frame records: frame N (from 1) is record N with tag N, named "Frame %d"
// (a picture) or "RefTo %d)" (a reference). Data: a 32-bit marker, then
// 0 a colour JPEG record, 1 a PNG record, 2 a colour JPEG record and a grey
// JPEG record of the alpha, 3 the tag of the frame whose picture it repeats.
class CFBFLibrary
{
public:
    CFBFLibrary();
    ~CFBFLibrary();

    // The id of the file, or 0 when it can be found nowhere. A missing file
    // is looked for in the per-user "FBFcache" folder, and path is then
    // replaced by the copy found there.
    int AddFile(CString& path);
    BOOL GetInfo(int id, int& width, int& height, int& frameCount, int& frameRate);
    // Pixels of frame k (from 0), top-down rows of R, G, B(, A); valid until
    // the next call for the same id. Null when nothing can be shown.
    BYTE* GetFrame(int id, int k, int& width, int& height, int& bytesPerPixel, BOOL loop, BOOL reverse);
    BOOL CloseFile(int id);
    void RemoveAll();

    // Converts an animated GIF into a ".fbf" file beside it; returns its path,
    // or an empty string when the GIF stays a still picture.
    CString ImportAnimatedGIF(const CString& gifPath);

    int m_nNextID;
    CTypedPtrList<CPtrList, CFBFLibraryItem*> m_items;

private:
    CFBFLibraryItem* FindItem(int id) const;

    CFBFLibrary(const CFBFLibrary&) = delete;
    CFBFLibrary& operator=(const CFBFLibrary&) = delete;
};
