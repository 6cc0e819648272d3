/*
 * Writes a project to an archive and reads it back through one entry, Serialize, which picks
 * StoreProject or LoadProject by the archive's direction. The two sides mirror each other: header,
 * canvas, objects, frame and groups, then blocks led by markers. The stream carries no field
 * names, so a value added or moved on one side needs the same change on the other. Loading renders
 * the objects once their records are read, then takes the optional blocks as far as the file has
 * them, and only then checks the password, because the note holding it arrives with those blocks.
 */
#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "controls/CProgressDlg.h"
#include "core/CAppServices.h"
#include "core/CMissingTextures.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "document/CFrameHost.h"
#include "document/CPasswordDlg.h"
#include "imaging/CBandWorkers.h"
#include "imaging/CPictureReads.h"
#include "platform/classlib/ArchiveBlob.h"
#include "objects/CDrawObject.h"
#include "objects/CTextureBank.h"

namespace {

// Stands before each block of the current form. Loading compares markers only with the end value
// and, right after the groups, the obsolete one, so another value is also taken as the start of a
// block.
constexpr int kBlockMarker = 0;
// May stand wherever a block's marker would, so a file can end after the groups or between blocks;
// it also closes the new-object defaults.
constexpr int kEndMarker = -1;
constexpr int kObsoleteMarker = -2;

[[noreturn]] void ThrowDamaged(CArchive& ar)
{
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

// A count of items that follow; a negative one only comes from damaged data.
int ReadCount(CArchive& ar)
{
    int count = 0;
    ar >> count;
    if (count < 0)
        ThrowDamaged(ar);
    return count;
}

void StoreIntList(CArchive& ar, const CArray<int, int>& list)
{
    // The list size is pointer-sized; the cast keeps the stored count at the four bytes ReadCount
    // takes back, on 64-bit builds too.
    ar << static_cast<int>(list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ar << list[i];
}

void LoadIntList(CArchive& ar, CArray<int, int>& list)
{
    // Emptied first, so that loading replaces the list and does not append to it.
    list.RemoveAll();
    const int count = ReadCount(ar);
    for (int i = 0; i < count; ++i) {
        int value = 0;
        ar >> value;
        list.Add(value);
    }
}

void StoreStringList(CArchive& ar, const CStringArray& list)
{
    ar << static_cast<int>(list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ar << list[i];
}

void LoadStringList(CArchive& ar, CStringArray& list)
{
    list.RemoveAll();
    const int count = ReadCount(ar);
    for (int i = 0; i < count; ++i) {
        CString text;
        ar >> text;
        list.Add(text);
    }
}

void StatusText(LPCTSTR text)
{
    CFrameHost::Current().SetStatusText(kStatusPaneMessage, text);
}

void Inform(LPCTSTR text)
{
    CUserPrompt::Ask(text, MB_OK | MB_ICONINFORMATION);
}

// Whether an object's render uses the object alone, so that several may
// render side by side: a bitmap without the application's textures (whose
// bank and missing-texture messages belong to the user-interface thread),
// looks, lens or package.
bool RendersOnItsOwn(const CDrawObject& object)
{
    auto none = [](const CString& name) { return name.IsEmpty() || name == L"None.jpg"; };
    const CString& texture = object.sTextureName;
    const bool plainTexture = texture.IsEmpty() || texture == L"No Texture.bmp" || texture == L"Linear Gradient.tmb" ||
                              texture == L"Radial Gradient.tmb" || texture == L"Burst Gradient.tmb";
    // A map counts only while its effect is on: an object with LightsOn 0 and a named BumpTexture
    // still qualifies, but with LightsOn 1 it renders in turn. A new render feature that touches
    // shared state needs a condition here.
    return object.IsBitmap() && plainTexture && object.TransparencyValue == 0 && object.DovuzAType == 0 &&
           (object.LightsOn == 0 || none(object.BumpTexture)) &&
           (object.SurfaceStrength <= 0 || none(object.SurfaceTexture)) && !object.IsNPREnabled() &&
           object.FBF_ID == 0 && object.PackageLength == 0 && !object.ButtonState1 && !object.ButtonState2 &&
           !object.IsBorderLens() && !object.IsLensFlare() && !object.IsXRay();
}

// Renders the objects just read: those that render on their own side by side
// on every core, the others in turn; the status text and the progress window
// count them as they are done. A failure of any is thrown here.
void RenderReadObjects(const std::vector<CDrawObject*>& objects, CProgressDlg* progress)
{
    const int count = static_cast<int>(objects.size());
    int done = 0;
    // Counts both groups against one total: with five objects, three of them side by side, the
    // workers' reports give 1 to 3 and the later loop 4 and 5. The counter is a plain int, so this
    // must not run on two threads at once.
    auto tell = [&] {
        ++done;
        CString text;
        text.Format(L"Rendering object %d of %d", done, count);
        StatusText(text);
        if (progress != nullptr && progress->GetSafeHwnd() != nullptr) {
            progress->SetPos(done);
            ::RedrawWindow(progress->GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    };
    std::vector<CDrawObject*> sideBySide;
    std::vector<CDrawObject*> inTurn;
    for (CDrawObject* object : objects)
        (RendersOnItsOwn(*object) ? sideBySide : inTurn).push_back(object);
    // One slot per object: each call writes only its own index, so the workers need no lock. The
    // vector must not change size while they run.
    std::vector<std::exception_ptr> failures(sideBySide.size());
    CBandWorkers::Run(
        static_cast<int>(sideBySide.size()),
        [&](int i) {
            // The exception is caught here and kept, so that it can be thrown again after the
            // whole run and the other objects still get their render.
            try {
                sideBySide[static_cast<size_t>(i)]->RenderAsRead();
            } catch (...) {
                failures[static_cast<size_t>(i)] = std::current_exception();
            }
        },
        [&](int first, int end) {
            // The range is half open: first 4 and end 7 report three objects.
            for (int i = first; i < end; ++i)
                tell();
        });
    std::exception_ptr failure;
    for (std::exception_ptr& f : failures) {
        if (f == nullptr)
            continue;
        if (failure == nullptr) {
            failure = f;
            continue;
        }
        // Only the first is reported; the class library's others are let go.
        try {
            // Class library exceptions are thrown as heap pointers, and dropping the exception_ptr
            // would not free the object; rethrowing is the way to reach the pointer and call
            // Delete.
            std::rethrow_exception(f);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {}
    }
    // Thrown before the second loop, so after a failure none of the objects kept for rendering in
    // turn is started.
    if (failure != nullptr)
        std::rethrow_exception(failure);
    for (CDrawObject* object : inTurn) {
        object->RenderAsRead();
        tell();
    }
}

// The embedded textures go to and come from the application's bank; without
// one (a document handled outside the program) a scratch bank keeps the
// record's bytes in step.
void SerializeTextureBank(CArchive& ar)
{
    if (CTextureBank* bank = CTextureBank::GetApplicationBank()) {
        bank->Serialize(ar);
        return;
    }
    // The record must pass through the archive even when nobody wants its textures, or the fields
    // after it would be read from the wrong place.
    CTextureBank scratch;
    scratch.Serialize(ar);
}

} // namespace

void CZelkoraDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        StoreProject(ar);
    else
        LoadProject(ar);
}

// ------------------------------------------------------------ store

void CZelkoraDoc::StoreProject(CArchive& ar)
{
    // Both passes change the objects themselves, so they finish for the whole list before the
    // first byte is written.
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr)
        Objects.GetNext(pos)->StoreSubpicture();
    pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        if (object->IsBitmap())
            object->FitBitmapToBox(FALSE);
    }

    ar << CString(CAppServices::kCurrentMagic);
    const int withPreview = CAppServices::m_bStorePreview != 0 ? 1 : 0;
    ar << withPreview;
    if (withPreview) {
        // A buffer prepared beforehand is used once: it is written, freed and cleared, so the next
        // save without a new one fills its own preview. Both branches write exactly kPreviewSize
        // bytes, the length loading skips.
        if (PreviewBuffer != nullptr) {
            ar.Write(PreviewBuffer, kPreviewSize);
            delete[] PreviewBuffer;
            PreviewBuffer = nullptr;
        } else {
            std::vector<BYTE> preview(kPreviewSize);
            FillPreview(preview.data());
            ar.Write(preview.data(), kPreviewSize);
        }
    }
    // EmbedTextures goes out before the bank because loading reads it to know whether a bank
    // record follows.
    ar << CanvasWidth << CanvasHeight << static_cast<int>(BackgroundColor) << EmbedTextures;
    if (EmbedTextures)
        SerializeTextureBank(ar);
    ar << static_cast<int>(Objects.GetCount());
    pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        // The key is not left to the object's own record; each reader takes it first and then
        // calls SerializeObject, with 1 where storing passes 0.
        ar << object->Key;
        object->SerializeObject(ar, 0);
    }
    ar << FrameRect.left << FrameRect.top << FrameRect.right << FrameRect.bottom;
    // Two switches share one number: 1 for the fixed frame, 2 for animation, 3 for both.
    ar << ((FixedFrameSize ? 1 : 0) | (AnimationMode ? 2 : 0));
    ar << static_cast<int>(Groups.GetCount());
    pos = Groups.GetHeadPosition();
    while (pos != nullptr)
        Groups.GetNext(pos)->Serialize(ar);

    // Block A: bitmap layer, guides, image export settings.
    ar << kBlockMarker;
    BitmapLayer.Serialize(ar);
    ar << (BitmapLayerVisible ? 1 : 0) << BitmapLayerX << BitmapLayerY;
    // Packed as above: snapping is bit 0 and the lock bit 1, so locked guides without snapping
    // store 2.
    ar << ((SnapToGuides ? 1 : 0) | (GuidesLocked ? 2 : 0));
    StoreIntList(ar, VerticalGuides);
    StoreIntList(ar, HorizontalGuides);
    ar << ExportFileName << ExportType << ExportColorR << ExportColorG << ExportColorB << ExportQuality << ExportSharpen
       << ExportOption1 << ExportOption2 << ExportColors << ExportDither << ExportColorCount << GridSpacing;
    // Block B: notes.
    ar << kBlockMarker;
    ar << NotesAuthor << NotesProject << NotesLegal << NotesVersion << NotesDate << NotesText << NotesShowOnLoad;
    ar << ExportResizeSet << ExportResize1 << ExportResize2 << ExportResize3;
    // Block C: Mega-Render.
    ar << kBlockMarker;
    ar << MegaRenderLevel << MegaRenderTextureMode << MegaRenderTranspMode;
    StoreStringList(ar, MegaRenderTextureList);
    StoreStringList(ar, MegaRenderTranspList);
    // Block D: obsolete records, none.
    ar << kBlockMarker << 0;
    // Block E: carried values.
    ar << kBlockMarker << StoredValue1 << StoredValue2;
    // Block F: new-object defaults.
    ar << kBlockMarker;
    SerializeNewObjectDefaults(ar);
    ar << StoredValue4;
    // Block G: animation and scenes.
    ar << kBlockMarker;
    Animation.Serialize(ar);
    ar << MegaRenderSetting;
    Scenes.Serialize(ar);
    ar << kEndMarker;

    // Writing changed no object: what the user had selected stays selected.
    TellViews(DocumentHint::KeepSelection);
}

// Carries its own small ending after the fixed fields: either the end marker at once, or another
// value followed by UseFColor and the end marker. Storing writes the longer form, with 255 in
// front.
void CZelkoraDoc::SerializeNewObjectDefaults(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << StoredValue3 << NPROn << NPRPen << NPRPaper << NPRPenStrength << NPRFillStrength << NPRPenSize
           << NPRPaperMode << NPRShakeTexture << NPRShakeShadow << NPRShadowPaint << NPRUsePaperShadow << NPRPenColor
           << NPRTextOn << NPROverlapEnds << NPRShakeCoef << NPRBlurTexture << NPRReserved << m_NPRUseLayertransp
           << NPRChangeWithSize << NPRMultistage << NPRMultiStageCoef;
        ar << 255 << UseFColor << kEndMarker;
        return;
    }
    ar >> StoredValue3 >> NPROn >> NPRPen >> NPRPaper >> NPRPenStrength >> NPRFillStrength >> NPRPenSize >>
        NPRPaperMode >> NPRShakeTexture >> NPRShakeShadow >> NPRShadowPaint >> NPRUsePaperShadow >> NPRPenColor >>
        NPRTextOn >> NPROverlapEnds >> NPRShakeCoef >> NPRBlurTexture >> NPRReserved >> m_NPRUseLayertransp >>
        NPRChangeWithSize >> NPRMultistage >> NPRMultiStageCoef;
    // Older writers kept the pen colour switch in the pen colour itself.
    UseFColor = NPRPenColor == -1 ? 1 : (NPRPenColor == -2 ? 2 : 0);
    int marker = 0;
    ar >> marker;
    // This end marker closes only the defaults record; the caller goes on reading StoredValue4.
    if (marker == kEndMarker)
        return;
    int end = 0;
    ar >> UseFColor >> end;
}

// ------------------------------------------------------------ load

void CZelkoraDoc::LoadProject(CArchive& ar)
{
    // Runs before the header is checked, so the undo and redo steps are gone even when the file is
    // then refused.
    ClearUndo();
    ClearRedo();
    CMissingTextures::Clear();

    CString magic;
    ar >> magic;
    if (magic.Find(L"VIDIRAR") != 0) {
        Inform(L"This is not a valid project file");
        return;
    }
    // The character after the seven-letter prefix is the version. A bare prefix gives zero, which
    // matches no known version and ends in the notice below.
    const wchar_t version = magic.GetLength() > 7 ? magic[7] : L'\0';
    if (version == L'5') {
        // Only version 5 has the preview switch; W, 3 and 4 go straight on to the canvas fields.
        // The preview's bytes are read just to move past them.
        int withPreview = 0;
        ar >> withPreview;
        if (withPreview)
            ReadArchiveBlob(ar, kPreviewSize);
    } else if (version != L'W' && version != L'3' && version != L'4') {
        Inform(L"This file was probably created with newer version of the software.");
        CanvasWidth = 640;
        CanvasHeight = 480;
        BackgroundColor = 0xFFFFFF;
        return;
    }

    int background = 0;
    ar >> CanvasWidth >> CanvasHeight >> background >> EmbedTextures;
    BackgroundColor = static_cast<COLORREF>(background);
    if (EmbedTextures) {
        StatusText(L"Reading textures...");
        SerializeTextureBank(ar);
    }
    if (!Objects.IsEmpty())
        Inform(L"Document is Not Empty");

    const int count = ReadCount(ar);
    StatusText(L"Rendering documents, please wait...");
    std::unique_ptr<CProgressDlg> progress = OpenProgressWindow(count, nullptr);
    {
        // The pictures unpack on every core while the records are read; the
        // objects render once all are read, side by side where they can.
        CPictureReads reads(ar);
        std::vector<CDrawObject*> read;
        // The count comes from the file, so the advance reservation stops at 65536 entries; a
        // longer list still loads, with the vector growing as it goes.
        read.reserve(static_cast<size_t>(std::min(count, 1 << 16)));
        for (int i = 1; i <= count; ++i) {
            auto object = std::make_unique<CDrawObject>();
            ar >> object->Key;
            object->SerializeObject(ar, 1);
            // Keeps the highest number met: ids 4, 9 and 7 leave at least 9, whatever their order
            // in the file.
            LastObjectId = std::max(LastObjectId, object->ObjectId);
            // The list takes the pointer while the unique_ptr still owns it, so a throwing AddTail
            // leaks nothing. After that the document's list is the owner, and the read vector only
            // borrows.
            Objects.AddTail(object.get());
            read.push_back(object.release());
        }
        // Must come before rendering, which needs the unpacked pictures.
        reads.Settle();
        RenderReadObjects(read, progress.get());
    }
    int flags = 0;
    ar >> FrameRect.left >> FrameRect.top >> FrameRect.right >> FrameRect.bottom >> flags;
    // Tests bit 0 of the stored flags: 1 and 3 mean a fixed frame, 0 and 2 do not.
    FixedFrameSize = flags == 1 || flags == 3 ? 1 : 0;
    AnimationMode = 1;

    DeleteGroups();
    const int groupCount = ReadCount(ar);
    for (int i = 0; i < groupCount; ++i) {
        auto group = std::make_unique<CGroup>();
        group->Serialize(ar);
        Groups.AddTail(group.release());
    }
    if (groupCount > 0)
        UpdateGroupBounds();

    int marker = 0;
    ar >> marker;
    // The marker is consumed here, so both readers start at the first field behind it. An end
    // marker means that nothing follows the groups.
    if (marker == kObsoleteMarker)
        LoadObsoleteForm(ar);
    else if (marker != kEndMarker)
        LoadOptionalBlocks(ar);

    // The text searched is NotesLegal, which block B fills, so this cannot move ahead of the
    // blocks. By now the document is fully loaded, hence DeleteContents on refusal.
    if (!CheckPassword()) {
        progress.reset();
        DeleteContents();
        PasswordRefused = 1;
        return;
    }

    if (groupCount > 0)
        UpdateGroupBounds();
    if (AnimationMode) {
        TimelineShown = 1;
        CFrameHost::Current().ShowTimelinePane();
    }
    StatusText(L"Finished...");
    progress.reset();

    // This pass follows the optional blocks because they read Animation; the locks set here then
    // go into the loaded state.
    bool buttons = false;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        const CDrawObject* object = Objects.GetNext(pos);
        if (object->ButtonState1 || object->ButtonState2)
            buttons = true;
        if (object->Unselectable)
            Animation.SetCanvasLocked(object->ObjectId, 1);
    }
    if (buttons)
        CDocumentHost::Current().ShowButtonObjectPane();
}

