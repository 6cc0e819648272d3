// Packages (animation groups): one bitmap object that carries its members'
// records and shows their rendering, and its clones, which show the same
// picture. Created, reloaded, unpacked and cloned here for the canvas view's
// package commands.
#include "document/CZelkoraDoc.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "document/CFrameHost.h"
#include "document/COwnedObjectList.h"
#include "document/CPackageBlock.h"
#include "objects/CDrawObject.h"

namespace {

// The canvas size for the time of one package rendering.
class CanvasSizeScope
{
public:
    // Keeps the canvas size on construction and puts it back on destruction, so ReloadPackage can
    // render at another size and the document's own size returns even when rendering throws.
    explicit CanvasSizeScope(CZelkoraDoc& doc) : m_doc(doc), m_width(doc.CanvasWidth), m_height(doc.CanvasHeight) {}
    ~CanvasSizeScope()
    {
        m_doc.CanvasWidth = m_width;
        m_doc.CanvasHeight = m_height;
    }

private:
    CZelkoraDoc& m_doc;
    int m_width;
    int m_height;
};

// The border is part of the full size: a box of 198 with m_border2 at 2 gives 200. ReloadPackage
// and ClonePackage pass this sum to SetSize.
int FullWidth(const CDrawObject& object)
{
    return object.Box.m_widthInt + object.Box.m_border2;
}

int FullHeight(const CDrawObject& object)
{
    return object.Box.m_heightInt + object.Box.m_border2;
}

// Removed as a deleted object is: its clones keep no link to it, and a
// package whose last clone it was forgets its clone id.
void RemoveLinkedObject(CZelkoraDoc& doc, CDrawObject* object)
{
    // Both ids are read first, because the object is not touched again once it has been removed.
    const int linkId = object->LinkId;
    const int cloneOf = object->LinkSource;
    doc.RemoveObjectGetRect(object);
    if (linkId > 0)
        doc.ClearCloneId(linkId);
    // Asked only after the removal, so that the object itself no longer counts as a clone of its
    // package.
    if (cloneOf > 0 && !doc.HasCloneOf(cloneOf))
        doc.ClearCloneId(cloneOf);
}

} // namespace

// Mirrors a package or clone as its flags say; the object is rendered after.
void CZelkoraDoc::ApplyMirrorFlags(CDrawObject* object) const
{
    if (object->LinkMirrorH)
        object->Flip(false);
    if (object->LinkMirrorV)
        object->Flip(true);
    // Without a flip nothing has drawn the object yet, so it is rendered here. With both flags
    // set, both flips run.
    if (!object->LinkMirrorH && !object->LinkMirrorV)
        object->Render(0, nullptr, 0);
}

// The canvas view's upkeep after packages changed the object list.
void CZelkoraDoc::AfterPackageChange()
{
    PurgeOrphanTracks();
    TellViews(DocumentHint::ResetAnimationVisibility);
    CFrameHost::Current().SetTimelineDocument(nullptr, this, -1);
}

// ------------------------------------------------------------ create

// The selected object, or else the selection, collapsed into one package
// placed just above the front-most member.
CDrawObject* CZelkoraDoc::CreatePackage(CDrawObject* selected, const CDrawObjectList& selection)
{
    std::vector<CDrawObject*> members;
    if (selected != nullptr) {
        // A selected object that is not in this document yields no package; the selection is not
        // tried in its stead.
        if (Objects.Find(selected) != nullptr)
            members.push_back(selected);
    } else if (!selection.IsEmpty()) {
        CWaitCursor wait;
        // Walking the document's list instead of the selection collects the members in stacking
        // order, whatever order they were selected in. The last one is therefore the front-most,
        // which PlaceAbove relies on below.
        POSITION pos = Objects.GetHeadPosition();
        while (pos != nullptr) {
            CDrawObject* object = Objects.GetNext(pos);
            if (selection.Find(object) != nullptr)
                members.push_back(object);
        }
    }
    if (members.empty())
        return nullptr;

    // This list only refers to the members for rendering; they stay in the document until
    // RemoveLinkedObject takes them out.
    CDrawObjectList memberList;
    for (CDrawObject* member : members) {
        // Cleared before the records are written; ReloadPackage and UnpackPackage clear it again
        // on every member they read.
        member->ObjectId = 0;
        memberList.AddTail(member);
    }
    // No editor settings go into the block here; UpdateParentPackage writes them once the package
    // has been edited inside.
    const std::vector<BYTE> block = CPackageBlock::Write(members, nullptr);
    CDrawObject* package = InsertNewObject();
    // Must come while the members are still in the stack, since the front-most one marks the
    // place.
    PlaceAbove(package, members.back());
    package->SetPackageData(block.data(), static_cast<int>(block.size()));
    const CRect bounds =
        RenderObjectsToBitmap(package->Image, memberList, 0, static_cast<int>(BackgroundColor), FALSE, FALSE);
    // The members have not been removed at this point, so taking out the new package is enough to
    // back out.
    if (package->Image.IsEmpty()) {
        // Members without any area make no picture: nothing is collapsed.
        RemoveObjectGetRect(package);
        return nullptr;
    }
    package->PackageHeader = {bounds.Width(), bounds.Height()};
    // The members go only now that their records and their picture are both held by the package.
    for (CDrawObject* member : members)
        RemoveLinkedObject(*this, member);
    package->InitAsBitmap(bounds.TopLeft());
    package->KindName = L"Anim.Group";
    // The upkeep runs before the undo checkpoint, so the checkpoint is taken from the finished
    // change.
    AfterPackageChange();
    SaveUndoState(GetUndoKind());
    return package;
}

