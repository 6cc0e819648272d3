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

void CUndoMemory::Trim(ULONGLONG nLimit)
{
    ULONGLONG total = TotalBytes();
    while (total > nLimit) {
        CZelkoraDoc* largest = nullptr;
        ULONGLONG largestBytes = 0;
        for (CZelkoraDoc* doc : OpenDocuments()) {
            const ULONGLONG bytes = doc->UndoMemoryBytes();
            if (doc->UndoList.GetCount() > 2 && (largest == nullptr || bytes > largestBytes)) {
                largest = doc;
                largestBytes = bytes;
            }
        }
        if (largest == nullptr)
            return;
        CMemFile* oldest = largest->UndoList.RemoveTail();
        total -= oldest->GetLength();
        delete oldest;
    }
}
