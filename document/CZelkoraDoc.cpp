/*
 * Holds a drawing's objects and groups, its canvas, new-object defaults and capture and export
 * settings, and carries the document from creation to closing. The constructor loads stored
 * settings and joins the shared undo limit; OnNewDocument then applies defaults and takes over a
 * caller, captured picture or package handed in through CAppServices. Deleting objects or groups
 * first offers them to SceneAside, then announces them, then frees them. Object ids link objects
 * to animation tracks, and the id methods here serve that link.
 */
#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "controls/CProgressDlg.h"
#include "core/CAppServices.h"
#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "document/CCanvasSize.h"
#include "document/CDocumentHost.h"
#include "document/CDragOutTrayHost.h"
#include "document/CFrameHost.h"
#include "document/CSceneAside.h"
#include "document/CUndoMemory.h"
#include "document/UndoKind.h"
#include "objects/CDefaultFontScope.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "resources/Resource.h"

// Lets the framework create the document from its runtime class, which needs the constructor
// without arguments.
IMPLEMENT_DYNCREATE(CZelkoraDoc, CDocument)

BEGIN_MESSAGE_MAP(CZelkoraDoc, CDocument)
    ON_COMMAND(ID_PACKAGE_UPDATE_CLOSE, OnPackageUpdateClose)
    ON_COMMAND(ID_PACKAGE_CANCEL, OnPackageCancel)
    ON_COMMAND(ID_FILE_SET_PRINT_SIZE, OnSetPrintSize)
    ON_COMMAND(ID_EDIT_COPY_ALL_DIB32, OnCopyAllDib)
    ON_COMMAND(ID_EDIT_COPY_ALL_PNG32, OnCopyAllPng)
    ON_COMMAND(ID_EDIT_COPY_ALL_FILE_HANDLE, OnCopyAllFileDrop)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_COPY_ALL_PNG32, ID_EDIT_COPY_ALL_FILE_HANDLE, OnUpdateCopyAll)
    ON_COMMAND(ID_PRODUCTION_NOTES, EditProductionNotes)
    ON_COMMAND(ID_RESAVE_STYLES, RenumberUserObjects)
    ON_COMMAND(ID_READ_PSD, ReadPsdFile)
    ON_COMMAND(ID_FILE_ANIMATION_EXPORT, OnExportAnimation)
    ON_COMMAND(ID_FILE_IMAGE_EXPORT, OnExportImage)
    ON_UPDATE_COMMAND_UI(ID_FILE_ANIMATION_EXPORT, OnUpdateExportAnimation)
    ON_COMMAND(ID_FILE_EXPORT_ILLUSTRATOR, OnExportIllustrator)
    ON_COMMAND(ID_FILE_EXPORT_SVG_PATHS, OnExportSvgPaths)
    ON_COMMAND(ID_FILE_PURE_VECTOR_EXPORT, OnPureVectorExport)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT_ILLUSTRATOR, OnUpdateExportPaths)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT_SVG_PATHS, OnUpdateExportPaths)
    ON_COMMAND(ID_FILE_EXPORT_LAYERED_PSD, OnExportLayeredPsd)
    ON_COMMAND(ID_FILE_MEGA_RENDER, OnMegaRenderExport)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT_LAYERED_PSD, OnUpdateExportPaths)
    ON_UPDATE_COMMAND_UI(ID_FILE_MEGA_RENDER, OnUpdateExportPaths)
    ON_COMMAND(ID_FILE_SAVE, OnSaveProject)
    ON_COMMAND(ID_FILE_SAVE_AS, OnSaveProjectAs)
    ON_COMMAND(ID_GENERAL_SETTINGS, OnGeneralSettings)
    ON_COMMAND(ID_EDIT_GUIDELINES, EditGuidelinesCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_GUIDELINES, OnUpdateEditGuidelines)
    ON_COMMAND(ID_EDIT_LOCK_GUIDELINES, OnLockGuidelines)
    ON_UPDATE_COMMAND_UI(ID_EDIT_LOCK_GUIDELINES, OnUpdateLockGuidelines)
    ON_COMMAND(ID_EDIT_SNAP_TO_GUIDELINES, OnSnapToGuidelines)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SNAP_TO_GUIDELINES, OnUpdateSnapToGuidelines)
    ON_COMMAND(ID_VIEW_SHOW_DYN_CANVAS, OnShowDynCanvas)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_DYN_CANVAS, OnUpdateShowDynCanvas)
    ON_COMMAND(ID_ANIMATION_CANVAS_COLOR, OnCanvasColor)
    ON_COMMAND(ID_CAPTURE_INCLUDE_CURSOR, OnIncludeCursor)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_INCLUDE_CURSOR, OnUpdateIncludeCursor)
    ON_COMMAND(ID_CAPTURE_CURSOR_S, OnCursorOptionS)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_CURSOR_S, OnUpdateCursorOptionS)
    ON_COMMAND(ID_CAPTURE_CURSOR_G, OnCursorOptionG)
    ON_UPDATE_COMMAND_UI(ID_CAPTURE_CURSOR_G, OnUpdateCursorOptionG)
    ON_COMMAND(ID_CAPTURE_SETTINGS, OnCaptureSettings)
    ON_COMMAND(ID_STARTUP_SETTINGS, OnStartupSettings)
    ON_COMMAND(ID_STATIC_CANVAS, OnStaticCanvas)
    ON_UPDATE_COMMAND_UI(ID_STATIC_CANVAS, OnUpdateStaticCanvas)
