/*
 * Stands in for the picture loader one call at a time: a set function takes the call with its
 * arguments and its result unchanged, and an unset one passes it on to m_replaced. The four
 * functions are independent of each other.
 */
#pragma once
#include <functional>

#include "document/CImageLoaderHost.h"
#include "tests/support/FakeHost.h"

// The picture loader for a test: each answers through its On... function
// when the test sets one, else as the replaced host does.
class FakeImageLoaderHost : public FakeHost<CImageLoaderHost>
{
public:
    // Answering false here doesn't stop the load calls below. A test that must not reach the
    // replaced loader has to set those functions too.
    std::function<bool()> OnCanLoadImages;
    std::function<int(CDIBSection* picture, const CString& path, CString& lastPath)> OnLoadImageIntoBitmap;
    std::function<bool(const CString& path, CDIBSection& picture, CString& lastLoaded)> OnLoadImageFile;
    std::function<bool(CDIBSection& picture)> OnLoadImageWithDialog;

    bool CanLoadImages() override { return OnCanLoadImages ? OnCanLoadImages() : m_replaced.CanLoadImages(); }
    int LoadImageIntoBitmap(CDIBSection* picture, const CString& path, CString& lastPath) override
    {
        return OnLoadImageIntoBitmap ? OnLoadImageIntoBitmap(picture, path, lastPath)
                                     : m_replaced.LoadImageIntoBitmap(picture, path, lastPath);
    }
    bool LoadImageFile(const CString& path, CDIBSection& picture, CString& lastLoaded) override
    {
        return OnLoadImageFile ? OnLoadImageFile(path, picture, lastLoaded)
                               : m_replaced.LoadImageFile(path, picture, lastLoaded);
    }
    bool LoadImageWithDialog(CDIBSection& picture) override
    {
        return OnLoadImageWithDialog ? OnLoadImageWithDialog(picture) : m_replaced.LoadImageWithDialog(picture);
    }
};
