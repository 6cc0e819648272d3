// The document's object list: stacking order, hit testing, guides, groups,
// keys, visibility and statistics.
#include "document/CImageLoaderHost.h"
#include "document/CZelkoraDoc.h"

#include <memory>
#include <vector>

#include "document/CDocumentHintData.h"
#include "document/CDocumentHost.h"
#include "document/CFrameHost.h"
#include "document/UndoKind.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"

namespace {

// A guide may sit at -1999 but not below it: storing -2000 or less through SetGuide deletes the
// guide.
constexpr int kGuideRemoveBelow = -1999;
// Both comparisons against this are strict, so a guide at 100 is picked from 98 to 102.
constexpr int kGuidePickDistance = 3;
// Strict as well: a guide at 100 attracts edges from 91 to 109.
constexpr int kGuideSnapDistance = 10;
constexpr int kMaxNewKeys = 1001;

bool IsListed(const CDrawObjectList& list, const CDrawObject* object)
{
    // Find takes a non-const pointer, hence the cast. Only the address is compared, so a pointer
    // to an object that has left the list can be tested here.
    return object != nullptr && list.Find(const_cast<CDrawObject*>(object)) != nullptr;
}

int GuideAt(const CArray<int, int>& guides, int index)
{
    // An index out of range reads as 0, which a caller cannot tell from a guide placed at 0.
    return index >= 0 && index < guides.GetSize() ? guides[index] : 0;
}

void SetGuide(CArray<int, int>& guides, int index, int position)
{
    if (index < 0 || index >= guides.GetSize())
        return;
    // Removal moves later guides down by one, so indexes obtained earlier from FindGuide no longer
    // match.
    if (position < kGuideRemoveBelow)
        guides.RemoveAt(index);
    else
        guides[index] = position;
}

int FindGuide(const CArray<int, int>& guides, int value)
{
    // List order decides, not distance: with guides at 100 and 102, the value 102 returns the
    // index of the guide at 100.
    for (INT_PTR i = 0; i < guides.GetSize(); ++i)
        if (guides[i] - kGuidePickDistance < value && value < guides[i] + kGuidePickDistance)
            return static_cast<int>(i);
    return -1;
}

// The first guide in list order near the value (or near its far edge) wins.
int Snap(const CArray<int, int>& guides, int value, int offset, int extent)
{
    for (INT_PTR i = 0; i < guides.GetSize(); ++i) {
        const int g = guides[i];
        // The result puts value + offset exactly on the guide: guide 100, value 92 and offset 5
        // give 97, which is in reach, so 95 is returned.
        if (g - kGuideSnapDistance < value + offset && value + offset < g + kGuideSnapDistance)
            return g - offset;
        // The far edge is tried only after the near edge has missed this guide, and an extent of 0
        // turns it off. With guide 100, value 45, offset 0 and extent 50 the far edge is 95, so 50
        // is returned and the edge lands on 100.
        if (extent != 0 && g - kGuideSnapDistance < value + extent - offset &&
            value + extent - offset < g + kGuideSnapDistance)
            return g + offset - extent;
    }
    return value;
}

} // namespace

// ------------------------------------------------------------ creation

CDrawObject* CZelkoraDoc::AppendNewObject()
{
    // The smart pointer keeps the object from leaking if the defaults or AddTail throw. After
    // release the list holds it, and the returned pointer is only for the caller's use. The tail
    // is the front of the stacking order.
    auto object = std::make_unique<CDrawObject>();
    ApplyNewObjectDefaults(object.get());
    Objects.AddTail(object.get());
    return object.release();
}

// ------------------------------------------------------------ stacking order

// Moves a listed object next to the node at `at`: after it or before it.
void CZelkoraDoc::MoveObject(CDrawObject* object, POSITION at, bool after)
{
    // The anchor is remembered as an object and looked up again after the removal. The object must
    // be listed and `at` must not be its own node, or the second Find would have no anchor to
    // return.
    CDrawObject* anchor = Objects.GetAt(at);
    Objects.RemoveAt(Objects.Find(object));
    POSITION pos = Objects.Find(anchor);
    if (after)
        Objects.InsertAfter(pos, object);
    else
        Objects.InsertBefore(pos, object);
}

