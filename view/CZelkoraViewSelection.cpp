/*
 * Keeps the view's selection, which is either one active object or a list of several, and brings
 * new objects into the document. SetSelection repaints the old and new places and passes the
 * change on to the timeline, the properties pane, the X-ray strip and the colour wheel. Drops,
 * object files, library files and duplicates share one reader that appends to the document; the
 * results are then selected and a checkpoint is saved. LetGoOfObjects drops the view's pointers to
 * objects that are leaving. The rest serves thumbnails, the colour wheel and the status texts.
 */
#include "view/CZelkoraView.h"

#include "resources/Resource.h"

#include <unordered_set>
#include <vector>

#include "controls/CColorWheelDlg.h"
#include "core/CUserPrompt.h"
#include "document/CFrameHost.h"
#include "document/CLibraryThumbnail.h"
#include "document/CZelkoraDoc.h"
#include "document/StatusPane.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "objects/CGroup.h"
#include "platform/classlib/CClientDC.h"
#include "view/CHistoryThumbnail.h"
#include "view/CLiquifyPanel.h"
#include "view/CLibraryPanesHost.h"
#include "view/CPropertiesPaneHost.h"
#include "view/CTimelineHost.h"
#include "view/CViewHost.h"
#include "view/CXRAYLayers.h"

namespace {

// The colour wheel's size; it sits at the bottom right of the client area.
const int kWheelWidth = 150;
const int kWheelHeight = 200;
// Command id of Group, sent after several objects of a file were inserted.

CRect UnionOf(const CRect& a, const CRect& b)
{
    CRect result;
    result.UnionRect(&a, &b);
    return result;
}

// Strictly inside on all four sides.
bool LiesInside(const CRect& inner, const CRect& outer)
{
    return inner.left > outer.left && inner.top > outer.top && inner.right < outer.right && inner.bottom < outer.bottom;
}

// The kind decides what a new object keeps. Drops and files lose their clone source, while a
// duplicate may keep it; only a file keeps the lock and the subpicture state it was saved with.
enum ReadKind { readDrop, readFile, readDuplicate };

// The objects stand in the order of the stream and already belong to the document, so nothing is
// freed through this list. The flag speaks of the last object read, which makes it useful only
// when exactly one was read.
struct ReadResult
{
    std::vector<CDrawObject*> objects;
    bool lastIsFrameAnimation = false;
};

// Reads the object-list form into the document. Each new object loses the
// identity that belongs to its original (track, clone marks). A read error
// ends the reading: the object being read is taken out again, so nothing is
// left half made, and the objects read before it stay.
ReadResult ReadObjectList(CZelkoraDoc* document, CArchive& ar, ReadKind kind)
{
    ReadResult result;
    int count = 0;
    // A count that cannot be read gives an empty result, and a zero or negative count leaves the
    // loop below without a turn.
    try {
        ar >> count;
    } catch (CException* e) {
        e->Delete();
        return result;
    }
    for (int i = 0; i < count; ++i) {
        CDrawObject* object = document->AppendNewObject();
        if (object == nullptr)
            break;
        try {
            object->SerializeObject(ar, 0);
        } catch (CException* e) {
            e->Delete();
            // AppendNewObject has already put the object into the document's list, so it must
            // leave that list before it is deleted.
            POSITION pos = document->Objects.Find(object);
            if (pos != nullptr)
                document->Objects.RemoveAt(pos);
            delete object;
            break;
        }
        // An ObjectId of 0 means no timeline track; SyncTimelineSelection passes over such
        // objects.
        object->ObjectId = 0;
        object->LinkId = 0;
        if (kind != readDuplicate)
            object->LinkSource = 0;
        else if (object->LinkSource != 0 && !document->IsCloneIdUsed(object->LinkSource))
            object->LinkSource = 0;
        if (kind != readFile) {
            object->ShowSubpicture(0);
            object->Lock = 0;
        }
        result.lastIsFrameAnimation = object->FBF_ID != 0 && !object->sTextureName.IsEmpty();
        result.objects.push_back(object);
    }
    return result;
}

// The first object's outer centre goes to the point; the others follow it.
void PlaceAt(const std::vector<CDrawObject*>& objects, CPoint point)
{
    if (objects.empty())
        return;
    // One shift is worked out from the first object and used for all, which keeps their
    // arrangement. With its left edge at 10, a width of 40 and a target x of 100, dx is 100 - 20 -
    // 10 = 70: the left edge moves to 80 and the centre lands on 100.
    const CRect first = objects.front()->GetOuterRect();
    const int dx = point.x - first.Width() / 2 - first.left;
    const int dy = point.y - first.Height() / 2 - first.top;
    for (CDrawObject* object : objects) {
        const CRect outer = object->GetOuterRect();
        object->MoveTo(outer.left + dx, outer.top + dy);
    }
}

} // namespace

