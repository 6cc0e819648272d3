#pragma once
#include <windows.h>

class CZelkoraDoc;

// The one bound on the undo history of the whole process: every open
// document's undo list counts against it, so several documents open do not
// each keep a bound's worth of snapshots.
class CUndoMemory
{
public:
    static void Join(CZelkoraDoc* pDoc);
    static void Leave(CZelkoraDoc* pDoc);
    // The bytes of the undo lists of all open documents.
    static ULONGLONG TotalBytes();
    // Drops oldest snapshots, from the largest list first, while all lists
    // together hold more than nLimit bytes; each document keeps its current
    // state and the one before, so its last step stays undoable.
    static void Trim(ULONGLONG nLimit);
};