void CZelkoraDoc::BringForward(CDrawObject* object)
{
    POSITION pos = object != nullptr ? Objects.Find(object) : nullptr;
    if (pos == nullptr)
        return;
    // GetNext steps past the object's own node, so pos is now the neighbour in front, or null when
    // the object is already front-most. In A B C, moving A forward gives B A C.
    Objects.GetNext(pos);
    if (pos == nullptr)
        return;
    MoveObject(object, pos, true);
    // Saved after the move; the early returns above skip it, so a call that moves nothing saves no
    // undo state.
    SaveUndoState(kUndoObjects);
    RefreshXRayObjects();
}

void CZelkoraDoc::SendBackward(CDrawObject* object)
{
    POSITION pos = object != nullptr ? Objects.Find(object) : nullptr;
    if (pos == nullptr)
        return;
    // The mirror of BringForward: pos becomes the neighbour behind, or null when the object is
    // already at the back.
    Objects.GetPrev(pos);
    if (pos == nullptr)
        return;
    MoveObject(object, pos, false);
    SaveUndoState(kUndoObjects);
    RefreshXRayObjects();
}

void CZelkoraDoc::BringToFront(CDrawObject* object)
{
    POSITION pos = object != nullptr ? Objects.Find(object) : nullptr;
    if (pos == nullptr)
        return;
    // Only the list node goes; the object itself stays alive and is put back at the tail. An
    // object already in front takes the same path and still saves an undo state.
    Objects.RemoveAt(pos);
    Objects.AddTail(object);
    SaveUndoState(kUndoObjects);
    RefreshXRayObjects();
}

void CZelkoraDoc::SendToBack(CDrawObject* object)
{
    POSITION pos = object != nullptr ? Objects.Find(object) : nullptr;
    if (pos == nullptr)
        return;
    Objects.RemoveAt(pos);
    Objects.AddHead(object);
    SaveUndoState(kUndoObjects);
    RefreshXRayObjects();
}

void CZelkoraDoc::PlaceBelow(CDrawObject* object, CDrawObject* reference)
{
    // An object cannot be placed relative to itself, because MoveObject would remove its own
    // anchor. Both must be listed, since MoveObject does not check.
    if (object == reference || !IsListed(Objects, object) || !IsListed(Objects, reference))
        return;
    MoveObject(object, Objects.Find(reference), false);
    SaveUndoState(kUndoObjects);
    RefreshXRayObjects();
}

void CZelkoraDoc::PlaceAbove(CDrawObject* object, CDrawObject* reference)
{
    if (object == reference || !IsListed(Objects, object) || !IsListed(Objects, reference))
        return;
    MoveObject(object, Objects.Find(reference), true);
}

namespace {

// The selected objects that are in the document, in document order.
std::vector<CDrawObject*> SelectedInOrder(const CDrawObjectList& objects, const CDrawObjectList& selection)
{
    // Walking the document rather than the selection makes the result independent of the order of
    // selecting, and drops selected pointers that are no longer listed without dereferencing them.
    std::vector<CDrawObject*> found;
    POSITION pos = objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = objects.GetNext(pos);
        if (IsListed(selection, object))
            found.push_back(object);
    }
    return found;
}

} // namespace

void CZelkoraDoc::BringSelectionForward(const CDrawObjectList& selection)
{
    CWaitCursor wait;
    const std::vector<CDrawObject*> found = SelectedInOrder(Objects, selection);
    // Front-most first, so selected neighbours do not just swap places. With A and B selected in A
    // B C D, B moves first to give A C B D, then A to give C A B D; starting with A would end in
    // the original order.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        BringForward(*it);
}

void CZelkoraDoc::SendSelectionToBack(const CDrawObjectList& selection)
{
    CWaitCursor wait;
    const std::vector<CDrawObject*> found = SelectedInOrder(Objects, selection);
    // Each call puts its object at the very back, so going from front to back keeps the relative
    // order: B and D of A B C D end as B D A C.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        SendToBack(*it);
}

void CZelkoraDoc::BringSelectionToFront(const CDrawObjectList& selection)
{
    CWaitCursor wait;
    // Document order suits the tail: A and C of A B C D end as B D A C, still in their own order.
    for (CDrawObject* object : SelectedInOrder(Objects, selection))
        BringToFront(object);
}

