/*
 * Keeps several scenes in one document by turning the current objects, groups and animation into a
 * block of bytes and back. The same serializing method does both directions, so its two halves
 * must stay in step. Selecting a scene replaces the document's content without storing the scene
 * being left, so StoreCurrentScene has to come first if that is to be kept.
 */
#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/CSaveOptions.h"
#include "core/CUserPrompt.h"
#include "document/UndoKind.h"
#include "objects/CDrawObject.h"

void CZelkoraDoc::StoreCurrentScene(int index)
{
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        CSaveOptions options(ar, CSaveOptions::compressBitmaps);
        SerializeScene(ar);
        // Flushes the archive's buffer into the memory file; the length read below would otherwise
        // be too short.
        ar.Close();
    }
    std::vector<BYTE> blob(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!blob.empty())
        file.Read(blob.data(), static_cast<UINT>(blob.size()));
    Scenes.SetSceneData(index, blob.data(), static_cast<int>(blob.size()), Animation.GetAnimationLength());
}

// The order is animation, objects each preceded by its key, groups, then the defaults for new
// objects. A change on one side needs the same change on the other.
void CZelkoraDoc::SerializeScene(CArchive& ar)
{
    if (ar.IsStoring()) {
        Animation.Serialize(ar);
        ar << static_cast<int>(Objects.GetCount());
        POSITION pos = Objects.GetHeadPosition();
        while (pos != nullptr) {
            CDrawObject* object = Objects.GetNext(pos);
            ar << object->Key;
            object->SerializeObject(ar, 0);
        }
        ar << static_cast<int>(Groups.GetCount());
        pos = Groups.GetHeadPosition();
        while (pos != nullptr)
            Groups.GetNext(pos)->Serialize(ar);
        SerializeNewObjectDefaults(ar);
        return;
    }
    Animation.Serialize(ar);
    int count = 0;
    ar >> count;
    // Thrown before the current objects are deleted, but after the animation has been read.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    LastObjectId = 0;
    DeleteObjects();
    for (int i = 0; i < count; ++i) {
        // Owned here until the list takes it, so an exception while reading frees the half-read
        // object.
        auto object = std::make_unique<CDrawObject>();
        ar >> object->Key;
        object->SerializeObject(ar, 0);
        // Ends as the highest id in the scene.
        LastObjectId = std::max(LastObjectId, object->ObjectId);
        Objects.AddTail(object.release());
    }
    DeleteGroups();
    int groupCount = 0;
    ar >> groupCount;
    if (groupCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    for (int i = 0; i < groupCount; ++i) {
        auto group = std::make_unique<CGroup>();
        group->Serialize(ar);
        Groups.AddTail(group.release());
    }
    if (groupCount > 0)
        UpdateGroupBounds();
    // Needs both the tracks and the objects, so it follows their loading. It only sets locks and
    // never clears one.
    LockUnselectableTracks();
    SerializeNewObjectDefaults(ar);
}

void CZelkoraDoc::LockUnselectableTracks()
{
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        const CDrawObject* object = Objects.GetNext(pos);
        if (object->Unselectable)
            Animation.SetCanvasLocked(object->ObjectId, 1);
    }
}

// The document takes the scene's objects, groups and animation model; a
// scene never stored leaves the document empty. The undo history does not
// cross scenes.
void CZelkoraDoc::SelectScene(int index)
{
    // The history goes even when the index turns out to be invalid.
    ClearUndo();
    ClearRedo();
    if (!Scenes.IsValidScene(index))
        return;
    int size = 0;
    const BYTE* blob = Scenes.GetSceneData(index, size);
    if (blob != nullptr) {
        // The blob is read in place.
        CMemFile file(const_cast<BYTE*>(blob), static_cast<UINT>(size), 0);
        CArchive ar(&file, CArchive::load, 4096);
        SerializeScene(ar);
        ar.Close();
        // Done after the archive is closed, as the archive still uses the file until then. The
        // bytes remain with Scenes.
        file.Detach();
        SaveUndoState(kUndoObjectsAndAnimation);
    } else {
        LastObjectId = 0;
        DeleteObjects();
        DeleteGroups();
        Animation.DeleteAllTracks();
        NPROn = 0;
    }
    // Set last, so an exception during loading leaves the previous index in place.
    Scenes.Current = index;
}

int CZelkoraDoc::NewScene()
{
    const int index = Scenes.AddSceneGetIndex();
    SelectScene(index);
    return index;
}

BOOL CZelkoraDoc::DeleteSceneAsk(int index)
{
    // The history is lost even if the user then answers No.
    ClearUndo();
    ClearRedo();
    if (!Scenes.IsValidScene(index))
        return FALSE;
    const CString question = L"Delete '" + Scenes.GetSceneName(index) + L"' ?";
    if (CUserPrompt::Ask(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    Scenes.RemoveScene(index);
    // Stays at the same index if a scene is there, otherwise steps back: of three scenes, deleting
    // index 2 selects 1. When none is left, SelectScene(0) returns without loading.
    if (Scenes.IsValidScene(index))
        SelectScene(index);
    else if (Scenes.IsValidScene(index - 1))
        SelectScene(index - 1);
    else
        SelectScene(0);
    return TRUE;
}
