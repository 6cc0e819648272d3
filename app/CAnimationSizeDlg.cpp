/*
 * Runs the dialog that sets an animation's frame size, frame rate and Mega-Render mode. It works
 * on its own copy of the four values: Edit fills the copy before DoModal and hands it back only
 * after IDOK. A picked preset or a typed size changes the copy first, then UpdateExportSize
 * redraws the export size and the preview from it. User presets live in three parallel lists that
 * are saved after a change and read back from their file each time FillPresets rebuilds the rows.
 * The data value of a row tells a user preset, by its list index, from a factory one.
 */
#include "app/CAnimationSizeDlg.h"

#include <algorithm>
#include <cwchar>

#include "core/CUserDiffData.h"
#include "document/CCanvasSize.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CScrollBar.h"
#include "platform/classlib/DDX.h"

IMPLEMENT_DYNAMIC(CAnimationSizeDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CAnimationSizeDlg, CDialogEx)
    ON_BN_CLICKED(CAnimationSizeDlg::kIdSave, OnSavePreset)
    ON_BN_CLICKED(CAnimationSizeDlg::kIdAddPreset, OnAddUserPreset)
    ON_BN_CLICKED(CAnimationSizeDlg::kIdRemovePreset, OnRemoveUserPreset)
    ON_EN_CHANGE(CAnimationSizeDlg::kIdWidth, OnChangeWidth)
    ON_EN_CHANGE(CAnimationSizeDlg::kIdHeight, OnChangeHeight)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace {

struct FactoryPreset
{
    const wchar_t* name;
    const wchar_t* description;
    // The export size as "width,height", led by "2:" or "4:" when the export enlarges the frame.
    // The numbers are the enlarged ones: "2:1280,720" stands for a 640 x 360 frame.
    const wchar_t* code;
    int thumbnail; // index into kThumbnails
};

// Each name brings its own separator, because FillPresets appends it to the folder as it is.
const wchar_t* const kThumbnails[] = {L"//web.bmp", L"//video2x.bmp", L"//video4x.bmp"};

// The position in this table becomes the row's data value, 1000 to 1006. A new entry needs
// kFactoryPresetCount raised with it, and an entry taken out needs it lowered, or the last rows
// would have null texts.
const FactoryPreset kFactoryPresets[CAnimationSizeDlg::kFactoryPresetCount] = {
    {L"320x200", L"Small web animation", L"320,200", 0},
    {L"480x480", L"Square web animation", L"480,480", 0},
    {L"600x400", L"Large web animation", L"600,400", 0},
    {L"720p Video Frame", L"Using Mega-Render 2x during Export", L"2:1280,720", 1},
    {L"Full HD Video Frame", L"Using Mega-Render 2x during Export", L"2:1920,1080", 1},
    {L"2K Video Frame", L"Using Mega-Render 2x during Export", L"2:2048,1080", 1},
    {L"4K Video Frame", L"Using Mega-Render 4x during Export", L"4:4096,2160", 2},
};

// Slider positions 0, 1, 2 and the rates they stand for.
int RateOfStep(int nStep)
{
    return nStep == 2 ? 24 : nStep == 1 ? 25 : 30;
}

// The reverse of RateOfStep. A rate the slider doesn't offer lands on position 0, so a caller's 15
// opens as 30 FPS and comes back as 30 on OK unless the slider is moved.
int StepOfRate(int nRate)
{
    return nRate == 24 ? 2 : nRate == 25 ? 1 : 0;
}

// Modes 0, 1 and 2 give factors 1, 2 and 4. Any other mode gives 1, so the result is never 0 and
// ApplySizeCode can divide by it.
int FactorOfMode(int nMode)
{
    return nMode == 2 ? 4 : nMode == 1 ? 2 : 1;
}

// Leading digits of a text, as the fields are read while typing.
int LeadingInt(const CString& text)
{
    // Parsing stops at the first character that is no digit: "64x" gives 64, while an empty text
    // or "abc" gives 0. Callers have to deal with 0 and negative results themselves.
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

// A thumbnail file loaded, or left empty when it cannot be.
void LoadThumbnail(CISImageEx& image, const CString& path)
{
    if (!FileExists(path) || image.LoadFile(path, CISImageEx::typeUnknown, 0) != 0)
        image.Free();
}

// One list of the presets file: a count, then archive strings (wide with
// their tag, 8-bit without). Nothing is allocated for more than the file
// holds: a count or a length beyond it is a damaged file.
void ReadStringList(CArchive& ar, CStringArray& list, ULONGLONG nFileSize)
{
    const ULONGLONG nCount = ar.ReadCount();
    // Every string takes at least its one length byte, so a list can't have more entries than the
    // file has bytes.
    if (nCount > nFileSize)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (ULONGLONG i = 0; i < nCount; ++i) {
        BYTE b = 0;
        ar >> b;
        ULONGLONG nLength = b;
        int nCharSize = 1;
        // Lengths below 255 fit in the first byte; 0xFF announces a longer form or the wide tag.
        // The wide text "ab" is stored as FF FE FF 02 and four bytes of text: w becomes 0xFFFE,
        // and the next byte gives the length 2. The 8-bit "ab" is just 02 and two bytes.
        if (b == 0xFF) {
            WORD w = 0;
            ar >> w;
            if (w == 0xFFFE) {
                nCharSize = 2;
                ar >> b;
                nLength = b;
                if (b == 0xFF)
                    ar >> w;
            }
            // Reached with b still 0xFF only for long texts, wide or not. The length then widens
            // step by step: a word, a double word if the word is 0xFFFF, and eight bytes if that
            // is all ones too.
            if (b == 0xFF) {
                nLength = w;
                if (w == 0xFFFF) {
                    DWORD dw = 0;
                    ar >> dw;
                    nLength = dw;
                    if (dw == 0xFFFFFFFF)
                        ar >> nLength;
                }
            }
        }
        // Dividing the file size, instead of multiplying the length, keeps a huge length from
        // wrapping round and passing the test.
        if (nLength > nFileSize / static_cast<ULONGLONG>(nCharSize))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        CString text;
        if (nCharSize == 2) {
            const int n = static_cast<int>(nLength);
            if (n > 0)
                ar.EnsureRead(text.GetBufferSetLength(n), static_cast<UINT>(n) * sizeof(wchar_t));
        } else {
            CStringA narrow;
            const int n = static_cast<int>(nLength);
            if (n > 0)
                ar.EnsureRead(narrow.GetBufferSetLength(n), static_cast<UINT>(n));
            text = narrow;
        }
        list.Add(text);
    }
}

} // namespace

CAnimationSizeDlg::CAnimationSizeDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {}

CAnimationSizeDlg::~CAnimationSizeDlg() = default;

// The references are written only after IDOK, so a cancelled dialog leaves the caller's values
// alone even though typing has already changed the dialog's members.
bool CAnimationSizeDlg::Edit(CWnd* pParent, int& nMegaRender, int& nFrameRate, int& nWidth, int& nHeight)
{
    CAnimationSizeDlg dialog(pParent);
    dialog.m_nMegaRender = nMegaRender;
    dialog.m_nFrameRate = nFrameRate;
    dialog.m_nFrameWidth = nWidth;
    dialog.m_nFrameHeight = nHeight;
    if (dialog.DoModal() != IDOK)
        return false;
    nMegaRender = dialog.m_nMegaRender;
    nFrameRate = dialog.m_nFrameRate;
    nWidth = dialog.m_nFrameWidth;
    nHeight = dialog.m_nFrameHeight;
    return true;
}

// Runs in both directions: UpdateData(FALSE) fills the fields from the members, UpdateData(TRUE)
// reads them back. The selector and the preview aren't bound here, since OnInitDialog creates them
// over placeholders.
void CAnimationSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, kIdRate, m_slider);
    DDX_Control(pDX, kIdFactor, m_headFactor);
    DDX_Control(pDX, kIdHeadFrame, m_headFrame);
    DDX_Control(pDX, kIdHeadPresets, m_headPresets);
    DDX_Text(pDX, kIdWidth, m_nFrameWidth);
    DDX_Text(pDX, kIdHeight, m_nFrameHeight);
    DDX_Text(pDX, kIdPresetName, m_strPresetName);
}

