#pragma once
#include <functional>

#include "platform/classlib/classlib.h"
#include "view/CCanvasCommandHost.h"

class CDrawObject;
class CFBFDlg;
class CZelkoraDoc;
class CZelkoraView;

// The canvas commands of an object that shows a frame-by-frame file: its
// settings dialog (with the copy into the per-user cache) and the
// extraction of every frame into a bitmap object of its own.
class CFbfObjectCommands
{
public:
    // The row of one of these commands, or null when the id is none of them.
    static const CanvasCommandRow* Find(UINT id);

    static void OnFbfProperties(CZelkoraView& view);
    // Copies the object's file into the cache folder and names the copy
    // (by its bare name) in the object.
    static void CopyFbfToCache(CDrawObject& object);
    static void OnExtractFbfFrames(CZelkoraView& view);

    // Seams for a test: the settings dialog, and the making of each
    // extracted object (null: none could be made).
    static inline std::function<INT_PTR(CFBFDlg&)> s_dialogSeam;
    static inline std::function<CDrawObject*(CZelkoraDoc&)> s_newObjectSeam;
};
