/*
 * Moves objects between the canvas and the library files listed on the Quick Palette's object
 * page. AddToLibrary and Replace pick a target path and pass it to WriteLibraryFile, which writes
 * the active object or, without one, the multiple selection, together with a thumbnail. The page
 * is then refreshed from the folder, because its list does not follow file changes by itself. The
 * commands reach the page through the CStyleDlg instance and stop when there is none. The objects
 * folder is shared through CObjectLibraryDlg::GetObjectsFolder, so the page's current folder
 * decides where files go.
 */
#include "commands/CObjectLibraryCommands.h"

#include "resources/Resource.h"

#include "app/CMainFrame.h"
#include "app/CZelkoraApp.h"
#include "commands/CCanvasCommand.h"
#include "commands/CObjectLibraryDlg.h"
#include "commands/CStyleDlg.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CAtomicFile.h"
#include "view/CZelkoraView.h"

namespace {

const wchar_t kNoObjectSelected[] = L"Please Select a object in the Library first!";

// WriteLibraryFile needs one of these two sources; with neither it would write a file holding no
// objects.
bool HasOperands(const CZelkoraView& view)
{
    return view.m_activeObject != nullptr || !view.m_multiSelection.IsEmpty();
}

bool HasFrameAnimation(const CDrawObject* object)
{
    return object->FBF_ID != 0;
}

// The tab of the pane's current sub-folder.
int TabOfFolder(const CString& subFolder)
{
    if (subFolder == L"Arrows")
        return CStyleDlg::kTabArrows;
    if (subFolder == L"User")
        return CStyleDlg::kTabObjects;
    // Every folder other than Arrows and User counts as an animation folder.
    return CStyleDlg::kTabAnimations;
}

void UpdateViewAfterWrite(CZelkoraView& view)
{
    view.OnSelectionChanged();
    if (view.GetSafeHwnd() != nullptr)
        view.Invalidate(TRUE);
}

} // namespace

CObjectLibraryDlg* CObjectLibraryCommands::FindLibraryPage()
{
    CStyleDlg* pane = CStyleDlg::GetInstance();
    return pane != nullptr ? &pane->GetObjectLibrary() : nullptr;
}

CString CObjectLibraryCommands::CacheFrameAnimation(const CString& texture)
{
    CUserDiffData cache(CLibraryFolders::kAppFolder, CZelkoraApp::GetLibraryFolderName(9));
    const CString name = GetFileNamePart(texture);
    // A texture may be a full path or just a name already in the cache. When the path does not
    // exist, the cached file of that name is the source; it then matches itself below and no copy
    // is made.
    const CString source = FileExists(texture) ? texture : cache.GetUserFilePath(name);
    const CString same = cache.GetUserFilePath(name);
    // Equal length counts as the same file. With C:\Anim\walk.fbf at 5000 bytes, a cached walk.fbf
    // of 5000 bytes gives "walk.fbf", while one of 4000 bytes, or none, gives "walk_copy.fbf".
    if (FileExists(same) && FileExists(source) && GetFileLength(same) == GetFileLength(source))
        return name;
    const CString copyName = StripExtension(name) + L"_copy.fbf";
    CAtomicFile::Copy(source, cache.GetUserFilePath(copyName));
    return copyName;
}

void CObjectLibraryCommands::WriteLibraryFile(CZelkoraView& view, const CString& path, bool cacheAnimations)
{
    // Output goes to the writing path and takes the place of the target only at Commit, so the
    // early returns below leave before the target is replaced.
    CAtomicFile out(path);
    CFile file;
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite))
        return;
    const CString thumbnail = ReplaceExtension(path, L"tmb");
    CDrawObject scratch;
    bool single = false;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        if (view.m_activeObject != nullptr) {
            single = true;
            // The work is done on a copy, so moving it to the origin and changing its texture name
            // do not touch the object on the canvas.
            scratch.CopyFrom(*view.m_activeObject);
            scratch.CopySubpictures(view.m_activeObject);
            scratch.MoveTo(0, 0);
            scratch.RenderStub(0, nullptr, 0);
            if (cacheAnimations && HasFrameAnimation(&scratch) && !scratch.sTextureName.IsEmpty())
                scratch.sTextureName = CacheFrameAnimation(scratch.sTextureName);
            // The leading count, written as an int to match the branch for several objects.
            ar << 1;
            scratch.SerializeObject(ar, 0);
        } else {
            CCanvasCommand command(view);
            // Objects are written in document order, not in the order they were selected.
            const std::vector<CDrawObject*> objects = command.SelectionInDocumentOrder();
            ar << static_cast<int>(objects.size());
            CTypedPtrList<CObList, CDrawObject*> list;
            for (CDrawObject* object : objects) {
                if (cacheAnimations && HasFrameAnimation(object) && !object->sTextureName.IsEmpty()) {
                    // Written pointing at the cached copy, then given its own texture back.
                    const CString own = object->sTextureName;
                    object->sTextureName = CacheFrameAnimation(own);
                    object->SerializeObject(ar, 0);
                    object->sTextureName = own;
                } else {
                    object->SerializeObject(ar, 0);
                }
                list.AddTail(object);
            }
            view.RenderLibraryThumbnailMulti(list, thumbnail);
        }
        // Closing the archive flushes its 4096-byte buffer into the file, so it must come before
        // the file is closed, and both before Commit.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        // A caught CException must be deleted by its handler. Abort closes the file without
        // throwing again, and the return skips Commit.
        e->Delete();
        file.Abort();
        return;
    }
    if (!out.Commit())
        return;
    // The scratch object outlives the try block so that its thumbnail can be drawn here, once the
    // file is in place; the selection's thumbnail was drawn above.
    if (single)
        view.RenderLibraryThumbnail(&scratch, thumbnail, FALSE);
}

