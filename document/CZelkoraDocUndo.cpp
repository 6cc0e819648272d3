#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "controls/CProgressDlg.h"
#include "document/CUndoMemory.h"
#include "imaging/CPictureSource.h"
#include "imaging/CSharedPictures.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"

namespace {

bool HasObjects(int kind)
{
    return kind == kUndoObjects || kind == kUndoObjectsAndAnimation;
}

bool HasAnimation(int kind)
{
    return kind == kUndoAnimation || kind == kUndoObjectsAndAnimation;
}

constexpr UINT kChunkBytes = 64 * 1024;
// A snapshot this large restores with a progress window even for one object.
constexpr ULONGLONG kLargeSnapshotBytes = 32ull << 20;

// One object's record in memory, the buffer kept from one object to the next.
class RecordFile : public CMemFile
{
public:
    RecordFile() : CMemFile(1 << 20) {}
    const BYTE* Data() const { return m_lpBuffer; }
    UINT Length() const
    {
        if (m_nFileSize > UINT_MAX)
            AfxThrowMemoryException();
        return static_cast<UINT>(m_nFileSize);
    }
    void Clear()
    {
        SetLength(0);
        SeekToBegin();
    }
    void Store(CDrawObject& object, CSharedPictures* shared)
    {
        Clear();
        CArchive ar(this, CArchive::store, kChunkBytes);
        CSharedPictures::Attach attach(ar, shared);
        object.SerializeObject(ar, 0);
        ar.Close();
    }
    void Load(CDrawObject& object, CSharedPictures* shared)
    {
        SeekToBegin();
        CArchive ar(this, CArchive::load, kChunkBytes);
        CSharedPictures::Attach attach(ar, shared);
        object.SerializeObject(ar, 1);
        ar.Close();
    }
};

// A snapshot's file: made as large as the one before it at the start, so
// that writing large bitmaps does not grow it step by step, and trimmed to
// its length at the end. Pictures still as their packed stream gave them are
// named in its records and kept in its table of shared pictures, not copied.
class SnapshotFile : public CMemFile
{
public:
    static CSharedPictures* PicturesOf(CMemFile* file)
    {
        auto* snapshot = dynamic_cast<SnapshotFile*>(file);
        return snapshot != nullptr ? &snapshot->m_pictures : nullptr;
    }

    explicit SnapshotFile(ULONGLONG expected) : CMemFile(64 * 1024)
    {
        if (expected > 0 && expected < SIZE_MAX)
            GrowFile(static_cast<SIZE_T>(expected));
    }
    void Trim()
    {
        if (m_lpBuffer == nullptr || m_nBufferSize <= m_nFileSize + m_nGrowBytes)
            return;
        // A copy, not a shrinking reallocation: the heap may keep a large
        // block's pages when it shrinks in place, and the undo bound counts
        // the snapshot's length only.
        const SIZE_T size = std::max<SIZE_T>(m_nFileSize, 1);
        if (BYTE* trimmed = Alloc(size)) {
            std::memcpy(trimmed, m_lpBuffer, static_cast<size_t>(m_nFileSize));
            Free(m_lpBuffer);
            m_lpBuffer = trimmed;
            m_nBufferSize = size;
        }
    }

private:
    CSharedPictures m_pictures;
};

// Groups name their members by key and mark them (Lock), so a snapshot keeps
// them with the objects: undoing Ctrl+G takes back the group and the marks
// together. A restore keeps the group objects that are as the snapshot has
// them, so that nothing pointing at them is left behind for nothing.
void StoreGroups(CArchive& ar, const CTypedPtrList<CObList, CGroup*>& groups)
{
    ar << static_cast<int>(groups.GetCount());
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr;)
        groups.GetNext(pos)->Serialize(ar);
}

bool SameGroup(const CGroup& a, const CGroup& b)
{
    if (a.Bounds != b.Bounds || a.GetMemberCount() != b.GetMemberCount())
        return false;
    for (int i = 0; i < a.GetMemberCount(); ++i)
        if (a.GetMemberName(i) != b.GetMemberName(i))
            return false;
    return true;
}