// ------------------------------------------------------------ reload

// The package's picture made again from its members. Option 0 keeps the
// current box, 1 the package's aspect ratio at the current width, 2 the
// build size without rotation; 3 does nothing. The clones' area is
// returned for repainting.
BOOL CZelkoraDoc::ReloadPackage(CDrawObject* package, int option, BOOL resetAll, COLORREF defaultBackground,
                                CRect& repaint)
{
    // Stays empty on refusal and when the package has no clones, so the caller then has no clone
    // area to repaint.
    repaint.SetRectEmpty();
    // Refused before anything is changed; this is also where option 3 ends, with FALSE.
    if (package == nullptr || !package->IsPackage() || option < 0 || option > 2)
        return FALSE;
    if (resetAll) {
        package->TextureScaleX = package->TextureScaleY = 1.0;
        package->LayerScaleX = package->LayerScaleY = 1.0;
        package->LayerZoom = 1.0;
        package->TexturePerspDist = 1.0;
        package->TextureAngle = package->TextureAngleY = 0;
        package->TextureOffsetX = package->TextureOffsetY = 0;
        package->LayerOffsetX = package->LayerOffsetY = 0;
        package->LayerFlags[0] = package->LayerFlags[1] = package->LayerFlags[2] = 0;
        package->TexturePerspAngle = 0;
    }

    // These members are temporary: they never enter the document's list and are deleted once the
    // picture has been made and sized.
    COwnedObjectList members;
    CPackageBlock block(package->PackageData, package->PackageLength);
    // The block is read in sequence: the count, then that many members, then the settings. Another
    // order would read the wrong bytes.
    const int count = block.ReadCount();
    for (int i = 0; i < count; ++i) {
        // The smart pointer holds the member until it has been read completely, so an exception
        // from the block does not leak it.
        auto member = std::make_unique<CDrawObject>();
        block.ReadMember(*member, 0);
        member->ObjectId = 0;
        member->ShowSubpicture(0);
        members.AddTail(member.release());
    }
    const CPackageSettings settings = block.ReadSettings();
    // Values the block does not carry fall back to the caller's background, a free canvas and a
    // picture that is not opaque.
    const int background = settings.hasBackground ? settings.background : static_cast<int>(defaultBackground);
    const int fixed = settings.hasFixedCanvas ? settings.fixedCanvas : 0;
    const int opaque = settings.hasOpaque ? settings.opaque : 0;

    CRect bounds;
    {
        CanvasSizeScope canvas(*this);
        // A fixed canvas is rendered at the size kept in the header, so this must run before the
        // header takes the new bounds below.
        if (fixed)
            SetCanvasSize(package->PackageHeader.width, package->PackageHeader.height);
        RefreshXRayObjectsIn(members);
        bounds = RenderObjectsToBitmap(package->Image, members, 0, background, fixed, opaque);
    }
    package->PackageHeader = {bounds.Width(), bounds.Height()};
    // The picture has just been drawn from the unmirrored members, so the package's flips have to
    // be applied to it again.
    ApplyMirrorFlags(package);
    package->BitmapWidth = package->Image.m_nWidth;
    package->BitmapHeight = package->Image.m_nHeight;
    if (option == 0) {
        package->Render(0, nullptr, 0);
    } else if (option == 1) {
        // Guards the division; with no width the box stays as it is. For example, a box 200 wide
        // and bounds of 400 by 300 give a height of 200 * 300 / 400 = 150.
        if (bounds.Width() > 0) {
            const int width = FullWidth(*package);
            package->SetSize(width, static_cast<int>(static_cast<double>(width) * bounds.Height() / bounds.Width()));
        }
    } else {
        package->BitmapAngle = 0;
        package->SetSize(bounds.Width(), bounds.Height());
    }
    members.DeleteAll();

    // An empty area from UpdateClones is taken as no clone being left, and the package then drops
    // its id.
    if (package->LinkId != 0) {
        const CRect clones = UpdateClones(package);
        if (clones.IsRectEmpty())
            package->LinkId = 0;
        else
            repaint = clones;
    }
    SaveUndoState(GetUndoKind());
    return TRUE;
}