// Blocks A to G after the groups; false when a -1 marker ended the file.
bool CZelkoraDoc::LoadOptionalBlocks(CArchive& ar)
{
    int marker = 0;
    // Block A has no marker test here, since LoadProject has already taken its marker.
    BitmapLayer.Serialize(ar);
    int visible = 0;
    int guideFlags = 0;
    ar >> visible >> BitmapLayerX >> BitmapLayerY >> guideFlags;
    // The stored number is reduced to 0 or 1. In the guide flags below, 3 turns on both switches
    // and 2 only the lock.
    BitmapLayerVisible = visible != 0 ? 1 : 0;
    SnapToGuides = guideFlags & 1;
    GuidesLocked = (guideFlags >> 1) & 1;
    LoadIntList(ar, VerticalGuides);
    LoadIntList(ar, HorizontalGuides);
    ar >> ExportFileName >> ExportType >> ExportColorR >> ExportColorG >> ExportColorB >> ExportQuality >>
        ExportSharpen >> ExportOption1 >> ExportOption2 >> ExportColors >> ExportDither >> ExportColorCount >>
        GridSpacing;

    ar >> marker;
    if (marker == kEndMarker)
        return false;
    ar >> NotesAuthor >> NotesProject >> NotesLegal >> NotesVersion >> NotesDate >> NotesText >> NotesShowOnLoad;
    ar >> ExportResizeSet >> ExportResize1 >> ExportResize2 >> ExportResize3;

    // Cleared before the marker is tested, so a file that ends after the notes leaves both lists
    // empty and not with earlier entries.
    MegaRenderTextureList.RemoveAll();
    MegaRenderTranspList.RemoveAll();
    ar >> marker;
    if (marker == kEndMarker)
        return false;
    ar >> MegaRenderLevel >> MegaRenderTextureMode >> MegaRenderTranspMode;
    LoadStringList(ar, MegaRenderTextureList);
    LoadStringList(ar, MegaRenderTranspList);

    ar >> marker;
    if (marker == kEndMarker)
        return false;
    const int records = ReadCount(ar);
    // Storing writes a count of 0, but a file may hold records; each is read in full, four
    // numbers, two strings and two numbers, to reach the next marker.
    for (int i = 0; i < records; ++i) {
        int values[4] = {};
        CString first, second;
        int a = 0, b = 0;
        ar >> values[0] >> values[1] >> values[2] >> values[3] >> first >> second >> a >> b;
    }

    ar >> marker;
    if (marker == kEndMarker)
        return false;
    ar >> StoredValue1 >> StoredValue2;

    ar >> marker;
    if (marker == kEndMarker)
        return false;
    SerializeNewObjectDefaults(ar);
    ar >> StoredValue4;

    ar >> marker;
    if (marker == kEndMarker)
        return false;
    // Same order as in StoreProject: animation, setting, scenes. The closing marker is read but
    // not compared, and LoadProject does not use the result.
    Animation.Serialize(ar);
    int end = 0;
    ar >> MegaRenderSetting;
    Scenes.Serialize(ar);
    ar >> end;
    return true;
}

