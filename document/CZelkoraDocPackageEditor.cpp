// The package editor: a document of its own that holds the members of a
// package of another document and writes them back into it.
#include "document/CZelkoraDoc.h"

#include <memory>
#include <vector>

#include "core/CAppServices.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "document/CPackageBlock.h"
#include "objects/CDrawObject.h"

namespace {

CZelkoraDoc* AsProjectDocument(CDocument* document)
{
    if (document == nullptr || !document->IsKindOf(RUNTIME_CLASS(CZelkoraDoc)))
        return nullptr;
    return static_cast<CZelkoraDoc*>(document);
}

// An open editor of the package shown in the view, or none.
CZelkoraDoc* FindPackageEditor(CView* view, const CDrawObject* package)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return nullptr;
    POSITION templates = app->GetFirstDocTemplatePosition();
    while (templates != nullptr) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
        POSITION docs = docTemplate->GetFirstDocPosition();
        while (docs != nullptr) {
            CZelkoraDoc* doc = AsProjectDocument(docTemplate->GetNextDoc(docs));
            if (doc != nullptr && doc->PackageObject == package && doc->PackageParentView == view)
                return doc;
        }
    }
    return nullptr;
}

} // namespace

// ------------------------------------------------------------ Edit Inside

// The package a selected package or clone stands for; dead links are
// dropped on the way (a clone whose package is gone, a package whose clones
// are gone).
CDrawObject* CZelkoraDoc::GetPackageEditTarget(CDrawObject* selected)
{
    if (selected == nullptr)
        return nullptr;
    if (!selected->IsPackage() && selected->LinkSource > 0) {
        CDrawObject* package = FindPackageByCloneId(selected->LinkSource);
        if (package == nullptr)
            selected->LinkSource = 0;
        return package;
    }
    if (!selected->IsPackage())
        return nullptr;
    if (selected->LinkId > 0 && !HasCloneOf(selected->LinkId))
        selected->LinkId = 0;
    return selected;
}

BOOL CZelkoraDoc::EditPackageInside(CView* view, CDrawObject* selected)
{
    CDrawObject* target = GetPackageEditTarget(selected);
    if (target == nullptr)
        return FALSE;
    if (CZelkoraDoc* editor = FindPackageEditor(view, target)) {
        POSITION pos = editor->GetFirstViewPosition();
        CView* editorView = pos != nullptr ? editor->GetNextView(pos) : nullptr;
        CFrameWnd* frame =
            editorView != nullptr && editorView->m_hWnd != nullptr ? editorView->GetParentFrame() : nullptr;
        if (frame != nullptr)
            frame->ActivateFrame();
        return TRUE;
    }
    CAppServices::m_pPackageSourceView = view;
    CAppServices::m_pPackageObject = target;
    CDocumentHost::Current().NewDocument();
    // A pending edit that no new document took must not make a later one an editor.
    CAppServices::m_pPackageSourceView = nullptr;
    CAppServices::m_pPackageObject = nullptr;
    return TRUE;
}

// ------------------------------------------------------------ building

// Fills a new document with the members of the parent's package, with the
// editor settings the package carries, placed at the canvas origin unless
// the package keeps its whole canvas.
void CZelkoraDoc::BuildPackageDocument()
{
    if (PackageParentView == nullptr || PackageObject == nullptr || !::IsWindow(PackageParentWindow)) {
        PackageEditor = 0;
        return;
    }
    PackageEditor = 1;
    CWaitCursor wait;
    CPackageSettings settings;
    try {
        CPackageBlock block(PackageObject->PackageData, PackageObject->PackageLength);
        const int count = block.ReadCount();
        for (int i = 0; i < count; ++i) {
            CDrawObject* member = AppendNewObject();
            block.ReadMember(*member, 0);
            member->ShowSubpicture(0);
            member->Lock = 0;
        }
        settings = block.ReadSettings();
    } catch (CException* e) {
        // A damaged package opens no editor: this stays an ordinary document.
        e->Delete();
        DeleteObjects();
        PackageEditor = 0;
        CUserPrompt::Ask(L"Read Error", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (settings.present) {
        SnapToGuides = settings.snapToGuides;
        VerticalGuides.RemoveAll();
        for (int x : settings.verticalGuides)
            VerticalGuides.Add(x);
        HorizontalGuides.RemoveAll();
        for (int y : settings.horizontalGuides)
            HorizontalGuides.Add(y);
        if (settings.hasBackground)
            BackgroundColor = static_cast<COLORREF>(settings.background);
        if (settings.hasFixedCanvas)
            PackageFixedCanvas = settings.fixedCanvas;
        if (settings.hasOpaque)
            PackageOpaque = settings.opaque;
    }
    const bool crop = PackageFixedCanvas == 1;
    SetTitle(crop ? L"Package (Canvas Crop)" : L"Group");

    const PackageSize header = PackageObject->PackageHeader;
    const bool headerValid = header.width >= 1 && header.height >= 1;
    if (Objects.GetCount() == 1) {
        CDrawObject* member = Objects.GetHead();
        if (!crop) {
            const CRect outer = member->GetOuterRect();
            const CRect extent = member->AddShadowExtent(member->GetUpdateRect());
            member->MoveTo(outer.left - extent.left, outer.top - extent.top);
        }
        if (headerValid)
            SetCanvasSize(header.width, header.height);
        else
            SetCanvasSize(member->Box.m_widthInt + member->Box.m_border2,
                          member->Box.m_heightInt + member->Box.m_border2);
        return;
    }
    CRect united(0, 0, 0, 0);
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        const CDrawObject* member = Objects.GetNext(pos);
        const CRect extent = member->AddShadowExtent(member->GetUpdateRect());
        united.UnionRect(&united, &extent);
    }
    if (headerValid)
        SetCanvasSize(header.width, header.height);
    else
        SetCanvasSize(united.Width(), united.Height());
    if (crop)
        return;
    pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* member = Objects.GetNext(pos);
        const CRect outer = member->GetOuterRect();
        member->MoveTo(outer.left - united.left, outer.top - united.top);
    }
}

