#include "objects/RenderStage.h"

#include "objects/CDrawObject.h"
#include "objects/CRenderContext.h"

namespace {

CStringArray* g_pStageLog = nullptr;

} // namespace

const RenderStageEntry& CRenderStageTable::Get(int id)
{
    // Stages marked false are not built yet; they come with the effect they
    // name and leave the picture as it is until then.
    static const RenderStageEntry kStages[RS_Count] = {
        {L"Swatch type", true, &CDrawObject::StageSwatchType},
        {L"Bitmap picture", false, nullptr},
        {L"Shape mask", true, &CDrawObject::StageShapeMask},
        {L"Reveal stretch", false, nullptr},
        {L"Generated texture", true, &CDrawObject::StageGeneratedTexture},
        {L"Fill colour", true, &CDrawObject::StageFillColor},
        {L"Swatch box", true, &CDrawObject::StageSwatchBox},
        {L"Bump grey", true, &CDrawObject::StageBumpGrey},
        {L"Outlining", false, nullptr},
        {L"Linear gradient", false, nullptr},
        {L"Radial gradient", false, nullptr},
        {L"Burst fill", false, nullptr},
        {L"Multi-point gradient", false, nullptr},
        {L"Texture fetch", true, &CDrawObject::StageTextureFetch},
        {L"Texture mapping", true, &CDrawObject::StageTextureMapping},
        {L"Texture relief", true, &CDrawObject::StageTextureRelief},
        {L"Feather", true, &CDrawObject::StageFeather},
        {L"Base alpha", true, &CDrawObject::StageBaseAlpha},
        {L"Liquify map", true, &CDrawObject::StageMaskLiquify},
        {L"Mask warp", false, nullptr},
        {L"Image warp", false, nullptr},
        {L"Shadow source", true, &CDrawObject::StageShadowSource},
        {L"Shake shadow", false, nullptr},
        {L"Shake mask", false, nullptr},
        {L"Blur mask", true, &CDrawObject::StageBlurMask},
        {L"X-ray layer", true, &CDrawObject::StageXRayLayer},
        {L"Paint layer under image", false, nullptr},
        {L"Place image", false, nullptr},
        {L"Layer sharpen", true, &CDrawObject::StageLayerSharpen},
        {L"Layer detail", true, &CDrawObject::StageLayerDetail},
        {L"Transparency to alpha", true, &CDrawObject::StageTranspToAlpha},
        {L"Transparency to colour", true, &CDrawObject::StageTranspToColor},
        {L"Mask to alpha", true, &CDrawObject::StageMaskToAlpha},
        {L"Transparency layer", true, &CDrawObject::StageTranspLayer},
        {L"Lens environment", false, nullptr},
        {L"Outline effect", false, nullptr},
        {L"Bevel", false, nullptr},
        {L"Perspective", false, nullptr},
        {L"Drop mask", false, nullptr},
        {L"Lights", false, nullptr},
        {L"Surface fetch", true, &CDrawObject::StageSurfaceFetch},
        {L"Surface texture", true, &CDrawObject::StageSurfaceTexture},
        {L"Colour correction", false, nullptr},
        {L"Paint layer", false, nullptr},
        {L"Opacity", true, &CDrawObject::StageOpacity},
        {L"Crop", true, &CDrawObject::StageCrop},
    };
    return kStages[id];
}

void SetRenderStageLog(CStringArray* log)
{
    g_pStageLog = log;
}

void LogRenderStage(const wchar_t* name)
{
    if (g_pStageLog != nullptr)
        g_pStageLog->Add(CString(name));
}