END_MESSAGE_MAP()

namespace {

// The capture settings: section, key and default, in the order of
// CaptureSettings::Values.
struct CaptureKey
{
    const wchar_t* section;
    const wchar_t* key;
    // Used for reading only; the write list in WriteCaptureSettings leaves it 0.
    int defaultValue;
};

const CaptureKey kCaptureKeys[] = {
    {L"Settings", L"JPG", 90},        {L"Settings", L"Border", 0},    {L"Settings", L"Butonize", 0},
    {L"Settings", L"Feather", 0},     {L"Settings", L"TightCrop", 0}, {L"Settings", L"Shadow", 0},
    {L"Settings", L"Sharpen", 0},     {L"Settings", L"MSharpen", 0},  {L"Settings", L"Resize", 0},
    {L"Settings", L"PhotoFilter", 0}, {L"Settings", L"DragType", 0},  {L"Resize", L"Type", 0},
    {L"Resize", L"Percent", 50},      {L"Resize", L"Width", 320},     {L"Resize", L"Height", 200},
    {L"Resize", L"Filter", 0},        {L"Settings", L"Resize2", 0},   {L"Resize", L"Type2", 0},
    {L"Resize", L"Percent2", 60},     {L"Resize", L"Width2", 320},    {L"Resize", L"Height2", 200},
    {L"Resize", L"Filter2", 0},       {L"Settings", L"Resize3", 0},   {L"Resize", L"Type3", 3},
    {L"Resize", L"Percent3", 70},     {L"Resize", L"Width3", 320},    {L"Resize", L"Height3", 200},
    {L"Resize", L"Filter3", 0},       {L"Sharpen", L"Value", 25},     {L"MSharpen", L"Value", 0},
    {L"Settings", L"Contrast", 0},    {L"Settings", L"Bright", 0},    {L"Settings", L"Boost", 0},
    {L"Settings", L"Gamma", 0},       {L"Settings", L"AutoLevel", 0}, {L"Settings", L"BW", 0},
    {L"Settings", L"Levels255", 255}, {L"Settings", L"Levels0", 0},   {L"Settings", L"Levels", 0},
    {L"Settings", L"IContrast", 0},   {L"Settings", L"IBright", 0},   {L"Settings", L"IBoost", 0},
    {L"Settings", L"Wait", 500},      {L"Settings", L"Shade", 0},     {L"Settings", L"Cursor", 0},
    {L"Settings", L"CursorS", 0},     {L"Settings", L"CursorG", 0},   {L"Settings", L"AllowFkeys", 1},
};
// Catches a missing or extra entry but not two swapped ones; the order has to be kept by hand.
static_assert(sizeof(kCaptureKeys) / sizeof(kCaptureKeys[0]) == CaptureSettings::kCount);

int Setting(LPCTSTR section, LPCTSTR key, int defaultValue)
{
    return CSettings::GetInt(section, key, defaultValue);
}

// Snapshots of large bitmap objects take their raw pixels: without a bound in
// bytes, the undo depth alone lets a few edits keep gigabytes.
const int kDefaultUndoMegabytes = 256;

ULONGLONG UndoMemoryLimitSetting()
{
    const int megabytes = Setting(L"Settings", L"UndoMemory", kDefaultUndoMegabytes);
    // Shifting by 20 turns megabytes into bytes: 256 gives 268435456. The cast comes first because
    // 2048 shifted as an int would already overflow. A zero or negative setting gives 0.
    return megabytes > 0 ? static_cast<ULONGLONG>(megabytes) << 20 : 0;
}

} // namespace