// ------------------------------------------------------------ selection

void CZelkoraView::SetSelection(CDrawObject* object)
{
    m_selectionKind = 0;
    // Must run before m_prevBounds is read: when several objects were selected, it stores their
    // common bounds there, and these are the old area to repaint.
    DeselectAll();
    if (object != nullptr) {
        const CRect old = m_prevBounds;
        m_selectionKind = object->GetDropType();
        m_prevBounds = object->GetUpdateRect();
        m_activeObject = object;
        // Collects the new area, its shadow and the old area into one rectangle, so that a single
        // repaint draws the new marks and removes the former ones.
        m_invalidAccum = UnionOf(m_invalidAccum, m_prevBounds);
        m_invalidAccum = object->AddShadowExtent(m_invalidAccum);
        m_invalidAccum = UnionOf(m_invalidAccum, old);
        if (object->HasAnchor()) {
            CRect anchor(object->Anchor, old.TopLeft());
            anchor.NormalizeRect();
            anchor.InflateRect(10, 14);
            m_invalidAccum = UnionOf(m_invalidAccum, anchor);
        }
        CViewHost::Current().SetCurrentColor(object->GetFillColor());
        InvalidateLogicalRect(m_invalidAccum);
    } else {
        // The old place is repainted before its bounds are emptied; the other way round nothing
        // would remove the marks.
        InvalidateLogicalRect(m_prevBounds);
        m_activeObject = nullptr;
        m_prevBounds.SetRectEmpty();
    }
    m_invalidAccum.SetRectEmpty();
    SyncTimelineSelection();
    OnSelectionChanged();
}

// Takes over the list without repainting, without telling the panes and without touching
// m_activeObject. The list passed in must not be m_multiSelection itself, because that is emptied
// before the copy.
void CZelkoraView::SetMultiSelection(const CTypedPtrList<CObList, CDrawObject*>& list)
{
    ClearMultiSelection();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        m_multiSelection.AddTail(list.GetNext(pos));
}

// Empties the list but leaves m_activeObject to the caller. The bounds of the former selection go
// into m_prevBounds so that a later repaint can cover them; with an empty list m_prevBounds keeps
// its value.
void CZelkoraView::DeselectAll()
{
    m_selectionGroup = nullptr;
    if (m_multiSelection.IsEmpty())
        return;
    CRect bounds;
    GetSelectionBounds(bounds, FALSE);
    m_prevBounds = bounds;
    m_multiSelection.RemoveAll();
}

// Unlike DeselectAll, this leaves m_prevBounds alone, so the bounds of the former selection are
// not remembered.
void CZelkoraView::ClearMultiSelection()
{
    m_selectionGroup = nullptr;
    m_multiSelection.RemoveAll();
}

// Differs from SetMultiSelection in going through DeselectAll, which records the old bounds. Here
// too the argument must be a list other than m_multiSelection.
void CZelkoraView::SelectObjectList(const CTypedPtrList<CObList, CDrawObject*>& list)
{
    DeselectAll();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        m_multiSelection.AddTail(list.GetNext(pos));
}

