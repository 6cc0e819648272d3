/*
 * Lets the user choose format, rate, size and range for exporting a document's animation, renders
 * or reuses its frames and starts the matching exporter. The member values are the working state:
 * TakeValues fills them from the controls, the Update methods derive counts and texts, and
 * ShowValues writes them back, so most handlers run in that order. Long work runs on the dialog's
 * own thread between EnterBusy and LeaveBusy while messages are pumped, and the Close button then
 * raises the abort flag that PumpAndTestAbort reports. The GIF exporter reports back through
 * methods of this dialog.
 */
#include "animexport/CExportAnimationDlg.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <memory>

#include "animexport/CExportFrameStep.h"
#include "animexport/CGifFrameCoder.h"
#include "core/CSettings.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "fileio/PumpPendingMessages.h"
#include "imaging/CISImageEx.h"
#include "imaging/CQuickBitmap.h"
#include "platform/classlib/CFileDialog.h"

IMPLEMENT_DYNAMIC(CExportAnimationDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CExportAnimationDlg, CDialogEx)
    ON_BN_CLICKED(IDOK, OnExport)
    ON_BN_CLICKED(IDCANCEL, OnCloseButton)
    ON_BN_CLICKED(kIdRenderPreview, OnRenderPreview)
    ON_BN_CLICKED(kIdReload, OnReload)
    ON_BN_CLICKED(kIdPlay, OnPlay)
    ON_BN_CLICKED(kIdPreviewExport, OnPreviewExport)
    ON_BN_CLICKED(kIdFpsFull, OnFpsFull)
    ON_BN_CLICKED(kIdFpsHalf, OnFpsHalf)
    ON_BN_CLICKED(kIdSizeFull, OnSizeFull)
    ON_BN_CLICKED(kIdSizeHalf, OnSizeHalf)
    ON_BN_CLICKED(kIdAllScenes, OnExportRange)
    ON_BN_CLICKED(kIdCurrentScene, OnExportRange)
    ON_BN_CLICKED(kIdLoopable, OnExportRange)
    ON_BN_CLICKED(kIdResize, OnOptionChanged)
    ON_BN_CLICKED(kIdSharpen, OnOptionChanged)
    ON_BN_CLICKED(kIdChangeFps, OnOptionChanged)
    ON_CBN_SELCHANGE(kIdFormat, OnOptionChanged)
    ON_BN_CLICKED(kIdNormal, OnMegaRenderChanged)
    ON_BN_CLICKED(kIdHD, OnMegaRenderChanged)
    ON_BN_CLICKED(kIdUHD, OnMegaRenderChanged)
    ON_EN_CHANGE(kIdExportFps, OnExportFpsChanged)
    ON_EN_CHANGE(kIdNewWidth, OnNewWidthChanged)
    ON_WM_HSCROLL()
    ON_MESSAGE(kMessagePlaybackFrame, OnPlaybackFrame)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const LPCTSTR kSection = L"Settings";
// The longest side, in pixels, that OnExport accepts for a resized export.
const int kLargestSide = 16384;

