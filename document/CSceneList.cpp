/*
 * Keeps a project's scenes in order and gives access to their blobs, names and lengths by index.
 * The list owns the scenes through unique_ptr. Adding, removing, duplicating and moving leave
 * Current untouched; within this class only Serialize assigns it.
 */
#include "document/CSceneList.h"

CSceneList::CSceneList()
{
    AddScene();
}

CSceneItem* CSceneList::AddScene()
{
    CString name;
    // Numbered by the count after the addition, so names can repeat: with Scene 1 to 3, removing
    // the first and adding one gives a second Scene 3.
    name.Format(L"Scene %d", GetCount() + 1);
    Scenes.push_back(std::make_unique<CSceneItem>(name));
    // The list keeps ownership; the pointer survives growth of the vector, which moves only the
    // unique_ptrs.
    return Scenes.back().get();
}

int CSceneList::AddSceneGetIndex()
{
    AddScene();
    return GetCount() - 1;
}

void CSceneList::RemoveScene(int index)
{
    if (!IsValidScene(index))
        return;
    Scenes.erase(Scenes.begin() + index);
    if (Scenes.empty())
        AddScene();
}

int CSceneList::DuplicateScene(int index)
{
    if (!IsValidScene(index))
        return -1;
    const CSceneItem& source = *Scenes[index];
    auto copy = std::make_unique<CSceneItem>(source.Name + L" (copy)");
    copy->Data = source.Data;
    copy->Frames = source.Frames;
    Scenes.insert(Scenes.begin() + index + 1, std::move(copy));
    return index + 1;
}

int CSceneList::MoveScene(int from, int to)
{
    const int count = GetCount();
    if (from < 0 || from >= count)
        return -1;
    if (from == to)
        return to;
    std::unique_ptr<CSceneItem> scene = std::move(Scenes[from]);
    Scenes.erase(Scenes.begin() + from);
    // The target counts positions before the removal, so a move to the right loses one: 0 to 2 in
    // A, B, C gives B, A, C and answers 1.
    if (from < to && to > 0)
        --to;
    if (to >= 0 && to < count) {
        Scenes.insert(Scenes.begin() + to, std::move(scene));
        return to;
    }
    // Reached for a negative target or one beyond the old count: the scene goes to the end.
    Scenes.push_back(std::move(scene));
    return GetCount() - 1;
}

void CSceneList::RenameScene(int index, const CString& name)
{
    if (IsValidScene(index))
        Scenes[index]->Name = name;
}

int CSceneList::GetTotalFrames() const
{
    int total = 0;
    // Adds the lengths last stored, copied or loaded; a newly added scene counts 0.
    for (const auto& scene : Scenes)
        total += scene->Frames;
    return total;
}

void CSceneList::DeleteAll()
{
    Scenes.clear();
}

BOOL CSceneList::IsValidScene(int index) const
{
    return index >= 0 && index < GetCount() && Scenes[index] != nullptr;
}

const BYTE* CSceneList::GetSceneData(int index, int& size) const
{
    size = 0;
    if (!IsValidScene(index) || Scenes[index]->Data.empty())
        return nullptr;
    size = static_cast<int>(Scenes[index]->Data.size());
    // Points into the scene's own vector, so it holds only until that blob is replaced or the
    // scene removed.
    return Scenes[index]->Data.data();
}

CString CSceneList::GetSceneName(int index) const
{
    return IsValidScene(index) ? Scenes[index]->Name : CString();
}

int CSceneList::GetSceneFrames(int index) const
{
    return IsValidScene(index) ? Scenes[index]->Frames : 0;
}

void CSceneList::SetSceneData(int index, const BYTE* data, int size, int frames)
{
    CSceneItem* scene = IsValidScene(index) ? Scenes[index].get() : AddScene();
    if (data != nullptr && size > 0)
        scene->Data.assign(data, data + size);
    else
        scene->Data.clear();
    scene->Frames = frames;
}

void CSceneList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << Current << GetCount();
        for (const auto& scene : Scenes)
            scene->Serialize(ar);
        ar << 255;
        return;
    }
    // Read aside, so that a damaged record leaves a usable list.
    int current = 0;
    int count = 0;
    ar >> current >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    std::vector<std::unique_ptr<CSceneItem>> loaded;
    for (int i = 0; i < count; ++i) {
        auto scene = std::make_unique<CSceneItem>();
        scene->Serialize(ar);
        loaded.push_back(std::move(scene));
    }
    int end = 0;
    ar >> end;
    Scenes = std::move(loaded);
    Current = current;
    if (Scenes.empty())
        AddScene();
    // Tested after the fresh scene is added, so index 0 exists.
    if (Current < 0 || Current >= GetCount())
        Current = 0;
}
