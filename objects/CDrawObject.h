#pragma once
#include "platform/classlib/classlib.h"

#include "geometry/C2DBox.h"
#include "geometry/CBezier.h"
#include "geometry/CPolynome.h"
#include "imaging/CDIBSection.h"
#include "objects/CLightMaterial.h"
#include "objects/CMultiGradient.h"
#include "objects/DrawObjectTypes.h"

struct CRenderContext;

// Displacement of one pixel of the outer box, made by the liquify tool.
struct LiquifyEntry
{
    float dx;
    float dy;
};

// Build size of a package: the size of its members' rendering.
struct PackageSize
{
    int width;
    int height;
};

// A placement rectangle (outer box) waiting to be applied.
struct PendingPlacement
{
    int x;
    int y;
    int width;
    int height;
};

// One drawable object of any kind. Type and SubType select the behaviour;
// every object carries the full set of style settings, owns its geometry
// (box, outline, path), its bitmaps and its rendered picture (WorkImage, the
// outer box size), which it rebuilds whenever it is loaded or changed.
//
// Object record (SerializeObject): a fixed part every version carries, then
// optional blocks 1..17, each opened by an int marker (0 written; -1 read
// ends the record and the object keeps its values for the rest), then int -1.
// The record has no magic, length or version of its own; the caller positions
// the archive. Sub-picture looks are complete nested records. Loading fills
// the object, converts values of older records and then sizes and renders it
// unless the caller asks it not to (nested looks always render). A load that
// runs short or meets impossible values (negative counts and sizes, looks
// nested deeper than any writer makes them) fails with the archive's
// exception, leaving the object partly filled; blobs are read in slices, so
// no allocation exceeds the data really present.
class CDrawObject : public CObject
{
    DECLARE_DYNCREATE(CDrawObject)
public:
    CDrawObject();
    ~CDrawObject() override;

    // Lifecycle.
    void CopyFrom(const CDrawObject& other);
    void CopyAttributes(const CDrawObject* source, BOOL withLiquify);
    void SerializeObject(CArchive& ar, int skipRender);

    // Accessors.
    void SetPackageData(const BYTE* data, int length);
    BOOL HasAnchor() const;
    void SaveAnchorOrigin();
    void TrackAnchor();
    void SetAntiAlias(int level);
    void SetFillColor(COLORREF color);
    void SetOpenLineSize(int width);
    void SetPendingRect(int x, int y, int width, int height);
    int HitTestNode(POINT point) const;
    CRect AddShadowExtent(const CRect& rect) const;
    CRect GetOuterRect() const;
    static CString MakeObjectKey();

    // Kind questions.
    BOOL IsBezier() const { return Type == OBJ_BEZIER; }
    BOOL IsBitmap() const { return Type == OBJ_BITMAPC; }
    BOOL IsPolynome() const { return Type == OBJ_POLYNOME; }
    BOOL IsTextPath() const { return Type == OBJ_POLYNOME && SubType == OBJ_POLYNOME_TEXT; }
    BOOL IsSwatchText() const;
    BOOL IsClosedShape() const;
    BOOL IsCombined() const { return CombineMode > 1; }
    BOOL IsPackage() const { return PackageLength > 0; }
    BOOL IsBevel3DBall() const { return BevelType == BEVEL_3DBALL; }
    BOOL HasPaintLayer() const { return PaintLayerOn != 0; }
    BOOL IsNPREnabled() const;
    BOOL HasPerspective() const;
    BOOL HasLiquifyMap() const { return LiquifyMap != nullptr; }

    // Geometry.
    int GetOutlineMargin() const;
    void SetSize(int width, int height);
    int GetTextLineCount() const;
    double GetTextLineHeight() const;
    void ShowSubpicture(int look);
    void RefreshSwatchText();

    // Rendering.
    void RenderStub(int mode, void* progress, int live);
    void Render(int mode, void* progress, int live);

