#pragma once
#include "platform/classlib/classlib.h"

// What a document tells its views through UpdateAllViews. Every view of the
// document hears it, whatever window it sits in; the hints that carry more
// than their number pass a CDocumentHintData.
enum class DocumentHint : LPARAM {
    VoidSelection = 0, // the document changed: the selection is void
    KeepSelection = 10, // the document changed: the selection stays
    Replaced = 100, // the document was replaced: sizes and zoom again
    StopPlayback = 200, // a running playback stops
    CanvasSizeChanged, // the canvas size is announced, sizes again, actual size
    ZoomActualSize, // zoom sizes again from the canvas, actual size
    ResetAnimationVisibility, // what the animation had hidden and no track hides shows again
    SyncSelection, // the data's active object and selection are taken
    PasteAndTrim, // the data's view pastes the clipboard's objects and trims the canvas to them
    ObjectsGoing, // the data's selection or groups are about to be deleted: whoever holds one of them lets go
};