void CZelkoraView::SelectObjectsInRect(const CRect& rect)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // A rectangle under 2 units in either direction counts as a click rather than a drag, and the
    // selection stays as it is.
    if (rect.Width() < 2 || rect.Height() < 2) {
        ShowObjectHint();
        return;
    }
    m_selectionGroup = nullptr;
    m_multiSelection.RemoveAll();
    CRect wide = rect;
    // LiesInside is strict, so the margin lets objects in that touch the dragged edge. With a left
    // edge at 10 the limit becomes 7, and an object starting at 8 is still taken.
    wide.InflateRect(3, 3);
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        if (!object->Hidden && !object->Lock && LiesInside(object->GetOuterRect(), wide))
            m_multiSelection.AddTail(object);
    }
    // A group counts only when its whole bounds lie inside; SelectGroupMembers then adds to the
    // total. This total decides between single and multiple selection below.
    int total = static_cast<int>(m_multiSelection.GetCount());
    for (POSITION pos = document->Groups.GetHeadPosition(); pos != nullptr;) {
        CGroup* group = document->Groups.GetNext(pos);
        if (LiesInside(group->Bounds, wide))
            total += SelectGroupMembers(group);
    }
    if (total == 0 || m_multiSelection.IsEmpty())
        return;
    if (total == 1) {
        // The pointer is fetched before DeselectAll empties the list it comes from.
        CDrawObject* only = m_multiSelection.GetHead();
        DeselectAll();
        SetSelection(only);
        ShowObjectHint();
        return;
    }
    OnSelectionChanged();
    ShowSeveralSelected();
}

// A pointer kept from earlier may belong to an object that has since left the document; such a
// call is ignored and the selection stays.
void CZelkoraView::ReselectObject(CDrawObject* object)
{
    if (IsInDocument(object))
        SetSelection(object);
}

// Clears what this view holds on the objects in the list: the liquify window, the active object,
// the selection, the placement target, the last drawn object, the nudge run and the pending
// pixels. Objects are matched by address alone. A new member that stores object pointers needs its
// own line here, or it will dangle.
void CZelkoraView::LetGoOfObjects(const CDrawObjectList& going)
{
    // One object goes at a time when objects are deleted one by one, the
    // whole list when a scene or a snapshot is read: a few are looked up in
    // the list, many through a set made the first time the view holds any.
    constexpr INT_PTR kFewObjects = 8;
    std::unordered_set<const CDrawObject*> many;
    const auto goes = [&](const CDrawObject* object) {
        if (object == nullptr)
            return false;
        if (going.GetCount() <= kFewObjects) {
            for (POSITION pos = going.GetHeadPosition(); pos != nullptr;)
                if (going.GetNext(pos) == object)
                    return true;
            return false;
        }
        if (many.empty())
            for (POSITION pos = going.GetHeadPosition(); pos != nullptr;)
                many.insert(going.GetNext(pos));
        return many.count(object) != 0;
    };

    CLiquifyPanel* liquify = GetLiquifyPanel();
    if (liquify != nullptr && goes(liquify->GetEditedObject()))
        DropLiquify();
    bool selectionChanged = false;
    if (goes(m_activeObject)) {
        m_activeObject = nullptr;
        selectionChanged = true;
    }
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on to the following entry, so the current position is saved first;
        // removing it leaves pos valid.
        const POSITION at = pos;
        if (goes(m_multiSelection.GetNext(pos))) {
            m_multiSelection.RemoveAt(at);
            // With a member gone the list no longer stands for the whole group.
            m_selectionGroup = nullptr;
            selectionChanged = true;
        }
    }
    if (goes(m_placeTarget))
        m_placeTarget = nullptr;
    if (goes(m_lastActiveDrawn))
        m_lastActiveDrawn = nullptr;
    // An object made later at a freed one's address is another object.
    std::erase_if(m_nudgeRunTargets, goes);
    std::erase_if(m_pendingPixels, goes);
    // Any view takes a going object off the pane; the current view shows
    // what is left of its selection there.
    if (goes(CPropertiesPaneHost::Current().GetPropertiesObject()))
        CPropertiesPaneHost::Current().ShowNoProperties(m_toolSubMode);
    if (selectionChanged && CViewHost::Current().GetCurrentView() == this)
        UpdatePropertiesPane();
    if (selectionChanged) {
        // The cached canvas picture was made with the old selection, so it is marked invalid
        // before the repaint.
        m_cacheInvalid = 1;
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
    }
}