    // Shape masks: W x H bytes of the outer box, top row first.
    enum MaskBuilder { MaskOutline, MaskBall, MaskPath };
    int GetMaskFactor(int builder) const;
    BOOL BuildOutlineMask(BYTE* mask);
    BOOL BuildPathMask(BYTE* mask);
    BOOL BuildCombinedMask(BYTE* mask);
    BOOL BuildBallMask(BYTE* mask);
    void MakeBallMask(BYTE* buffer, int width, int height) const;
    void DownsampleMask(BYTE* destination, const BYTE* source, int factor) const;
    static void CombinePartMask(CDIBSection* acc, CDIBSection* part, int mode);
    void FeatherMask(BYTE* mask, int width, int height) const;

    // Liquify map.
    void CreateLiquifyMap();
    void RemoveLiquifyMap();
    void ResampleLiquifyMap(LiquifyEntry* destination, int width, int height) const;

    // Fields, in declared order. Colours are 0x00BBGGRR.
    LiquifyEntry* LiquifyMap;
    int LiquifyWidth;
    int LiquifyHeight;
    float TransformCorners[8];   // x of TL, TR, BL, BR, then y of the same
    int SurfaceStrength;
    double SurfaceScale;
    int SurfaceRelief;
    CString SurfaceTexture;
    int BumpStrength;
    double BumpScale;
    CString BumpTexture;
    int BumpFlags;
    CMultiGradient Gradient;
    CRect LensCache;
    int LensFlareDirty;
    int LensFlareFrame;
    int TranspFlags;
    CString Key;
    int Reserved1;
    int ObjectId;
    int FBF_ID;
    int FBF_stretchy;
    int FBFLoop;
    int FBFReverse;
    double FBFSpeed;
    int FBFPremultiplied;
    int TextureMissing;
    CString MissingTextureName;
    int PathProgress;
    double GhostOpacity;
    int FBFTime;
    int AnimationFrame;
    int ShakeMapAmount;
    CDIBSection Image;
    float* PaintLayerCache;
    int LinkId;
    int LinkSource;
    int RenderScale;
    int TextureUpsample;
    int SurfaceUpsample;
    int NPRUpsample;
    int TranspTextureUpsample;
    int MaskQuality;
    double LayerScaleY;
    double LayerScaleX;
    double LayerOffsetX;
    double LayerOffsetY;
    int LayerFlags[3];
    double LayerZoom;
    int CombineMode;
    CDIBSection LayerImage;
    double ColorCorrection[3];
    int MixingMode;
    CLightMaterial Lights;
    int LightsOn;
    int OutlineSoft;
    double OutlineSoftness;
    COLORREF OutlineColor1;
    COLORREF OutlineColor2;
    COLORREF OutlineColor3;
    int OutlineType;
    int OutlineWidth;
    int OutlineAngle;
    int LayerSharpen;
    int LayerDetail;
    int LinkMirrorV;
    int LinkMirrorH;
    int PaintLayerOn;
    BYTE* PackageData;
    int PackageLength;
    PackageSize PackageHeader;
    int LensEnvFlag;
    int LensShadow;
    int BitmapWidth;
    int BitmapHeight;
    int BitmapAngle;
    int RotationAngle;
    int GlobalOpacity;
    double TranspGeometry[6];   // x1, x2, mid, y1, y2, extra
    CBezier Outline;
    CPolynome Path;
    PendingPlacement PendingRect;
    int PendingRectSet;
    COLORREF FillColor;
    COLORREF BackColor;
    int Transparency;
    int TextureTransp;
    int AntiAlias;
    int GradientAngle;
    int Rendered;
    int BevelType;
    int BevelWidth;
    int BevelIntensity;
    int BevelAngle;
    int Type;
    int SubType;
    CString sTextureName;
    int ColorFill;   // "Color Fill"
    int Grain;
    int F_B;         // "F-B"
    int TransparencyValue;
    CString TranspType;
    int TranspAngle;
    int TTLayerTransp;
    CString Text;
    int TextBold;
    int TextItalic;
    int TextOption;
    double FontSize;
    int TextAlign;
    LOGFONTW Font;
    double CropRect[4];     // left, top, right, bottom
    double RevealRect[4];   // left, top, right, bottom
    double RevealSoftness;
    int DropType;
    int DropOffset;
    int DropAngle;
    int DropWidth;
    double DropWidthExact;
    int DropIntensity;
    COLORREF DropColor;
    CDrawObject* SubPicture1;
    CDrawObject* SubPicture2;
    CDrawObject* SubPicture3;
    int ViewFlag1;
    int ViewFlag2;
    int BitmapPaintOff;
    int Unselectable;
    int ButtonState1;
    int ButtonState2;
    int ButtonSingle;
    int ButtonShown;
    int ButtonExtra;
    CDIBSection ShadowImage;
    CDIBSection WorkImage;
    int ShadowMargin;
    CString KindName;
    CString SourceFile;
    double LightVector[3];
    int DovuzAType;
    int DovuzADNA[3];
    int Bump3D;
    int BumpInt;
    int OpenLineSize;
    double TextureScaleX;
    double TextureScaleY;
    double TextureAngle;
    double TextureAngleY;
    int TextureOffsetX;
    int TextureOffsetY;
    int TextureFlags[2];
    double TexturePerspDist;
    double TexturePerspAngle;
    int Reserved3;
    int Hidden;
    int Lock;
    int NPR_Fill_on;
    int NPR_Pen_on;
    CString NPRPen;
    CString NPRPaper;
    float NPRPenStrength;
    float NPRFillStrength;
    float NPRPenSize;
    int NPRPaperMode;
    int NPRShakeTexture;
    int NPRShakeShadow;
    int NPRShadowPaint;
    int NPRUsePaperShadow;
    int NPRPenColor;
    int UseFColor;
    int NPRFrameSkip;
    int NPRTextOn;
    int NPROverlapEnds;
    int NPRShakeCoef;
    int NPRBlurTexture;
    int NPRReserved;
    int m_NPRUseLayertransp;
    int NPRChangeWithSize;
    int NPRMultistage;
    int NPRMultiStageCoef;
    int SourceCrop[4];   // left, top, right, bottom in 1/10000 of the file picture
    int SourceOption;
    double RenderTime;
    CPoint Anchor;
    CPoint AnchorOrigin;
    int FastRender;
    C2DBox Box;

private:
    friend struct CRenderStageTable;

