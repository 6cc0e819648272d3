// The application's shared services: library items, the history of saved
// files, drag-out clean-up, image loading, project magics and the small
// look-ups other windows ask of it.
#include "app/CZelkoraApp.h"

#include <algorithm>
#include <vector>

#include "app/CMainFrame.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "imaging/CISImageEx.h"
#include "imaging/CResizeBiCubic.h"
#include "imaging/ReadImagePicture.h"
#include "objects/CMissingTexturesDlg.h"
#include "platform/classlib/CAtomicFile.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlComboBoxPopupBar.h"
#include "toolkit/commandbars/CXTPMDIFrameWnd.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"
#include "toolkit/commandbars/CXTPToolBar.h"

CString CZelkoraApp::GetSavedHistoryPath()
{
    CUserDiffData save(L"Pantello", L"save");
    CString folder = save.GetUserFilePath(L"");
    return folder.Left(folder.ReverseFind(L'\\')) + L"\\saved.lst";
}

// One routine for both directions, so reading and writing keep the same layout: an int count, then
// that many strings, newest first. FALSE comes back only when a load cannot open the file; a store
// reports TRUE even if nothing was written, so callers cannot learn of a failed save from the
// result.
BOOL CZelkoraApp::SerializeSavedHistory(BOOL bLoad)
{
    const CString path = GetSavedHistoryPath();
    CFile file;
    if (bLoad) {
        // Opening comes before the list is emptied: without a readable file the history in memory
        // stays as it was.
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return FALSE;
        m_savedHistory.RemoveAll();
        CArchive ar(&file, CArchive::load);
        try {
            int count = 0;
            ar >> count;
            // Strings are read one by one: a count larger than the file holds
            // ends in the archive's end-of-data exception, not a big block.
            for (int i = 0; i < count; ++i) {
                CString entry;
                ar >> entry;
                m_savedHistory.Add(entry);
            }
        } catch (CException* e) {
            // Entries read before the failure stay in the list and the load still counts as done.
            // A count of 5 with three strings behind it leaves those three.
            e->Delete();
        }
        return TRUE;
    }
    // A folder that cannot be written leaves the history in memory only.
    CAtomicFile out(path);
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite))
        return TRUE;
    try {
        CArchive ar(&file, CArchive::store);
        // A negative limit is never written: it counts as none.
        const int limit = std::max(GetSettingInt(L"Settings", L"KeppTrack", 100), 0);
        // The newest entries stand first, so the limit cuts off the oldest: with a limit of 100
        // and 130 entries, indices 0 to 99 are written. The other 30 stay in memory until the next
        // load.
        const int count = std::min(limit, static_cast<int>(m_savedHistory.GetSize()));
        ar << count;
        for (int i = 0; i < count; ++i)
            ar << m_savedHistory[i];
        // The order matters: closing the archive flushes its buffer into the file, closing the
        // file releases the handle, and only then is the result committed. An exception in any
        // earlier step skips the commit.
        ar.Close();
        file.Close();
        out.Commit();
    } catch (CException* e) {
        e->Delete();
    }
    return TRUE;
}

// Duplicates are kept: a path saved twice takes two places and so pushes older entries past the
// limit sooner.
void CZelkoraApp::AddToSavedHistory(const CString& path)
{
    m_savedHistory.InsertAt(0, path);
    SaveSavedHistory();
}

// Looks only at the entries within the limit, the same front part that a save writes. With a limit
// of 100, a path at index 100 counts as absent although it is still in memory. The comparison is
// exact, case included.
BOOL CZelkoraApp::IsInSavedHistory(const CString& path) const
{
    const int limit = GetSettingInt(L"Settings", L"KeppTrack", 100);
    const int count = std::min(limit, static_cast<int>(m_savedHistory.GetSize()));
    for (int i = 0; i < count; ++i)
        if (m_savedHistory[i] == path)
            return TRUE;
    return FALSE;
}

// Changes the list in memory only; the file follows at the next SaveSavedHistory. A path that was
// added twice keeps its second entry.
void CZelkoraApp::RemoveSavedFile(const CString& path)
{
    for (INT_PTR i = 0; i < m_savedHistory.GetSize(); ++i) {
        if (m_savedHistory[i] == path) {
            m_savedHistory.RemoveAt(i);
            return;
        }
    }
}