// ------------------------------------------------------------ hit testing

// The front-most qualifying object; a locked object that is hit, or a locked
// object's miss, hides everything behind it.
CDrawObject* CZelkoraDoc::ObjectAtPoint(CPoint point, BOOL byRectangle, BOOL showHint)
{
    // The walk runs from back to front, and each later object may overwrite or clear the result,
    // so the last decision stands.
    CDrawObject* result = nullptr;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        const CRect update = object->GetUpdateRect();
        if (!update.PtInRect(point) || object->Hidden)
            continue;
        // The rectangle mode takes even locked and unselectable objects here; the check after the
        // loop then turns such a front-most object into no hit.
        if (byRectangle) {
            result = object;
            continue;
        }
        // In the pixel mode an unselectable object is passed over, so one behind it can still be
        // picked.
        if (object->Unselectable)
            continue;
        if (object->IsSubPicture() && !ShowSubpictures)
            continue;
        // An unlocked X-ray object is hit anywhere in its rectangle; a locked one goes on to the
        // transparency test.
        if (object->IsXRay() && !object->Lock) {
            result = object;
            continue;
        }
        if (!object->IsTransparentAt(point)) {
            result = object->Lock ? nullptr : object;
            continue;
        }
        // A transparent point of a locked object also clears what was found behind it, so the lock
        // blocks its whole update rectangle. An object further in front can still be picked.
        if (object->Lock) {
            result = nullptr;
            continue;
        }
        bool inCircle = false;
        // These objects are also hit inside the circle centred in their rectangle. For a 100 by 60
        // rectangle at the origin the centre is 50,30 and the radius 30; the point 75,45 gives 625
        // + 225 = 850, within 900. The wide type keeps the squares from overflowing.
        if (object->ReadsBeneath()) {
            const int cx = update.left + update.Width() / 2;
            const int cy = update.top + update.Height() / 2;
            const long long r = std::min(update.Width() / 2, update.Height() / 2);
            const long long dx = point.x - cx;
            const long long dy = point.y - cy;
            inCircle = dx * dx + dy * dy <= r * r;
        }
        if (inCircle || object->FBF_ID > 0) {
            result = object;
            continue;
        }
        // Only transparent misses get this far; whatever was found behind the object stays the
        // result.
        if (showHint)
            CFrameHost::Current().SetStatusText(kStatusPaneMessage, L"Ctrl - to select object by bounding rectangle.");
    }
    if (result == nullptr)
        return nullptr;
    // Matters for the rectangle mode only, as the pixel branches never store a locked or
    // unselectable object.
    if (result->Lock || result->Unselectable)
        return nullptr;
    return result;
}

CGroup* CZelkoraDoc::GroupAtPoint(CPoint point) const
{
    // No early exit: where groups overlap, the one latest in the list wins. The stored Bounds are
    // used, not recalculated.
    CGroup* found = nullptr;
    POSITION pos = Groups.GetHeadPosition();
    while (pos != nullptr) {
        CGroup* group = Groups.GetNext(pos);
        if (group->Bounds.PtInRect(point))
            found = group;
    }
    return found;
}

// ------------------------------------------------------------ guides

int CZelkoraDoc::GetHorzGuide(int index) const
{
    return GuideAt(HorizontalGuides, index);
}

int CZelkoraDoc::GetVertGuide(int index) const
{
    return GuideAt(VerticalGuides, index);
}

void CZelkoraDoc::SetHorzGuide(int index, int position)
{
    SetGuide(HorizontalGuides, index, position);
}

void CZelkoraDoc::SetVertGuide(int index, int position)
{
    SetGuide(VerticalGuides, index, position);
}

int CZelkoraDoc::HorzGuideAt(int y) const
{
    // Returns an index, or -1 for no guide; GetHorzGuide answers -1 with 0 and SetHorzGuide
    // ignores it.
    return FindGuide(HorizontalGuides, y);
}

int CZelkoraDoc::VertGuideAt(int x) const
{
    return FindGuide(VerticalGuides, x);
}

int CZelkoraDoc::SnapToHorzGuides(int value, int offset, int extent) const
{
    return Snap(HorizontalGuides, value, offset, extent);
}

int CZelkoraDoc::SnapToVertGuides(int value, int offset, int extent) const
{
    return Snap(VerticalGuides, value, offset, extent);
}