bool FolderExists(CString folder)
{
    // A bare drive such as C: names the current folder of that drive, so a backslash is added to
    // ask about its root. AskSavePath passes such a text for a file saved directly in the root.
    if (folder.Right(1) == L":")
        folder += L"\\";
    const DWORD attributes = ::GetFileAttributesW(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The position in this table is the format number: OnInitDialog fills the combo box in this order
// and TakeValues reads the selected index back as m_nFormat. The number is also what the settings
// store, so entries cannot be reordered without changing the meaning of saved choices, and the
// combo box must not sort.
const LPCTSTR kFormatNames[CExportAnimationDlg::kFormatCount] = {
    L"Animated GIF (Internal Encoder)",
    L"Animated GIF (ffmpeg)",
    L"CSS Sprite Animation",
    L"JPG Sequence (Resized, Change FPS)",
    L"JPG Sequence (Full Size)",
    L"PNG Transparent Sequence",
    L"AVI M-JPG (Solid Background)",
    L"AVI + Matte M-JPEG Normal",
    L"AVI + Matte M-JPEG PRE-Multiplied",
    L"MP4 + Matte Normal (ffmpeg)",
    L"MP4 + Matte PRE-Multiplied (ffmpeg)",
    L"FBF Velmora (Solid BG)",
    L"FBF Velmora (Transparent BG)",
    L"Other ... MP4/MKV/WebM (ffmpeg)",
};

const LPCTSTR kMethodNames[] = {L"Bicubic", L"Smoother", L"Sharper"};
// Has to equal the length of kMethodNames, since it bounds the index in ReadSettings and
// MethodName.
const int kMethodCount = 3;

const int kHeadIds[] = {CExportAnimationDlg::kIdHeadFps,     CExportAnimationDlg::kIdHeadSize,
                        CExportAnimationDlg::kIdHeadFormat,  CExportAnimationDlg::kIdHeadPreview,
                        CExportAnimationDlg::kIdHeadSharpen, CExportAnimationDlg::kIdHeadPreview2,
                        CExportAnimationDlg::kIdHeadRange};

int Clamp(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

// An index of a list; anything else is the first entry.
int ChoiceOrDefault(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

// Leading digits of a text; anything else reads as 0.
int ReadInt(const CString& text)
{
    // A number too large for wcstol comes back as its limit and is then cut to the range here, so
    // 99999999999 reads as 1000000000.
    const long value = std::wcstol(text.GetString(), nullptr, 10);
    return static_cast<int>(std::min<long>(std::max<long>(value, -1000000000L), 1000000000L));
}

CString IntText(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

} // namespace

CExportAnimationDlg::CExportAnimationDlg(CWnd* pParent) : CDialogEx(IDD, pParent)
{
    // Settings come first; SetDocument and OnInitDialog then replace those that depend on the
    // document.
    ReadSettings();
}

CExportAnimationDlg::~CExportAnimationDlg() = default;

// An unknown number gives an empty text rather than a read outside the table.
LPCTSTR CExportAnimationDlg::FormatName(int nFormat)
{
    return nFormat >= 0 && nFormat < kFormatCount ? kFormatNames[nFormat] : L"";
}

LPCTSTR CExportAnimationDlg::MethodName(int nMethod)
{
    return nMethod >= 0 && nMethod < kMethodCount ? kMethodNames[nMethod] : L"";
}

// ------------------------------------------------------------ settings

void CExportAnimationDlg::ReadSettings()
{
    // Values out of range (a damaged or hand-edited key) are brought into it.
    m_nExportFps = Clamp(CSettings::GetInt(kSection, L"AniExportFPS", 15), 1, 1000);
    // An index has no nearest valid value, so one outside the list falls back to the first entry,
    // while the amounts around it are clamped.
    m_nMethod = ChoiceOrDefault(CSettings::GetInt(kSection, L"AniResType", 0), kMethodCount);
    m_nSharpenStrength = Clamp(CSettings::GetInt(kSection, L"AniSharpen", 0), 0, 100);
    m_nLoopFrames = Clamp(CSettings::GetInt(kSection, L"LoopFrames", 10), 0, 10000);
    m_nRange = CSettings::GetInt(kSection, L"ExportScenes", 0) == 1 ? 1 : 0;
    m_nNewWidth = Clamp(CSettings::GetInt(kSection, L"ExpResizeW", 0), 0, 100000);
    m_strFfmpegPath = CSettings::GetString(kSection, L"ExpFFmpeg", L"");
}

// The export format is written here but read in SetDocument, not in ReadSettings. The ffmpeg path
// is read there and not written back here.
void CExportAnimationDlg::WriteSettings() const
{
    CSettings::WriteInt(kSection, L"AniExportFPS", m_nExportFps);
    CSettings::WriteInt(kSection, L"AniExportType", m_nFormat);
    CSettings::WriteInt(kSection, L"AniResType", m_nMethod);
    CSettings::WriteInt(kSection, L"AniSharpen", m_nSharpenStrength);
    CSettings::WriteInt(kSection, L"LoopFrames", m_nLoopFrames);
    CSettings::WriteInt(kSection, L"ExportScenes", m_nRange);
    CSettings::WriteInt(kSection, L"ExpResizeW", m_nNewWidth);
}

CString CExportAnimationDlg::GetTempFolder()
{
    if (m_strTempFolder.IsEmpty()) {
        // Made once: constructing the folder object creates the folder.
        CUserDiffData folder(L"Pantello", L"AnimExport");
        m_strTempFolder = folder.GetUserFolder();
    }
    return m_strTempFolder;
}

// Matches the part anywhere in the file name and ignores case, so "frame" finds Frame0001.jpg. The
// folder is left out of the comparison. Matches are appended, so a caller who wants a fresh list
// empties it first, as OnReload does.
void CExportAnimationDlg::ListTempFiles(LPCTSTR lpszExtension, LPCTSTR lpszNamePart, CStringArray& list)
{
    CStringArray names;
    ListFilesByExtension(GetTempFolder(), lpszExtension, names, CString());
    CString part(lpszNamePart);
    part.MakeLower();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString name = GetFileNamePart(names[i]);
        name.MakeLower();
        if (name.Find(part) >= 0)
            list.Add(names[i]);
    }
}

// ------------------------------------------------------------ opening

void CExportAnimationDlg::SetDocument(CZelkoraDoc* pDocument)
{
    m_pDocument = pDocument;
    if (pDocument == nullptr)
        return;
    m_nExportCrop = pDocument->ExportCrop;
    m_nFrameWidth = pDocument->CanvasWidth;
    m_nFrameHeight = pDocument->CanvasHeight;
    m_nMegaRender = Clamp(pDocument->MegaRenderSetting, 0, 2);
    // At least 1, because frame counts and delays are computed from this rate.
    m_nProjectFps = std::max(pDocument->Animation.GetFrameRate(), 1);
    m_nFormat = ChoiceOrDefault(CSettings::GetInt(kSection, L"AniExportType", 0), kFormatCount);
    // The length is taken as the number of the last frame counted from 0, so a length of 60 means
    // 61 frames.
    m_nFramesCurrentScene = pDocument->Animation.GetAnimationLength() + 1;
    m_nFrames = m_nFramesCurrentScene;
    m_nFramesAllScenes = pDocument->Scenes.GetTotalFrames() + 1;
    m_nCurrentScene = pDocument->Scenes.Current;
}

INT_PTR CExportAnimationDlg::RunForDocument(CZelkoraDoc* pDocument, CWnd* pParent)
{
    if (pDocument == nullptr)
        return IDCANCEL;
    // The dialog lives on the stack for the length of the modal loop, so the document must outlive
    // this call.
    CExportAnimationDlg dialog(pParent);
    dialog.SetDocument(pDocument);
    return dialog.DoModal();
}

// The controls are not bound through data exchange here; TakeValues and ShowValues move the values
// instead.
void CExportAnimationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
}

BOOL CExportAnimationDlg::OnInitDialog()
{
    NewSizeFromFrame();
    // Opens at half the project's rate whatever the settings held: 30 gives 15, and a rate of 1
    // stays 1.
    m_nExportFps = std::max(m_nProjectFps / 2, 1);
    m_nFrames = m_nRange == 1 ? m_nFramesCurrentScene : m_nFramesAllScenes;
    // The first four formats have no double or quadruple render size, and UpdateControls disables
    // that choice for them. A document that asks for one therefore opens on a format that can use
    // it.
    if (m_nMegaRender > 0 && m_nFormat < 4)
        m_nFormat = kAviSolid;

    CDialogEx::OnInitDialog();
    // The controls exist once the base class has run, so they are subclassed and filled from here
    // on, while the values above were settled before.
    for (size_t i = 0; i < std::size(kHeadIds); ++i)
        m_heads[i].SubclassDlgItem(kHeadIds[i], this);
    m_sharpenSlider.SubclassDlgItem(kIdSharpenSlider, this);

    if (CWnd* pWarning = GetDlgItem(kIdCropWarning))
        pWarning->ShowWindow(m_nExportCrop ? SW_SHOW : SW_HIDE);
    SetDlgItemText(kIdInfo, L"Welcome");

    m_sharpenSlider.m_nMin = 0;
    m_sharpenSlider.m_nMax = 100;
    m_sharpenSlider.SetRange(0, 100);
    m_sharpenSlider.SetValue(m_nSharpenStrength);

    m_preview.CreateFromPlaceholder(this, GetDlgItem(kIdPlaceholder));

    // Filled in table order, so the selected index equals the format number.
    if (CComboBox* pFormats = static_cast<CComboBox*>(GetDlgItem(kIdFormat))) {
        for (LPCTSTR name : kFormatNames)
            pFormats->AddString(name);
        pFormats->SetCurSel(m_nFormat);
    }
    if (CComboBox* pMethods = static_cast<CComboBox*>(GetDlgItem(kIdMethod))) {
        for (LPCTSTR name : kMethodNames)
            pMethods->AddString(name);
        pMethods->SetCurSel(m_nMethod);
    }
    CString rate;
    rate.Format(L"@ %d FPS", m_nProjectFps);
    SetDlgItemText(kIdRateLabel, rate);

    UpdateControls();
    // Works out the number of exported frames that ShowValues and UpdateInfoText then display.
    UpdateFrameCount();
    ShowValues();
    UpdateInfoText();
    return TRUE;
}

// ------------------------------------------------------------ values

void CExportAnimationDlg::TakeValues()
{
    // Without a window the members keep their values, so the methods that call this can also work
    // on values set in code.
    if (m_hWnd == nullptr)
        return;
    CString text;
    GetDlgItemText(kIdFrameCount, text);
    m_nFrames = ReadInt(text);
    GetDlgItemText(kIdShownFrame, text);
    // The box counts frames from 1 and the member from 0, so 1 becomes 0; an empty box also gives
    // 0.
    m_nShownFrame = std::max(ReadInt(text) - 1, 0);
    GetDlgItemText(kIdSpeed, text);
    m_fSpeed = static_cast<float>(std::wcstod(text.GetString(), nullptr));
    GetDlgItemText(kIdExportFps, text);
    m_nExportFps = ReadInt(text);
    GetDlgItemText(kIdExportFrames, text);
    m_nExportFrames = ReadInt(text);
    GetDlgItemText(kIdNewWidth, text);
    m_nNewWidth = ReadInt(text);
    GetDlgItemText(kIdNewHeight, text);
    m_nNewHeight = ReadInt(text);
    GetDlgItemText(kIdLoopFrames, text);
    m_nLoopFrames = ReadInt(text);
    if (CComboBox* pFormats = static_cast<CComboBox*>(GetDlgItem(kIdFormat)))
        m_nFormat = std::max(pFormats->GetCurSel(), 0);
    if (CComboBox* pMethods = static_cast<CComboBox*>(GetDlgItem(kIdMethod)))
        m_nMethod = std::max(pMethods->GetCurSel(), 0);
    // The render size is 0, 1 or 2 for the three radio buttons; ShowValues relies on the same
    // numbering.
    m_nMegaRender = IsDlgButtonChecked(kIdUHD) ? 2 : IsDlgButtonChecked(kIdHD) ? 1 : 0;
    m_nRange = IsDlgButtonChecked(kIdCurrentScene) ? 1 : 0;
    m_bLoopable = IsDlgButtonChecked(kIdLoopable) ? 1 : 0;
    m_bResize = IsDlgButtonChecked(kIdResize) ? 1 : 0;
    m_bSharpen = IsDlgButtonChecked(kIdSharpen) ? 1 : 0;
    m_bChangeFps = IsDlgButtonChecked(kIdChangeFps) ? 1 : 0;
}

void CExportAnimationDlg::ShowValues()
{
    if (m_hWnd == nullptr)
        return;
    SetDlgItemText(kIdFrameCount, IntText(m_nFrames));
    CString speed;
    speed.Format(L"%g", static_cast<double>(m_fSpeed));
    SetDlgItemText(kIdSpeed, speed);
    // Setting the text of a single-line edit sends its change notification, so OnExportFpsChanged
    // and OnNewWidthChanged can run inside these calls. Rate and width are therefore written
    // before the frame count and height that those handlers recompute.
    SetDlgItemText(kIdExportFps, IntText(m_nExportFps));
    SetDlgItemText(kIdExportFrames, IntText(m_nExportFrames));
    SetDlgItemText(kIdNewWidth, IntText(m_nNewWidth));
    SetDlgItemText(kIdNewHeight, IntText(m_nNewHeight));
    SetDlgItemText(kIdLoopFrames, IntText(m_nLoopFrames));
    if (CComboBox* pFormats = static_cast<CComboBox*>(GetDlgItem(kIdFormat)))
        pFormats->SetCurSel(m_nFormat);
    if (CComboBox* pMethods = static_cast<CComboBox*>(GetDlgItem(kIdMethod)))
        pMethods->SetCurSel(m_nMethod);
    // The button is found by adding the value to the first id, so the ids of each radio group must
    // be consecutive and in the order of the values.
    CheckRadioButton(kIdNormal, kIdUHD, kIdNormal + m_nMegaRender);
    CheckRadioButton(kIdAllScenes, kIdCurrentScene, kIdAllScenes + m_nRange);
    CheckDlgButton(kIdLoopable, m_bLoopable ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdResize, m_bResize ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdSharpen, m_bSharpen ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kIdChangeFps, m_bChangeFps ? BST_CHECKED : BST_UNCHECKED);
}

void CExportAnimationDlg::FollowNewWidth()
{
    // Keeps the frame's proportions and drops the fraction: a 1000 x 500 frame with a new width of
    // 301 gives 150. With no frame size yet, the height stays as it is.
    if (m_nFrameHeight != 0 && m_nFrameWidth != 0)
        m_nNewHeight = static_cast<int>(m_nNewWidth / (static_cast<double>(m_nFrameWidth) / m_nFrameHeight));
}

// ------------------------------------------------------------ derived values

void CExportAnimationDlg::UpdateFrameCount()
{
    // Written as a negated test so that a speed that is not a number is caught too; a zero would
    // otherwise divide the delay below.
    if (!(m_fSpeed >= 0.1f))
        m_fSpeed = 0.1f;
    if (m_nExportFps < 1)
        m_nExportFps = 1;
    const int rate = std::max(m_bChangeFps ? m_nExportFps : m_nProjectFps, 1);
    // Frames already rendered count for more than the number planned.
    const int n = m_frames.GetSize() > 0 ? static_cast<int>(m_frames.GetSize()) : m_nFrames;
    // Not below 1, because a higher export rate adds no frames. With 61 frames, a project at 30
    // and an export at 15, the ratio is 2 and 30.5 rounds to 31.
    const float ratio = std::max(1.0f, static_cast<float>(m_nProjectFps) / static_cast<float>(rate));
    m_nExportFrames = static_cast<int>(static_cast<double>(static_cast<float>(n) / ratio) + 0.5);
    // The division by the rate is in whole milliseconds: a rate of 15 gives 66, and at speed 2 the
    // delay is 33.
    m_nFrameDelay = static_cast<int>(static_cast<float>(1000 / rate) / m_fSpeed);
    if (m_hWnd != nullptr) {
        CString delay;
        delay.Format(L"%d ms", m_nFrameDelay);
        SetDlgItemText(kIdDelay, delay);
    }
}

void CExportAnimationDlg::UpdateControls()
{
    if (m_hWnd == nullptr)
        return;
    // The format and the check boxes are read from the controls, not from the members, so the
    // result follows what the user sees. The member serves only if the combo box is missing.
    int format = m_nFormat;
    if (CComboBox* pFormats = static_cast<CComboBox*>(GetDlgItem(kIdFormat)))
        format = pFormats->GetCurSel();
    const bool busy = m_bBusy != 0;
    const int n = static_cast<int>(m_frames.GetSize());
    // Resizing, sharpening and a changed rate apply to the formats up to kSmallFormatLast; the
    // others use the project's rate and the render size.
    const bool small = format <= kSmallFormatLast && !busy;
    const bool have = n > 0 && !busy;
    const bool resize = IsDlgButtonChecked(kIdResize) != 0;
    const bool sharpen = IsDlgButtonChecked(kIdSharpen) != 0;
    const bool change = IsDlgButtonChecked(kIdChangeFps) != 0;
    const bool loopable = IsDlgButtonChecked(kIdLoopable) != 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* pItem = GetDlgItem(id))
            pItem->EnableWindow(on);
    };
    // The length of the loop transition can be edited until loop frames exist.
    enable(kIdLoopFrames, loopable && m_loopFrames.GetSize() == 0);
    enable(kIdRenderPreview, n == 0);
    enable(kIdPlay, have);
    enable(kIdFrameSlider, have);
    enable(kIdPreviewExport, have && small);
    m_sharpenSlider.EnableSlider(small && sharpen);
    enable(kIdSharpenSlider, small && sharpen);
    for (int id : {kIdExportFps, kIdSpeed, kIdFpsFull, kIdFpsHalf})
        enable(id, small && change);
    for (int id : {kIdResize, kIdSharpen, kIdChangeFps})
        enable(id, small);
    for (int id : {kIdNewWidth, kIdNewHeight, kIdMethod, kIdSizeFull, kIdSizeHalf})
        enable(id, small && resize);
    for (int id : {kIdNormal, kIdHD, kIdUHD})
        enable(id, format >= 4 && !busy);
    enable(kIdFormat, !busy);
    enable(kIdExport, !busy);
}

