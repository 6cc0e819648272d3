#pragma once
#include <windows.h>

class CZelkoraDoc;

// The one bound on the undo history of the whole process: every open
// document's undo and redo lists count against it, so several documents open do not
// each keep a bound's worth of snapshots.
class CUndoMemory
{
public:
    static void Join(CZelkoraDoc* pDoc);
    static void Leave(CZelkoraDoc* pDoc);
    // The bytes of the undo and redo lists of all open documents.
    static ULONGLONG TotalBytes();
    // Drops snapshots, from the largest history first and there the one
    // farthest from the current state, while all histories together hold
    // more than nLimit bytes; each document keeps its current state, the one
    // before and the next redo, so its last step stays undoable and an undo
    // just made stays redoable.
    static void Trim(ULONGLONG nLimit);

private:
    static bool DropFarthest(CZelkoraDoc& doc);
};