// ------------------------------------------------------------ groups and keys

CGroup* CZelkoraDoc::GroupSelection(const CDrawObjectList& selection)
{
    if (selection.GetCount() < 2)
        return nullptr;
    // Pruning can delete groups, so group pointers held by a caller may be dead after this call.
    PruneGroups();
    CDrawObjectList members;
    for (CDrawObject* object : SelectedInOrder(Objects, selection))
        members.AddTail(object);
    // Counted again because selected objects that are not in the document were dropped.
    if (members.GetCount() < 2)
        return nullptr;
    // Owned here until the list has taken it; from then on Ungroup or WalkGroups deletes it.
    auto group = std::make_unique<CGroup>();
    group->BuildFromSelection(members);
    Groups.AddTail(group.get());
    // Groups are kept in the project but not in undo snapshots.
    SetModifiedFlag(TRUE);
    return group.release();
}

void CZelkoraDoc::Ungroup(CGroup* group)
{
    if (Groups.IsEmpty())
        return;
    // May delete the very group passed in, so the pointer is only compared by Find until it proves
    // to be listed.
    PruneGroups();
    // Pruning may have dropped the group already.
    POSITION pos = group != nullptr ? Groups.Find(group) : nullptr;
    if (pos != nullptr) {
        for (int i = 0; i < group->GetMemberCount(); ++i) {
            CDrawObject* member = FindObjectByKey(group->GetMemberName(i));
            if (member != nullptr)
                member->Lock = 0;
        }
        CTypedPtrList<CObList, CGroup*> going;
        going.AddTail(group);
        // Views are told while the group still exists, so they can let go of it before the delete.
        TellGroupsGoing(going);
        Groups.RemoveAt(pos);
        delete group;
    }
    // An object may also belong to another group. The loop above unlocked it, and without this
    // relock the next prune would blank it there.
    RelockGroupMembers();
}

// Every group takes the union of its members' update rectangles; a group
// left without area goes. Members are found by key: a missing key is blanked
// (update, prune) or kept (relock); pruning also blanks unlocked members and
// relocking locks every member found.
void CZelkoraDoc::WalkGroups(GroupWalk walk)
{
    POSITION pos = Groups.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext has already moved pos on, so this node can be removed without disturbing the
        // walk.
        const POSITION here = pos;
        CGroup* group = Groups.GetNext(pos);
        CRect united(0, 0, 0, 0);
        for (int i = 0; i < group->GetMemberCount(); ++i) {
            CDrawObject* member = FindObjectByKey(group->GetMemberName(i));
            if (member != nullptr && walk == WalkRelock)
                member->Lock = 1;
            // Pruning counts only members whose Lock is exactly 1, so unlocking an object is what
            // takes it out of its group.
            const bool counts = member != nullptr && (walk != WalkPrune || member->Lock == 1);
            if (!counts) {
                if (walk != WalkRelock)
                    group->SetMemberName(i, CString());
                continue;
            }
            const CRect update = member->GetUpdateRect();
            // UnionRect ignores empty rectangles, so the zero start value does not pull the union
            // towards the origin.
            united.UnionRect(&united, &update);
        }
        group->Bounds = united;
        // Also reached when no member counted, in every mode, including relock where the names are
        // kept.
        if (united.Width() == 0 || united.Height() == 0) {
            CTypedPtrList<CObList, CGroup*> going;
            going.AddTail(group);
            TellGroupsGoing(going);
            Groups.RemoveAt(here);
            delete group;
        }
    }
}

void CZelkoraDoc::UpdateGroupBounds()
{
    WalkGroups(WalkUpdate);
}

void CZelkoraDoc::PruneGroups()
{
    WalkGroups(WalkPrune);
}

void CZelkoraDoc::RelockGroupMembers()
{
    WalkGroups(WalkRelock);
}

CDrawObject* CZelkoraDoc::FindObjectByKey(const CString& key) const
{
    // The first match in list order wins, which is why groups depend on keys being unique.
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        if (object->Key == key)
            return object;
    }
    return nullptr;
}