// The earliest writers' block after the groups: read and dropped.
void CZelkoraDoc::LoadObsoleteForm(CArchive& ar)
{
    int ignored[3] = {};
    ar >> ignored[0] >> ignored[1] >> ignored[2];
    const int lists = ReadCount(ar);
    for (int list = 0; list < lists; ++list) {
        const int count = ReadCount(ar);
        for (int i = 0; i < count; ++i) {
            CString key;
            ar >> key;
            // A fresh object for each record, destroyed at the end of the pass; it only moves the
            // archive forward and never joins Objects.
            CDrawObject scratch;
            scratch.SerializeObject(ar, 1);
        }
    }
    int end = 0;
    ar >> end;
}

// The user's own lock: "PWD:" in the (c) note, up to a following "LOCK:".
// The typed text and the password are compared without regard to case.
bool CZelkoraDoc::CheckPassword()
{
    // For "(c) PWD:RoseLOCK: 2" the mark is at 4, the text from 8 is "RoseLOCK: 2", and cutting at
    // "LOCK:" leaves "Rose". Both words are found only in capitals, and without "PWD:" nothing is
    // asked.
    const int mark = NotesLegal.Find(L"PWD:");
    if (mark < 0)
        return true;
    CString password = NotesLegal.Mid(mark + 4);
    const int lock = password.Find(L"LOCK:");
    if (lock >= 0)
        password = password.Left(lock);
    CString typed = CDocumentHost::Current().AskPassword();
    // MakeLower changes the strings in place, but both are local copies, so the note keeps its
    // spelling; typing "ROSE" matches "Rose".
    const bool match = typed.MakeLower() == password.MakeLower();
    if (!match)
        Inform(L"Password didn't match");
    return match;
}
