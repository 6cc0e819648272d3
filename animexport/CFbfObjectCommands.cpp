/*
 * Carries out two commands on the active frame-by-frame object: editing its playback settings and
 * turning its frames into bitmap objects. Find gives the canvas the row with a command's enabling
 * test and handler. Both handlers reach the file through the shared library by the object's
 * FBF_ID, where 0 means there is nothing to work on. The settings path can also copy the file to
 * the user's cache, which changes the name stored in the object before its texture is resolved
 * again.
 */
#include "animexport/CFbfObjectCommands.h"

#include <new>
#include <vector>

#include "animexport/CFBFDlg.h"
#include "core/CAppServices.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CFrameHost.h"
#include "document/CZelkoraDoc.h"
#include "imaging/CFBFLibrary.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CMemoryGuard.h"
#include "resources/Resource.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace {

INT_PTR RunDialog(CFBFDlg& dialog)
{
    return CFbfObjectCommands::s_dialogSeam ? CFbfObjectCommands::s_dialogSeam(dialog) : dialog.DoModal();
}

CDrawObject* NewObject(CZelkoraDoc& document)
{
    if (CFbfObjectCommands::s_newObjectSeam)
        return CFbfObjectCommands::s_newObjectSeam(document);
    return CMemoryGuard::Run<CDrawObject*>(nullptr, [&] { return document.InsertNewObject(); });
}

// Frame i of the file as a new bitmap object fitted into `box`; false when
// no object could be made. A frame that cannot be read makes nothing.
bool ExtractFrame(CZelkoraDoc& document, CFBFLibrary& library, int id, int i, const CRect& box, const CString& name,
                  std::vector<CDrawObject*>& made)
{
    int width = 0, height = 0, bytesPerPixel = 0;
    const BYTE* pixels = library.GetFrame(id, i, width, height, bytesPerPixel, FALSE, FALSE);
    // Returning true here lets the caller's loop go on with the next frame; false is kept for
    // failures that undo the whole extraction.
    if (pixels == nullptr || width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4))
        return true;
    CDrawObject* object = NewObject(document);
    if (object == nullptr)
        return false;
    // Recorded before the pixels are copied, so that if the copy fails the caller removes this
    // object along with the earlier ones.
    made.push_back(object);
    if (!CMemoryGuard::Run(false, [&] {
            if (bytesPerPixel == 3)
                object->Image.SetFromRGB(pixels, width, height);
            else
                object->Image.CopyFromRGBA(pixels, width, height);
            return true;
        }))
        return false;
    if (object->Image.IsEmpty())
        return false;
    object->SourceFile = name;
    object->BitmapWidth = object->Image.m_nWidth;
    object->BitmapHeight = object->Image.m_nHeight;
    object->InitAsBitmapInBox(box.TopLeft(), box.Width(), box.Height());
    return true;
}

} // namespace

const CanvasCommandRow* CFbfObjectCommands::Find(UINT id)
{
    // Both need a frame-by-frame object.
    static const auto fbfObject = [](const CZelkoraView& view, CCmdUI& ui) {
        ui.Enable(view.m_activeObject != nullptr && view.m_activeObject->IsFBF());
    };
    static const CanvasCommandRow kRows[] = {
        {ID_OBJECT_FBF_PROPERTIES, fbfObject, OnFbfProperties},
        {ID_ANIMATION_EXTRACT_FBF, fbfObject, OnExtractFbfFrames},
    };
    // The rows are static, so the returned pointer stays valid after the call.
    for (const CanvasCommandRow& row : kRows)
        if (row.id == id)
            return &row;
    return nullptr;
}