// The initializers give fixed starting values, and the body then fills the fields that have a
// stored setting. The canvas stays 0 by 0 here; GetStoredDefaults gives a new document its size.
CZelkoraDoc::CZelkoraDoc()
    : MegaRenderSetting(0), SubpictureEdit(0), ShowSubpictures(1), NPROn(0), NPRPenStrength(0.7f),
      NPRFillStrength(1.0f), NPRPenSize(1.0f), NPRPaperMode(0), NPRShakeTexture(1), NPRShakeShadow(1),
      NPRShadowPaint(0), NPRUsePaperShadow(1), NPRShakeCoef(100), NPRBlurTexture(0), NPRReserved(0),
      m_NPRUseLayertransp(1), NPRChangeWithSize(0), NPRMultistage(0), NPRMultiStageCoef(0), NPRPenColor(0),
      UseFColor(0), NPRTextOn(5), NPROverlapEnds(0), StoredValue3(0), StoredValue4(0), Capture{}, CaptureImage(nullptr),
      CaptureHeight(100), CaptureWidth(100), CaptureRaw(nullptr), CaptureRawWidth(0), CaptureRawHeight(0), TextFont{},
      EditingMode(1), StoredValue1(0), StoredValue2(1200), CallerWindow(nullptr), CallerItemId(0), ExportResizeSet(0),
      ExportResize1(0), ExportResize2(0), ExportResize3(1), ShowDynCanvas(1),
      MegaRenderActive(0), MegaRenderCanvas{100, 100}, NotesShowOnLoad(0), PasswordRefused(0), PackageEditor(0),
      GuidesLocked(0), SnapToGuides(1), PackageParentView(nullptr), PackageObject(nullptr),
      PackageParentWindow(nullptr), MegaRenderTextureMode(0), MegaRenderTranspMode(0), MegaRenderLevel(0),
      PackageFixedCanvas(0), PackageOpaque(0), PreviewBuffer(nullptr), UndoMemoryLimit(0), UndoSuspend(0),
      BitmapLayerVisible(0), BitmapLayerX(0), BitmapLayerY(0), BackgroundColor(0xFFFFFF), CanvasWidth(0),
      CanvasHeight(0), FrameRect(0, 0, 0, 0), FixedFrameSize(0), AnimationMode(1), ExportCrop(0), CanvasCrop(0),
      CropMarks(0), TimelineShown(1), LastObjectId(0), StartKind(0)
{
    // Object keys come from this generator.
    std::srand(static_cast<unsigned>(::GetTickCount()));
    ReadCaptureSettings();
    TextBold = Setting(L"Font", L"Bold", 0);
    TextItalic = Setting(L"Font", L"Italic", 0);
    TextSize = Setting(L"Font", L"Size", 11);
    TextAlign = Setting(L"Font", L"Align", 0);
    ExportType = Setting(L"Export", L"Type", 0);
    if (ExportType > 3)
        ExportType = 0;
    // The three colour values are stored as whole thousandths: 1000 reads as 1.0 and 850 as 0.85.
    ExportColorR = Setting(L"Color", L"Red", 1000) / 1000.0;
    ExportColorG = Setting(L"Color", L"Green", 1000) / 1000.0;
    ExportColorB = Setting(L"Color", L"Blue", 1000) / 1000.0;
    ExportQuality = Setting(L"Export", L"Qlt", 95);
    ExportSharpen = Setting(L"Export", L"Sharp", 0);
    ExportOption1 = 0;
    ExportOption2 = 0;
    ExportColors = Setting(L"Export", L"Colors", 0);
    ExportDither = Setting(L"Export", L"Dither", 2);
    ExportColorCount = Setting(L"Export", L"NumCol", 64);
    GridSpacing = Setting(L"Grid", L"Num", 20);
    EmbedTextures = Setting(L"Settings", L"STexture", 0);
    UndoDepth = Setting(L"Settings", L"Undo", 10);
    UndoMemoryLimit = UndoMemoryLimitSetting();
    // Joined last: if something above threw, the destructor would not run, and the shared list
    // would keep a pointer to a document that never came to be.
    CUndoMemory::Join(this);
}

