/*
 * Renders the selected objects into one new bitmap object, or fits one selected object to the
 * outline of another. Both jobs work on the view's selection, change the document's objects
 * directly and end by selecting the result. The bitmap job checks the size before it inserts
 * anything and takes its new object out again if rendering yields nothing.
 */
#include "view/CZelkoraView.h"

#include <memory>

#include "controls/CProgressDlg.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CKeptPicture.h"
#include "platform/classlib/CWaitCursor.h"

// ------------------------------------------------------------ selection to bitmap

CDrawObject* CZelkoraView::SelectionToBitmap(BOOL remove, BOOL checkpoint)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || (m_activeObject == nullptr && m_multiSelection.IsEmpty()))
        return nullptr;
    CWaitCursor wait;
    CDrawObjectList list;
    // The active object comes first, the others follow in document order and not in the order they
    // were picked. The loop skips the active one, which would otherwise be listed twice if it is
    // also in the multi-selection.
    if (m_activeObject != nullptr)
        list.AddTail(m_activeObject);
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        if (object != m_activeObject && m_multiSelection.Find(object) != nullptr)
            list.AddTail(object);
    }
    // Objects far apart would make a picture of gigabytes: the one picture
    // is held to what any object's kept picture may hold.
    CRect extent(0, 0, 0, 0);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CDrawObject* object = list.GetNext(pos);
        const CRect one = object->AddShadowExtent(object->GetUpdateRect());
        // UnionRect ignores empty rectangles, so the zero start value doesn't pull the extent to
        // the origin: objects at 100 to 200 and 300 to 400 give 100 to 400.
        extent.UnionRect(&extent, &one);
    }
    // Widened before multiplying, as 70000 x 70000 would overflow an int and could slip under the
    // bound.
    if (static_cast<long long>(extent.Width()) * extent.Height() > CKeptPicture::kPixelBound) {
        CString text;
        text.Format(L"The selected objects span %d x %d pixels: one picture of them can hold at most 8192 x 8192 "
                    L"pixels.\nSelect fewer objects or objects closer together.",
                    extent.Width(), extent.Height());
        CUserPrompt::Ask(text, MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    // The list is complete by now, so the new object can't end up in its own picture.
    CDrawObject* made = document->InsertNewObject();
    if (made == nullptr)
        return nullptr;
    // Many or large objects take long to compose: their count is shown.
    std::unique_ptr<CProgressDlg> progress;
    if (list.GetCount() > 1) {
        progress = std::make_unique<CProgressDlg>();
        progress->m_strCaption = L"Working...";
        progress->SetRange(0, static_cast<int>(list.GetCount()));
        // Without a dialog, here or for a single object, the rendering gets a null pointer and
        // runs without a count.
        if (!progress->Create(AfxGetMainWnd()))
            progress.reset();
    }
    const CRect rendered = document->RenderObjectsToBitmap(made->Image, list, 0, -1, FALSE, FALSE, progress.get());
    progress.reset();
    if (rendered.IsRectEmpty() || made->Image.IsEmpty()) {
        // Objects without extent give no picture; an empty object would stay behind.
        if (POSITION pos = document->Objects.Find(made))
            document->Objects.RemoveAt(pos);
        delete made;
        return nullptr;
    }

    // The originals go only after the picture exists, so a failed rendering loses nothing.
    if (remove)
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            RemoveObject(list.GetNext(pos));
    m_activeObject = nullptr;
    if (!m_multiSelection.IsEmpty())
        ClearMultiSelection();

    made->BitmapWidth = made->Image.m_nWidth;
    made->BitmapHeight = made->Image.m_nHeight;
    // Placed at the corner of the rendered area, so the picture lies where the objects were.
    made->InitAsBitmap(rendered.TopLeft());
    made->Key = L"Bitmap";
    if (checkpoint)
        SaveCommandCheckpoint();
    SetSelection(made);
    if (checkpoint) {
        RefreshObject(made);
        InvalidateCanvas();
    }
    return made;
}

// ------------------------------------------------------------ path placement

void CZelkoraView::FitSelectionToPath(int mode)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr || m_multiSelection.IsEmpty())
        return;
    CWaitCursor wait;
    POSITION pos = m_multiSelection.GetHeadPosition();
    // The first object of the multi-selection is moved, the second is the guide, and further ones
    // are ignored. With only one, the conversions below still take place but nothing is fitted.
    CDrawObject* placed = m_multiSelection.GetNext(pos);
    CDrawObject* guide = pos != nullptr ? m_multiSelection.GetNext(pos) : nullptr;
    if (placed->IsBitmap()) {
        CUserPrompt::Ask(
            L"You can't fit bitmap/package object around Polynome Path.\nYou should try Text or other Polynomes");
        return;
    }
    placed->DetachText(TRUE);
    placed->ConvertBezierToPolynome(TRUE);
    if (guide != nullptr) {
        // The guide itself stays as it is: the path comes from a copy.
        auto copy = std::make_unique<CDrawObject>();
        copy->CopyFrom(*guide);
        // A bitmap has no outline to follow, so one is traced from its transparency, on the copy
        // only.
        if (copy->IsBitmap())
            copy->VectorizeByTransparency(-1);
        placed->FitToPath(copy.get(), mode);
    }
    SaveCommandCheckpoint();
    ClearMultiSelection();
    if (IsInDocument(placed))
        SetSelection(placed);
    InvalidateCanvas();
}