void CExportAnimationDlg::UpdateInfoText()
{
    const int rate = m_bChangeFps ? m_nExportFps : m_nProjectFps;
    const int width = m_bResize ? m_nNewWidth : m_nFrameWidth;
    const int height = m_bResize ? m_nNewHeight : m_nFrameHeight;
    // Setting 1 doubles each side and setting 2 quadruples it, so a 1920 x 1080 frame is shown as
    // 3840 x 2160 or 7680 x 4320.
    const int factor = m_nMegaRender == 2 ? 4 : m_nMegaRender == 1 ? 2 : 1;
    const int megaWidth = m_nFrameWidth * factor;
    const int megaHeight = m_nFrameHeight * factor;
    CString text;
    switch (m_nFormat) {
    case kGifInternal:
    case kGifFfmpeg:
        text.Format(L"%d FPS, %d frames, %dx%d", rate, m_nExportFrames, width, height);
        break;
    case kCssSprite:
        // The sprite holds its frames side by side in one row: 31 frames of width 200 make it 6200
        // wide.
        text.Format(L"%d FPS, Sprite: %d x %d", rate, width * m_nExportFrames, height);
        break;
    case kJpgResized:
        text.Format(L"%d files (%d FPS): %d x %d", m_nExportFrames, rate, width, height);
        break;
    case kJpgFull:
    case kPngSequence:
        text.Format(L"%d files (%d FPS): %d x %d", static_cast<int>(m_frames.GetSize()), m_nProjectFps, megaWidth,
                    megaHeight);
        break;
    case kAviMatte:
    case kAviMattePremultiplied:
    case kMp4Matte:
    case kMp4MattePremultiplied:
        text.Format(L"2 files (%d FPS): %d x %d", m_nProjectFps, megaWidth, megaHeight);
        break;
    default:
        text.Format(L"1 file (%d FPS): %d x %d", m_nProjectFps, megaWidth, megaHeight);
        break;
    }
    if (m_hWnd != nullptr)
        SetDlgItemText(kIdInfo, text);
}