CZelkoraDoc::~CZelkoraDoc()
{
    // Leaves before the lists are torn down, so the shared undo count no longer reaches a document
    // that is being destroyed.
    CUndoMemory::Leave(this);
    delete[] CaptureImage;
    delete[] CaptureRaw;
    DeleteObjects();
    DeleteGroups();
    ClearUndo();
    ClearRedo();
    delete[] PreviewBuffer;
}

void CZelkoraDoc::ReadCaptureSettings()
{
    for (int i = 0; i < CaptureSettings::kCount; ++i)
        Capture.Values[i] = Setting(kCaptureKeys[i].section, kCaptureKeys[i].key, kCaptureKeys[i].defaultValue);
    // Stored in hundredths, so the default 180 reads as 1.8. This is a separate value from the
    // Gamma entry in the table, which stays a whole number.
    Capture.Gamma = Setting(L"Settings", L"DGamma", 180) / 100.0;
    Capture.DibToClipboard = 1;
    Capture.QuickNote = 0;
    CDefaultFontScope::Read(TextFont);
}

void CZelkoraDoc::WriteCaptureSettings()
{
    // Written in this order; the two values kept outside the table are
    // marked by a null section.
    static const CaptureKey kWriteOrder[] = {
        {L"Settings", L"JPG", 0},        {L"Settings", L"Border", 0},    {L"Settings", L"Butonize", 0},
        {L"Settings", L"Feather", 0},    {L"Settings", L"TightCrop", 0}, {L"Settings", L"Shadow", 0},
        {L"Settings", L"Sharpen", 0},    {L"Settings", L"MSharpen", 0},  {L"Settings", L"DragType", 0},
        {L"Settings", L"Resize", 0},     {L"Resize", L"Type", 0},        {L"Resize", L"Percent", 0},
        {L"Resize", L"Width", 0},        {L"Resize", L"Height", 0},      {L"Resize", L"Filter", 0},
        {L"Settings", L"Resize2", 0},    {L"Resize", L"Type2", 0},       {L"Resize", L"Percent2", 0},
        {L"Resize", L"Width2", 0},       {L"Resize", L"Height2", 0},     {L"Resize", L"Filter2", 0},
        {L"Settings", L"Resize3", 0},    {L"Resize", L"Type3", 0},       {L"Resize", L"Percent3", 0},
        {L"Resize", L"Width3", 0},       {L"Resize", L"Height3", 0},     {L"Resize", L"Filter3", 0},
        {L"Sharpen", L"Value", 0},       {L"MSharpen", L"Value", 0},     {L"Settings", L"PhotoFilter", 0},
        {L"Settings", L"Contrast", 0},   {L"Settings", L"IContrast", 0}, {L"Settings", L"Bright", 0},
        {L"Settings", L"IBright", 0},    {L"Settings", L"Boost", 0},     {L"Settings", L"IBoost", 0},
        {L"Settings", L"Gamma", 0},      {L"Settings", L"AutoLevel", 0}, {nullptr, L"DGamma", 0},
        {L"Settings", L"BW", 0},         {L"Settings", L"Wait", 0},      {L"Settings", L"Shade", 0},
        {L"Settings", L"AllowFkeys", 0}, {L"Settings", L"Levels255", 0}, {L"Settings", L"Levels0", 0},
        {L"Settings", L"Levels", 0},     {nullptr, L"Dib", 0},           {L"Settings", L"Cursor", 0},
        {L"Settings", L"CursorS", 0},    {L"Settings", L"CursorG", 0},
    };
    for (const CaptureKey& entry : kWriteOrder) {
        if (entry.section == nullptr) {
            const bool gamma = std::wcscmp(entry.key, L"DGamma") == 0;
            // Rounded rather than cut: 1.15 times 100 comes out slightly below 115 in floating
            // point, and a plain cast would store 114.
            CSettings::WriteInt(L"Settings", entry.key,
                                gamma ? static_cast<int>(std::lround(Capture.Gamma * 100)) : Capture.DibToClipboard);
            continue;
        }
        // Finds the value by section and key, so this list may be ordered differently from the
        // table. Both parts are needed, as the key Value occurs under Sharpen and under MSharpen.
        // An entry without a match would be skipped silently.
        for (int i = 0; i < CaptureSettings::kCount; ++i) {
            if (std::wcscmp(kCaptureKeys[i].section, entry.section) == 0 &&
                std::wcscmp(kCaptureKeys[i].key, entry.key) == 0) {
                CSettings::WriteInt(entry.section, entry.key, Capture.Values[i]);
                break;
            }
        }
    }
    CSettings::WriteString(L"Font", L"Name", TextFont.lfFaceName);
    CSettings::WriteInt(L"Font", L"Bold", TextBold);
    CSettings::WriteInt(L"Font", L"Italic", TextItalic);
    CSettings::WriteInt(L"Font", L"Size", static_cast<int>(TextSize));
    CSettings::WriteInt(L"Font", L"Align", TextAlign);
}