BOOL CAnimationSizeDlg::OnInitDialog()
{
    // Must come first: it runs the first data exchange, which attaches m_slider to its control and
    // fills the size fields. The slider calls below need that window.
    CDialogEx::OnInitDialog();
    ShowNewPresetFields(FALSE);

    m_slider.SetRange(0, 13, CBlackSlider::styleStepper);
    m_slider.AddTickLabel(L"30 FPS", 0);
    m_slider.AddTickLabel(L"25 FPS", 1);
    m_slider.AddTickLabel(L"24 FPS", 2);
    m_slider.SetValue(StepOfRate(m_nFrameRate), FALSE);

    m_preview.CreateOverPlaceholder(this, GetDlgItem(kIdPreview));
    m_preview.SetFrameSize(m_nFrameWidth, m_nFrameHeight);

    // One column of rows with the thumbnail, name and description.
    m_selector.SetZoom(3.0);
    m_selector.SetColumns(1);
    m_selector.m_bListMode = TRUE;
    m_selector.m_bTwoLine = TRUE;
    m_selector.m_bBorder = TRUE;
    m_selector.CreateFromPlaceholder(this, GetDlgItem(kIdSelector));
    FillPresets();
    UpdateExportSize();
    return TRUE;
}

CString CAnimationSizeDlg::GetThumbnailFolder() const
{
    return m_strThumbnailFolder.IsEmpty() ? GetProgramFilePath(L"Animation") : m_strThumbnailFolder;
}