CString CExportAnimationDlg::FormatFileSize(ULONGLONG nBytes)
{
    static const LPCTSTR kUnits[] = {L"B", L"KB", L"MB", L"GB", L"TB", L"PB"};
    double size = static_cast<double>(nBytes);
    int unit = 0;
    // Stops at the last unit, so a huge size stays in PB and the index remains inside the table.
    // 1536 bytes become 1.50 KB.
    while (size >= 1024.0 && unit < 5) {
        size /= 1024.0;
        ++unit;
    }
    CString text;
    text.Format(L"%.2f %s", size, kUnits[unit]);
    return text;
}

// ------------------------------------------------------------ busy state

void CExportAnimationDlg::EnterBusy()
{
    m_bBusy = 1;
    if (m_hWnd == nullptr)
        return;
    for (int id : {kIdExport, kIdRenderPreview, kIdAllScenes, kIdCurrentScene})
        if (CWnd* pItem = GetDlgItem(id))
            pItem->EnableWindow(FALSE);
    // The same button now stops the work, since OnCloseButton looks at the busy flag.
    SetDlgItemText(kIdClose, L"Stop");
    UpdateControls();
}

void CExportAnimationDlg::LeaveBusy()
{
    m_bBusy = 0;
    if (m_hWnd == nullptr)
        return;
    for (int id : {kIdExport, kIdAllScenes, kIdCurrentScene})
        if (CWnd* pItem = GetDlgItem(id))
            pItem->EnableWindow(TRUE);
    // With frames already present there is nothing to render until a change of range clears them.
    if (CWnd* pItem = GetDlgItem(kIdRenderPreview))
        pItem->EnableWindow(m_frames.GetSize() == 0);
    SetDlgItemText(kIdClose, L"Close");
    UpdateControls();
}