// The caller owns the window and has to test the result, because a failed Create gives null. A
// null caption keeps the dialog's own.
std::unique_ptr<CProgressDlg> CZelkoraDoc::OpenProgressWindow(int count, LPCTSTR caption)
{
    auto progress = std::make_unique<CProgressDlg>();
    if (caption != nullptr)
        progress->m_strCaption = caption;
    progress->SetRange(0, count);
    if (!progress->Create(AfxGetMainWnd()))
        return nullptr;
    return progress;
}

// ------------------------------------------------------------ lifecycle

void CZelkoraDoc::DeleteObjects()
{
    // While an aside exists, the first call hands it the list and the objects live on, so no
    // notice goes out. Later calls get false and delete what has been read since.
    if (SceneAside != nullptr && SceneAside->TakeObjects())
        return;
    // Sent before the first delete, while the pointers in the list are still valid.
    TellObjectsGoing(Objects);
    // RemoveHead takes the pointer out before the object is destroyed, so the list never holds a
    // dead one.
    while (!Objects.IsEmpty())
        delete Objects.RemoveHead();
}

void CZelkoraDoc::DeleteGroups()
{
    // Asked separately from the objects: the aside tracks a first time for each list, so either
    // may be taken without the other.
    if (SceneAside != nullptr && SceneAside->TakeGroups())
        return;
    TellGroupsGoing(Groups);
    while (!Groups.IsEmpty())
        delete Groups.RemoveHead();
}

// In the MFC document model this also runs before a new or opened document is filled, so it has to
// cope with empty lists and leave the document usable.
void CZelkoraDoc::DeleteContents()
{
    CDocumentHost::Current().RefreshViewOfOtherDocument(this);
    // The bank belongs to the application, not to this document, and may not exist.
    if (CTextureBank* bank = CTextureBank::GetApplicationBank())
        bank->Clear();
    DeleteObjects();
    DeleteGroups();
    UpdateAllViews(nullptr, 0);
}

void CZelkoraDoc::TakeCallerLink()
{
    // Without a waiting caller nothing changes, StartKind included.
    if (CAppServices::m_hCallerWnd == nullptr)
        return;
    CallerWindow = CAppServices::m_hCallerWnd;
    CallerItemId = CAppServices::m_nCallerItem;
    // The link is taken once; left set, it would be claimed by the next new document as well.
    CAppServices::m_hCallerWnd = nullptr;
    CAppServices::m_nCallerItem = 0;
    StartKind = 2;
}