void LoadGroups(CArchive& ar, CZelkoraDoc& document)
{
    CTypedPtrList<CObList, CGroup*>& groups = document.Groups;
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    std::vector<std::unique_ptr<CGroup>> read;
    for (int i = 0; i < count; ++i) {
        read.push_back(std::make_unique<CGroup>());
        read.back()->Serialize(ar);
    }
    bool same = static_cast<int>(groups.GetCount()) == count;
    POSITION pos = groups.GetHeadPosition();
    for (int i = 0; same && i < count; ++i)
        same = SameGroup(*groups.GetNext(pos), *read[i]);
    if (same)
        return;
    document.TellGroupsGoing(groups);
    while (!groups.IsEmpty())
        delete groups.RemoveHead();
    for (auto& group : read)
        groups.AddTail(group.release());
}

// Whether count bytes of a from aFrom are those of b from bFrom, read a
// chunk at a time.
bool SameBytes(CMemFile& a, ULONGLONG aFrom, CMemFile& b, ULONGLONG bFrom, ULONGLONG count)
{
    if (a.GetLength() < aFrom + count || b.GetLength() < bFrom + count)
        return false;
    std::vector<BYTE> left(kChunkBytes);
    std::vector<BYTE> right(kChunkBytes);
    a.Seek(static_cast<LONGLONG>(aFrom), CFile::begin);
    b.Seek(static_cast<LONGLONG>(bFrom), CFile::begin);
    for (ULONGLONG done = 0; done < count;) {
        const UINT n = static_cast<UINT>(std::min<ULONGLONG>(kChunkBytes, count - done));
        if (a.Read(left.data(), n) != n || b.Read(right.data(), n) != n ||
            std::memcmp(left.data(), right.data(), n) != 0)
            return false;
        done += n;
    }
    return true;
}

int SnapshotKind(CMemFile& file)
{
    int kind = kUndoNone;
    file.SeekToBegin();
    if (file.Read(&kind, sizeof(kind)) != sizeof(kind))
        return kUndoNone;
    return kind;
}

// Whether a new snapshot holds nothing the newest one does not: the same
// bytes of the same kind, or objects alone that are the newest one's objects
// (its object records end themselves, so they are a prefix of its bytes).
bool HoldsTheSame(CMemFile& fresh, CMemFile& newest)
{
    const int freshKind = SnapshotKind(fresh);
    const int newestKind = SnapshotKind(newest);
    const ULONGLONG length = fresh.GetLength();
    if (freshKind == newestKind)
        return length == newest.GetLength() && SameBytes(fresh, 0, newest, 0, length);
    if (freshKind == kUndoObjects && newestKind == kUndoObjectsAndAnimation && length >= sizeof(int))
        return SameBytes(fresh, sizeof(int), newest, sizeof(int), length - sizeof(int));
    return false;
}

} // namespace

void CZelkoraDoc::SaveUndoState(UndoKind kind)
{
    if (kind == kUndoNone)
        return;
    UndoRunOpen = false;
    // A checkpoint follows a change: the document now differs from its file.
    SetModifiedFlag(TRUE);
    if (UndoDepth <= 0 || UndoSuspend > 0)
        return;
    auto file = std::make_unique<SnapshotFile>(UndoList.IsEmpty() ? 0 : UndoList.GetHead()->GetLength());
    WriteSnapshot(file.get(), kind);
    file->Trim();
    // What could be redone goes first, so the bound does not count it.
    ClearRedo();
    PushUndo(file.release());
}