// Long loops call this between steps so that a click on Stop can arrive. Other handlers may run
// inside the pump too, so state read before the call may have changed after it.
bool CExportAnimationDlg::PumpAndTestAbort()
{
    PumpPendingMessages(this);
    return m_bAbort != 0;
}

// ------------------------------------------------------------ progress and preview

void CExportAnimationDlg::SetProgressRange(int nMaximum)
{
    if (m_hWnd != nullptr)
        SendDlgItemMessage(kIdProgress, PBM_SETRANGE, 0, MAKELPARAM(0, Clamp(nMaximum, 0, 65535)));
}

void CExportAnimationDlg::SetProgressPos(int nPosition)
{
    if (m_hWnd != nullptr)
        SendDlgItemMessage(kIdProgress, PBM_SETPOS, static_cast<WPARAM>(nPosition), 0);
}

void CExportAnimationDlg::SetPreviewStatus(const CString& text)
{
    m_preview.m_strTopCaption = text;
    if (m_preview.m_hWnd != nullptr)
        m_preview.Invalidate(FALSE);
}

void CExportAnimationDlg::ShowBitmap(const CDIBSection& bitmap, bool bOverChecker)
{
    // Nothing is drawn before the preview window exists or from an empty bitmap, so callers need
    // no test of their own.
    if (m_preview.m_hWnd == nullptr || bitmap.IsEmpty())
        return;
    // The checker shows through where the picture is transparent; a solid picture goes to the
    // preview as it is.
    if (bOverChecker) {
        CQuickBitmap checker;
        checker.SetFromBGRAOverChecker(bitmap.GetBits(), bitmap.m_nWidth, bitmap.m_nHeight);
        m_preview.SetImage(checker.GetBits(), bitmap.m_nWidth, bitmap.m_nHeight, TRUE);
    } else {
        m_preview.SetImage(bitmap.GetBits(), bitmap.m_nWidth, bitmap.m_nHeight, TRUE);
    }
}