// The history must be loaded before this runs, as InitInstance does: with an empty history every
// matching file counts as left over and is deleted.
void CZelkoraApp::CleanDropTemp()
{
    CUserDiffData dropTemp(L"Pantello", L"droptemp");
    CString folder = dropTemp.GetUserFilePath(L"");
    folder = folder.Left(folder.ReverseFind(L'\\'));
    // Names are collected first and deleted after the search is closed, so the folder does not
    // change under the running enumeration.
    CStringArray doomed;
    WIN32_FIND_DATAW data = {};
    HANDLE find = ::FindFirstFileW(folder + L"\\ddimage*.*", &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const CString name = data.cFileName;
            // In a do-while loop, continue jumps to the condition, so FindNextFileW still moves on
            // to the next entry.
            if (name.IsEmpty() || name == L"." || name == L".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                continue;
            // The history holds full paths and compares them letter by letter, so the folder has
            // to be put in front of the bare file name.
            const CString path = folder + L"\\" + name;
            if (!IsInSavedHistory(path))
                doomed.Add(path);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    // A file that cannot be deleted (read-only, in use) stays for next time.
    for (INT_PTR i = 0; i < doomed.GetSize(); ++i)
        ::DeleteFileW(doomed[i]);
}

// Returns an empty string when the user cancels; the remembered folder and the load scale then
// stay unchanged.
CString CZelkoraApp::PickImageFile()
{
    const CString start = GetSettingString(L"Document", L"PathImg", L"");
    CFileDialog dialog(TRUE, L"*.Png;*.Jpg;*.Bmp;*.Pcx;*.Tga;*.Tif;*.Psd;*.wmf;*.svg;*.ttf;*.gif;*.fbf", nullptr,
                       OFN_FILEMUSTEXIST,
                       L"All Image Files |*.BMP;*.JPG;*.GIF;*.PCX;*.PNG;*.TGA;*.TIF;*.PSD;*.WMF;*.SVG;*.FBF|"
                       L"PNG Files (*.PNG)|*.PNG|JPEG Files (*.JPG)|*.JPG|Windows BMP Files (*.BMP)|*.BMP|"
                       L"ZSoft PCX Files (*.PCX)|*.PCX|Targa TGA Files (*.TGA)|*.TGA|TIFF Files (*.TIF)|*.TIF|"
                       L"Adobe Photoshop (*.PSD)|*.PSD|GIF File (*.GIF)|*.GIF|Metafile (*.WMF)|*.WMF|"
                       L"SVG File (*.svg)|*.SVG|True Type Font (*.ttf)|*.ttf|All files (*.*)|*.*||");
    dialog.m_ofn.lpstrTitle = L"Load image file";
    // The dialog structure keeps just a pointer into this string, so start has to live until the
    // dialog has run.
    dialog.m_ofn.lpstrInitialDir = start;
    const INT_PTR answer = CDocumentHost::Current().RunFileDialog(dialog);
    if (answer != IDOK)
        return CString();
    const CString path = dialog.GetPathName();
    const int slash = path.ReverseFind(L'\\');
    // Remembers the folder for the next call: "D:\art\cat.png" stores "D:\art". A path without a
    // backslash stores an empty string.
    WriteSettingString(L"Document", L"PathImg", slash >= 0 ? path.Left(slash) : CString());
    m_nLoadScalePercent = 100;
    return path;
}

// The last image path is updated only after a successful read, so a failed load leaves the earlier
// one in place.
int CZelkoraApp::LoadImageFile(const CString& path, CDIBSection* pBitmap, int option)
{
    if (pBitmap == nullptr || path.IsEmpty())
        return 0;
    CWaitCursor wait;
    // The picture keeps its alpha (a PNG's transparency); others come opaque.
    if (!ReadImagePicture(path, CISImageEx::typeUnknown, *pBitmap, option))
        return 0;
    m_strLastImagePath = path;
    return 1;
}

// The steps build on each other: pick a path if none was given, turn away the formats with their
// own import, read, scale, then crop. The scaling and cropping therefore work on the picture
// already in pBitmap, and the negative results return before it is touched.
int CZelkoraApp::LoadImageIntoBitmap(CDIBSection* pBitmap, CString path)
{
    if (pBitmap == nullptr)
        return 0;
    // Reset before the picker runs, so that a crop left from an earlier load is not applied to
    // this picture.
    m_imageCrop = {0, 0, 100, 100};
    if (path.IsEmpty())
        path = PickImageFile();
    if (path.IsEmpty())
        return 0;
    // Four characters cover the dot and a three-letter ending: "LOGO.SVG" becomes ".svg" and
    // returns -2, while "a.jpeg" becomes "jpeg", matches nothing and goes to the reader.
    CString ending = path.Right(4);
    ending.MakeLower();
    const struct
    {
        const wchar_t* ending;
        int result;
    } kOwnImports[] = {{L".svg", -2}, {L".ttf", -3}, {L".fbf", -4}};
    for (const auto& own : kOwnImports) {
        if (ending == own.ending) {
            m_strLastImagePath = path;
            return own.result;
        }
    }
    // Page 0: a one-page TIFF has no page 1.
    if (LoadImageFile(path, pBitmap, 0) == 0) {
        CUserPrompt::Ask(L"Can't read the picture in the file\n" + path, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }

    if (m_nLoadScalePercent == 0)
        m_nLoadScalePercent = 100;
    if (m_nLoadScalePercent != 100) {
        // Integer division rounds down: 3 pixels at 50 percent give 1, and 1 pixel gives 0. If
        // either side comes out as 0, the picture keeps its full size.
        const int width = pBitmap->m_nWidth * m_nLoadScalePercent / 100;
        const int height = pBitmap->m_nHeight * m_nLoadScalePercent / 100;
        if (width > 0 && height > 0) {
            // The resizer reads the old pixels while it writes, so the result needs a buffer of
            // its own until Create has given the bitmap its new size. With four bytes a pixel the
            // rows have no padding, and one memcpy moves the whole picture.
            std::vector<BYTE> scaled(static_cast<size_t>(width) * height * 4);
            CResizeBiCubic resizer;
            resizer.m_nBytesPerPixel = 4;
            resizer.Resize(pBitmap->GetBits(), pBitmap->m_nWidth, pBitmap->m_nHeight, scaled.data(), width, height);
            pBitmap->Create(width, height);
            memcpy(pBitmap->GetBits(), scaled.data(), scaled.size());
        }
    }

    RECT& crop = m_imageCrop;
    crop.left = std::min<LONG>(crop.left, 100);
    crop.top = std::min<LONG>(crop.top, 100);
    crop.right = std::min<LONG>(crop.right, 100);
    crop.bottom = std::min<LONG>(crop.bottom, 100);
    // An empty crop in either direction stands for the whole picture, not for a picture without
    // pixels.
    if (crop.right == crop.left || crop.bottom == crop.top)
        crop = {0, 0, 100, 100};
    if (crop.right - crop.left != 100 || crop.bottom - crop.top != 100) {
        const int w = pBitmap->m_nWidth, h = pBitmap->m_nHeight;
        // Percentages are turned into pixels of the scaled picture: for 200 x 80 pixels, a crop
        // from 25 to 75 across and 0 to 100 down gives x 50 to 150 and y 0 to 80.
        CRect part(crop.left * w / 100, crop.top * h / 100, crop.right * w / 100, crop.bottom * h / 100);
        CDIBSection whole;
        // The crop writes into pBitmap itself, so its source has to be a copy.
        whole.CopyFrom(pBitmap);
        pBitmap->CropFrom(&whole, part);
    }
    return 1;
}

// The magic must match exactly: "VIDIRAR2.1" sets 21. An unknown magic leaves the previous code in
// force.
void CZelkoraApp::SetFormatCodeFromMagic(const CString& magic)
{
    static const struct
    {
        const wchar_t* magic;
        int code;
    } kCodes[] = {{L"VIDIRARW1.0", 1}, {L"VIDIRARW2.0", 2}, {L"VIDIRAR2.1", 21}, {L"VIDIRAR3", 3}, {L"VIDIRAR4", 4}};
    for (const auto& entry : kCodes) {
        if (magic == entry.magic) {
            m_nFormatCode = entry.code;
            return;
        }
    }
}

// The list is cleared after every report, shown or not, so the next file opened does not report
// the names of this one.
void CZelkoraApp::ReportMissingTextures()
{
    const CString text = GetMissingTexturesText();
    if (!text.IsEmpty()) {
        CMissingTexturesDlg dialog;
        dialog.m_text = text;
        dialog.DoModal();
    }
    ClearMissingTextures();
}

int CZelkoraApp::FindAcceleratorCommand(BOOL alt, BOOL ctrl, BOOL shift, WORD key)
{
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (frame == nullptr)
        return -1;
    std::vector<ACCEL> entries;
    auto* main = dynamic_cast<CXTPMDIFrameWnd*>(frame);
    CXTPCommandBars* bars = main != nullptr ? main->GetCommandBars() : nullptr;
    CXTPShortcutManager* shortcuts = bars != nullptr ? bars->GetShortcutManager() : nullptr;
    // One source is used, not both: when the shortcut manager holds accelerators, the frame's
    // table is not searched even if nothing matches.
    if (shortcuts != nullptr && shortcuts->HasOriginalAccelerators()) {
        // The shortcuts in force, as the user may have changed them.
        for (int i = 0; i < shortcuts->GetCount(); ++i) {
            const CXTPShortcutManagerAccel* accel = shortcuts->GetAt(i);
            // Only the first key of a shortcut is taken over, so a shortcut of several keys is
            // found by its first one.
            entries.push_back({accel->key[0].fVirt, accel->key[0].key, static_cast<WORD>(accel->cmd)});
        }
    } else if (frame->m_hAccelTable != nullptr) {
        // Without a destination buffer the call returns the number of entries, which sizes the
        // vector for the second call.
        const int count = ::CopyAcceleratorTableW(frame->m_hAccelTable, nullptr, 0);
        if (count <= 0)
            return -1;
        entries.resize(static_cast<size_t>(count));
        if (::CopyAcceleratorTableW(frame->m_hAccelTable, entries.data(), count) <= 0)
            return -1;
    }
    for (const ACCEL& entry : entries) {
        // All three modifiers must agree, including those that are absent: an entry for
        // Ctrl+Shift+S is not found when shift is FALSE. The flags are different bits, so both
        // sides are reduced to true or false before comparing.
        if (((entry.fVirt & FALT) != 0) == (alt != FALSE) && ((entry.fVirt & FCONTROL) != 0) == (ctrl != FALSE) &&
            ((entry.fVirt & FSHIFT) != 0) == (shift != FALSE) && entry.key == key)
            return entry.cmd;
    }
    return -1;
}

void CZelkoraApp::SaveGeneralSettings()
{
    WriteSettingInt(L"GSettings", L"Tablet", m_bTablet);
    WriteSettingInt(L"GSettings", L"Freeform", m_nFreeform);
}

CString CZelkoraApp::GetHelpFilePath()
{
    return GetProgramFilePath(L"Pantello.pdf");
}

// ShellExecute packs its error code into the returned handle; values above 32 mean success. Codes
// other than the four tested here pass without a message.
void CZelkoraApp::ReportHelpResult(HINSTANCE result, const CString& path)
{
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
        CUserPrompt::Ask(L"Cannot find " + path);
    else if (code == SE_ERR_NOASSOC || code == SE_ERR_ASSOCINCOMPLETE)
        CUserPrompt::Ask(
            L"There is no application associated with the chm filename extension.\n"
            L"You need Microsoft Help to view the help files.");
}

CString CZelkoraApp::GetSamplesFolder()
{
    return GetProgramFilePath(L"Samples\\");
}

void CZelkoraApp::UpdateZoomCombo(double scale)
{
    CWnd* mainWnd = AfxGetMainWnd();
    CMainFrame* frame = mainWnd != nullptr && mainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame))
                            ? static_cast<CMainFrame*>(mainWnd)
                            : nullptr;
    CXTPCommandBars* commandBars = frame != nullptr ? frame->GetCommandBars() : nullptr;
    if (commandBars == nullptr)
        return;
    CString text;
    // Adding 0.5 before the cast rounds to the nearest percent: 0.125 gives 12.5, then 13, and
    // shows "13%".
    text.Format(L"%d%%", static_cast<int>(scale * 100.0 + 0.5));
    for (int bar = 0; bar < commandBars->GetCount(); bar++) {
        CXTPToolBar* toolBar = commandBars->GetAt(bar);
        if (toolBar == nullptr)
            continue;
        for (int i = 0; i < toolBar->GetControlCount(); i++) {
            CXTPControl* control = toolBar->GetControl(i);
            // Both the id and the type are checked because the static_cast below relies on the
            // control really being a combo box.
            if (control == nullptr || control->GetID() != CMainFrame::kIdZoomCombo ||
                control->GetType() != CXTPControl::xtpControlComboBox)
                continue;
            CXTPControlComboBox* combo = static_cast<CXTPControlComboBox*>(control);
            // The text is set first, so a scale that the list does not offer still shows; a list
            // entry is selected only if its text is exactly the same. The loops run on afterwards,
            // since another bar may hold the combo too.
            combo->SetEditText(text);
            CXTPControlComboBoxPopupBar* list = combo->GetListBox();
            const int index = list != nullptr ? list->FindStringExact(-1, text) : -1;
            if (index >= 0)
                combo->SetCurSel(index);
        }
    }
}