void CZelkoraDoc::SaveUndoRunState(UndoKind kind)
{
    if (kind == kUndoNone)
        return;
    if (!UndoRunOpen || UndoList.IsEmpty() || !RedoList.IsEmpty() || UndoDepth <= 0 || UndoSuspend > 0) {
        SaveUndoState(kind);
        UndoRunOpen = UndoDepth > 0 && UndoSuspend <= 0 && !UndoList.IsEmpty();
        return;
    }
    SetModifiedFlag(TRUE);
    auto file = std::make_unique<SnapshotFile>(UndoList.GetHead()->GetLength());
    WriteSnapshot(file.get(), kind);
    file->Trim();
    delete UndoList.RemoveHead();
    UndoList.AddHead(file.release());
    TrimUndoMemory();
}

bool CZelkoraDoc::SaveChangedUndoState(UndoKind kind)
{
    if (kind == kUndoNone)
        return false;
    if (UndoDepth <= 0 || UndoSuspend > 0 || UndoList.IsEmpty()) {
        SaveUndoState(kind);
        return true;
    }
    auto file = std::make_unique<SnapshotFile>(UndoList.GetHead()->GetLength());
    WriteSnapshot(file.get(), kind);
    if (HoldsTheSame(*file, *UndoList.GetHead()))
        return false;
    UndoRunOpen = false;
    SetModifiedFlag(TRUE);
    file->Trim();
    ClearRedo();
    PushUndo(file.release());
    return true;
}

void CZelkoraDoc::WriteSnapshot(CMemFile* file, UndoKind kind)
{
    file->SeekToBegin();
    CArchive ar(file, CArchive::store, 4096);
    CSharedPictures::Attach attach(ar, SnapshotFile::PicturesOf(file));
    ar << static_cast<int>(kind);
    if (HasObjects(kind)) {
        SerializeObjects(ar);
        StoreGroups(ar, Groups);
    }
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

// The streams of shared pictures count once however many snapshots name them.
ULONGLONG CZelkoraDoc::UndoMemoryBytes() const
{
    ULONGLONG total = 0;
    std::set<unsigned long long> counted;
    for (const CSnapshotList* list : {&UndoList, &RedoList})
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            CMemFile* file = list->GetNext(pos);
            total += file->GetLength();
            if (const CSharedPictures* pictures = SnapshotFile::PicturesOf(file))
                for (const auto& [serial, source] : pictures->Sources())
                    if (counted.insert(serial).second)
                        total += source->Stream().size();
        }
    return total;
}

// One bound for the process: several documents each within a bound of its
// own would keep that many times the memory.
void CZelkoraDoc::TrimUndoMemory()
{
    if (UndoMemoryLimit != 0)
        CUndoMemory::Trim(UndoMemoryLimit);
}

int CZelkoraDoc::RestoreSnapshot(CMemFile* file)
{
    file->SeekToBegin();
    CArchive ar(file, CArchive::load, 4096);
    CSharedPictures::Attach attach(ar, SnapshotFile::PicturesOf(file));
    int kind = -1;
    ar >> kind;
    if (HasObjects(kind)) {
        SerializeObjects(ar);
        LoadGroups(ar, *this);
    }
    if (HasAnimation(kind))
        Animation.Serialize(ar);
    ar.Close();
    return kind;
}

int CZelkoraDoc::Undo()
{
    if (UndoList.GetCount() < 2)
        return -1;
    UndoRunOpen = false;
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
    UndoRunOpen = false;
    CMemFile* file = RedoList.RemoveHead();
    PushUndo(file);
    const int kind = RestoreSnapshot(file);
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, 0);
    return kind;
}

void CZelkoraDoc::ClearUndo()
{
    UndoRunOpen = false;
    while (!UndoList.IsEmpty())
        delete UndoList.RemoveHead();
}

void CZelkoraDoc::ClearRedo()
{
    while (!RedoList.IsEmpty())
        delete RedoList.RemoveHead();
}

void CZelkoraDoc::StartUndoHistory()
{
    ClearUndo();
    ClearRedo();
    if (UndoDepth <= 0 || UndoSuspend > 0)
        return;
    auto file = std::make_unique<SnapshotFile>(0);
    WriteSnapshot(file.get(), kUndoObjectsAndAnimation);
    file->Trim();
    PushUndo(file.release());
}