void CObjectLibraryCommands::AddToLibrary(CZelkoraView& view)
{
    CStyleDlg* pane = CStyleDlg::GetInstance();
    if (pane == nullptr || !HasOperands(view))
        return;
    // One frame-by-frame object among the operands is enough to send the whole file to the
    // animations tab.
    bool animated = view.m_activeObject != nullptr && HasFrameAnimation(view.m_activeObject);
    for (POSITION pos = view.m_multiSelection.GetHeadPosition(); pos != nullptr;)
        animated = animated || HasFrameAnimation(view.m_multiSelection.GetNext(pos));
    // The tab must be settled before GetObjectsFolder is read for the new file's path. Without
    // animation, the Arrows or Objects tab stays if it is current, and any other tab changes to
    // Objects.
    if (animated)
        pane->SelectTab(CStyleDlg::kTabAnimations);
    else if (pane->GetCurrentTab() != CStyleDlg::kTabArrows && pane->GetCurrentTab() != CStyleDlg::kTabObjects)
        pane->SelectTab(CStyleDlg::kTabObjects);

    CUserDiffData library(CLibraryFolders::kAppFolder, CObjectLibraryDlg::GetObjectsFolder());
    const CString path = library.MakeNumberedFileName(L"UserObject", L"obj");
    WriteLibraryFile(view, path, true);

    if (CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        frame->ShowPane(ID_PANE_QUICK_PALETTE, TRUE);
    CObjectLibraryDlg& page = pane->GetObjectLibrary();
    // The tab is chosen from the folder the page now shows, so that the two agree before the list
    // is filled again.
    pane->SelectTab(TabOfFolder(page.GetFolder()));
    page.RefreshAndSelectLast();
    UpdateViewAfterWrite(view);
}

void CObjectLibraryCommands::Replace(CZelkoraView& view)
{
    CObjectLibraryDlg* page = FindLibraryPage();
    if (page == nullptr || !HasOperands(view))
        return;
    const CString selected = page->GetSelectedPath();
    if (selected.IsEmpty()) {
        CUserPrompt::Ask(L"First you have to select an object in the library", MB_OK);
        return;
    }
    if (CUserPrompt::Ask(L"You are about to replace existing Object, Continue?", MB_YESNO) != IDYES)
        return;
    // Only the file name of the selection is kept and joined to the user folder, so replacing a
    // factory item writes beside it rather than over it.
    const CString path =
        CZelkoraApp::GetUserLibraryPath(CObjectLibraryDlg::GetObjectsFolder(), GetFileNamePart(selected));
    WriteLibraryFile(view, path, false);
    CStyleList& list = page->GetList();
    // Refresh empties the list and with it the scroll position, so the top row is saved and put
    // back.
    const int top = list.GetTopIndex();
    page->Refresh();
    list.SetTopIndex(top);
    page->Invalidate(TRUE);
    UpdateViewAfterWrite(view);
}

void CObjectLibraryCommands::DeleteFromLibrary(CZelkoraView& /*view*/)
{
    CObjectLibraryDlg* page = FindLibraryPage();
    if (page == nullptr)
        return;
    const CString selected = page->GetSelectedPath();
    if (selected.IsEmpty()) {
        CUserPrompt::Ask(kNoObjectSelected, MB_OK);
        return;
    }
    CStyleList& list = page->GetList();
    // Read before Refresh, which clears the selection; the list is then scrolled to where the
    // deleted item was.
    const int row = list.GetCurSel();
    CZelkoraApp::RemoveLibraryItem(CObjectLibraryDlg::GetObjectsFolder(), selected);
    page->Refresh();
    list.SetTopIndex(row);
}

void CObjectLibraryCommands::ReinstallFactory(CZelkoraView& /*view*/)
{
    CObjectLibraryDlg* page = FindLibraryPage();
    if (page == nullptr)
        return;
    if (CUserPrompt::Ask(L"Reinstall Factory Objects in this Section?\nUser Added Objects will still be kept.",
                         MB_YESNO) != IDYES)
        return;
    CStyleList& list = page->GetList();
    const int row = list.GetCurSel();
    // Factory items come back only for the current objects folder, and only for "obj" files.
    CZelkoraApp::ReinstallFactoryItems(CObjectLibraryDlg::GetObjectsFolder(), L"obj");
    page->Refresh();
    list.SetTopIndex(row);
}

void CObjectLibraryCommands::InsertAfterObjects(CZelkoraView& /*view*/)
{
    CObjectLibraryDlg* page = FindLibraryPage();
    if (page != nullptr && page->GetSelectedPath().IsEmpty())
        CUserPrompt::Ask(L"Please Select a style first!", MB_OK);
}