// ------------------------------------------------------------ unpack

// The members take the package's place in the stack, at their own size and
// centred where the package stood; they are returned in stacking order.
BOOL CZelkoraDoc::UnpackPackage(CDrawObject* package, CDrawObjectList& members)
{
    members.RemoveAll();
    if (package == nullptr || !package->IsPackage() || Objects.Find(package) == nullptr)
        return FALSE;
    // Position and build size are all taken now, because the package is gone by the time the
    // members are moved.
    const CRect outer = package->GetOuterRect();
    CRect placed = package->GetUpdateRect();
    // Takes 3 off each side, so a rectangle 206 wide counts as 200.
    placed.DeflateRect(3, 3);
    const int buildWidth = package->PackageHeader.width;
    const int buildHeight = package->PackageHeader.height;

    // All members are read into this list before the document is touched, so a block that fails to
    // read leaves the stack and the package as they were.
    COwnedObjectList read;
    {
        CPackageBlock block(package->PackageData, package->PackageLength);
        const int count = block.ReadCount();
        for (int i = 0; i < count; ++i) {
            auto member = std::make_unique<CDrawObject>();
            // The defaults go in before the record, so that what is read overrides them and not
            // the reverse.
            ApplyNewObjectDefaults(member.get());
            block.ReadMember(*member, 0);
            member->ObjectId = 0;
            member->ShowSubpicture(0);
            read.AddTail(member.release());
        }
        block.ReadSettings();
    }
    // Each member goes in after the one before it: a package P with members A and B becomes P, A,
    // B. The package must still be in the list here, as its position is the starting point.
    POSITION at = Objects.Find(package);
    while (!read.IsEmpty()) {
        CDrawObject* member = read.RemoveHead();
        at = Objects.InsertAfter(at, member);
        members.AddTail(member);
    }
    // Clones of the package lose their link here and keep the picture they show.
    RemoveLinkedObject(*this, package);

    // Half the difference between build size and placed size. Placed from 100 to 300 with a build
    // width of 300, this is (100 + 300 - 300) / 2 = 50, so the members begin 50 further left. For
    // an enlarged package it is negative and moves them inwards.
    const int centreX = (placed.left + buildWidth - placed.right) / 2;
    const int centreY = (placed.top + buildHeight - placed.bottom) / 2;
    if (members.GetCount() == 1) {
        CDrawObject* member = members.GetHead();
        const CRect own = member->GetOuterRect();
        // The extent with its shadow is what gets aligned, while MoveTo takes the outer
        // rectangle's corner. With own.left 40, extent.left 30, outer.left 100 and centreX 50 the
        // member moves to 60, which puts its extent at 50.
        const CRect extent = member->AddShadowExtent(member->GetUpdateRect());
        member->MoveTo(own.left + outer.left - extent.left - centreX, own.top + outer.top - extent.top - centreY);
    } else if (!members.IsEmpty()) {
        // UnionRect ignores an empty rectangle, so starting from zeros does not pull the canvas
        // origin into the result.
        CRect united(0, 0, 0, 0);
        POSITION pos = members.GetHeadPosition();
        while (pos != nullptr) {
            const CDrawObject* member = members.GetNext(pos);
            const CRect extent = member->AddShadowExtent(member->GetUpdateRect());
            united.UnionRect(&united, &extent);
        }
        // One shift for all members keeps their positions relative to each other.
        const int dx = outer.left - united.left - centreX;
        const int dy = outer.top - united.top - centreY;
        pos = members.GetHeadPosition();
        while (pos != nullptr) {
            CDrawObject* member = members.GetNext(pos);
            const CRect own = member->GetOuterRect();
            member->MoveTo(own.left + dx, own.top + dy);
        }
        UpdateGroupBounds();
        CString text;
        text.Format(L" %d objects selected", static_cast<int>(members.GetCount()));
        CFrameHost::Current().SetStatusText(kStatusPaneMessage, text.GetString());
    }
    AfterPackageChange();
    SaveUndoState(GetUndoKind());
    return TRUE;
}

