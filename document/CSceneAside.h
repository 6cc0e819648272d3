#pragma once
#include "objects/CGroup.h"
#include "platform/classlib/classlib.h"

class CZelkoraDoc;

// The scene on the canvas, kept aside while an animation export reads the
// scenes into the document one after another. The first objects and groups
// the document would delete are moved here instead; the animation model,
// new-object defaults, last object id and current scene are copied when the
// aside is made. Restore deletes what the export read and puts all of it
// back, the objects with their pictures: an export edits nothing, so every
// view, panel and tool that holds one of those objects keeps a live one, and
// nothing is read or rendered again.
//
// Made on the stack around the export; while it lives the document's
// DeleteObjects and DeleteGroups ask it first. Restore runs at the latest
// when it goes.
class CSceneAside
{
public:
    explicit CSceneAside(CZelkoraDoc& document);
    ~CSceneAside();
    CSceneAside(const CSceneAside&) = delete;
    CSceneAside& operator=(const CSceneAside&) = delete;

    // The document's objects (groups) move here the first time: true when
    // they did, and the caller deletes nothing.
    bool TakeObjects();
    bool TakeGroups();
    void Restore();

private:
    CZelkoraDoc& m_document;
    CMemFile m_settings;
    int m_lastObjectId;
    int m_scene;
    bool m_objectsTaken = false;
    bool m_groupsTaken = false;
    CDrawObjectList m_objects;
    CTypedPtrList<CObList, CGroup*> m_groups;
};