// ------------------------------------------------------------ handlers

void CExportAnimationDlg::OnOK()
{
    OnExport();
}

void CExportAnimationDlg::OnCancel()
{
    // Escape takes the same way as the Close button, so during work it asks for a stop and does
    // not end the dialog.
    OnCloseButton();
}

void CExportAnimationDlg::OnExport()
{
    // The values are taken before anything is saved or checked, so the settings and the exporter
    // both work with what the controls show now.
    TakeValues();
    Stop();
    WriteSettings();
    // A stop requested in an earlier run would otherwise end this one at its first test.
    m_bAbort = 0;
    EnterBusy();
    // A size typed far beyond any picture is refused like one too small.
    const bool badSize =
        m_nNewWidth < 2 || m_nNewHeight < 2 || m_nNewWidth > kLargestSide || m_nNewHeight > kLargestSide;
    // The size matters only where resizing applies and is switched on; other exports ignore what
    // the boxes hold. This way out has to leave the busy state itself.
    if (m_nFormat <= kSmallFormatLast && m_bResize && badSize) {
        CUserPrompt::Ask(L"The frame size is not set correctly");
        LeaveBusy();
        return;
    }
    // Where two formats share an exporter, the argument picks the variant: 1 means full size for
    // the JPG sequence and premultiplied for the matte formats.
    switch (m_nFormat) {
    case kGifInternal:
        ExportGifInternal();
        break;
    case kGifFfmpeg:
        ExportGifFfmpeg();
        break;
    case kCssSprite:
        ExportCssSprite();
        break;
    case kJpgResized:
        ExportJpgSequence(0);
        break;
    case kJpgFull:
        ExportJpgSequence(1);
        break;
    case kPngSequence:
        ExportPngSequence();
        break;
    case kAviSolid:
        ExportAviSolid();
        break;
    case kAviMatte:
        ExportAviMatte(0);
        break;
    case kAviMattePremultiplied:
        ExportAviMatte(1);
        break;
    case kMp4Matte:
        ExportMp4Matte(0);
        break;
    case kMp4MattePremultiplied:
        ExportMp4Matte(1);
        break;
    case kFbfSolid:
        ExportFbfSolid();
        break;
    case kFbfTransparent:
        ExportFbfTransparent();
        break;
    default:
        ExportOtherFormats();
        break;
    }
    LeaveBusy();
    ShowSliderFrame();
}

void CExportAnimationDlg::OnCloseButton()
{
    // While work runs the dialog stays open and only the flag is set; the running loop sees it at
    // its next test and unwinds on its own.
    if (m_bBusy)
        m_bAbort = 1;
    else
        EndDialog(IDCANCEL);
}

void CExportAnimationDlg::OnRenderPreview()
{
    TakeValues();
    Stop();
    m_bAbort = 0;
    WriteSettings();
    RenderFrames();
}

void CExportAnimationDlg::OnReload()
{
    TakeValues();
    if (IsRunning())
        Stop();
    // Rebuilds the frame list from the JPG files in the temporary folder, so frames changed or
    // removed there since rendering are picked up.
    m_frames.RemoveAll();
    ListTempFiles(L"jpg", L"frame", m_frames);
    const int length = static_cast<int>(m_frames.GetSize());
    ResetFrameSlider(length, 0, L"1");
    ShowFrame(0, false);
    NewSizeFromFrame();
    // The count follows the files found. UpdateFrameCount, FollowNewWidth and UpdateInfoText
    // derive their values from it and from the frame size before ShowValues displays them.
    m_nFrames = length;
    CString status;
    status.Format(L"Loaded 1-%d frames", length);
    SetPreviewStatus(status);
    UpdateControls();
    UpdateFrameCount();
    FollowNewWidth();
    UpdateInfoText();
    ShowValues();
}

void CExportAnimationDlg::OnFpsFull()
{
    TakeValues();
    m_nExportFps = m_nProjectFps;
    UpdateFrameCount();
    ShowValues();
    UpdateInfoText();
}

