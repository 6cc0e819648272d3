#pragma once
#include <memory>
#include <vector>

#include "document/CSceneItem.h"
#include "platform/classlib/classlib.h"

// The scenes of a project in scene order and the index of the one the
// document holds. Never empty: a new list has one scene, "Scene 1", and
// removing the last scene adds a fresh one. Invalid indexes are ignored.
//
// Record: int Current, int count, the scene records, int 255 (read, not
// checked). Loading replaces every scene; a list read without scenes gets
// one fresh scene and a Current outside the list becomes 0.
class CSceneList
{
public:
    CSceneList();

    void Serialize(CArchive& ar);

    CSceneItem* AddScene();
    int AddSceneGetIndex();
    void RemoveScene(int index);
    // The copy's index, right after the copied scene; -1 for an invalid index.
    int DuplicateScene(int index);
    // The scene's new index; -1 when `from` is outside the list.
    int MoveScene(int from, int to);
    void RenameScene(int index, const CString& name);
    int GetTotalFrames() const;
    void DeleteAll();
    int GetCount() const { return static_cast<int>(Scenes.size()); }
    BOOL IsValidScene(int index) const;
    // None and 0 for an invalid index or a scene without blob.
    const BYTE* GetSceneData(int index, int& size) const;
    CString GetSceneName(int index) const;
    int GetSceneFrames(int index) const;
    // An invalid index appends a new scene that takes the blob.
    void SetSceneData(int index, const BYTE* data, int size, int frames);

    std::vector<std::unique_ptr<CSceneItem>> Scenes;
    int Current = 0;
};