// Each object's record is kept whole in the snapshot, after its length. A
// restore keeps an object whose record is byte for byte the one in the
// snapshot, pictures and all: a group of large bitmap objects of which one
// moved then costs a comparison, not a read and render of every bitmap.
// Another object of the same key that renders the same lends its pictures.
void CZelkoraDoc::SerializeObjects(CArchive& ar)
{
    RecordFile record;
    CSharedPictures* shared = CSharedPictures::Of(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(Objects.GetCount());
        POSITION pos = Objects.GetHeadPosition();
        while (pos != nullptr) {
            CDrawObject* object = Objects.GetNext(pos);
            ar << object->Key;
            record.Store(*object, shared);
            ar << record.Length();
            ar.Write(record.Data(), record.Length());
        }
        ar << -1;
        return;
    }
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ULONGLONG bytes = ar.GetFile() != nullptr ? ar.GetFile()->GetLength() : 0;
    if (shared != nullptr)
        for (const auto& [serial, source] : shared->Sources())
            bytes += source->Bytes();
    const bool large = bytes > kLargeSnapshotBytes;
    std::unique_ptr<CProgressDlg> progress =
        count > 4 || (large && count > 0) ? OpenProgressWindow(count, L"Working...") : nullptr;
    RecordFile theirs;
    // The current objects' records name their pictures as the snapshot's do,
    // so that an unchanged object compares the same.
    CSharedPictures mine;
    std::vector<BYTE> chunk(kChunkBytes);
    std::vector<CDrawObject*> order;
    std::vector<std::unique_ptr<CDrawObject>> made;
    std::set<CDrawObject*> kept;
    for (int i = 0; i < count; ++i) {
        CString key;
        UINT length = 0;
        ar >> key >> length;
        CDrawObject* existing = FindObjectByKey(key);
        if (existing != nullptr && kept.count(existing) != 0)
            existing = nullptr;
        theirs.Clear();
        UINT done = 0;
        bool same = false;
        if (existing != nullptr) {
            record.Store(*existing, shared != nullptr ? &mine : nullptr);
            same = record.Length() == length;
            while (same && done < length) {
                const UINT n = std::min(kChunkBytes, length - done);
                ar.EnsureRead(chunk.data(), n);
                if (std::memcmp(chunk.data(), record.Data() + done, n) != 0) {
                    theirs.Write(record.Data(), done);
                    theirs.Write(chunk.data(), n);
                    same = false;
                }
                done += n;
            }
        }
        if (same) {
            kept.insert(existing);
            order.push_back(existing);
        } else {
            while (done < length) {
                const UINT n = std::min(kChunkBytes, length - done);
                ar.EnsureRead(chunk.data(), n);
                theirs.Write(chunk.data(), n);
                done += n;
            }
            auto object = std::make_unique<CDrawObject>();
            theirs.Load(*object, shared);
            object->Key = key;
            if (existing == nullptr || existing->IsRenderDifferent(*object)) {
                object->Render(0, nullptr, 0);
            } else {
                object->WorkImage = existing->WorkImage;
                object->ShadowImage = existing->ShadowImage;
            }
            order.push_back(object.get());
            made.push_back(std::move(object));
        }
        if (progress != nullptr)
            progress->SetPos(i + 1);
    }
    int end = 0;
    ar >> end;
    CDrawObjectList going;
    for (POSITION pos = Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = Objects.GetNext(pos);
        if (kept.count(object) == 0)
            going.AddTail(object);
    }
    TellObjectsGoing(going);
    while (!Objects.IsEmpty()) {
        CDrawObject* object = Objects.RemoveHead();
        if (kept.count(object) == 0)
            delete object;
    }
    for (auto& object : made)
        object.release();
    for (CDrawObject* object : order)
        Objects.AddTail(object);
}
