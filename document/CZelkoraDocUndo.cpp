#include "document/CZelkoraDoc.h"

#include <memory>
#include <vector>

#include "controls/CProgressDlg.h"
#include "objects/CDrawObject.h"

namespace {

constexpr int kKindObjects = 0;
constexpr int kKindAnimation = 1;
constexpr int kKindBoth = 2;

bool HasObjects(int kind)
{
    return kind == kKindObjects || kind == kKindBoth;
}

bool HasAnimation(int kind)
{
    return kind == kKindAnimation || kind == kKindBoth;
}

} // namespace

void CZelkoraDoc::SaveUndoState(int kind)
{
    if (kind == -1)
        return;
    // A checkpoint follows a change: the document now differs from its file.
    SetModifiedFlag(TRUE);
    if (UndoDepth <= 0 || UndoSuspend > 0)
        return;
    auto file = std::make_unique<CMemFile>(1024);
    WriteSnapshot(file.get(), kind);
    PushUndo(file.release());
    ClearRedo();
}

void CZelkoraDoc::WriteSnapshot(CMemFile* file, int kind)
{
    file->SeekToBegin();
    CArchive ar(file, CArchive::store, 4096);
    ar << kind;
    if (HasObjects(kind))
        SerializeObjects(ar);
    if (HasAnimation(kind))
        Animation.Serialize(ar);
    ar.Close();
}

void CZelkoraDoc::PushUndo(CMemFile* file)
{
    while (UndoList.GetCount() > UndoDepth && !UndoList.IsEmpty())
        delete UndoList.RemoveTail();
    UndoList.AddHead(file);
    TrimUndoMemory();
}

ULONGLONG CZelkoraDoc::UndoMemoryBytes() const
{
    ULONGLONG total = 0;
    for (POSITION pos = UndoList.GetHeadPosition(); pos != nullptr;)
        total += UndoList.GetNext(pos)->GetLength();
    return total;
}

void CZelkoraDoc::TrimUndoMemory()
{
    if (UndoMemoryLimit == 0)
        return;
    ULONGLONG total = UndoMemoryBytes();
    while (total > UndoMemoryLimit && UndoList.GetCount() > 2) {
        CMemFile* oldest = UndoList.RemoveTail();
        total -= oldest->GetLength();
        delete oldest;
    }
}

int CZelkoraDoc::RestoreSnapshot(CMemFile* file)
{
    file->SeekToBegin();
    CArchive ar(file, CArchive::load, 4096);
    int kind = -1;
    ar >> kind;
    if (HasObjects(kind))
        SerializeObjects(ar);
    if (HasAnimation(kind))
        Animation.Serialize(ar);
    ar.Close();
    return kind;
}

int CZelkoraDoc::Undo()
{
    if (UndoList.GetCount() < 2)
        return -1;
    RedoList.AddHead(UndoList.RemoveHead());
    const int kind = RestoreSnapshot(UndoList.GetHead());
    // Even back at the saved state: the user is asked rather than guessed for.
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, 0);
    return kind;
}

int CZelkoraDoc::Redo()
{
    if (RedoList.IsEmpty())
        return -1;
    CMemFile* file = RedoList.RemoveHead();
    PushUndo(file);
    const int kind = RestoreSnapshot(file);
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, 0);
    return kind;
}

void CZelkoraDoc::ClearUndo()
{
    while (!UndoList.IsEmpty())
        delete UndoList.RemoveHead();
}

void CZelkoraDoc::ClearRedo()
{
    while (!RedoList.IsEmpty())
        delete RedoList.RemoveHead();
}

// Restoring reuses the rendered pictures of objects that did not change: an
// object of the same key that renders the same lends its pictures.
void CZelkoraDoc::SerializeObjects(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int>(Objects.GetCount());
        POSITION pos = Objects.GetHeadPosition();
        while (pos != nullptr) {
            CDrawObject* object = Objects.GetNext(pos);
            ar << object->Key;
            object->SerializeObject(ar, 0);
        }
        ar << -1;
        return;
    }
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    std::unique_ptr<CProgressDlg> progress = count > 4 ? OpenProgressWindow(count, L"Working...") : nullptr;
    std::vector<std::unique_ptr<CDrawObject>> restored;
    for (int i = 0; i < count; ++i) {
        CString key;
        ar >> key;
        auto object = std::make_unique<CDrawObject>();
        object->SerializeObject(ar, 1);
        object->Key = key;
        const CDrawObject* existing = FindObjectByKey(key);
        if (existing == nullptr || existing->IsRenderDifferent(*object)) {
            object->Render(0, nullptr, 0);
        } else {
            object->WorkImage = existing->WorkImage;
            object->ShadowImage = existing->ShadowImage;
        }
        if (progress != nullptr)
            progress->SetPos(i + 1);
        restored.push_back(std::move(object));
    }
    int end = 0;
    ar >> end;
    DeleteObjects();
    for (auto& object : restored)
        Objects.AddTail(object.release());
}