// Drops the active object, because code such as UpdatePropertiesPane and DuplicateSelection looks
// at it first and would pass over the list. The list must be filled before the call, since the
// bounds and the count come from it.
void CZelkoraView::ShowSeveralSelected()
{
    m_activeObject = nullptr;
    CRect bounds;
    GetSelectionBounds(bounds, FALSE);
    InvalidateLogicalRect(bounds);
    CString text;
    text.Format(L" %d objects selected", static_cast<int>(m_multiSelection.GetCount()));
    ShowToolHint(text);
}

// Joins the shadowed areas of the listed objects; the active object is not included. An empty list
// gives an empty rectangle.
void CZelkoraView::GetSelectionBounds(CRect& rect, BOOL useBox)
{
    rect.SetRectEmpty();
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = m_multiSelection.GetNext(pos);
        const CRect own = useBox ? object->GetBoxRect(false) : object->GetUpdateRect();
        rect = UnionOf(rect, object->AddShadowExtent(own));
    }
    // The margin is added only to a filled rectangle. Inflating an empty one would turn it into an
    // area of 8 by 8 around the origin, and callers would repaint or measure something that is not
    // there.
    if (!useBox && !rect.IsRectEmpty())
        rect.InflateRect(4, 4);
}

// Shifts each listed object by its outer corner and then renews the group bounds, which
// SelectObjectsInRect relies on. Repainting is left to the caller.
void CZelkoraView::MoveSelectionBy(int dx, int dy)
{
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = m_multiSelection.GetNext(pos);
        const CRect outer = object->GetOuterRect();
        object->MoveTo(outer.left + dx, outer.top + dy);
    }
    if (CZelkoraDoc* document = GetDocument())
        document->UpdateGroupBounds();
}

// ------------------------------------------------------------ panes

void CZelkoraView::SyncTimelineSelection()
{
    // Comes before the timeline test, so the pane follows the selection even while the timeline is
    // hidden.
    UpdatePropertiesPane();
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || !document->TimelineShown)
        return;
    // For a multiple selection the first object in the list stands for all of them.
    CDrawObject* object = m_activeObject;
    if (object == nullptr && !m_multiSelection.IsEmpty())
        object = m_multiSelection.GetHead();
    if (object != nullptr && object->ObjectId != 0)
        CTimelineHost::Current().SelectTrackByObject(object);
}

void CZelkoraView::OnSelectionChanged()
{
    if (!CViewHost::Current().HasMainFrame())
        return;
    const bool pushBack = m_activeObject != nullptr && m_activeObject->IsXRay();
    if (m_xray != nullptr) {
        if (pushBack) {
            // The cell is set from the object's drop offset before the strip is placed; for any
            // other selection the strip is given an empty area.
            m_xray->SetSelectedCell(m_activeObject->GetDropOffset());
            PlaceXrayStrip(1);
        } else {
            m_xray->ShowAt(0, 0, 0, 0);
        }
    }
    // With no active object the wheel keeps its last colour.
    if (m_colorWheel != nullptr && m_activeObject != nullptr)
        SetColorWheelColor(m_activeObject->GetFillColor());
    UpdatePropertiesPane();
    CLibraryPanesHost::Current().SetTargetView(this);
}

// Shows the active object, or else the head of the list. The head is looked up in the document
// before it is used, so a stale entry leads to the empty pane.
void CZelkoraView::UpdatePropertiesPane()
{
    if (!CViewHost::Current().HasMainFrame())
        return;
    CDrawObject* shown = m_activeObject;
    if (shown == nullptr && !m_multiSelection.IsEmpty() && IsInDocument(m_multiSelection.GetHead()))
        shown = m_multiSelection.GetHead();
    if (shown == nullptr)
        CPropertiesPaneHost::Current().ShowNoProperties(m_toolSubMode);
    else
        CPropertiesPaneHost::Current().ShowProperties(shown, m_toolSubMode);
}

