/*
 * Keeps the list of open documents whose undo and redo snapshots share one byte limit. Documents
 * join in their constructor and leave in their destructor. Trim picks the largest history that can
 * spare a snapshot, lets DropFarthest delete one and measures again, until the total fits or
 * nothing more may go.
 */
#include "document/CUndoMemory.h"

#include <algorithm>
#include <vector>

#include "document/CZelkoraDoc.h"

namespace {

// Documents live and die on the user-interface thread.
std::vector<CZelkoraDoc*>& OpenDocuments()
{
    static std::vector<CZelkoraDoc*> documents;
    return documents;
}

} // namespace

void CUndoMemory::Join(CZelkoraDoc* pDoc)
{
    OpenDocuments().push_back(pDoc);
}

void CUndoMemory::Leave(CZelkoraDoc* pDoc)
{
    std::vector<CZelkoraDoc*>& open = OpenDocuments();
    open.erase(std::remove(open.begin(), open.end(), pDoc), open.end());
}

ULONGLONG CUndoMemory::TotalBytes()
{
    ULONGLONG total = 0;
    for (const CZelkoraDoc* doc : OpenDocuments())
        total += doc->UndoMemoryBytes();
    return total;
}

// The step farthest from where the user stands goes first: the oldest undo
// snapshot or the last redo snapshot, whichever lies further away.
bool CUndoMemory::DropFarthest(CZelkoraDoc& doc)
{
    // The undo list also holds the current state at its head, so 4 entries are 3 steps back; with
    // 2 redo entries the oldest undo snapshot goes.
    const INT_PTR back = doc.UndoList.GetCount() - 1;
    const INT_PTR ahead = doc.RedoList.GetCount();
    CMemFile* dropped = nullptr;
    if (ahead > 1 && (ahead > back || back <= 1))
        dropped = doc.RedoList.RemoveTail();
    else if (back > 1)
        dropped = doc.UndoList.RemoveTail();
    delete dropped;
    return dropped != nullptr;
}

void CUndoMemory::Trim(ULONGLONG nLimit)
{
    ULONGLONG total = TotalBytes();
    while (total > nLimit) {
        CZelkoraDoc* largest = nullptr;
        ULONGLONG largestBytes = 0;
        for (CZelkoraDoc* doc : OpenDocuments()) {
            const ULONGLONG bytes = doc->UndoMemoryBytes();
            // Must match the conditions in DropFarthest: an undo count above 2 is back above 1.
            // Otherwise Trim could pick a document that gives up nothing and stop early.
            const bool droppable = doc->UndoList.GetCount() > 2 || doc->RedoList.GetCount() > 1;
            if (droppable && (largest == nullptr || bytes > largestBytes)) {
                largest = doc;
                largestBytes = bytes;
            }
        }
        if (largest == nullptr || !DropFarthest(*largest))
            return;
        total = TotalBytes();
    }
}