BOOL CZelkoraDoc::OnNewDocument()
{
    EditingMode = 1;
    // The base class goes first, and a refusal ends here before the stored defaults are applied.
    if (!CDocument::OnNewDocument())
        return FALSE;
    GetStoredDefaults();
    // Stays 3 when none of the steps below applies. A caller or captured picture makes it 2 and a
    // package makes it 1; the last step that applies wins.
    StartKind = 3;
    TakeCallerLink();
    bool capturedPicture = false;
    CDIBSection* captured = CAppServices::m_pCapturedPicture;
    if (captured != nullptr) {
        // The shared pointer is cleared and the picture handed to a unique_ptr, so it is freed
        // once on each path, also when it is empty or a later call throws.
        CAppServices::m_pCapturedPicture = nullptr;
        std::unique_ptr<CDIBSection> owned(captured);
        if (!owned->IsEmpty()) {
            // Replaces the size read by GetStoredDefaults, so that call has to stay above.
            CanvasWidth = owned->m_nWidth;
            CanvasHeight = owned->m_nHeight;
            // The document's list already owns the new object, so it is filled in place and not
            // deleted here.
            CDrawObject* object = InsertNewObject();
            object->Image.CopyFrom(owned.get());
            object->BitmapWidth = owned->m_nWidth;
            object->BitmapHeight = owned->m_nHeight;
            object->InitAsBitmap(CPoint(0, 0));
            capturedPicture = true;
        }
        StartKind = 2;
    }
    if (CAppServices::m_pPackageSourceView != nullptr && CAppServices::m_pPackageObject != nullptr) {
        PackageParentView = CAppServices::m_pPackageSourceView;
        PackageObject = CAppServices::m_pPackageObject;
        PackageParentWindow = PackageParentView->GetSafeHwnd();
        // The package fields above are set before the build. The shared pointers are cleared after
        // it, so the next new document does not become a package document too.
        BuildPackageDocument();
        CAppServices::m_pPackageSourceView = nullptr;
        CAppServices::m_pPackageObject = nullptr;
        TellViews(DocumentHint::CanvasSizeChanged);
        StartKind = 1;
        CFrameHost::Current().ShowToolBars(true);
        UpdateAllViews(nullptr, 0);
    }
    // Comes after the picture or package is in place, so the starting content is complete when the
    // history begins.
    StartUndoHistory();
    // A captured picture exists nowhere else; an empty page loses nothing.
    SetModifiedFlag(capturedPicture ? TRUE : FALSE);
    return TRUE;
}

void CZelkoraDoc::OnCloseDocument()
{
    WriteCaptureSettings();
    if (TimelineShown)
        TellViews(DocumentHint::StopPlayback);
    CFrameHost::Current().SetTimelineDocument(nullptr, nullptr, -1);
    // Has to stay last: the base class closes the views and, with automatic deletion on, deletes
    // this document, so no member may be touched afterwards. The settings, playback and timeline
    // are dealt with above for that reason.
    CDocument::OnCloseDocument();
}

