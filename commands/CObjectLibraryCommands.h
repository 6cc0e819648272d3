#pragma once
#include "platform/classlib/classlib.h"

class CDrawObject;
class CObjectLibraryDlg;
class CZelkoraView;

// The canvas view's object library commands: Add to Library (32867),
// Replace (32871), Delete from Library (32866), Reinstall Factory (33390)
// and the two that reach the page and change nothing (33158, 32870). An
// ".obj" file is the object count (signed 32-bit) followed by that many
// object records, as the objects write themselves; beside it lies its
// ".tmb" thumbnail. New files are "UserObject" + four digits in the user
// copy of the current objects folder; a factory item is never overwritten
// (Replace writes the user copy that shadows it, Delete marks it deleted).
class CObjectLibraryCommands
{
public:
    // The Quick Palette's object library page; null without the palette.
    static CObjectLibraryDlg* FindLibraryPage();

    static void AddToLibrary(CZelkoraView& view);
    static void Replace(CZelkoraView& view);
    static void DeleteFromLibrary(CZelkoraView& view);
    static void ReinstallFactory(CZelkoraView& view);
    static void InsertAfterObjects(CZelkoraView& view);

    // The file name a frame-by-frame texture is stored under in the user's
    // "FBFcache" folder: the same file when one of the same name and size
    // is there, else a copy named after it with "_copy.fbf".
    static CString CacheFrameAnimation(const CString& texture);

private:
    // Writes the edited object (moved to the origin) or the selection into
    // the file and its thumbnail; cacheAnimations makes the objects refer
    // to copies of their frame-by-frame textures.
    static void WriteLibraryFile(CZelkoraView& view, const CString& path, bool cacheAnimations);
};
