#pragma once

// What CZelkoraDoc::SaveUndoState keeps of the document after a change.
enum UndoKind : int {
    kUndoNone = -1, // no snapshot
    kUndoObjects = 0, // the objects
    kUndoAnimation = 1, // the animation model
    kUndoObjectsAndAnimation = 2, // both
};