// ------------------------------------------------------------ repainting

void CZelkoraView::RefreshObject(CDrawObject* object)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    if (IsInDocument(object))
        InvalidateCanvasRect(object->GetUpdateRect());
    // UpdateAllViews leaves out the view passed as sender, which is why this view's own area is
    // invalidated separately above.
    document->UpdateAllViews(this, 0);
}

// The cached picture is deleted and its pointer cleared, so it has to be built anew; the flag and
// the repaint request follow.
void CZelkoraView::InvalidateCanvas()
{
    delete m_canvasCache;
    m_canvasCache = nullptr;
    m_cacheInvalid = 1;
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

// ------------------------------------------------------------ inserting object data

void CZelkoraView::DropObjectsAt(HGLOBAL data, CPoint point)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || data == nullptr)
        return;
    m_toolMode = ToolMode::Selector;
    m_toolSubMode = 0;
    DeselectAll();
    CPoint at = point;
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        dc.DPtoLP(&at);
    }
    const SIZE_T size = ::GlobalSize(data);
    // The block is only locked and unlocked here, not freed; its ownership stays where it was.
    BYTE* bytes = static_cast<BYTE*>(::GlobalLock(data));
    if (bytes == nullptr)
        return;
    ReadResult read;
    {
        CMemFile file(bytes, static_cast<UINT>(size));
        CArchive ar(&file, CArchive::load);
        read = ReadObjectList(document, ar, readDrop);
        // Abort closes the archive without throwing, which suits a read that may have stopped
        // halfway. Archive and file end with this scope, before the memory they read from is
        // unlocked.
        ar.Abort();
        file.Detach();
    }
    ::GlobalUnlock(data);
    PlaceAt(read.objects, at);
    if (read.objects.size() == 1) {
        SetSelection(read.objects.front());
    } else if (read.objects.size() > 1) {
        for (CDrawObject* object : read.objects)
            m_multiSelection.AddTail(object);
        ShowSeveralSelected();
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    SaveCommandCheckpoint();
}

// The point is in client pixels when pixels is nonzero and is converted then; otherwise it is
// taken as logical. A file that cannot be opened leaves the selection untouched.
void CZelkoraView::InsertObjectFile(const CString& path, CPoint point, int pixels)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CPoint at = point;
    if (pixels && m_hWnd != nullptr) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        dc.DPtoLP(&at);
    }
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return;
    DeselectAll();
    ReadResult read;
    {
        CArchive ar(&file, CArchive::load);
        read = ReadObjectList(document, ar, readFile);
        ar.Abort();
    }
    file.Close();
    PlaceAt(read.objects, at);
    if (read.objects.size() == 1) {
        SetSelection(read.objects.front());
        if (read.lastIsFrameAnimation)
            AddFBFKeyframes(read.objects.front(), 0);
    } else if (read.objects.size() > 1) {
        // The list is filled before the Group command is sent. SendMessage returns only after the
        // command has been handled, so the checkpoint below comes after the grouping.
        for (CDrawObject* object : read.objects)
            m_multiSelection.AddTail(object);
        ShowSeveralSelected();
        if (m_hWnd != nullptr)
            SendMessage(WM_COMMAND, ID_OBJECT_GROUP, 0);
    }
    SaveCommandCheckpoint();
    RefreshObject(read.objects.empty() ? nullptr : read.objects.back());
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    OnSelectionChanged();
}

// Works like InsertObjectFile but has no target point, so the objects stay where the file puts
// them. They are read as a drop, which means they arrive unlocked.
void CZelkoraView::InsertLibraryObjects(const CString& path)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return;
    DeselectAll();
    ReadResult read;
    {
        CArchive ar(&file, CArchive::load);
        read = ReadObjectList(document, ar, readDrop);
        ar.Abort();
    }
    file.Close();
    if (read.objects.size() == 1) {
        SetSelection(read.objects.front());
    } else {
        for (CDrawObject* object : read.objects)
            m_multiSelection.AddTail(object);
        ShowSeveralSelected();
        if (!read.objects.empty() && m_hWnd != nullptr)
            SendMessage(WM_COMMAND, ID_OBJECT_GROUP, 0);
    }
    SaveCommandCheckpoint();
    RefreshObject(read.objects.empty() ? nullptr : read.objects.back());
    if (!m_lensesOff)
        document->RefreshXRayObjects();
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    OnSelectionChanged();
}

