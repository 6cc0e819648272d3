/*
 * Saves the active object's style into the library and replaces, removes or reinstalls the styles
 * there. The single CStyleDlg pane supplies the folder, the tab and the selected path, so without
 * it no file is changed. AddToStyles and ReplaceStyle share WriteStyleFile, and the pane is
 * refreshed after the files change so that its list follows them.
 */
#include "commands/CStyleCommands.h"

#include <memory>

#include "app/CZelkoraApp.h"
#include "commands/CStyleDlg.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "objects/CDrawObject.h"
#include "objects/CStyleFields.h"
#include "platform/classlib/CAtomicFile.h"
#include "view/CZelkoraView.h"

namespace {

const wchar_t kNoStyleSelected[] = L"Please Select a style first!";

} // namespace

BOOL CStyleCommands::WriteStyleFile(CZelkoraView& view, const CString& path, int tab)
{
    if (view.m_activeObject == nullptr)
        return FALSE;
    CAtomicFile out(path);
    CFile file;
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    // What gets stored is a separate sample built from the active object and the tab, not the
    // active object itself.
    auto sample = std::make_unique<CDrawObject>();
    CStyleFields::BuildSample(*sample, *view.m_activeObject, tab);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        sample->SerializeObject(ar, 0);
        // The archive buffers its output, so it is closed while the file is still open, and inside
        // the try block, where a failing flush is still caught.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        // Abort closes the file without throwing, which a second Close after a write error could
        // do. The early return also skips Commit.
        file.Abort();
        return FALSE;
    }
    const BOOL written = out.Commit();
    if (!written)
        return FALSE;
    sample->RenderStub(0, nullptr, 0);
    // The thumbnail takes the style's path with the extension tmb and is made only once the style
    // file is committed. Its outcome does not alter the return value.
    view.RenderLibraryThumbnail(sample.get(), ReplaceExtension(path, L"tmb"), TRUE);
    return written;
}

void CStyleCommands::AddToStyles(CZelkoraView& view)
{
    CStyleDlg* pane = CStyleDlg::GetInstance();
    if (pane == nullptr || view.m_activeObject == nullptr)
        return;
    CUserDiffData library(CLibraryFolders::kAppFolder, pane->GetFolderPath());
    const CString path = library.MakeNumberedFileName(L"UserStyle", L"sty");
    if (!WriteStyleFile(view, path, pane->GetCurrentTab()))
        return;
    pane->RefreshAndSelectLast();
    CStyleList& list = pane->GetList();
    // The list may have no window or no rows. Otherwise the last row, where the new style is
    // expected, is scrolled to.
    if (list.GetSafeHwnd() != nullptr && list.GetCount() > 0)
        list.SetTopIndex(list.GetCount() - 1);
}

void CStyleCommands::ReplaceStyle(CZelkoraView& view)
{
    CStyleDlg* pane = CStyleDlg::GetInstance();
    if (pane == nullptr || view.m_activeObject == nullptr)
        return;
    const CString selected = pane->GetSelectedPath();
    if (selected.IsEmpty()) {
        CUserPrompt::Ask(L"You have to first select the style to be replaced..", MB_OK);
        return;
    }
    if (CUserPrompt::Ask(L"You are about to replace existing Style, Continue?", MB_YESNO) != IDYES)
        return;
    // Only the file name comes from the selected path. The folder is the user library's, so the
    // file written need not be the one that was listed.
    const CString path = CZelkoraApp::GetUserLibraryPath(pane->GetFolderPath(), GetFileNamePart(selected));
    if (!WriteStyleFile(view, path, pane->GetCurrentTab()))
        return;
    CStyleList& list = pane->GetList();
    // The scroll position is read before Refresh lists the items again, and is then put back.
    const int top = list.GetTopIndex();
    pane->Refresh();
    list.SetTopIndex(top);
    pane->Invalidate(TRUE);
}

void CStyleCommands::DeleteStyle(CZelkoraView& /*view*/)
{
    CStyleDlg* pane = CStyleDlg::GetInstance();
    if (pane == nullptr)
        return;
    const CString selected = pane->GetSelectedPath();
    if (selected.IsEmpty()) {
        CUserPrompt::Ask(kNoStyleSelected, MB_OK);
        return;
    }
    CStyleList& list = pane->GetList();
    // The selected row is remembered before the refresh and becomes the top row, which keeps the
    // place of the removed style in view.
    const int row = list.GetCurSel();
    CZelkoraApp::RemoveLibraryItem(pane->GetFolderPath(), selected);
    pane->Refresh();
    list.SetTopIndex(row);
}

void CStyleCommands::ReinstallFactoryStyles(CZelkoraView& /*view*/)
{
    CStyleDlg* pane = CStyleDlg::GetInstance();
    if (pane == nullptr)
        return;
    // Any answer but Yes leaves the folder as it is.
    if (CUserPrompt::Ask(L"Reinstall Factory Styles in this Section?\nUser Added styles will still be kept.",
                         MB_YESNO) != IDYES)
        return;
    CStyleList& list = pane->GetList();
    const int row = list.GetCurSel();
    CZelkoraApp::ReinstallFactoryItems(pane->GetFolderPath(), L"sty");
    pane->Refresh();
    list.SetTopIndex(row);
}

void CStyleCommands::InsertAfterStyles(CZelkoraView& /*view*/)
{
    CStyleDlg* pane = CStyleDlg::GetInstance();
    // The null test comes first, so a missing pane gives the same message as an empty selection.
    if (pane == nullptr || pane->GetSelectedPath().IsEmpty())
        CUserPrompt::Ask(kNoStyleSelected, MB_OK);
}
