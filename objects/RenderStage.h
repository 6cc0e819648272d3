#pragma once
#include "platform/classlib/classlib.h"

class CDrawObject;
struct CRenderContext;

// The steps of an object's render, in pipeline order. CDrawObject::Render
// decides which of them run; the table dispatches them in one place.
enum RenderStageId {
    RS_SwatchType,
    RS_BitmapPicture,
    RS_ShapeMask,
    RS_RevealStretch,
    RS_GeneratedTexture,
    RS_FillColor,
    RS_SwatchBox,
    RS_BumpGrey,
    RS_Outlining,
    RS_LinearGradient,
    RS_RadialGradient,
    RS_BurstFill,
    RS_MultiGradient,
    RS_TextureFetch,
    RS_TextureMapping,
    RS_TextureRelief,
    RS_Feather,
    RS_BaseAlpha,
    RS_LiquifyMap,
    RS_MaskWarp,
    RS_ImageWarp,
    RS_ShadowSource,
    RS_ShakeShadow,
    RS_ShakeMask,
    RS_BlurMask,
    RS_XRayLayer,
    RS_PaintLayerUnder,
    RS_PlaceImage,
    RS_LayerSharpen,
    RS_LayerDetail,
    RS_TranspToAlpha,
    RS_TranspToColor,
    RS_MaskToAlpha,
    RS_TranspLayer,
    RS_LensEnvironment,
    RS_OutlineEffect,
    RS_Bevel,
    RS_Perspective,
    RS_DropMask,
    RS_Lights,
    RS_SurfaceFetch,
    RS_SurfaceTexture,
    RS_ColorCorrection,
    RS_PaintLayer,
    RS_Opacity,
    RS_Crop,
    RS_Count
};

// One stage: its name, whether it is built, and what runs. A stage that is
// not built yet leaves the picture unchanged (run is null) or, where a later
// step depends on it, stands in with the plainest sound behaviour.
struct RenderStageEntry
{
    const wchar_t* name;
    bool built;
    void (CDrawObject::*run)(CRenderContext&);
};

struct CRenderStageTable
{
    static const RenderStageEntry& Get(int id);
};

// While a list is set, every stage that runs appends its name to it, so the
// order of a render can be read back. Null switches it off.
void SetRenderStageLog(CStringArray* log);
void LogRenderStage(const wchar_t* name);