void CExportAnimationDlg::OnFpsHalf()
{
    TakeValues();
    // Whole-number half: 25 gives 12. A project rate of 1 gives 0, which UpdateFrameCount raises
    // to 1.
    m_nExportFps = m_nProjectFps / 2;
    UpdateFrameCount();
    ShowValues();
    UpdateInfoText();
}

void CExportAnimationDlg::OnSizeFull()
{
    TakeValues();
    m_nNewWidth = m_nFrameWidth;
    FollowNewWidth();
    ShowValues();
    UpdateInfoText();
}

void CExportAnimationDlg::OnSizeHalf()
{
    TakeValues();
    // Half the original frame's width, not of the width now in the box, so repeated clicks do not
    // shrink it further.
    m_nNewWidth = m_nFrameWidth / 2;
    FollowNewWidth();
    ShowValues();
    UpdateInfoText();
}

// Another range or loop setting makes the rendered frames wrong, so the lists and their temporary
// files are dropped and the next export or preview renders afresh.
void CExportAnimationDlg::OnExportRange()
{
    TakeValues();
    if (IsRunning())
        Stop();
    m_nFrames = m_nRange == 1 ? m_nFramesCurrentScene : m_nFramesAllScenes;
    // Remembered before the list is emptied, because the status text further down should appear
    // only when there was something to clear.
    const bool hadFrames = m_frames.GetSize() > 0;
    if (hadFrames) {
        DeleteTempFiles(L"jpg", L"frame");
        DeleteTempFiles(L"png", L"frame");
        m_frames.RemoveAll();
    }
    m_transparentFrames.RemoveAll();
    DeleteTempFiles(L"png", L"transp");
    m_loopFrames.RemoveAll();
    m_megaFrames.RemoveAll();
    DeleteTempFiles(L"jpg", L"mega");
    m_megaTransparentFrames.RemoveAll();
    DeleteTempFiles(L"png", L"mega");
    // The mode of the enlarged frames is reset with their lists, so it does not describe frames
    // that are gone.
    m_nMegaFramesMode = 0;
    m_nMegaTransparentMode = 0;
    UpdateControls();
    UpdateFrameCount();
    UpdateInfoText();
    if (m_preview.m_hWnd != nullptr)
        m_preview.SetImage(nullptr, 0, 0, FALSE);
    if (hadFrames)
        SetPreviewStatus(L"Preview Cleared");
    ShowValues();
}

void CExportAnimationDlg::OnOptionChanged()
{
    TakeValues();
    UpdateControls();
    UpdateInfoText();
}

void CExportAnimationDlg::OnMegaRenderChanged()
{
    TakeValues();
    UpdateInfoText();
}

void CExportAnimationDlg::OnExportFpsChanged()
{
    // Runs at each keystroke, so it reads this one box and updates what depends on it. The box
    // itself is not rewritten: an empty box counts as rate 1 in the member while the user goes on
    // typing.
    CString text;
    GetDlgItemText(kIdExportFps, text);
    m_nExportFps = ReadInt(text);
    UpdateFrameCount();
    SetDlgItemText(kIdExportFrames, IntText(m_nExportFrames));
    UpdateInfoText();
}

void CExportAnimationDlg::OnNewWidthChanged()
{
    CString text;
    GetDlgItemText(kIdNewWidth, text);
    m_nNewWidth = ReadInt(text);
    // The height follows each change of the width, replacing a height typed earlier.
    FollowNewWidth();
    SetDlgItemText(kIdNewHeight, IntText(m_nNewHeight));
    UpdateInfoText();
}

void CExportAnimationDlg::OnClose()
{
    // The pumped messages can bring a close request in the middle of an export. It is ignored
    // then, because the running loop still uses this window and its members.
    if (!m_bBusy)
        CDialogEx::OnClose();
}

void CExportAnimationDlg::OnDestroy()
{
    // Stopped before the files go, since playback reads the frames that are deleted next.
    if (IsRunning())
        Stop();
    DeleteListedFiles(m_megaFrames);
    DeleteListedFiles(m_transparentFrames);
    DeleteListedFiles(m_megaTransparentFrames);
    DeleteListedFiles(m_frames);
    DeleteTempFiles(L"png", L"frame");
    DeleteListedFiles(m_loopFrames);
    CDialogEx::OnDestroy();
}

// ------------------------------------------------------------ the exporters

bool CExportAnimationDlg::AskSavePath(LPCTSTR lpszFilter, LPCTSTR lpszDefExt, LPCTSTR lpszTitle, CString& path)
{
    CFileDialog dialog(FALSE, lpszDefExt, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, lpszFilter, this);
    const CString folder = CSettings::GetString(L"Export", L"Path", L"");
    // The dialog gets a pointer into this string, so the string has to live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.GetString();
    dialog.m_ofn.lpstrTitle = lpszTitle;
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    if (path.IsEmpty())
        return false;
    const int slash = path.ReverseFind(L'\\');
    // Told now rather than after every frame has rendered for nothing.
    if (slash > 0 && !FolderExists(path.Left(slash))) {
        ShowInfo(L"Failed");
        CUserPrompt::Ask(L"Cannot Create " + path);
        return false;
    }
    // Remembers the folder for next time: C:\Out\a.gif stores C:\Out. A path without a backslash
    // stores an empty text.
    CSettings::WriteString(L"Export", L"Path", slash >= 0 ? path.Left(slash) : CString());
    return true;
}