void CFbfObjectCommands::OnFbfProperties(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    CFBFLibrary* library = CAppServices::m_pFBFLibrary;
    if (object == nullptr || object->FBF_ID == 0 || library == nullptr)
        return;
    int width = 0, height = 0, frames = 0, rate = 0;
    library->GetInfo(object->FBF_ID, width, height, frames, rate);

    CFBFDlg dialog(&view);
    dialog.m_externalFile = object->sTextureName;
    dialog.m_internalId = object->FBF_ID;
    dialog.m_loop = object->FBFLoop;
    dialog.m_reverse = object->FBFReverse;
    dialog.m_display = object->FBF_stretchy;
    // The first radio button stands for pre-multiplied, so the flag is turned round here and
    // turned back when the values are stored.
    dialog.m_blending = object->FBFPremultiplied ? 0 : 1;
    dialog.m_speed = static_cast<float>(object->FBFSpeed);
    dialog.m_frames = frames;
    dialog.m_fileFrameRate = rate;
    // The file is not held open while the user may copy or replace it.
    library->CloseFile(object->FBF_ID);

    // Cancel goes on with the values as they were filled in.
    RunDialog(dialog);
    if (dialog.m_copyRequested != 0 &&
        CUserPrompt::Ask(L"Copy the file to a cache in My Documents?", MB_YESNO | MB_ICONQUESTION) == IDYES)
        CopyFbfToCache(*object);
    // Has to follow the copy, which may have put a new name in sTextureName.
    object->ResolveFrameTexture();
    object->FBFLoop = dialog.m_loop;
    object->FBFReverse = dialog.m_reverse;
    object->FBF_stretchy = dialog.m_display;
    object->FBFPremultiplied = dialog.m_blending == 0 ? 1 : 0;
    object->FBFSpeed = dialog.m_speed;
    object->RenderStub(0, nullptr, 0);
    view.GoToFrame(view.m_currentFrame, 0);
    if (CViewHost::Current().HasMainFrame())
        CFrameHost::Current().SetTimelineDocument(&view, view.GetDocument(), view.m_currentFrame);
    view.InvalidateCanvas();
    view.OnSelectionChanged();
}

// Ends in one of three ways: a cached file of the same name and length is reused, one of another
// length is left alone and the copy goes to a second name, or the file is copied under its own
// name. If clip.fbf has 5000 bytes and the cached one 4000, the target is clip_copy.fbf. Only
// lengths are compared, not contents.
void CFbfObjectCommands::CopyFbfToCache(CDrawObject& object)
{
    CUserDiffData cache(L"Pantello", L"FBFcache");
    const CString source = object.sTextureName;
    const CString name = GetFileNamePart(source);
    // A bare name already refers to the cache, as in the dialog.
    if (name == source)
        return;
    CString target = cache.GetUserFilePath(name);
    if (FileExists(target)) {
        const ULONGLONG sourceSize = GetFileLength(source);
        const ULONGLONG targetSize = GetFileLength(target);
        // Two lengths of 0 do not count as a match; the copy is then tried under the same name.
        if (sourceSize == targetSize && sourceSize != 0) {
            object.sTextureName = name;
            return;
        }
        if (sourceSize != targetSize)
            target = StripExtension(target) + L"_copy.fbf";
    }
    CAtomicFile::Copy(source, target);
    // The object is renamed only if the target is there after the copy; otherwise it keeps its
    // original path.
    if (FileExists(target))
        object.sTextureName = GetFileNamePart(target);
}

void CFbfObjectCommands::OnExtractFbfFrames(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    CZelkoraDoc* document = view.GetDocument();
    CFBFLibrary* library = CAppServices::m_pFBFLibrary;
    if (object == nullptr || object->FBF_ID == 0 || document == nullptr || library == nullptr)
        return;
    // The new objects all get this rectangle, so the frames lie on top of each other where the
    // source object is, whatever their pixel size.
    const CRect box = object->GetOuterRect();
    int width = 0, height = 0, frames = 0, rate = 0;
    library->GetInfo(object->FBF_ID, width, height, frames, rate);
    CString question;
    question.Format(L"There are %d frames in the FBF file. Do you want to extract them as separate bitmaps?", frames);
    if (CUserPrompt::Ask(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    const int id = object->FBF_ID;
    const CString name = GetFileNamePart(object->sTextureName);
    std::vector<CDrawObject*> made;
    for (int i = 0; i < frames; ++i) {
        if (!ExtractFrame(*document, *library, id, i, box, name, made)) {
            // Out of memory: what was made so far goes again, so that no
            // half extraction is left behind without an undo step.
            for (CDrawObject* extracted : made)
                view.RemoveObject(extracted);
            return;
        }
    }
    // One checkpoint after the last frame covers the whole extraction, instead of one for each
    // object.
    view.SaveCommandCheckpoint();
    view.SetSelection(nullptr);
    view.InvalidateCanvas();
}
