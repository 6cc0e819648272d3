/*
 * Maps each render stage id to its name and the CDrawObject method that performs it, and keeps an
 * optional log of stage names. A renderer gets an entry from CRenderStageTable::Get, calls its run
 * pointer on an object with a render context, and reports the name through LogRenderStage. The
 * table itself neither runs nor orders anything. The log and the table are independent: fetching
 * an entry records nothing.
 */
#include "objects/RenderStage.h"

#include "objects/CDrawObject.h"
#include "objects/CRenderContext.h"

namespace {

// Borrowed, not owned: the list must outlive its use here, so pass null to SetRenderStageLog
// before destroying it. The pointer is shared by the whole program and has no lock.
CStringArray* g_pStageLog = nullptr;

} // namespace

// The id is used directly as an index and must lie in 0 to RS_Count - 1. Rows match RenderStageId
// by position alone: RS_ShapeMask is 2 and so selects the third row. A stage added to the enum
// needs its row at the same place, or later ids run the wrong method; a row missing at the end
// compiles and leaves a null name and run. The returned reference stays valid, since the table is
// static.
const RenderStageEntry& CRenderStageTable::Get(int id)
{
    // Stages marked false are not built yet; they come with the effect they
    // name and leave the picture as it is until then.
    static const RenderStageEntry kStages[RS_Count] = {
        {L"Swatch type", true, &CDrawObject::StageSwatchType},
        {L"Bitmap picture", true, &CDrawObject::StageBitmapPicture},
        {L"Shape mask", true, &CDrawObject::StageShapeMask},
        {L"Reveal stretch", true, &CDrawObject::StageRevealStretch},
        {L"Generated texture", true, &CDrawObject::StageGeneratedTexture},
        {L"Fill colour", true, &CDrawObject::StageFillColor},
        {L"Swatch box", true, &CDrawObject::StageSwatchBox},
        {L"Bump grey", true, &CDrawObject::StageBumpGrey},
        {L"Outlining", true, &CDrawObject::StageOutlining},
        {L"Linear gradient", true, &CDrawObject::StageLinearGradient},
        {L"Radial gradient", true, &CDrawObject::StageRadialGradient},
        {L"Burst fill", true, &CDrawObject::StageBurstFill},
        {L"Multi-point gradient", true, &CDrawObject::StageMultiGradient},
        {L"Texture fetch", true, &CDrawObject::StageTextureFetch},
        {L"Texture mapping", true, &CDrawObject::StageTextureMapping},
        {L"Texture relief", true, &CDrawObject::StageTextureRelief},
        {L"Feather", true, &CDrawObject::StageFeather},
        {L"Base alpha", true, &CDrawObject::StageBaseAlpha},
        {L"Liquify map", true, &CDrawObject::StageMaskLiquify},
        {L"Mask warp", true, &CDrawObject::StageMaskWarp},
        {L"Image warp", true, &CDrawObject::StageImageWarp},
        {L"Shadow source", true, &CDrawObject::StageShadowSource},
        {L"Shake shadow", true, &CDrawObject::StageShakeShadow},
        {L"Shake mask", true, &CDrawObject::StageShakeMask},
        {L"Blur mask", true, &CDrawObject::StageBlurMask},
        {L"X-ray layer", true, &CDrawObject::StageXRayLayer},
        {L"Paint layer under image", true, &CDrawObject::StagePaintLayerUnder},
        {L"Place image", true, &CDrawObject::StagePlaceImage},
        {L"Layer sharpen", true, &CDrawObject::StageLayerSharpen},
        {L"Layer detail", true, &CDrawObject::StageLayerDetail},
        {L"Transparency to alpha", true, &CDrawObject::StageTranspToAlpha},
        {L"Transparency to colour", true, &CDrawObject::StageTranspToColor},
        {L"Mask to alpha", true, &CDrawObject::StageMaskToAlpha},
        {L"Transparency layer", true, &CDrawObject::StageTranspLayer},
        {L"Lens environment", true, &CDrawObject::StageLensEnvironment},
        {L"Outline effect", true, &CDrawObject::StageOutlineEffect},
        {L"Bevel", true, &CDrawObject::StageBevel},
        {L"Perspective", true, &CDrawObject::StagePerspective},
        {L"Drop mask", true, &CDrawObject::StageDropMask},
        {L"Lights", true, &CDrawObject::StageLights},
        {L"Surface fetch", true, &CDrawObject::StageSurfaceFetch},
        {L"Surface texture", true, &CDrawObject::StageSurfaceTexture},
        {L"Colour correction", true, &CDrawObject::StageColorCorrection},
        {L"Paint layer", true, &CDrawObject::StagePaintLayer},
        {L"Opacity", true, &CDrawObject::StageOpacity},
        {L"Crop", true, &CDrawObject::StageCrop},
    };
    return kStages[id];
}

void SetRenderStageLog(CStringArray* log)
{
    // Replaces the previous list without clearing either one, so a list used for two renders holds
    // the names of both.
    g_pStageLog = log;
}

void LogRenderStage(const wchar_t* name)
{
    // With no list set, the call costs only this test.
    if (g_pStageLog != nullptr)
        g_pStageLog->Add(CString(name));
}
