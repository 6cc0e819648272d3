#pragma once
#include "platform/classlib/classlib.h"

#include <memory>
#include <utility>
#include <vector>

class CDrawObject;

// The factory items of the style and object libraries, written with the
// object writer:
//   Styles\<tab folder>\*.sty   one style sample each (a 65 x 65 circle, or
//                               for "Lib1" a whole object) with the style's
//                               fields
//   Objects\<tab folder>\*.obj  the object count, then each object's record
// and beside each item its 50 x 50 24-bit BMP thumbnail ".tmb", drawn over
// the grey checkerboard for styles and over white for objects. Textures the
// items name are taken from the picture items made before (see
// scripts/make-library-art), so that the thumbnails show them.
class CLibraryItemMaker
{
public:
    using ObjectList = std::vector<std::unique_ptr<CDrawObject>>;

    struct Item
    {
        const wchar_t* folder; // below the output folder
        const wchar_t* name; // file name without extension
        ObjectList objects;
    };

    // Makes the application's texture bank hold the pictures of the art
    // folder, under the kinds the render steps ask for (nothing without one).
    static void LoadArt(const CString& artFolder);
    static std::vector<Item> BuildStyles();
    static std::vector<Item> BuildObjects();

    // A small looping frame-by-frame animation (a dot going round), the
    // texture of the animations tab's "Spinner"; it lies in "FBFcache".
    static BOOL WriteFrameAnimation(const CString& path);
    static BOOL WriteStyle(const CString& path, CDrawObject& sample);
    static BOOL WriteObjects(const CString& path, const ObjectList& objects);
    // Renders the objects and writes the thumbnail of what they cover.
    static BOOL WriteThumbnail(const CString& path, const ObjectList& objects, bool checker);
    // The folder and the folders above it.
    static void MakeFolders(const CString& path);
    // Every item of BuildStyles and BuildObjects with its thumbnail.
    static BOOL WriteAll(const CString& outFolder);

    static constexpr const wchar_t* kFrameAnimation = L"Spinner.fbf";
    // The output folder of WriteAll, where the items find the animation.
    static inline CString m_outFolder;
};
