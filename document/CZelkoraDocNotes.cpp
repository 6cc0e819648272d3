#include "document/CZelkoraDoc.h"

#include <climits>
#include <cwchar>

#include "core/CUserDiffData.h"
#include "document/CDocumentHost.h"
#include "document/CExportHost.h"
#include "document/CProdNotes.h"
#include "document/CPsdReaderHost.h"
#include "document/CSceneAside.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CFileDialog.h"

void CZelkoraDoc::EditProductionNotes()
{
    CProdNotes dialog;
    dialog.m_strProject = NotesProject;
    dialog.m_strAuthor = NotesAuthor;
    dialog.m_strLegal = NotesLegal;
    dialog.m_strVersion = NotesVersion;
    dialog.m_strDate = NotesDate;
    dialog.m_strNotes = NotesText;
    dialog.m_bShowOnLoad = NotesShowOnLoad;
    dialog.DoModal();
    // Only OK wrote the controls into the strings.
    NotesProject = dialog.m_strProject;
    NotesAuthor = dialog.m_strAuthor;
    NotesLegal = dialog.m_strLegal;
    NotesVersion = dialog.m_strVersion;
    NotesDate = dialog.m_strDate;
    NotesText = dialog.m_strNotes;
    NotesShowOnLoad = dialog.m_bShowOnLoad;
}

void CZelkoraDoc::ShowNotesIfRequested()
{
    if (NotesShowOnLoad)
        EditProductionNotes();
}

namespace {

// The number after "Object" in a title; text without digits gives 0.
int TitleNumber(const CString& title)
{
    const CString digits = title.Mid(6);
    const long value = std::wcstol(digits, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

int CZelkoraDoc::RenumberObjectFiles(const CString& folder)
{
    CStringArray files;
    ListFilesByExtension(folder, L"obj;tmb", files, L"");
    int renamed = 0;
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        const CString& path = files[i];
        const CString title = StripExtension(GetFileNamePart(path));
        // Deletion markers of factory items are not items.
        if (title.Find(L"_deleted_") >= 0)
            continue;
        const CString extension = GetFileExtension(path);
        CString newName;
        newName.Format(L"%s\\%s%04d.%s", static_cast<LPCTSTR>(GetFolderPart(path)), L"Object", TitleNumber(title),
                       static_cast<LPCTSTR>(extension));
        // Names differing in case only are the same file here.
        if (newName.CompareNoCase(path) == 0)
            continue;
        // A file already holding the new name belongs to another object: it is
        // never replaced, and the object file and its thumbnail move together.
        const CString companion = extension.CompareNoCase(L"obj") == 0 ? L"tmb" : L"obj";
        if (FileExists(newName) ||
            (FileExists(ReplaceExtension(path, companion)) && FileExists(ReplaceExtension(newName, companion))))
            continue;
        if (::CopyFileW(path, newName, TRUE) && ::DeleteFileW(path))
            ++renamed;
    }
    return renamed;
}

void CZelkoraDoc::RenumberUserObjects()
{
    CUserDiffData library(L"Pantello", L"Objects\\User");
    RenumberObjectFiles(library.GetUserFolder());
}

void CZelkoraDoc::OnExportAnimation()
{
    TellViews(DocumentHint::VoidSelection);
    const int scene = Scenes.Current;
    StoreCurrentScene(scene);
    // The export walks the scenes through the document, which clears the
    // history, marks a change and leaves the last frame of the last scene.
    // An export edits nothing: the scene, the history and the change mark
    // are put back as they were. The scene's objects wait aside rather than
    // being read again, so whatever holds one of them still holds it.
    const BOOL modified = IsModified();
    CSnapshotList undo, redo;
    undo.AddTail(&UndoList);
    UndoList.RemoveAll();
    redo.AddTail(&RedoList);
    RedoList.RemoveAll();
    {
        CSceneAside aside(*this);
        CExportHost::Current().ExportAnimation(*this);
        aside.Restore();
    }
    ClearUndo();
    ClearRedo();
    UndoList.AddTail(&undo);
    RedoList.AddTail(&redo);
    SetModifiedFlag(modified);
    TellViews(DocumentHint::VoidSelection);
}

void CZelkoraDoc::OnExportImage()
{
    if (!EditingMode && !HasCaptureImage())
        return;
    if (AnimationMode)
        TellViews(DocumentHint::StopPlayback);
    {
        CWaitCursor wait;
        TellViews(DocumentHint::ZoomActualSize);
    }
    CExportHost::Current().ExportImage(*this);
    TellViews(DocumentHint::KeepSelection);
}

void CZelkoraDoc::ReadPsdFile()
{
    CFileDialog dialog(TRUE, L"*.psd", L"*.psd", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       L"Adobe PhotoShop (*.psd)|*.psd||");
    dialog.m_ofn.lpstrTitle = L"Load PSD";
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return;
    CPsdReaderHost::Current().ReadPsd(dialog.GetPathName());
}

CDrawObject* CZelkoraDoc::GetNextObject(CDrawObject* object) const
{
    if (object == nullptr)
        return nullptr;
    POSITION pos = Objects.Find(object);
    if (pos == nullptr)
        return object;
    Objects.GetNext(pos);
    return pos != nullptr ? Objects.GetAt(pos) : object;
}

CDrawObject* CZelkoraDoc::GetPreviousObject(CDrawObject* object) const
{
    if (object == nullptr)
        return nullptr;
    POSITION pos = Objects.Find(object);
    if (pos == nullptr)
        return object;
    Objects.GetPrev(pos);
    return pos != nullptr ? Objects.GetAt(pos) : object;
}

void CZelkoraDoc::ForgetLinkId(int id)
{
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        if (object->LinkSource == id)
            object->LinkSource = 0;
    }
    pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        if (object->LinkId == id)
            object->LinkId = 0;
    }
}

BOOL CZelkoraDoc::ReverseSceneAnimation(int index)
{
    if (!Scenes.IsValidScene(index))
        return FALSE;
    SelectScene(index);
    Animation.ReverseAll();
    StoreCurrentScene(Scenes.Current);
    UpdateAllViews(nullptr, 0);
    return TRUE;
}