BOOL CZelkoraDoc::SaveModified()
{
    // A document that was never saved and holds nothing has nothing to lose.
    if (!IsModified() || (Objects.IsEmpty() && GetPathName().IsEmpty()))
        return TRUE;
    CString name = GetPathName();
    // The name in the question is the path, or else the title, or else the framework's text for an
    // untitled document.
    if (name.IsEmpty())
        name = GetTitle().IsEmpty() ? AfxLoadFrameworkString(AFX_IDS_UNTITLED) : GetTitle();
    switch (CUserPrompt::Ask(AfxFormatFrameworkString1(AFX_IDP_ASK_TO_SAVE, name), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // Passes on the outcome of the save, so a save that reports FALSE also stops the closing.
        return DoFileSave();
    case IDNO:
        return TRUE;
    // Cancel and unexpected answers both keep the document open.
    default:
        return FALSE;
    }
}

void CZelkoraDoc::SetModifiedFlag(BOOL bModified)
{
    // Read before the base call overwrites the old state. Both sides are reduced to true or false
    // because a BOOL may hold other nonzero numbers, and 1 against 2 is no change.
    const bool changed = (IsModified() != FALSE) != (bModified != FALSE);
    CDocument::SetModifiedFlag(bModified);
    // The frames' titles and the tab carry the change mark.
    if (changed)
        UpdateFrameCounts();
}

// ------------------------------------------------------------ object list

CDrawObject* CZelkoraDoc::InsertNewObject()
{
    // Held by a unique_ptr until the list has it, so a throw on the way does not leak it. From
    // then on the document owns the object and the returned pointer is for filling it in. Just the
    // tail is examined: a lens flare lower in the list does not hold the new object back.
    auto object = std::make_unique<CDrawObject>();
    ApplyNewObjectDefaults(object.get());
    // A lens flare in front stays in front.
    if (!Objects.IsEmpty() && Objects.GetTail()->IsLensFlare())
        Objects.InsertBefore(Objects.GetTailPosition(), object.get());
    else
        Objects.AddTail(object.get());
    return object.release();
}

void CZelkoraDoc::GetStoredDefaults()
{
    FrameRect.SetRect(0, 0, 0, 0);
    FixedFrameSize = 0;
    AnimationMode = 1;
    CanvasWidth = Setting(L"Settings", L"DefWidth", 600);
    CanvasHeight = Setting(L"Settings", L"DefHeight", 400);
    BackgroundColor = static_cast<COLORREF>(Setting(L"Settings", L"DefColor", 0xFFFFFF));
    ShowDynCanvas = Setting(L"Settings", L"ShowDynCanvas", 1);
    EmbedTextures = Setting(L"Settings", L"STexture", 0);
    // Filling in defaults is no edit, so the change mark is cleared again.
    SetModifiedFlag(FALSE);
}

void CZelkoraDoc::EnterEditingMode()
{
    // Playback is stopped before the mode changes. The general view update comes last, when mode,
    // panes and toolbars are settled.
    if (TimelineShown)
        TellViews(DocumentHint::StopPlayback);
    EditingMode = 1;
    TellViews(DocumentHint::CanvasSizeChanged);
    if (TimelineShown)
        CFrameHost::Current().ShowTimelinePane();
    CFrameHost::Current().ShowToolBars(true);
    CDragOutTrayHost::Current().FollowEditingMode(EditingMode);
    UpdateAllViews(nullptr, 0);
}

void CZelkoraDoc::PrepareTexturesForSave()
{
    CTextureBank* bank = CTextureBank::GetApplicationBank();
    if (bank == nullptr)
        return;
    // Mark and sweep: old marks are cleared, each object marks the names it uses, and the bank
    // then sweeps the unused entries. An object field that newly refers to the bank has to be
    // marked here too, or its texture counts as unused.
    bank->ClearUsedMarks();
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        const CDrawObject* object = Objects.GetNext(pos);
        bank->MarkUsed(object->sTextureName, object->TranspType, object->NPRPen, object->NPRPaper);
    }
    bank->SweepUnused();
}

// ------------------------------------------------------------ small operations

void CZelkoraDoc::SetCanvasSize(int width, int height)
{
    // Takes both sides as given; ClampCanvasSize is the separate step that brings them into range.
    CanvasWidth = width;
    CanvasHeight = height;
}

void CZelkoraDoc::ClampCanvasSize()
{
    // A side below the range is damage and takes a usual size; one above is cut.
    auto clamp = [](int& size) {
        // Sides equal to either limit are kept.
        if (size > CCanvasSize::kLargestSide)
            size = CCanvasSize::kLargestSide;
        else if (size < CCanvasSize::kSmallestSide)
            size = 400;
    };
    // Each side is judged alone, so the proportions can change.
    clamp(CanvasWidth);
    clamp(CanvasHeight);
}

void CZelkoraDoc::CenterBitmapLayer()
{
    if (BitmapLayer.IsEmpty())
        return;
    // A layer larger than the canvas gets a negative offset and hangs over on both sides: canvas
    // width 400 and layer width 600 give -100.
    BitmapLayerX = (CanvasWidth - BitmapLayer.m_nWidth) / 2;
    BitmapLayerY = (CanvasHeight - BitmapLayer.m_nHeight) / 2;
}

void CZelkoraDoc::ShowAllObjects()
{
    // Changes just the flags; redrawing and the change mark are left to the caller.
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr)
        Objects.GetNext(pos)->Hidden = 0;
}