// The picture covers the update area plus 10 units on each side, made square by CLibraryThumbnail:
// an area of 100 by 60 becomes 120 by 80 before that.
void CZelkoraView::RenderLibraryThumbnail(CDrawObject* object, const CString& path, BOOL checker)
{
    if (object == nullptr)
        return;
    CRect area = object->GetUpdateRect();
    area.InflateRect(10, 10);
    ReportThumbnailError(CLibraryThumbnail::Write(path, {object}, CLibraryThumbnail::Square(area), checker != FALSE));
}

// The area is measured from the view's own selection, while the objects drawn come from the list.
// With nothing selected no thumbnail is written, whatever the list holds.
void CZelkoraView::RenderLibraryThumbnailMulti(const CTypedPtrList<CObList, CDrawObject*>& list, const CString& path)
{
    if (m_multiSelection.IsEmpty())
        return;
    CRect area;
    area.SetRectEmpty();
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = m_multiSelection.GetNext(pos);
        area = UnionOf(area, object->AddShadowExtent(object->GetUpdateRect()));
    }
    area.InflateRect(4, 4);
    std::vector<CDrawObject*> objects;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        objects.push_back(list.GetNext(pos));
    ReportThumbnailError(CLibraryThumbnail::Write(path, objects, CLibraryThumbnail::Square(area), false));
}

// A code of 0 stands for success and shows no message.
void CZelkoraView::ReportThumbnailError(UINT32 code)
{
    if (code != 0)
        CUserPrompt::Ask(CISImageEx::GetErrorText(code), MB_OK);
}

// Appends the objects to the document and returns them; placing, selecting and saving a checkpoint
// are left to the caller. Without a document the result is empty and the archive is not read.
std::vector<CDrawObject*> CZelkoraView::ReadObjectStream(CArchive& ar)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return {};
    return ReadObjectList(document, ar, readDuplicate).objects;
}

// Copies by writing the objects to memory and reading them back, so a copy carries whatever
// SerializeObject stores. An active object is copied alone, even if the list is not empty.
void CZelkoraView::DuplicateSelection()
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // Copies keep the document's stacking order, not the order of selection.
    std::vector<CDrawObject*> sources;
    if (m_activeObject != nullptr) {
        sources.push_back(m_activeObject);
    } else {
        for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
            CDrawObject* object = document->Objects.GetNext(pos);
            if (m_multiSelection.Find(object) != nullptr)
                sources.push_back(object);
        }
    }
    if (sources.empty())
        return;

    CMemFile file(4096);
    try {
        CArchive ar(&file, CArchive::store);
        // The count goes first because ReadObjectList expects it there.
        ar << static_cast<int>(sources.size());
        for (CDrawObject* object : sources)
            object->SerializeObject(ar, 0);
        // Close writes out the archive's buffer and can throw, so it belongs inside the try.
        ar.Close();
    } catch (CException* e) {
        // Out of memory while copying: nothing is duplicated.
        e->Delete();
        return;
    }
    // Writing left the position at the end of the file; without this step the reader would find no
    // count.
    file.SeekToBegin();
    DeselectAll();
    ReadResult read;
    {
        CArchive ar(&file, CArchive::load);
        read = ReadObjectList(document, ar, readDuplicate);
        ar.Abort();
    }
    if (read.objects.size() == 1) {
        CDrawObject* copy = read.objects.front();
        SetSelection(copy);
        // The copy is shifted by a quarter of its size so that it does not hide the original: an
        // update area of 80 by 40 moves it by 20 and 10.
        const CRect repaint = copy->GetUpdateRect();
        const CRect outer = copy->GetOuterRect();
        copy->MoveTo(outer.left + repaint.Width() / 4, outer.top + repaint.Height() / 4);
    } else if (read.objects.size() > 1) {
        for (CDrawObject* object : read.objects)
            m_multiSelection.AddTail(object);
        ShowSeveralSelected();
        CRect bounds;
        // These bounds include shadows and the margin of 4 on each side, so a selection 192 wide
        // measures 200 and moves by 50.
        GetSelectionBounds(bounds, FALSE);
        MoveSelectionBy(bounds.Width() / 4, bounds.Height() / 4);
    }
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    SaveCommandCheckpoint();
}