// ------------------------------------------------------------ writing back

// The members and editor settings go back into the parent's package, whose
// picture is rebuilt; members moved in the editor move the package by the
// same distance, scaled like the package. TRUE when written (or, for an
// editor whose parent is gone, when the ordinary save succeeded).
BOOL CZelkoraDoc::UpdateParentPackage()
{
    CWaitCursor wait;
    if (PackageParentView == nullptr || PackageObject == nullptr) {
        PackageEditor = 0;
        return DoFileSave();
    }
    if (!::IsWindow(PackageParentWindow)) {
        CUserPrompt::Ask(L"The Parent document doesn't exist (was closed)", MB_OK | MB_ICONINFORMATION);
        PackageEditor = 0;
        PackageParentView = nullptr;
        PackageObject = nullptr;
        PackageParentWindow = nullptr;
        return DoFileSave();
    }
    CZelkoraDoc* parent = AsProjectDocument(PackageParentView->GetDocument());
    if (parent == nullptr || parent->Objects.Find(PackageObject) == nullptr) {
        CUserPrompt::Ask(L"The original Package object was deleted from Parent.\nCan't update...",
                         MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    CDrawObject* package = PackageObject;

    MakeKeysUnique();
    std::vector<CDrawObject*> members;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr)
        members.push_back(Objects.GetNext(pos));
    CPackageSettings settings;
    settings.present = true;
    settings.snapToGuides = SnapToGuides;
    for (INT_PTR i = 0; i < VerticalGuides.GetSize(); ++i)
        settings.verticalGuides.push_back(VerticalGuides[i]);
    for (INT_PTR i = 0; i < HorizontalGuides.GetSize(); ++i)
        settings.horizontalGuides.push_back(HorizontalGuides[i]);
    settings.background = static_cast<int>(BackgroundColor);
    settings.fixedCanvas = PackageFixedCanvas;
    settings.opaque = PackageOpaque;
    const std::vector<BYTE> block = CPackageBlock::Write(members, &settings);
    package->SetPackageData(block.data(), static_cast<int>(block.size()));

    const CRect outer = package->GetOuterRect();
    const int fullWidth = package->Box.m_widthInt + package->Box.m_border2;
    const int fullHeight = package->Box.m_heightInt + package->Box.m_border2;
    const int buildWidth = package->PackageHeader.width > 0 ? package->PackageHeader.width : fullWidth;
    const int buildHeight = package->PackageHeader.height > 0 ? package->PackageHeader.height : fullHeight;
    const int background = static_cast<int>(BackgroundColor);
    if (PackageFixedCanvas == 1) {
        RenderObjectsToBitmap(package->Image, Objects, 0, background, TRUE, PackageOpaque);
        package->PackageHeader = {CanvasWidth, CanvasHeight};
        package->BitmapWidth = package->Image.m_nWidth;
        package->BitmapHeight = package->Image.m_nHeight;
    } else {
        const CRect bounds = RenderObjectsToBitmap(package->Image, Objects, 0, background, FALSE, PackageOpaque);
        package->PackageHeader = {bounds.Width(), bounds.Height()};
        const double sx = static_cast<double>(fullWidth) / buildWidth;
        const double sy = static_cast<double>(fullHeight) / buildHeight;
        const int dx = static_cast<int>(sx * bounds.left + outer.left) - outer.left;
        const int dy = static_cast<int>(sy * bounds.top + outer.top) - outer.top;
        package->BitmapWidth = package->Image.m_nWidth;
        package->BitmapHeight = package->Image.m_nHeight;
        package->MoveTo(outer.left + dx, outer.top + dy);
        package->SetSize(static_cast<int>(bounds.Width() * sx), static_cast<int>(bounds.Height() * sy));
    }
    ApplyMirrorFlags(package);
    // The checkpoint holds the clones as they now show, for Undo and Redo to bring back.
    parent->UpdateAllClones();
    parent->SaveUndoState(parent->GetUndoKind());
    if (PackageParentView->m_hWnd != nullptr)
        PackageParentView->Invalidate(FALSE);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CZelkoraDoc::UpdateAndClose()
{
    const bool orphaned = PackageParentView == nullptr || PackageObject == nullptr || !::IsWindow(PackageParentWindow);
    // An editor whose parent is gone stays open when its ordinary save was cancelled.
    if (!UpdateParentPackage() && orphaned)
        return;
    OnCloseDocument();
}

void CZelkoraDoc::CancelPackageEditor()
{
    SetModifiedFlag(FALSE);
    OnCloseDocument();
}

void CZelkoraDoc::OnPackageUpdateClose()
{
    UpdateAndClose();
}

void CZelkoraDoc::OnPackageCancel()
{
    CancelPackageEditor();
}