// The path is worked out on the first call and kept, so loading and saving use the same file. A
// path put into m_strUserPresetsPath beforehand wins.
CString CAnimationSizeDlg::GetUserPresetsPath()
{
    if (m_strUserPresetsPath.IsEmpty()) {
        CUserDiffData data(L"Pantello", L"Animation");
        m_strUserPresetsPath = data.GetUserFilePath(L"usersizes.lib");
    }
    return m_strUserPresetsPath;
}

// Rebuilds all rows, factory presets first, then the user's as the file now holds them. Lists
// changed in memory but not saved are lost here, which is why saving and removing a preset both
// write the file before calling this.
void CAnimationSizeDlg::FillPresets()
{
    m_selector.RemoveAllItems();
    const CString folder = GetThumbnailFolder();
    CISImageEx thumbnails[3];
    for (int i = 0; i < 3; ++i)
        LoadThumbnail(thumbnails[i], folder + kThumbnails[i]);
    for (int i = 0; i < kFactoryPresetCount; ++i) {
        const FactoryPreset& preset = kFactoryPresets[i];
        m_selector.AddItem(&thumbnails[preset.thumbnail], preset.name, preset.description, preset.code,
                           kFirstFactoryPreset + i, TRUE, 0);
    }

    // LoadUserPresets leaves the lists untouched when the file can't be opened, so they are
    // emptied here; a missing file then means no user presets.
    m_presetNames.RemoveAll();
    m_presetDescriptions.RemoveAll();
    m_presetCodes.RemoveAll();
    LoadUserPresets(GetUserPresetsPath());
    const int nUser = static_cast<int>(m_presetNames.GetSize());
    if (nUser > 0) {
        CISImageEx user;
        LoadThumbnail(user, folder + L"//user.bmp");
        for (int i = 0; i < nUser; ++i)
            m_selector.AddItem(&user, m_presetNames[i], m_presetDescriptions[i], m_presetCodes[i], i, TRUE, 0);
    }
    // No row stays selected after a rebuild, so OnRemoveUserPreset does nothing until the user
    // picks a row again.
    m_selector.SetCurSel(-1);
    if (m_selector.m_hWnd != nullptr)
        m_selector.Invalidate(FALSE);
}