void CZelkoraDoc::ApplyNewObjectDefaults(CDrawObject* object) const
{
    // One document switch, NPROn, sets both the fill and the pen flag, reduced to 0 or 1. The
    // other defaults are copied as they are, so a newly introduced default reaches objects only
    // when it is added here.
    object->NPR_Fill_on = NPROn != 0 ? 1 : 0;
    object->NPR_Pen_on = NPROn != 0 ? 1 : 0;
    object->NPRPen = NPRPen;
    object->NPRPaper = NPRPaper;
    object->NPRPenStrength = NPRPenStrength;
    object->NPRFillStrength = NPRFillStrength;
    object->NPRPenSize = NPRPenSize;
    object->NPRPaperMode = NPRPaperMode;
    object->NPRShakeTexture = NPRShakeTexture;
    object->NPRShakeShadow = NPRShakeShadow;
    object->NPRShadowPaint = NPRShadowPaint;
    object->NPRUsePaperShadow = NPRUsePaperShadow;
    object->NPRShakeCoef = NPRShakeCoef;
    object->NPRBlurTexture = NPRBlurTexture;
    object->NPRReserved = NPRReserved;
    object->m_NPRUseLayertransp = m_NPRUseLayertransp;
    object->NPRChangeWithSize = NPRChangeWithSize;
    object->NPRMultistage = NPRMultistage;
    object->NPRMultiStageCoef = NPRMultiStageCoef;
    object->NPRPenColor = NPRPenColor;
    object->UseFColor = UseFColor;
    object->NPRTextOn = NPRTextOn;
    object->NPROverlapEnds = NPROverlapEnds;
}

void CZelkoraDoc::PurgeOrphanTracks()
{
    if (Animation.GetTrackCount() == 0)
        return;
    CArray<int, int> ids;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        const int id = Objects.GetNext(pos)->ObjectId;
        // Id 0 marks an object without a link to a track, so it is left out: ids 4, 0 and 7 hand
        // over 4 and 7.
        if (id != 0)
            ids.Add(id);
    }
    Animation.PurgeTracks(ids);
}

void CZelkoraDoc::ClearObjectId(int id)
{
    // Without tracks the method does nothing, and the objects keep their ids.
    if (Animation.GetTrackCount() == 0)
        return;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        // The search does not stop at the first match, so objects sharing the id are cleared
        // together. The track itself is not removed here.
        if (object->ObjectId == id)
            object->ObjectId = 0;
    }
}

CRect CZelkoraDoc::RemoveObjectGetRect(CDrawObject* object)
{
    // Null or an object outside the list gives an empty rectangle, and nothing is deleted.
    POSITION pos = object != nullptr ? Objects.Find(object) : nullptr;
    if (pos == nullptr)
        return CRect(0, 0, 0, 0);
    // Measured while the object still exists, shadow included, so the caller can redraw the area
    // it covered.
    const CRect rect = object->AddShadowExtent(object->GetUpdateRect());
    // The notice takes a list, so the single object gets a temporary one. That list does not own
    // it; the object is deleted once, below.
    CDrawObjectList going;
    going.AddTail(object);
    TellObjectsGoing(going);
    Objects.RemoveAt(pos);
    delete object;
    return rect;
}

void CZelkoraDoc::ClearDocument()
{
    // Empties the content and its history; the canvas size and the new-object defaults are not
    // reset here.
    DeleteObjects();
    DeleteGroups();
    ClearUndo();
    ClearRedo();
    delete[] PreviewBuffer;
    // The document lives on after this call, and its destructor deletes the buffer again, which is
    // harmless only for a null pointer.
    PreviewBuffer = nullptr;
    UpdateAllViews(nullptr, 0);
}

CString CZelkoraDoc::RememberSavedFile(const CString& path)
{
    CDocumentHost::Current().RememberSavedFile(path);
    // The answer is an empty string whatever the path; the path itself goes to the host.
    return CString();
}

void CZelkoraDoc::SetCaptureText(const CString& text)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Gives a line feed a carriage return unless it already follows one, so a lone line feed
        // becomes a pair and an existing pair is not doubled. The test for position 0 comes first,
        // as there is no character before it to look at. A lone carriage return stays as it is.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            result += L'\r';
        result += text[i];
    }
    CaptureCaption = result;
}