    int GetOutlineMarginFor(bool withLiquify) const;
    void CopyAttributeFields(const CDrawObject& source, BOOL withLiquify);
    void CopyLiquifyMap(const CDrawObject& source);
    void FreeLiquifyMap();
    void SetBorderKeepingBox(int border);

    // Record parts.
    void StoreRecord(CArchive& ar);
    void LoadRecord(CArchive& ar, int skipRender);
    void StoreButtonLooks(CArchive& ar);
    void LoadButtonLooks(CArchive& ar);
    void StoreBlocks(CArchive& ar);
    bool LoadBlock(CArchive& ar, int block);
    void ResolveFrameTexture();

    // Mask builders' shared drawing.
    BOOL DrawShapeMask(BYTE* mask, int builder);
    int GetMaskInset() const;

    // Render stages built here; the stage table lists them all.
    void StageSwatchType(CRenderContext& rc);
    void StageShapeMask(CRenderContext& rc);
    void StageFillColor(CRenderContext& rc);
    void StageBumpGrey(CRenderContext& rc);
    void StageTextureFetch(CRenderContext& rc);
    void StageFeather(CRenderContext& rc);
    void StageBaseAlpha(CRenderContext& rc);
    void StageMaskLiquify(CRenderContext& rc);
    void StageShadowSource(CRenderContext& rc);
    void StageBlurMask(CRenderContext& rc);
    void StageLayerSharpen(CRenderContext& rc);
    void StageLayerDetail(CRenderContext& rc);
    void StageMaskToAlpha(CRenderContext& rc);
    void StageSurfaceFetch(CRenderContext& rc);
    void StageOpacity(CRenderContext& rc);
    void StageCrop(CRenderContext& rc);
    void RunStage(int stage, CRenderContext& rc);
    void RenderSteps(CRenderContext& rc);
};