void CAnimationSizeDlg::UpdateExportSize()
{
    if (m_hWnd == nullptr)
        return;
    // Without Mega-Render the export size equals the frame size, so its fields and label are
    // hidden and not refreshed. With mode 1 and a width of 640 the field shows 1280.
    const int nShow = m_nMegaRender == 1 || m_nMegaRender == 2 ? SW_SHOW : SW_HIDE;
    if (nShow == SW_SHOW) {
        const int nFactor = FactorOfMode(m_nMegaRender);
        if (CWnd* pFactor = GetDlgItem(kIdFactor)) {
            pFactor->SetWindowText(nFactor == 4 ? L"x 4 =" : L"x 2 =");
            pFactor->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
        CString text;
        // Wide enough for any typed size times four.
        text.Format(L"%lld", static_cast<long long>(m_nFrameWidth) * nFactor);
        SetDlgItemText(kIdExportWidth, text);
        text.Format(L"%lld", static_cast<long long>(m_nFrameHeight) * nFactor);
        SetDlgItemText(kIdExportHeight, text);
    }
    for (int nId : {kIdExportWidth, kIdExportHeight, kIdFactor, kIdExportLabel}) {
        if (CWnd* pWnd = GetDlgItem(nId))
            pWnd->ShowWindow(nShow);
    }
    // The selector and preview are created late in OnInitDialog, so a call before that must skip
    // the preview.
    if (m_preview.m_hWnd != nullptr)
        m_preview.SetFrameSize(m_nFrameWidth, m_nFrameHeight);
}

void CAnimationSizeDlg::ShowNewPresetFields(BOOL bShow)
{
    for (int nId : {kIdPresetName, kIdSave}) {
        if (CWnd* pWnd = GetDlgItem(nId))
            pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void CAnimationSizeDlg::OnChangeWidth()
{
    CString text;
    GetDlgItemText(kIdWidth, text);
    // An empty field or a lone "0" counts as 1 while typing, so the preview never gets an empty
    // frame. The field itself is not rewritten, which would disturb the typing.
    m_nFrameWidth = std::max(1, LeadingInt(text));
    UpdateExportSize();
}

void CAnimationSizeDlg::OnChangeHeight()
{
    CString text;
    GetDlgItemText(kIdHeight, text);
    m_nFrameHeight = std::max(1, LeadingInt(text));
    UpdateExportSize();
}

// Turns a preset code into mode and frame size. "4:4096,2160" sets mode 2, drops the prefix and
// divides by 4, giving 1024 x 540; "320,200" sets mode 0 and is taken as it stands. The division
// cuts off any remainder.
void CAnimationSizeDlg::ApplySizeCode(CString code)
{
    m_nMegaRender = 0;
    if (code.Left(2) == L"2:")
        m_nMegaRender = 1;
    else if (code.Left(2) == L"4:")
        m_nMegaRender = 2;
    if (m_nMegaRender != 0)
        code = code.Mid(2);
    const int nComma = code.Find(L',');
    // Without a comma, or with nothing before it, the old size stays, though the mode has already
    // been set. A side that comes out as 0 or less also keeps its old value.
    if (nComma > 0) {
        const int nFactor = FactorOfMode(m_nMegaRender);
        const int nWidth = LeadingInt(code.Left(nComma)) / nFactor;
        const int nHeight = LeadingInt(code.Mid(nComma + 1)) / nFactor;
        if (nWidth > 0)
            m_nFrameWidth = nWidth;
        if (nHeight > 0)
            m_nFrameHeight = nHeight;
    }
}

void CAnimationSizeDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const HWND hSender = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    // Slider and selector both report through this message and are told apart by window. The null
    // test matters: a message without a control would otherwise match a control whose own handle
    // is still null.
    if (hSender != nullptr && nSBCode == SB_ENDSCROLL) {
        if (hSender == m_slider.m_hWnd) {
            m_nFrameRate = RateOfStep(m_slider.GetValue());
            m_preview.SetFramesPerSecond(m_nFrameRate);
        } else if (hSender == m_selector.m_hWnd && m_selector.GetCurSel() >= 0) {
            // The order counts: the code sets the members, UpdateData(FALSE) copies them to the
            // fields, and UpdateExportSize draws from them.
            ApplySizeCode(m_selector.GetItemPath(m_selector.GetCurSel()));
            UpdateData(FALSE);
            UpdateExportSize();
            ShowNewPresetFields(FALSE);
        }
    }
    CDialogEx::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CAnimationSizeDlg::OnAddUserPreset()
{
    // Reads the typed size first, because the UpdateData(FALSE) below writes every field back from
    // the members.
    if (!UpdateData(TRUE))
        return;
    m_strPresetName = L"My preset";
    ShowNewPresetFields(TRUE);
    UpdateData(FALSE);
}

void CAnimationSizeDlg::OnSavePreset()
{
    if (!UpdateData(TRUE))
        return;
    // The preset keeps the size as typed; a field left at 0 or below counts as 1.
    const int nWidth = std::max(1, m_nFrameWidth);
    const int nHeight = std::max(1, m_nFrameHeight);
    const int nFactor = FactorOfMode(m_nMegaRender);
    CString description;
    CString code;
    if (nFactor == 1) {
        description.Format(L"(%d x %d)", nWidth, nHeight);
        code.Format(L"%d,%d", nWidth, nHeight);
    } else {
        description.Format(L"(%d x %d) %dx Mega Render", nWidth, nHeight, nFactor);
        // Stores the enlarged size, as the factory codes do, so ApplySizeCode can divide it again:
        // 640 x 480 in mode 1 is saved as "2:1280,960" and comes back as 640 x 480.
        code.Format(L"%d:%d,%d", nFactor, nWidth * nFactor, nHeight * nFactor);
    }
    m_presetNames.Add(m_strPresetName);
    m_presetDescriptions.Add(description);
    m_presetCodes.Add(code);
    SaveUserPresets(GetUserPresetsPath());
    ShowNewPresetFields(FALSE);
    FillPresets();
}

void CAnimationSizeDlg::OnRemoveUserPreset()
{
    const int nCurrent = m_selector.GetCurSel();
    if (nCurrent < 0)
        return;
    const int nData = m_selector.GetItemData(nCurrent);
    // For a user row the data value is the index into the three lists. Factory rows start at 1000
    // and are turned away here, so they can't be removed.
    if (nData < 0 || nData >= kFirstFactoryPreset || nData >= static_cast<int>(m_presetNames.GetSize()))
        return;
    // All three lists lose the same index; lists of unequal length would be thrown away whole at
    // the next load.
    m_presetNames.RemoveAt(nData);
    m_presetDescriptions.RemoveAt(nData);
    m_presetCodes.RemoveAt(nData);
    SaveUserPresets(GetUserPresetsPath());
    FillPresets();
}

void CAnimationSizeDlg::OnOK()
{
    // The fields are read once: a text that is not a number is told once.
    if (!UpdateData(TRUE))
        return;
    // Taken from the slider itself, so its final position counts even if no end-of-scroll message
    // came.
    m_nFrameRate = RateOfStep(m_slider.GetValue());
    // A size typed as 0 or below would make an empty canvas.
    m_nFrameWidth = std::max(1, m_nFrameWidth);
    m_nFrameHeight = std::max(1, m_nFrameHeight);
    // A frame larger than a project keeps is refused, with its field to correct.
    if (!CCanvasSize::CheckOrTell(m_nFrameWidth, m_nFrameHeight)) {
        // The width is tested first, so if both sides are too large the cursor goes to the width.
        if (CWnd* pField = GetDlgItem(m_nFrameWidth > CCanvasSize::kLargestSide ? kIdWidth : kIdHeight))
            GotoDlgCtrl(pField);
        return;
    }
    EndDialog(IDOK);
}

void CAnimationSizeDlg::ReadUserLists(CArchive& ar)
{
    const CFile* pFile = ar.GetFile();
    // With no file behind the archive the size is 0, and ReadStringList then refuses any count
    // above 0.
    const ULONGLONG nFileSize = pFile != nullptr ? pFile->GetLength() : 0;
    ReadStringList(ar, m_presetNames, nFileSize);
    ReadStringList(ar, m_presetDescriptions, nFileSize);
    ReadStringList(ar, m_presetCodes, nFileSize);
}

// Stores names, descriptions and codes in that order, each as a count and its strings;
// ReadUserLists depends on the same order. An exception while loading can leave the lists partly
// filled, which LoadUserPresets clears up.
void CAnimationSizeDlg::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        for (const CStringArray* pList : {&m_presetNames, &m_presetDescriptions, &m_presetCodes}) {
            ar.WriteCount(static_cast<DWORD_PTR>(pList->GetSize()));
            for (INT_PTR i = 0; i < pList->GetSize(); ++i)
                ar << pList->GetAt(i);
        }
        return;
    }
    m_presetNames.RemoveAll();
    m_presetDescriptions.RemoveAll();
    m_presetCodes.RemoveAll();
    ReadUserLists(ar);
}

// Returns FALSE only when the file can't be opened. A damaged file still gives TRUE, with empty
// lists.
BOOL CAnimationSizeDlg::LoadUserPresets(LPCTSTR lpszPath)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        // Emptying the names is enough: if either other list has entries, the length check below
        // finds the mismatch and clears all three.
        m_presetNames.RemoveAll();
    }
    // A damaged file, or lists of different lengths, counts as no presets.
    if (m_presetNames.GetSize() != m_presetDescriptions.GetSize() ||
        m_presetNames.GetSize() != m_presetCodes.GetSize()) {
        m_presetNames.RemoveAll();
        m_presetDescriptions.RemoveAll();
        m_presetCodes.RemoveAll();
    }
    return TRUE;
}

BOOL CAnimationSizeDlg::SaveUserPresets(LPCTSTR lpszPath)
{
    // The lists go to the writing path first, and only Commit at the end completes the save. Each
    // failure returns before Commit.
    CAtomicFile out(lpszPath);
    CFile file;
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        Serialize(ar);
        // Closed inside the try block because the last buffered bytes are written here, and a
        // failure must return FALSE instead of reaching Commit. The archive goes before the file
        // it writes to.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return out.Commit();
}
