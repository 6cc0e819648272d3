/*
 * Applies a style file picked from the library to the selected objects, to the defaults for new
 * objects when nothing is selected, or, for paint styles, to the whole document. A style file is
 * loaded into a scratch object, and the fields belonging to the chosen tab are copied from there
 * to the target. Texture names that could not be resolved gather in the shared CMissingTextures
 * list, which has to be cleared before each load so that a report covers that load alone.
 */
#include "view/CZelkoraView.h"

#include <memory>
#include <vector>

#include "core/CMissingTextures.h"
#include "document/CZelkoraDoc.h"
#include "document/StatusPane.h"
#include "objects/CDrawObject.h"
#include "objects/CMissingTexturesDlg.h"
#include "objects/CNPRPreset.h"
#include "objects/CStyleFields.h"
#include "platform/classlib/CWaitCursor.h"
#include "view/CPaintStyleHost.h"

namespace {

// Keyframe lane recorded after a style of each tab; -1 for none.
int LaneOfStyleTab(int tab)
{
    switch (tab) {
    case CStyleFields::kColor:
        return 3;
    case CStyleFields::kTransparency:
        return 4;
    case CStyleFields::kBevel:
    case CStyleFields::kLights:
        return -1;
    case CStyleFields::kEffect:
        return 5;
    default:
        return 100;
    }
}

CString FileTitleOf(const CString& path)
{
    // Keeps the extension and returns a path without a backslash whole: "a\b.x" gives "b.x".
    const int slash = path.ReverseFind(L'\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

// Reads the one object of a style file into scratch: false when the file
// cannot be opened; a record that breaks off leaves what was read.
bool ReadStyleFile(const CString& path, CDrawObject& scratch)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return false;
    try {
        // The archive lives inside the try block, so it is gone before the file it reads from is
        // closed.
        CArchive ar(&file, CArchive::load, 4096);
        scratch.SerializeObject(ar, 0);
        ar.Close();
    } catch (CException* e) {
        // These exceptions are thrown as pointers, and the handler has to free them. The function
        // still returns true, so callers go on to apply whatever was read.
        e->Delete();
    }
    file.Close();
    return true;
}

// Fill group, unless the object's fill is locked (2 or 3).
void TakePresetFill(CDrawObject& object, const CNPRPreset& preset)
{
    // Fill and pen are checked separately, so an object with a locked fill can still take the
    // preset's pen.
    if (object.NPR_Fill_on == 2 || object.NPR_Fill_on == 3)
        return;
    object.NPR_Fill_on = preset.m_on;
    object.NPRPaper = preset.m_paper;
    object.NPRPaperMode = preset.m_paintType;
    object.NPRShakeTexture = preset.m_randomWave;
    object.NPRShakeShadow = preset.m_waveShadow;
    object.NPRShadowPaint = preset.m_clampShadowBlur;
    object.NPRUsePaperShadow = preset.m_texturizeShadow;
    // Only the low four option bits are taken: 0x35 gives 5.
    object.NPRTextOn = preset.m_options & 15;
    object.NPRFillStrength = preset.m_fillStrength;
    object.NPRShakeCoef = preset.m_waveStrength;
    object.NPRBlurTexture = preset.m_smear;
    object.NPRReserved = preset.m_fillOption;
}

// Pen group, unless the object's pen is locked (2 or 3).
void TakePresetPen(CDrawObject& object, const CNPRPreset& preset)
{
    if (object.NPR_Pen_on == 2 || object.NPR_Pen_on == 3)
        return;
    object.NPR_Pen_on = preset.m_on;
    object.NPRPen = preset.m_pen;
    object.NPRPenStrength = preset.m_penStrength;
    object.NPRPenSize = preset.m_penSize;
    object.NPRPenColor = preset.m_penColor;
    object.UseFColor = preset.m_colorSource;
    object.NPROverlapEnds = preset.m_overlapEnds;
    object.NPRChangeWithSize = preset.m_changeWithSize;
    object.NPRMultistage = preset.m_multistage;
    object.NPRMultiStageCoef = preset.m_relativeIntensity;
    object.m_NPRUseLayertransp = 1;
}

// The document's settings for new objects take the preset's; the set flag
// and the chosen cell are kept beside them, the option bits stay.
void TakePresetDefaults(CZelkoraDoc& document, const CNPRPreset& preset, int cellIndex)
{
    document.NPROn = preset.m_on;
    document.NPRPen = preset.m_pen;
    document.NPRPaper = preset.m_paper;
    document.NPRPenStrength = preset.m_penStrength;
    document.NPRFillStrength = preset.m_fillStrength;
    document.NPRPenSize = preset.m_penSize;
    document.NPRPaperMode = preset.m_paintType;
    document.NPRShakeTexture = preset.m_randomWave;
    document.NPRShakeShadow = preset.m_waveShadow;
    document.NPRShadowPaint = preset.m_clampShadowBlur;
    document.NPRUsePaperShadow = preset.m_texturizeShadow;
    document.NPRShakeCoef = preset.m_waveStrength;
    document.NPRBlurTexture = preset.m_smear;
    document.NPRReserved = preset.m_fillOption;
    document.NPRChangeWithSize = preset.m_changeWithSize;
    document.NPRMultistage = preset.m_multistage;
    document.NPRMultiStageCoef = preset.m_relativeIntensity;
    document.NPRPenColor = preset.m_penColor;
    document.UseFColor = preset.m_colorSource;
    document.NPROverlapEnds = preset.m_overlapEnds;
    document.StoredValue3 = 1;
    document.StoredValue4 = cellIndex;
}

} // namespace

void CZelkoraView::ApplyLibraryStyle(const CString& path, int tabId, int cellIndex)
{
    CZelkoraDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // A paint style ignores the selection, so it branches off before any targets are gathered.
    if (tabId == CStyleFields::kPaintStyle) {
        ApplyPaintStylePreset(path, cellIndex);
        return;
    }
    std::vector<CDrawObject*> targets;
    for (POSITION pos = m_multiSelection.GetHeadPosition(); pos != nullptr;)
        targets.push_back(m_multiSelection.GetNext(pos));
    // The active object counts only when the multiple selection is empty.
    if (targets.empty() && m_activeObject != nullptr)
        targets.push_back(m_activeObject);
    if (targets.empty()) {
        TakeStyleAsDefault(path, tabId);
        return;
    }
    for (CDrawObject* target : targets) {
        CViewHost::Current().SetPaneText(kStatusPaneMessage, FileTitleOf(path));
        // The file is read afresh for each target, so no target can pick up changes made through
        // another. It also means that missing textures are reported once per target.
        auto scratch = std::make_unique<CDrawObject>();
        CMissingTextures::Clear();
        if (ReadStyleFile(path, *scratch)) {
            ReportStyleMissingTextures();
            ApplyStyleFields(*target, *scratch, tabId);
            target->RenderStub(0, nullptr, 0);
        }
        ShowColorStatus(target->FillColor);
    }
    const int lane = LaneOfStyleTab(tabId);
    if (lane >= 0)
        RecordSelectionKeyframes(lane, 0);
    // One checkpoint after the loop covers all targets together. It is reached even if the file
    // could not be read.
    SaveCommandCheckpoint();
    InvalidateCanvas();
    OnSelectionChanged();
    document->SyncOtherViewsSelection(this, m_activeObject, m_multiSelection);
    if (tabId == CStyleFields::kTransparency)
        BeginGradientEdit();
}

void CZelkoraView::ApplyStyleFields(CDrawObject& target, const CDrawObject& scratch, int tabId)
{
    switch (tabId) {
    case CStyleFields::kColor:
        CStyleFields::CopyTabFields(target, scratch, tabId);
        target.RefreshSwatchText();
        break;
    case CStyleFields::kTransparency:
    case CStyleFields::kEffect:
        CStyleFields::CopyTabFields(target, scratch, tabId);
        break;
    case CStyleFields::kBevel: {
        // A sub-picture button keeps its type: it names the picture shown.
        const int ownType = target.BevelType;
        // Both values are taken before the copy, which may overwrite BevelType.
        const bool subpicture = target.IsSubPicture();
        CStyleFields::CopyTabFields(target, scratch, tabId);
        if (subpicture)
            target.BevelType = ownType;
        // Uses the type left after the restore above, so a sub-picture button is judged by its own
        // type and not by the style's.
        if (target.BevelType < 16 && target.LightsOn != 0)
            target.BevelIntensity = 0;
        break;
    }
    case CStyleFields::kLights:
        CStyleFields::CopyTabFields(target, scratch, tabId);
        // Types below 16 get intensity 0 with lights on and 75 with lights off; from 16 up the
        // copied value stays.
        if (target.BevelType < 16)
            target.BevelIntensity = target.LightsOn != 0 ? 0 : 75;
        break;
    default:
        CStyleFields::CopyOwnImage(target, scratch);
        target.CopyAttributes(&scratch, TRUE);
        break;
    }
}

// The style's own object decides which defaults change: a text path sets the text defaults,
// anything else the object defaults. If the file cannot be opened, both stay as they were.
void CZelkoraView::TakeStyleAsDefault(const CString& path, int tabId)
{
    auto scratch = std::make_unique<CDrawObject>();
    CMissingTextures::Clear();
    if (!ReadStyleFile(path, *scratch))
        return;
    ReportStyleMissingTextures();
    const bool text = scratch->IsTextPath() != FALSE;
    if (text) {
        m_textStyleDefaults.TakeFrom(*scratch);
        m_textColor = scratch->FillColor;
    } else {
        m_objectStyleDefaults.TakeFrom(*scratch);
        m_newFillColor = scratch->FillColor;
    }
    CViewHost::Current().SetPaneText(kStatusPaneMessage,
                                     CString(text ? L"Text Default:" : L"Object Default:") + FileTitleOf(path));
    if (tabId == CStyleFields::kColor)
        SetColorWheelColor(m_newFillColor);
    OnSelectionChanged();
}

void CZelkoraView::ApplyPaintStylePreset(const CString& path, int cellIndex)
{
    CZelkoraDoc* document = GetDocument();
    CWaitCursor wait;
    // The preset is loaded completely before anything is changed, so a failed load leaves the
    // document as it was.
    CNPRPreset preset;
    if (!CPaintStyleHost::Current().LoadPaintStylePreset(path, preset))
        return;
    TakePresetDefaults(*document, preset, cellIndex);
    // Walks every object in the document, selected or not. Those with both groups locked keep
    // their settings but are still rendered again.
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;) {
        CDrawObject* object = document->Objects.GetNext(pos);
        TakePresetFill(*object, preset);
        TakePresetPen(*object, preset);
        object->RenderStub(0, nullptr, 0);
        UpdatePropertiesPane();
    }
    // No checkpoint: a paint style is not taken back by Undo.
    InvalidateCanvas();
}

void CZelkoraView::ReportStyleMissingTextures()
{
    // The text is copied out before the dialog runs, and the list is emptied afterwards so the
    // same names are not reported twice.
    const CString text = CMissingTextures::GetText();
    if (text.IsEmpty())
        return;
    CMissingTexturesDlg dialog;
    dialog.m_text = text;
    RunImportDialog(dialog);
    CMissingTextures::Clear();
}