void CZelkoraDoc::MakeKeysUnique()
{
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        int renewed = 0;
        POSITION other = Objects.GetHeadPosition();
        while (other != nullptr) {
            const CDrawObject* candidate = Objects.GetNext(other);
            if (candidate == object || candidate->Key != object->Key)
                continue;
            // At most 1001 new keys are tried for one object; a further clash ends the whole pass
            // and leaves later objects unchecked.
            if (++renewed > kMaxNewKeys)
                return;
            // The object earlier in the list is renamed and the last holder keeps the shared key.
            // The scan then restarts, since the new key might clash with an object already passed.
            object->Key = CDrawObject::MakeObjectKey();
            other = Objects.GetHeadPosition();
        }
    }
}

// ------------------------------------------------------------ visibility and lookups

void CZelkoraDoc::HideObjectsInFront(CDrawObject* object)
{
    // With a null or unlisted object every object is shown again.
    const bool listed = IsListed(Objects, object);
    bool behind = true;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* current = Objects.GetNext(pos);
        // Assigned before the flag changes, so the object itself stays visible: for B in A B C
        // only C is hidden. Earlier Hidden values are overwritten.
        current->Hidden = listed && !behind ? 1 : 0;
        if (current == object)
            behind = false;
    }
}

void CZelkoraDoc::TellViews(DocumentHint hint, CView* sender, CObject* data)
{
    // UpdateAllViews skips the sender; a null sender reaches every view.
    UpdateAllViews(sender, static_cast<LPARAM>(hint), data);
}

void CZelkoraDoc::TellObjectsGoing(const CDrawObjectList& objects)
{
    if (objects.IsEmpty())
        return;
    // Lives on the stack and points to the caller's list, so views may use it only during the
    // update.
    CDocumentHintData data;
    data.Selection = &objects;
    TellViews(DocumentHint::ObjectsGoing, nullptr, &data);
}

void CZelkoraDoc::TellGroupsGoing(const CTypedPtrList<CObList, CGroup*>& groups)
{
    if (groups.IsEmpty())
        return;
    CDocumentHintData data;
    data.Groups = &groups;
    // Groups go out under the same hint as objects, with Groups set instead of Selection.
    TellViews(DocumentHint::ObjectsGoing, nullptr, &data);
}

void CZelkoraDoc::SyncOtherViewsSelection(CView* view, CDrawObject* object, const CDrawObjectList& selection)
{
    CDocumentHintData data;
    data.Object = object;
    data.Selection = &selection;
    // The view whose selection is being copied is passed as sender, so it is not told about its
    // own change.
    TellViews(DocumentHint::SyncSelection, view, &data);
}

CSize CZelkoraDoc::GetCanvasSize() const
{
    if (MegaRenderActive)
        return CSize(MegaRenderCanvas[0], MegaRenderCanvas[1]);
    return CSize(CanvasWidth, CanvasHeight);
}

BOOL CZelkoraDoc::HasPackageObjects() const
{
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr)
        if (Objects.GetNext(pos)->IsPackage())
            return TRUE;
    return FALSE;
}

int CZelkoraDoc::CountPathPoints() const
{
    int points = 0;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        const CDrawObject* object = Objects.GetNext(pos);
        points += object->Outline.GetCount() + object->Path.GetCount();
    }
    return points;
}

int CZelkoraDoc::GetTextureCount() const
{
    const CTextureBank* bank = CTextureBank::GetApplicationBank();
    // 0 means either an empty bank or no bank at all.
    return bank != nullptr ? bank->GetCount() : 0;
}

void CZelkoraDoc::StoreScene()
{
    StoreCurrentScene(Scenes.Current);
}

void CZelkoraDoc::StoreAllSubpictures()
{
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr)
        Objects.GetNext(pos)->StoreSubpicture();
}

BOOL CZelkoraDoc::LoadBlueprint()
{
    // On failure the alpha, the visibility and the placing below are left untouched.
    if (!CImageLoaderHost::Current().LoadImageWithDialog(BitmapLayer))
        return FALSE;
    BitmapLayer.SetAlpha(255);
    BitmapLayerVisible = 1;
    CenterBitmapLayer();
    return TRUE;
}

void CZelkoraDoc::RemoveBlueprint()
{
    BitmapLayer.MakeEmpty();
    // Cleared together with the image, undoing the flag that LoadBlueprint sets.
    BitmapLayerVisible = 0;
}
