// Compact Package: packages and clones keep small light placeholders
// instead of their pictures; the first load afterwards rebuilds them from
// the stored members and saves the project again.
#include "document/CZelkoraDoc.h"

#include <memory>
#include <vector>

#include "core/CUserPrompt.h"
#include "document/COwnedObjectList.h"
#include "document/CPackBuildDlg.h"
#include "document/CPackageBlock.h"
#include "document/CPackedSave.h"
#include "imaging/C2PassScale.h"
#include "objects/CDrawObject.h"

namespace {

int FullWidth(const CDrawObject& object)
{
    return object.Box.m_widthInt + object.Box.m_border2;
}

int FullHeight(const CDrawObject& object)
{
    return object.Box.m_heightInt + object.Box.m_border2;
}

} // namespace

BOOL CZelkoraDoc::CompactPackages(CDrawObject* selected, const CDrawObjectList& selection)
{
    const int answer = CUserPrompt::Ask(
        L"This will Compact the Package and/or Clones before saving.\nUse it if you need the document "
        L"to be smaller for distribution.\nAfter loading the packages will rebuild to original "
        L"form.\nNote: If you change the Package view - by applying some filters or painting on it, "
        L"this will be lost.",
        MB_OKCANCEL | MB_ICONQUESTION);
    if (answer != IDOK)
        return FALSE;
    CapturePreview();
    if (selected != nullptr) {
        CompactObject(selected);
        return TRUE;
    }
    if (!selection.IsEmpty()) {
        CWaitCursor wait;
        POSITION pos = Objects.GetHeadPosition();
        while (pos != nullptr)
            CompactObject(Objects.GetNext(pos));
    }
    SaveUndoState(GetUndoKind());
    CUserPrompt::Ask(L"Now is the time to save the file.\nAt this point please don't modify the objects.",
                     MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

// The picture of a package or clone becomes a fifth of the outer size, in
// light tints: blue and green full, red from the brightness.
BOOL CZelkoraDoc::CompactObject(CDrawObject* object)
{
    if (object == nullptr || !(object->IsPackage() || object->LinkSource > 0) || object->Image.IsEmpty())
        return FALSE;
    const int width = FullWidth(*object) / 5;
    const int height = FullHeight(*object) / 5;
    if (width <= 0 || height <= 0)
        return FALSE;
    std::vector<BYTE> scaled(static_cast<size_t>(width) * height * 4);
    C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
    scaler.Scale(object->Image.GetBits(), static_cast<UINT>(object->Image.m_nWidth),
                 static_cast<UINT>(object->Image.m_nHeight), scaled.data(), static_cast<UINT>(width),
                 static_cast<UINT>(height));
    for (size_t i = 0; i < scaled.size(); i += 4) {
        const int red = (scaled[i] + scaled[i + 1] + scaled[i + 2]) / 6 + 127;
        scaled[i] = 255;
        scaled[i + 1] = 255;
        scaled[i + 2] = static_cast<BYTE>(red);
    }
    object->Image.SetFromBGRA(scaled.data(), width, height);
    object->BitmapWidth = width;
    object->BitmapHeight = height;
    object->Render(0, nullptr, 0);
    return TRUE;
}

// A placeholder is told by its size alone.
BOOL CZelkoraDoc::IsCompacted(const CDrawObject* object) const
{
    return object != nullptr && !object->Image.IsEmpty() && object->Image.m_nWidth == FullWidth(*object) / 5 &&
           object->Image.m_nHeight == FullHeight(*object) / 5;
}

// The package's picture made again from its members with the editor
// settings it carries (which the document keeps as its own package flags).
// FALSE after "Read Error" when the members cannot be read.
BOOL CZelkoraDoc::RebuildPackage(CDrawObject* package, CPackBuildDlg* dialog)
{
    if (package == nullptr || !package->IsPackage())
        return TRUE;
    COwnedObjectList members;
    CPackageSettings settings;
    try {
        CPackageBlock block(package->PackageData, package->PackageLength);
        const int count = block.ReadCount();
        if (dialog != nullptr) {
            dialog->SetRange(count);
            dialog->SetPos(0);
        }
        for (int i = 0; i < count; ++i) {
            auto member = std::make_unique<CDrawObject>();
            block.ReadMember(*member, 0);
            if (dialog != nullptr)
                dialog->SetPos(i);
            member->ShowSubpicture(0);
            members.AddTail(member.release());
        }
        settings = block.ReadSettings();
    } catch (CException* e) {
        e->Delete();
        members.DeleteAll();
        CUserPrompt::Ask(L"Read Error", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    const int background = settings.hasBackground ? settings.background : static_cast<int>(BackgroundColor);
    PackageFixedCanvas = settings.hasFixedCanvas ? settings.fixedCanvas : 0;
    PackageOpaque = settings.hasOpaque ? settings.opaque : 0;

    // A package of a whole editor canvas is rendered on that canvas.
    const int canvasWidth = CanvasWidth;
    const int canvasHeight = CanvasHeight;
    if (PackageFixedCanvas && package->PackageHeader.width >= 1 && package->PackageHeader.height >= 1)
        SetCanvasSize(package->PackageHeader.width, package->PackageHeader.height);
    CRect bounds;
    try {
        bounds = RenderObjectsToBitmap(package->Image, members, 0, background, PackageFixedCanvas, PackageOpaque);
    } catch (...) {
        SetCanvasSize(canvasWidth, canvasHeight);
        throw;
    }
    SetCanvasSize(canvasWidth, canvasHeight);
    package->PackageHeader = {bounds.Width(), bounds.Height()};
    package->BitmapWidth = package->Image.m_nWidth;
    package->BitmapHeight = package->Image.m_nHeight;
    ApplyMirrorFlags(package);
    return TRUE;
}

void CZelkoraDoc::ResaveAfterRebuild()
{
    const CString path = GetPathName();
    if (path.GetLength() < 4 || path.Right(4) != L".vkp")
        return;
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return;
    // Written as Save writes it: the rebuilt pictures packed.
    CPackedSave packed;
    DoSave(path, TRUE);
}

// The canvas view's step after a project was opened: every placeholder
// package rebuilt while a progress window shows the work and the main
// window takes no input, the placeholder clones refreshed from their
// packages, and the project saved again. Returns the packages rebuilt.
int CZelkoraDoc::RebuildAfterLoad(CWnd* view)
{
    CWnd* mainWindow = AfxGetMainWnd();
    const bool hasMain = mainWindow != nullptr && mainWindow->m_hWnd != nullptr;
    const bool hasView = view != nullptr && view->m_hWnd != nullptr;
    std::unique_ptr<CPackBuildDlg> dialog;
    int rebuilt = 0;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* package = Objects.GetNext(pos);
        if (!package->IsPackage() || !IsCompacted(package))
            continue;
        if (dialog == nullptr) {
            dialog = std::make_unique<CPackBuildDlg>();
            if (dialog->Create(view))
                dialog->ShowWindow(SW_SHOW);
            dialog->SetNumber(1);
            if (hasMain)
                mainWindow->EnableWindow(FALSE);
            CPackBuildDlg::PumpMessages();
        }
        if (!RebuildPackage(package, dialog.get()))
            break;
        ++rebuilt;
        dialog->SetNumber(rebuilt);
        if (hasView)
            view->Invalidate(FALSE);
        CPackBuildDlg::PumpMessages();
    }

    bool refreshed = false;
    bool anyClone = false;
    pos = Objects.GetHeadPosition();
    while (pos != nullptr)
        if (Objects.GetNext(pos)->LinkSource > 0)
            anyClone = true;
    if (anyClone) {
        pos = Objects.GetHeadPosition();
        while (pos != nullptr) {
            CDrawObject* clone = Objects.GetNext(pos);
            if (clone->LinkSource <= 0 || !IsCompacted(clone))
                continue;
            const CDrawObject* package = FindPackageByCloneId(clone->LinkSource);
            if (package == nullptr || package == clone) {
                clone->LinkSource = 0;
            } else if (!package->Image.IsEmpty()) {
                clone->Image.CopyFrom(&package->Image);
                clone->BitmapWidth = clone->Image.m_nWidth;
                clone->BitmapHeight = clone->Image.m_nHeight;
                ApplyMirrorFlags(clone);
                refreshed = true;
            }
        }
        if (hasView)
            view->Invalidate(FALSE);
        CPackBuildDlg::PumpMessages();
    }

    // Every checkpoint so far holds placeholders, which no Undo may bring
    // back: the history starts again at the rebuilt pictures.
    if (rebuilt > 0 || refreshed)
        StartUndoHistory();
    if (rebuilt > 0)
        ResaveAfterRebuild();
    if (dialog != nullptr) {
        if (hasMain) {
            mainWindow->EnableWindow(TRUE);
            mainWindow->SetActiveWindow();
        }
        dialog.reset();
    }
    return rebuilt;
}