// ------------------------------------------------------------ clones

CDrawObject* CZelkoraDoc::ClonePackage(CDrawObject* package)
{
    // The package must belong to this document, because its clones are found by walking this
    // document's list.
    if (package == nullptr || !package->IsPackage() || Objects.Find(package) == nullptr)
        return nullptr;
    CDrawObject* clone = InsertNewObject();
    // The first clone gives the package its id; later clones share it.
    if (package->LinkId == 0)
        package->LinkId = NewCloneId();
    if (package->Image.IsEmpty())
        clone->Image.MakeEmpty();
    else
        clone->Image.CopyFrom(&package->Image);
    clone->BitmapWidth = package->BitmapWidth;
    clone->BitmapHeight = package->BitmapHeight;
    clone->Box = package->Box;
    clone->LayerSharpen = package->LayerSharpen;
    clone->LayerDetail = package->LayerDetail;
    clone->Type = OBJ_BITMAPC;
    clone->Path.ResetEnvelope();
    clone->Outline.MakeRectangle();
    if (!clone->IsSubPicture())
        clone->BevelType = NOBEVEL;
    // The box is copied but the rotation is not: the clone starts upright at the package's full
    // size.
    clone->BitmapAngle = 0;
    clone->SetSize(FullWidth(*package), FullHeight(*package));
    clone->KindName = L"Clone";
    // This pair, the clone's LinkSource and the package's LinkId, is what ties the two together in
    // every lookup below.
    clone->LinkSource = package->LinkId;
    SaveUndoState(GetUndoKind());
    return clone;
}

CRect CZelkoraDoc::UpdateClones(CDrawObject* package)
{
    CRect area(0, 0, 0, 0);
    // Id 0 means no link. Without this test every unlinked object would match a package with id 0
    // and have its picture overwritten.
    if (package == nullptr || package->Image.IsEmpty() || package->LinkId == 0)
        return area;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* clone = Objects.GetNext(pos);
        if (clone == package || clone->LinkSource != package->LinkId)
            continue;
        clone->Image.CopyFrom(&package->Image);
        clone->BitmapWidth = clone->Image.m_nWidth;
        clone->BitmapHeight = clone->Image.m_nHeight;
        // The copied picture replaces the clone's own, so the clone's mirror flags, which are
        // separate from the package's, are applied afresh. The extent is measured after that.
        ApplyMirrorFlags(clone);
        const CRect extent = clone->AddShadowExtent(clone->GetUpdateRect());
        area.UnionRect(&area, &extent);
    }
    return area;
}

CRect CZelkoraDoc::UpdateAllClones()
{
    CRect area(0, 0, 0, 0);
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        if (object->LinkId <= 0)
            continue;
        const CRect clones = UpdateClones(object);
        area.UnionRect(&area, &clones);
    }
    return area;
}

CDrawObject* CZelkoraDoc::FindPackageByCloneId(int id) const
{
    // Without this, id 0 would return the first object that has no clones.
    if (id <= 0)
        return nullptr;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        if (object->LinkId == id)
            return object;
    }
    return nullptr;
}

// Callers test that the id is above 0 first, since 0 would match any object that is not a clone.
BOOL CZelkoraDoc::HasCloneOf(int id) const
{
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr)
        if (Objects.GetNext(pos)->LinkSource == id)
            return TRUE;
    return FALSE;
}

// Clears both ends of the link, so it serves a package that is gone, whose clones are released, as
// well as a package that has lost its last clone.
void CZelkoraDoc::ClearCloneId(int id)
{
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        if (object->LinkId == id)
            object->LinkId = 0;
        if (object->LinkSource == id)
            object->LinkSource = 0;
    }
}

BOOL CZelkoraDoc::IsCloneIdUsed(int id) const
{
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr)
        if (Objects.GetNext(pos)->LinkId == id)
            return TRUE;
    return FALSE;
}

// A fresh clone id, seeded by the time of day.
int CZelkoraDoc::NewCloneId() const
{
    // Calls within the same second repeat the same sequence; the loop below then steps past the
    // ids already in use.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::rand();
    std::rand();
    for (;;) {
        // For example, a random value of 100 gives 11415 after truncation. A value of 0 is drawn
        // again, because 0 stands for no link.
        const int id = static_cast<int>(std::rand() * 1.14154824 * 100);
        if (id != 0 && !IsCloneIdUsed(id))
            return id;
    }
}
