/*
 * Swaps the document's live scene out and back by moving pointers between lists, so the objects
 * keep their addresses. The constructor copies the settings into a memory archive and registers
 * itself in the document's SceneAside pointer, which DeleteObjects and DeleteGroups consult.
 * Restore unregisters, deletes what was read meanwhile and puts lists and settings back; the
 * destructor calls it too.
 */
#include "document/CSceneAside.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"

CSceneAside::CSceneAside(CZelkoraDoc& document)
    : m_document(document), m_lastObjectId(document.LastObjectId), m_scene(document.Scenes.Current)
{
    // Restore loads these two parts in the same order, since the archive stores no names to tell
    // them apart.
    CArchive ar(&m_settings, CArchive::store, 4096);
    document.Animation.Serialize(ar);
    document.SerializeNewObjectDefaults(ar);
    ar.Close();
    document.SceneAside = this;
}

CSceneAside::~CSceneAside()
{
    try {
        Restore();
    } catch (CException* e) {
        e->Delete();
    }
    // Only a failed restore leaves anything here.
    while (!m_objects.IsEmpty())
        delete m_objects.RemoveHead();
    while (!m_groups.IsEmpty())
        delete m_groups.RemoveHead();
    if (m_document.SceneAside == this)
        m_document.SceneAside = nullptr;
}

bool CSceneAside::TakeObjects()
{
    if (m_objectsTaken)
        return false;
    m_objects.AddTail(&m_document.Objects);
    m_document.Objects.RemoveAll();
    m_objectsTaken = true;
    return true;
}

bool CSceneAside::TakeGroups()
{
    if (m_groupsTaken)
        return false;
    m_groups.AddTail(&m_document.Groups);
    m_document.Groups.RemoveAll();
    m_groupsTaken = true;
    return true;
}

void CSceneAside::Restore()
{
    if (m_document.SceneAside != this)
        return;
    // Cleared first, so that a second call, such as the destructor's after an explicit Restore,
    // returns at once.
    m_document.SceneAside = nullptr;
    m_document.Scenes.Current = m_scene;
    // Nothing taken: no scene was read, the document is as it was.
    if (!m_objectsTaken && !m_groupsTaken)
        return;
    if (m_objectsTaken) {
        m_document.DeleteObjects();
        m_document.Objects.AddTail(&m_objects);
        // The document's list holds these pointers again; left here, they would be deleted by the
        // destructor.
        m_objects.RemoveAll();
    }
    if (m_groupsTaken) {
        m_document.DeleteGroups();
        m_document.Groups.AddTail(&m_groups);
        m_groups.RemoveAll();
    }
    m_settings.SeekToBegin();
    CArchive ar(&m_settings, CArchive::load, 4096);
    m_document.Animation.Serialize(ar);
    m_document.SerializeNewObjectDefaults(ar);
    ar.Close();
    m_document.LastObjectId = m_lastObjectId;
    m_document.LockUnselectableTracks();
}