// ------------------------------------------------------------ colour wheel and status texts

void CZelkoraView::ShowColorWheel(bool show)
{
    if (m_colorWheel != nullptr) {
        // The wish is remembered even while m_colorWheelHold keeps the window hidden. SW_SHOWNA
        // shows the wheel without taking the activation from the canvas.
        m_colorWheelShown = show ? 1 : 0;
        if (m_colorWheel->m_hWnd != nullptr)
            m_colorWheel->ShowWindow(show && !m_colorWheelHold ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (!show || m_hWnd == nullptr)
        return;
    auto* wheel = new CColorWheelDlg(this);
    if (!wheel->Create(this)) {
        delete wheel;
        return;
    }
    // A child of the canvas, so that it keeps its place in the client area.
    wheel->ModifyStyle(WS_POPUP, WS_CHILD);
    ::SetParent(wheel->m_hWnd, m_hWnd);
    CRect client;
    GetClientRect(&client);
    // In a client area of 800 by 600 the wheel's corner lies at (650, 400). SWP_FRAMECHANGED makes
    // the style change above take effect on the frame.
    wheel->SetWindowPos(nullptr, client.right - kWheelWidth, client.bottom - kWheelHeight, kWheelWidth, kWheelHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    m_colorWheel = wheel;
    m_colorWheelShown = 1;
}

// Puts the wheel back into the bottom right corner. GetWindowRect answers in screen coordinates,
// so the result is converted before it is compared, and a wheel already in place is not moved.
void CZelkoraView::PlaceColorWheel()
{
    if (m_hWnd == nullptr || m_colorWheel == nullptr || m_colorWheel->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect place(client.right - kWheelWidth, client.bottom - kWheelHeight, client.right, client.bottom);
    CRect now;
    m_colorWheel->GetWindowRect(&now);
    ScreenToClient(&now);
    if (now != place)
        m_colorWheel->MoveWindow(place.left, place.top, kWheelWidth, kWheelHeight);
}

void CZelkoraView::OnScrolled()
{
    // Scrolling carried the wheel along with the canvas.
    PlaceColorWheel();
}

void CZelkoraView::ShowColorStatus(COLORREF color)
{
    // The value -1 stands for no colour and leaves the pane's text as it is.
    if (color == static_cast<COLORREF>(-1))
        return;
    CString text;
    text.Format(L"RGB (%d,%d,%d)", static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
                static_cast<int>(GetBValue(color)));
    CFrameHost::Current().SetStatusText(kStatusPaneBox, static_cast<LPCTSTR>(text));
}

// A null rectangle clears the pane. The corners (10, 20) and (110, 70) read as "10, 20 => 100 x
// 50".
void CZelkoraView::ShowRectStatus(const RECT* rect)
{
    CString text;
    if (rect != nullptr)
        text.Format(L"%d, %d => %d x %d", static_cast<int>(rect->left), static_cast<int>(rect->top),
                    static_cast<int>(rect->right - rect->left), static_cast<int>(rect->bottom - rect->top));
    CFrameHost::Current().SetStatusText(kStatusPaneBox, static_cast<LPCTSTR>(text));
}

// Returns the first entry whose name matches exactly, including upper and lower case, or null. The
// entry stays in the history, so the caller must not delete it.
CHistoryThumbnail* CZelkoraView::FindHistoryThumbnail(const CString& fileName) const
{
    for (INT_PTR i = 0; i < m_captureHistory.GetSize(); ++i) {
        if (m_captureHistory[i]->FileName == fileName)
            return m_captureHistory[i];
    }
    return nullptr;
}