bool CExportAnimationDlg::EnsureFrames()
{
    if (m_frames.GetSize() == 0)
        RenderFrames();
    // The answer goes by the frames in the list, not by how the rendering ended.
    return m_frames.GetSize() > 0;
}

CGifAnimExport::Settings CExportAnimationDlg::GetGifSettings() const
{
    CGifAnimExport::Settings settings;
    settings.nProjectFps = m_nProjectFps;
    // The rate comes straight from its box, where empty text reads as 0, so it is raised to 1
    // here. The new size is passed on as it stands; OnExport has already checked it when resizing
    // is on.
    settings.nExportFps = std::max(m_nExportFps, 1);
    settings.bChangeFps = m_bChangeFps != 0;
    settings.fPlaybackSpeed = m_fSpeed;
    settings.bResize = m_bResize != 0;
    settings.nNewWidth = m_nNewWidth;
    settings.nNewHeight = m_nNewHeight;
    settings.nMethod = m_nMethod;
    settings.bSharpen = m_bSharpen != 0;
    settings.nSharpenStrength = m_nSharpenStrength;
    return settings;
}

void CExportAnimationDlg::ExportGifInternal()
{
    TakeValues();
    CString path;
    if (!AskSavePath(L"Animated GIF File (*.gif)|*.gif||", L"*.gif", L"Export Animated GIF", path))
        return;
    // Frames rendered now are coded on other threads while the later ones render.
    std::unique_ptr<CGifFrameCoder> ahead;
    // Coding ahead works only while frames are being rendered. With frames kept from a preview,
    // the pointer stays null and the exporter receives no coder.
    if (m_frames.GetSize() == 0) {
        const CGifAnimExport::Settings settings = GetGifSettings();
        ahead = std::make_unique<CGifFrameCoder>(settings, CGifAnimEncoder::kDefaultSampleFactor);
        // Only the frames the export will take: the loop transition moves the
        // first ones out of the list, and another rate steps over some.
        const int moved = m_bLoopable && m_nLoopFrames > 0 ? m_nLoopFrames : 0;
        CExportFrameStep walk(settings.nProjectFps, settings.nExportFps, settings.bChangeFps, settings.fPlaybackSpeed);
        walk.Begin();
        int wanted = 0;
        // Called for each frame written, with numbers from 1. With 10 frames moved, number 11
        // becomes entry 0 and the earlier ones are skipped. The walk and the wanted entry live on
        // inside the closure between calls: if the walk steps from 0 to 2, entry 1 is passed over
        // and entry 2 is coded.
        m_frameWritten = [coder = ahead.get(), moved, walk, wanted](int number, const CString& file,
                                                                    std::unique_ptr<CISImageEx> pixels) mutable {
            const int entry = number - 1 - moved;
            while (entry >= 0 && wanted < entry)
                wanted = walk.Next(wanted, INT_MAX);
            if (entry >= 0 && wanted == entry)
                coder->Add(file, std::move(pixels));
        };
    }
    const bool rendered = EnsureFrames();
    // The hook holds a plain pointer to the coder, so it is cleared before any return can destroy
    // the coder.
    m_frameWritten = nullptr;
    if (!rendered)
        return;
    // A render run by the exporter leaves the busy state; the export holds it again.
    EnterBusy();
    m_bAbort = 0;
    ResetPreviewPace();
    CStringArray frames;
    LosslessFrames(frames);
    // The dialog passes itself as the exporter's site, which receives the progress, frame size and
    // preview calls below. The coder must stay alive until this returns.
    CGifAnimExport::Export(path, frames, GetGifSettings(), *this, ahead.get());
    LeaveBusy();
}

// ------------------------------------------------------------ the GIF export's site

void CExportAnimationDlg::BeginProgress(int nCount)
{
    // Takes the old caption off the preview before the exporter starts counting up to nCount.
    SetPreviewStatus(CString());
    SetProgressRange(nCount);
}

void CExportAnimationDlg::SetProgress(int nPosition)
{
    SetProgressPos(nPosition);
}

void CExportAnimationDlg::SetFrameSize(int nWidth, int nHeight)
{
    // Replaces the document's canvas size with the one the exporter reports; later height and info
    // calculations use it.
    m_nFrameWidth = nWidth;
    m_nFrameHeight = nHeight;
}

void CExportAnimationDlg::ShowPreview(CISImageEx& image)
{
    if (m_preview.m_hWnd != nullptr && image.HasPixels())
        m_preview.SetImage(image.GetBits(), image.m_width, image.m_height, FALSE);
}

bool CExportAnimationDlg::PreviewDue()
{
    // Painting a frame in the preview costs more than rendering it: while
    // frames go by faster than a person follows them, some are not shown.
    const ULONGLONG now = m_pPlaybackClock->Now();
    // The flag lets the first frame through whatever the clock says. The time is noted only when a
    // frame is shown, so skipped frames do not push the next one further off.
    if (m_bPreviewShown && now - m_nPreviewShownAt < kPreviewMs)
        return false;
    m_bPreviewShown = true;
    m_nPreviewShownAt = now;
    return true;
}

void CExportAnimationDlg::ShowInfo(const CString& text)
{
    if (m_hWnd != nullptr)
        SetDlgItemText(kIdInfo, text);
}
