#include "document/CZelkoraDoc.h"

#include <cstdlib>
#include <memory>

#include "core/CAppServices.h"
#include "core/CMissingTextures.h"
#include "core/CSaveOptions.h"
#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "document/CEmbeddedProjectHost.h"
#include "document/CImageLoaderHost.h"
#include "document/CVectorImportHost.h"
#include "controls/CLateWorkProgress.h"
#include "imaging/CISImageEx.h"
#include "imaging/CPackedPictures.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CAtomicFile.h"

namespace {

// The name with the extension of its file name (from the last dot that is
// not the name's first character) replaced; a name without one is kept.
CString ReplaceExtension(const CString& path, LPCTSTR extension)
{
    const int nameStart = path.ReverseFind(L'\\') + 1;
    const int dot = path.ReverseFind(L'.');
    if (dot <= nameStart)
        return path;
    return path.Left(dot) + extension;
}

// Names the pictures an object's record holds to the save's packing, in the
// order the record writes them; those still as read go in as the stream they
// were read from, not packed again.
void PackAhead(CPackedPictures& packing, const CDrawObject& object)
{
    auto picture = [&packing](const CDIBSection& bitmap) {
        if (!bitmap.IsEmpty() && bitmap.m_pBits != nullptr && bitmap.KeptStream() == nullptr)
            packing.PackAhead(bitmap.m_pBits, static_cast<size_t>(bitmap.m_nWidth) * bitmap.m_nHeight * 4);
    };
    if (!object.IsLensFlare() && !object.IsXRay())
        picture(object.Image);
    for (const CDrawObject* look : {object.SubPicture1, object.SubPicture2, object.SubPicture3})
        if (look != nullptr)
            PackAhead(packing, *look);
    picture(object.LayerImage);
}

bool IsZeroLengthFile(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return false;
    return data.nFileSizeHigh == 0 && data.nFileSizeLow == 0 && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

// ------------------------------------------------------------ opening

BOOL CZelkoraDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (!OpenAnyFile(lpszPathName))
        return FALSE;
    // The history starts at what was read, as a new page's starts empty:
    // there is nothing before it to go back to.
    StartUndoHistory();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CZelkoraDoc::OpenAnyFile(const CString& path)
{
    if (!EditingMode)
        EnterEditingMode();
    CString lower(path);
    lower.MakeLower();
    const CString ending = lower.Right(4);
    if (ending == L".jpg" || ending == L"jpeg") {
        if (!CDocument::OnNewDocument())
            return FALSE;
        GetStoredDefaults();
        if (CEmbeddedProjectHost::Current().ReadEmbeddedProject(*this, lower)) {
            TellViews(DocumentHint::Replaced);
            return TRUE;
        }
        return OpenImageFile(lower);
    }
    if (ending == L".bmp" || ending == L".png")
        return OpenImageFile(lower);
    if (ending == L".wmf") {
        if (!CDocument::OnNewDocument())
            return FALSE;
        return OpenMetafile(lower);
    }
    return OpenProjectFile(path);
}

BOOL CZelkoraDoc::OpenProjectFile(const CString& path)
{
    PasswordRefused = 0;
    if (IsZeroLengthFile(path)) {
        // Nothing to read: taken like any file that is not a project.
        DeleteContents();
        ClearUndo();
        ClearRedo();
        CMissingTextures::Clear();
        CUserPrompt::Ask(L"This is not a valid project file", MB_OK | MB_ICONINFORMATION);
        SetModifiedFlag(FALSE);
    } else {
        const BOOL read = CDocument::OnOpenDocument(path);
        CAppServices::m_bCompressBitmaps = 0;
        if (!read || PasswordRefused)
            return FALSE;
    }
    if (CAppServices::m_hCallerWnd != nullptr) {
        TakeCallerLink();
        ::DeleteFileW(path);
    }
    TellViews(DocumentHint::Replaced);
    ClampCanvasSize();
    return TRUE;
}

BOOL CZelkoraDoc::OpenImageFile(const CString& path)
{
    BackgroundColor = 0xFFFFFF;
    CDrawObject* object = InsertNewObject();
    CString lastLoaded = path;
    const bool loaded = CImageLoaderHost::Current().LoadImageFile(path, object->Image, lastLoaded);
    if (!loaded || object->Image.IsEmpty()) {
        Objects.RemoveAt(Objects.Find(object));
        delete object;
        return FALSE;
    }
    CanvasWidth = object->Image.m_nWidth;
    CanvasHeight = object->Image.m_nHeight;
    // A larger picture keeps its pixels on a canvas the project can keep.
    ClampCanvasSize();
    object->SourceFile = lastLoaded;
    object->BitmapWidth = object->Image.m_nWidth;
    object->BitmapHeight = object->Image.m_nHeight;
    object->InitAsBitmap(CPoint(0, 0));
    UpdateAllViews(nullptr, 0);
    return TRUE;
}

BOOL CZelkoraDoc::OpenMetafile(const CString& path)
{
    CanvasWidth = 400;
    BackgroundColor = 0xFFFFFF;
    int height = 0;
    if (!CVectorImportHost::Current().OpenMetafile(*this, path, height)) {
        CUserPrompt::Ask(L"Read error :-(", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    CanvasHeight = std::abs(height);
    ClampCanvasSize();
    TellViews(DocumentHint::Replaced);
    return TRUE;
}

BOOL CZelkoraDoc::EditAnimationSize()
{
    int megaRender = MegaRenderSetting;
    int frameRate = Animation.GetFrameRate();
    int width = CanvasWidth;
    int height = CanvasHeight;
    const bool ok = CDocumentHost::Current().EditAnimationSize(megaRender, frameRate, width, height);
    if (ok) {
        // Saved with the project though never undone; the new page's first
        // OK with its values unchanged is no change.
        if (MegaRenderSetting != megaRender || Animation.GetFrameRate() != frameRate || CanvasWidth != width ||
            CanvasHeight != height)
            SetModifiedFlag(TRUE);
        MegaRenderSetting = megaRender;
        Animation.SetFrameRate(frameRate);
        FixedFrameSize = 1;
        AnimationMode = 1;
        FrameRect.SetRect(0, 0, width, height);
        CanvasWidth = width;
        CanvasHeight = height;
        TimelineShown = 1;
        TellViews(DocumentHint::CanvasSizeChanged);
    }
    UpdateAllViews(nullptr, 0);
    return ok ? TRUE : FALSE;
}

// ------------------------------------------------------------ saving

// The current scene's blob and the file hold every picture: each is packed
// once, the pictures side by side on every core while the records are
// written. A save that takes more than a second shows its progress.
BOOL CZelkoraDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    PrepareTexturesForSave();
    CPackedPictures packing;
    for (POSITION pos = Objects.GetHeadPosition(); pos != nullptr;)
        PackAhead(packing, *Objects.GetNext(pos));
    if (!BitmapLayer.IsEmpty() && BitmapLayer.KeptStream() == nullptr)
        packing.PackAhead(BitmapLayer.m_pBits, static_cast<size_t>(BitmapLayer.m_nWidth) * BitmapLayer.m_nHeight * 4);
    // Each picture is handed out twice, for the scene and for the file.
    CLateWorkProgress progress(2 * packing.PackedCount() + 2);
    packing.OnHandedOut([&progress] { progress.Step(); });
    StoreCurrentScene(Scenes.Current);
    progress.Step();
    // Writing the file may change pictures first (one larger than its box
    // is fitted to it): nothing may still be packing from them.
    packing.Settle();
    if (!WriteProjectFile(lpszPathName))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Writes a file beside the target and puts it in place only when it is
// complete, so that a failed save never costs the previous file.
BOOL CZelkoraDoc::WriteProjectFile(const CString& path)
{
    // Save and Save As ask for packed bitmaps for this one write only.
    const UINT options = CAppServices::m_bCompressBitmaps != 0 ? CSaveOptions::compressBitmaps : 0;
    CAppServices::m_bCompressBitmaps = 0;
    CAtomicFile out(path);
    const CString& target = out.GetTargetPath();
    CFileException openError;
    CFile file;
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &openError)) {
        ReportSaveLoadException(target, &openError, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    try {
        // The current scene's blob, stored just before, holds its bitmaps
        // packed whatever the project's own records do.
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        {
            CSaveOptions packing(ar, options);
            Serialize(ar);
        }
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        ReportSaveLoadException(target, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    if (!out.Commit()) {
        const LONG osError = static_cast<LONG>(out.GetError());
        CFileException error(CFileException::OsErrorToException(osError), osError, target);
        ReportSaveLoadException(target, &error, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    return TRUE;
}

BOOL CZelkoraDoc::DoFileSave()
{
    if (!EditingMode)
        EnterEditingMode();
    // A package editor saves back into its package, a linked document to its caller.
    if (PackageEditor)
        return UpdateParentPackage();
    if (CallerWindow != nullptr) {
        UpdateCaller();
        return TRUE;
    }
    if (NotesLegal.Find(L"LOCK:") == 0) {
        const int answer = CUserPrompt::Ask(
            L"This file is set as locked, that means you probably doesn't want to "
            L"overwrite it.\nOverwrite the file ?",
            MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer != IDYES)
            return FALSE;
    }
    CString path = GetPathName();
    CString ending = path.Right(4);
    if (!path.IsEmpty() && ending.MakeLower() != L".vkp") {
        ClearPathName();
        path.Empty();
    }
    const DWORD attributes = path.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return DoSave(nullptr);
    return DoSave(path);
}

BOOL CZelkoraDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString name = lpszPathName != nullptr ? CString(lpszPathName) : CString();
    if (name.IsEmpty()) {
        const CString initialFolder = CSettings::GetString(L"Export", L"SaveAs", L"");
        CFileDialog dialog(FALSE, L"*.vkp", L"*.vkp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           L"Project Files (*.vkp)|*.vkp|JPG File (*.jpg)|*.jpg|PNG File (*.png)|*.png|"
                           L"Windows BMP (*.bmp)|*.bmp||",
                           AfxGetMainWnd());
        dialog.m_ofn.lpstrTitle = L"Save file as";
        dialog.m_ofn.lpstrInitialDir = initialFolder;
        if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
            return FALSE;
        name = dialog.GetPathName();
        const int slash = name.ReverseFind(L'\\');
        CSettings::WriteString(L"Export", L"Path", slash >= 0 ? name.Left(slash) : CString());
        static const wchar_t* const kImageTypes[] = {L".jpg", L".png", L".bmp"};
        const DWORD filter = dialog.m_ofn.nFilterIndex;
        if (filter >= 2 && filter <= 4) {
            // A picture of the document; the document keeps its own path.
            name = ReplaceExtension(name, kImageTypes[filter - 2]);
            return SaveImageAs(name, static_cast<int>(filter) - 1);
        }
        name = ReplaceExtension(name, L".vkp");
    }
    CWaitCursor wait;
    if (!OnSaveDocument(name))
        return FALSE;
    if (bReplace)
        SetPathName(name);
    return TRUE;
}
