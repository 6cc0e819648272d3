#pragma once
#include "platform/classlib/classlib.h"

#include <vector>

#include "geometry/C2DBox.h"
#include "geometry/CBezier.h"
#include "geometry/CPolynome.h"
#include "imaging/CDIBSection.h"
#include "objects/CLightMaterial.h"
#include "objects/CMultiGradient.h"
#include "objects/CShapeMaskCache.h"
#include "objects/DrawObjectTypes.h"

class CDC;
class CKeyFR;
class CTraceVector;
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
    // The style fields alone: no looks, no render.
    void CopyAttributeFields(const CDrawObject& source, BOOL withLiquify);
    void SerializeObject(CArchive& ar, int skipRender);
    // What a read that renders does after the record: the object sized to
    // the size read and rendered, showing its normal look. A reader that
    // skipped it renders the objects it read with this.
    void RenderAsRead();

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
    // The drop width the program's own controls reach (the lens and ray
    // dials, 0 to 20); a stored value beyond it only comes from damage and
    // would make the blur kernels, and their run time, grow without bound.
    static constexpr double kMaxDropWidth = 20.0;
    static double ClampDropWidth(double width);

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
    // A sub-picture carries its index (1, 2, ...) above the mark in the bevel
    // field, which then holds no bevel.
    bool IsSubPicture() const { return BevelType > BEVEL_SUBPICTURE_MARK; }
    void MarkSubPicture(int index) { BevelType = BEVEL_SUBPICTURE_MARK + index; }
    // What the drop field makes of the object: a drop effect beneath it (the
    // shadows, glow, halo, insets, cutouts, knockout), sparkle rays, a lens
    // or a special effect drawn from what lies beneath it.
    bool HasDropEffect() const { return DropType >= EFF_NORMALDROP && DropType <= EFF_DROPGRAD; }
    bool IsNormalDrop() const { return DropType == EFF_NORMALDROP; }
    bool IsSunShadow() const { return DropType == EFF_SUNSHADOW; }
    bool IsInset() const { return DropType == EFF_INSET || DropType == EFF_INSETCUTOUT; }
    bool IsCutout() const { return DropType == EFF_CUTOUT; }
    bool IsInsetCutout() const { return DropType == EFF_INSETCUTOUT; }
    bool IsKnockout() const { return DropType == EFF_KNOCKOUT; }
    bool IsGradientDrop() const { return DropType == EFF_DROPGRAD; }
    bool IsSparkle() const { return DropType == EFF_SPARKLE; }
    bool IsLensFlare() const { return DropType == EFF_LENSFLARE; }
    // Sparkle and lens flare: rays drawn from a centre, no shape of their own.
    bool IsRayEffect() const { return IsSparkle() || IsLensFlare(); }
    // Magnifiers to defocus: lenses over the canvas.
    bool IsLens() const { return DropType >= EFF_MAGNIF && DropType <= EFF_DEFOCUS; }
    bool IsMinifyingLens() const { return DropType == EFF_MINIFYING; }
    bool IsReversedBorderLens() const { return DropType == EFF_BORDERLENSREV; }
    bool IsDefocusLens() const { return DropType == EFF_DEFOCUS; }
    bool IsXRay() const { return DropType == EFF_XRAY; }
    // Lenses, lens flare, X-ray and haze read the pixels beneath them.
    bool ReadsBeneath() const { return DropType > EFF_SPARKLE; }
    BOOL HasPaintLayer() const { return PaintLayerOn != 0; }
    BOOL IsNPREnabled() const;
    BOOL HasPerspective() const;
    BOOL HasLiquifyMap() const { return LiquifyMap != nullptr; }
    BOOL HasText() const;
    BOOL IsNPRFillPaperMode() const;
    BOOL IsNPRPenPaperMode() const;
    BOOL HasColorCorrection() const;
    BOOL SyncBitmapSize();
    BOOL HasAlphaContrast() const;
    BOOL HasBrightnessContrast() const;
    BOOL IsXRaySnapshotStale() const;
    BOOL HasCustomTexture() const;
    double GetTextNPRScale() const;

    // Geometry: sizing, placement, rotation, nodes and parts.
    int GetOutlineMargin() const;
    void SetSize(int width, int height);
    BOOL ApplyPendingRect();
    void MoveTo(int x, int y);
    // Mirrors the shape and the picture left to right, or top to bottom.
    void Flip(bool vertical);
    void MoveToAnchor();
    void PanImage(int dx, int dy);
    void Rotate(int degrees, const double* pivotX = nullptr, const double* pivotY = nullptr);
    void RotateImageBox(double pivotX, double pivotY, int degrees, double& left, double& top, double& width,
                        double& height);
    void MoveNode(int index, int dx, int dy);
    void MoveOutlineNode(int index);
    void ResetOutline();
    void IncreasePolyCount();
    BOOL SeparatePart(int n);
    BOOL UncombinePart(int n);
    void ResetTextEnvelope();
    int IsTransparentAt(POINT point) const;
    void RefitBoxToPath();

    // Rectangles on the canvas.
    CRect GetInnerRect() const;
    CRect GetFillRect() const;
    CRect GetUpdateRect() const;
    CRect GetHandlesRect() const;

    // Shape factories.
    void MakeRectangle(const CRect& rect);
    void MakeCircle(const CRect& rect);
    void MakeRoundRect(const CRect& rect, int radius);
    void MakeStar(const CRect& rect, int points, int depth);
    void MakeFrame(const CRect& outer, const CRect& inner);
    void MakeTorus(const CRect& outer, const CRect& inner);
    BOOL MakePath(const CBezierItemList* points, int closed);
    BOOL MakeFreePath(const CBezierItemList* points, int closed, int smooth);
    BOOL MakeArrow(POINT tip, POINT second, POINT third);
    BOOL InitAsBitmap(POINT at);
    BOOL InitAsBitmapInBox(POINT at, int width, int height);
    BOOL InitAsFrameAnimation(const CRect& rect, const CString& path, const CString& name, BOOL fit);
    void ResetFrameAnimationBox();
    void ResetBitmapTransform();
    void ResetPerspective();
    void ConvertBezierToPolynome(BOOL render);
    void DetachText(BOOL resize);
    void CombineWith(CDrawObject* other, int mode);

    // Kind conversions and tracing. A fill colour of -1 keeps the object's own.
    void ConvertToPolynome();
    BOOL VectorizeByBrightness(int fillColor, double scale);
    BOOL VectorizeByTransparency(int fillColor);
    BOOL MergeCombinedShape();
    void MakeStyleSample();

    // Path and bitmap utilities.
    void OpenPath();
    CRect BreakAtNode(int node);
    void FitToPath(CDrawObject* guide, int mode);
    void MakeBitmapPlaceholder();
    BOOL UpdateFromOriginal(BOOL render);

    // Node, skew and light edits of the canvas, in pixels of the outer box;
    // the rectangles returned are the areas to repaint.
    CRect SetNodeSharp(int node, int sharp);
    void SkewByHandles(int topShift, int rightShift, int bottomShift, int leftShift);
    CRect FinishNodeEdit();
    CLightItem* SetLightPoint(int light, int x, int y);
    void SetLightValue(int light, const CString& key, double value);

    // Perspective and the protected-border stretch. Masks are the picture's
    // size, top row first.
    void ApplyPerspective(BYTE* mask);
    void StretchMaskNineSlice(int width, int height, BYTE* mask, bool nearest);
    void StretchImageNineSlice(int width, int height, CDIBSection& bitmap, bool nearest);

    // Text objects.
    int CreateText(POINT at, const CString& text, bool withDialog);
    CRect MeasureText() const;
    bool EditTextDialog(double scaleX, double scaleY, int* resetScale);
    BOOL RescaleText(bool withDialog, double newFontSize);
    void DrawSwatchBox(BYTE* mask, int width, int height);
    void SetColorFromText(const CString& text);
    int GetTextLineCount() const;
    double GetTextLineHeight() const;
    void ShowSubpicture(int look);
    void RefreshSwatchText();

    // Button looks and the animation state of a frame.
    void StoreSubpicture();
    void SetButtonMode(int look, int state1, int state2, int single);
    // Built with the animation model (document/), whose record it reads.
    void ApplyAnimationState(const CKeyFR& state, int noRender, int lensFlareFrame);

    // Whether this object may render to another picture than the other one.
    BOOL IsRenderDifferent(const CDrawObject& other) const;
    // A bitmap object's picture resampled to its box (only when larger, unless exact).
    void FitBitmapToBox(BOOL exact);

    // Bitmap-object operations on Image. Points are canvas points; the claim
    // masks of the stacked colour masks are one byte a pixel in stored row order.
    void EraseAlpha(POINT point, int radius, int strength);
    void RestoreAlpha(POINT point, int radius, int strength);
    void TransparencyFromIntensity(BOOL render);
    void MakeCropPermanent();
    void FitImageAndLayerToBox();
    BOOL TraceColorMask(COLORREF color);
    BOOL TraceColorMaskStacked(COLORREF color, BYTE* claimed);
    BOOL IsolateColor(COLORREF color);
    BOOL IsolateColorStacked(COLORREF color, BYTE* claimed);
    void RandomizeTexture();
    static CString MakeRandomKey(int count, int type);

    // The bitmap object's picture step and the bitmap commands. The mask is
    // the outer box size, top row first.
    void RenderBitmapPicture(BYTE* mask, int live);
    void MaskWithObject(const CDrawObject* other, BOOL invert);
    // 0 nothing done, 1 some of the picture left, 2 nothing of it left.
    int CutWithObject(const CDrawObject* other, BOOL invert);
    void WhiteTransparency(COLORREF key, int tolerance);
    void PickTransparency(POINT point, int tolerance, BOOL keyColor);
    void ResetBitmapAll();
    void ApplyBitmapRotation();
    void ShrinkBitmapAlpha(int radius);
    void TransparencyFromFace();

    // Object commands of the canvas.
    void CropBitmapToObject(CDrawObject* other);
    // A path that is not a text refitted to its outline.
    void OutlinePath();
    // The own picture of a shape (its bitmap layer) removed.
    void RemoveBitmapLayer();
    void BakeToBitmap(CDIBSection* picture);
    // A null buffer removes the picture (and returns 0); else 1.
    int SetImage(const BYTE* bgra, int width, int height, bool render);
    void PasteImageInside(const CDrawObject* other);
    void PasteImageAsLayer(const CDrawObject* other);
    void CopyImagePlacement(const CDrawObject* other);
    const BYTE* GetTextureImage(int* width, int* height) const;
    void InflateBitmapAlpha(int radius);
    // A packed device-independent bitmap of `size` bytes (header, masks or
    // colours, rows), as the clipboard holds it.
    BOOL MakeBitmapFromDIB(const void* dib, size_t size, int cx, int cy);
    BOOL MakeBitmapFromHBITMAP(HBITMAP bitmap, int cx, int cy);
    void ClosePath();
    CRect DeleteNode(int n);
    void ConvertToEnvelope(bool apply);
    void ConvertBitmapToEnvelope();
    void CopySubpictures(const CDrawObject* other);
    // Ten rows of twenty 4-byte values; null frees the cache.
    void CopyPaintLayerCache(const int* records);
    void StoreAnchor();
    void ClampTransformCorners();

    // Queries.
    CRect GetBoxRect(bool pending) const;
    CPoint GetNodePoint(int n) const;
    int HitNode(POINT point, int tolerance) const;
    CPoint GetOuterCenter() const;
    CRect GetBoundsRect() const;
    CPoint GetLightPoint(int n) const;
    double GetLightValue(int n, const CString& key) const;
    void GetTransparencyHandles(RECT* start, RECT* end, RECT* middle) const;
    int GetLightCount() const { return Lights.GetLightCount(); }
    BYTE* GetBitmapBits() const;
    BOOL HasBitmap() const { return !Image.IsEmpty(); }
    BOOL HasEnvelope() const { return Path.m_hasEnvelope != 0; }
    BOOL HasSourceFile() const { return !SourceFile.IsEmpty(); }
    int GetAntiAlias() const { return AntiAlias; }
    COLORREF GetFillColor() const { return FillColor; }
    int GetDropType() const { return DropType; }
    int GetDropOffset() const { return DropOffset; }
    int GetDropAngle() const { return DropAngle; }
    int GetOpenLineSize() const { return OpenLineSize; }
    int GetBitmapHeight() const { return BitmapHeight; }
    int GetSubpictureIndex() const { return IsSubPicture() ? BevelType - BEVEL_SUBPICTURE_MARK : 0; }
    int GetOutlineNodeCount() const;
    BOOL HasPaintableLayer() const;

    // Rendering.
    void RenderStub(int mode, void* progress, int live);
    void Render(int mode, void* progress, int live);
    // Whether a part of the picture can be made on its own, the same bytes as
    // that part of a whole render: plain filled or stroked shapes.
    BOOL CanRenderWindow() const;
    // The part `window` (top-down pixels of the picture as rendered at
    // 1 / reduction) of the object's picture; FALSE when it cannot be made.
    BOOL RenderWindow(int reduction, const CRect& window, CDIBSection& picture);
    // Set anew by every render of any object: a picture made from this
    // object since keeps the same serial only while the object is unchanged.
    unsigned RenderSerial = 0;

    // Drawing the rendered pictures on a device context.
    void Draw(CDC* dc, bool lensesOff, int canvasWidth, int canvasHeight, int x, int y, int background);
    // The same straight into pixels, the canvas origin at (x, y); false, with
    // nothing drawn, for an object that needs a device context.
    bool Draw(const PixelTarget& target, bool lensesOff, int x, int y);
    // The two halves of that draw: whether the object goes straight into
    // pixels (it may clear the lens mark, as the draw does), and the drawing
    // itself, which only reads the object, so that several threads may each
    // draw it into their own rows of one target.
    bool DrawsIntoPixels(bool lensesOff);
    void DrawPixels(const PixelTarget& target, bool lensesOff, int x, int y) const;
    // Before DrawPixels runs on several threads: lets the kept pictures find
    // their runs, so that drawing them again reads less of them.
    void PreparePixels() const;
    void DrawLens(CDC* dc, int x0, int y0, int canvasWidth, int canvasHeight, int background);
    // The steps every compositing of the rendered pictures shares: whether a
    // shadow picture goes beneath the object, where it lies in whole pixels
    // (x to the right, y downward) at a scale of the drop distance, and
    // whether the object shows as a lens over what lies beneath it (which
    // clears the taken-environment mark of all but the border lenses).
    bool IsBorderLens() const { return DropType == EFF_BORDERLENS || DropType == EFF_BORDERLENSREV; }
    bool CastsShadow() const;
    CSize GetShadowOffset(double scale) const;
    bool TakesLensStep();
    int RenderLensFlare(int canvasWidth, int canvasHeight);
    void DrawOutline(CDC* dc);
    void DrawBezier(CDC* dc, int angle, const double* pivotX, const double* pivotY, int flag);
    void DrawPolynome(CDC* dc, int angle, const double* pivotX, const double* pivotY, int flag);
    void DrawBezierRotated(CDC* dc, int angle, int dx, int dy, CDC* mappingDc);
    void DrawEnvelopeHandles(CDC* dc, CDC* mappingDc, int p1, int p2);

    // Lens effects: the lens picture of what lies beneath, written into target
    // (WorkImage's size). The background is 32-bit bottom-up; (x0, y0) is where
    // WorkImage's first column and stored row lie in it; the clip rectangle is
    // (clipX, clipY, clipWidth, clipHeight).
    void ApplyLensEffect(CDIBSection& target, const BYTE* background, int backgroundWidth, int backgroundHeight, int x0,
                         int y0, int clipX, int clipY, int clipWidth, int clipHeight, COLORREF outside, bool noClip,
                         bool skipFinishing, bool alphaMode);
    void ApplyLensToSelf();
    // Places Image into target as the layer settings say; replace writes the
    // sampled alpha into target and mask, otherwise colours are blended.
    void PlaceImage(BYTE* mask, CDIBSection& target, bool replace);

    // Gradient fills and edge effects.
    void ApplyLinearGradient();
    void ApplyRadialGradient();
    void ApplyBevelShade(CDIBSection& bitmap);
    void ApplyOutlineEffect(const BYTE* mask, CDIBSection& bitmap);
    void ApplyOutlining(BYTE* mask, int width, int height, double radius);

    // Drop shadows, glows, cut-outs and the sparkle; planes are W x H, top row first.
    void BuildShadow(BYTE* source, bool sourceIsMask);
    void ApplyCutOut(const BYTE* mask);
    void ApplySparkle(BYTE* mask, CDIBSection& bitmap);

    // Bevels and colour correction; masks are W x H bytes, top row first.
    void ApplyBevel(BYTE* mask, CDIBSection* work);
    void ApplyExtrusionBevel(BYTE* mask, CDIBSection* work, int mode);
    void ApplyColorCorrection();
    void ApplyColorCorrectionTo(CDIBSection& picture) const;
    void ApplyBurstFill(const BYTE* mask);
    // Grey lighting value of a surface normal lit from LightVector.
    COLORREF ShadeNormal(double nx, double ny, double nz) const;

    // Lights and material.
    void RenderLights(BYTE* mask);

    // Paint-style layer, its pixel blend, strokes and the displacement warps.
    // Displacement maps hold one pair a pixel, rows bottom first.
    int RenderPaintLayer(int paperSwitch, int penSwitch);
    void ShakeMask(BYTE* plane, int width, int height);
    static void WarpPlane(const LiquifyEntry* map, BYTE* plane, int width, int height);
    static void WarpImage(const LiquifyEntry* map, CDIBSection* bitmap, int width, int height);
    // Paints one pixel (B, G, R at target + position) with texture pixels
    // (R, G, B at texture + position); the second and third may be null.
    void BlendPaintPixel(BYTE* target, int targetPos, const BYTE* first, int firstPos, const BYTE* second,
                         int secondPos, const BYTE* third, int thirdPos, double strength) const;
    // Brush strokes into a 32-bit picture; the brush is L x N pixels of 3 bytes.
    void StrokeOutline(CDIBSection& picture, const BYTE* brush, int L, int N, int overlapEnds, int variant);
    void StrokePath(CDIBSection& picture, const BYTE* brush, int L, int N, int overlapEnds, int variant);
    void StrokeParts(CDIBSection& picture, const BYTE* brush, int L, int N, int overlapEnds, int variant);

    // Sampling; all give 0 outside their domain.
    static LiquifyEntry SampleLiquifyMap(const LiquifyEntry* map, int width, int height, double x, double y);
    static BYTE SamplePlane(const BYTE* plane, int width, int height, double x, double y);
    static void SampleImage(const BYTE* bits, int width, int height, double x, double y, BYTE* bgr);
    // Bicubic sample (cubic convolution, a = -1) of one byte channel at the
    // fractions of x and y; columns holds the byte offsets of the columns
    // floor(x) - 1 .. floor(x) + 2 and rows the indices of the rows
    // floor(y) - 1 .. floor(y) + 2, both already kept inside the buffer.
    static BYTE SampleCubic(const BYTE* data, int stride, double x, double y, const int* columns, const int* rows,
                            int channel);

    // Transparency, x-ray and layer steps; masks are W x H bytes, top row first.
    void ApplyTransparencyToAlpha(BYTE* mask);
    void ApplyTransparencyToColor(BYTE* mask);
    void ApplyImageLayer(BYTE* mask, int xray);
    void ApplyLayerImage(BYTE* mask);

    // Texture mapping. Textures are top-down rows of R, G, B (and A) bytes.
    void MapTexture(const BYTE* rgb, int w, int h, bool textureTransp, BYTE* mask);
    void MapFrameRGB(const BYTE* rgb, int w, int h, bool textureTransp, BYTE* mask);
    void MapFrameRGBA(const BYTE* rgba, int w, int h, BYTE* mask);
    void ApplyTextureRelief();
    void ApplySurfaceTexture(const BYTE* rgb, int w, int h, const BYTE* mask);
    // Relief shading of 32-bit bottom-up bits by a top-down height plane.
    static void EmbossShade(BYTE* bits, const BYTE* plane, int width, int height, double azimuth, double elevation,
                            int depth, int strength, bool square);

    // Shape masks: W x H bytes of the outer box, top row first.
    enum MaskBuilder { MaskOutline, MaskBall, MaskPath };
    int GetMaskFactor(int builder) const;
    BOOL BuildOutlineMask(BYTE* mask);
    BOOL BuildPathMask(BYTE* mask);
    BOOL BuildCombinedMask(BYTE* mask);
    BOOL BuildBallMask(BYTE* mask);
    // Any builder's mask drawn on a supersampled surface and averaged down,
    // whatever the shape: the reference the counted masks match.
    BOOL BuildSurfaceMask(BYTE* mask, int builder);
    void MakeBallMask(BYTE* buffer, int width, int height) const;
    // The source's rows lie `sourceStride` bytes apart (0: packed).
    void DownsampleMask(BYTE* destination, const BYTE* source, int factor, size_t sourceStride = 0) const;
    static void CombinePartMask(CDIBSection* acc, CDIBSection* part, int mode);
    // The part as rows of the accumulation's size, bottom-up, `stride` bytes apart.
    static void CombinePartMask(CDIBSection* acc, const BYTE* part, size_t stride, int mode);
    void FeatherMask(BYTE* mask, int width, int height) const;

    // Liquify map.
    void CreateLiquifyMap();
    void RemoveLiquifyMap();
    void ResampleLiquifyMap(LiquifyEntry* destination, int width, int height) const;

    // Fields, in declared order. Colours are 0x00BBGGRR.
    LiquifyEntry* LiquifyMap;
    int LiquifyWidth;
    int LiquifyHeight;
    float TransformCorners[8]; // x of TL, TR, BL, BR, then y of the same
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
    // The last shape mask, reused while the shape stays the same.
    CShapeMaskCache ShapeMaskKept;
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
    double TranspGeometry[6]; // x1, x2, mid, y1, y2, extra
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
    int ColorFill; // "Color Fill"
    int Grain;
    int F_B; // "F-B"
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
    double CropRect[4]; // left, top, right, bottom
    double RevealRect[4]; // left, top, right, bottom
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
    int SourceCrop[4]; // left, top, right, bottom in 1/10000 of the file picture
    int SourceOption;
    double RenderTime;
    CPoint Anchor;
    CPoint AnchorOrigin;
    int FastRender;
    C2DBox Box;

    // The node or handle under a canvas point, -1 for none; Ctrl prefers the
    // control points lying on their anchors.
    int NodeAtPoint(POINT point, BOOL ctrl) const;
    // Mirrors the opposite handle of a control point's anchor so the node
    // stays smooth; outlines only, nothing for anchors.
    void AlignPartnerHandle(int index);
    // A new node at a canvas point (Shift starts a new figure on a path);
    // the index to select, or below 0 when the object takes no node.
    int InsertNodeAt(POINT point, BOOL shift);
    // Turns the 3-D ball's light direction by a mouse displacement and keeps
    // it a unit vector.
    void TurnLightDirection(int dx, int dy);
    // FALSE for a missing light and for one never placed (it sits at 5000 units).
    BOOL IsLightPlaced(int light) const;
    // Moves a light by whole units of the outer box, keeping the fractions
    // exact so that repeated small moves do not drift.
    void MoveLight(int light, int dx, int dy);
    // Opens the frame-by-frame file again; one that cannot be opened leaves
    // the object white, marked with the missing file's name.
    void ResolveFrameTexture();
    // Shows a frame-by-frame animation.
    BOOL IsFBF() const;
    // Mirrors the picture of a package.
    BOOL IsClone() const;
    // The fill kind: 3 when the object's fill is its own picture.
    int GetFillKind() const;
    // 0 XOR, 1 union, 2 or more the parts' own boolean modes.
    int GetCombineOperation() const;
    BOOL HasOriginalSource() const;
    BOOL IsLocked() const;
    int GetBitmapAngle() const;
    BOOL IsSingleFrameButton() const;
    // Not a single-frame button, and a sub-picture look is in use.
    BOOL IsMultiFrameButton() const;
    // The own picture or the second bitmap layer holds an image.
    BOOL HasLayerImage() const;
    // The texture is one of the editable gradient textures.
    BOOL HasGradientTexture() const;

private:
    friend struct CRenderStageTable;
    friend class CObjectFields;

    int GetOutlineMarginFor(bool withLiquify) const;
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

    // A texture fetched for one step: borrowed pixels, or a scaled copy.
    struct TextureBuffer
    {
        const BYTE* pixels = nullptr;
        int width = 0;
        int height = 0;
        std::vector<BYTE> scaled;
    };
    bool FetchTransparencyTexture(TextureBuffer& texture, bool forAlpha);
    void BlendTexel(const BYTE* texel, BYTE* pixel, BYTE* maskByte, bool allowCopy, bool textureTransp) const;
    std::vector<BYTE> PrepareFrame(const BYTE* pixels, int& w, int& h, int bytes, bool outerSize) const;
    void MapFrame(const BYTE* pixels, int w, int h, int bytes, bool textureTransp, BYTE* mask);
    CSize MoveBoxTo(int x, int y);
    static void RotatePoint(double& x, double& y, double pivotX, double pivotY, double radians);
    void MeasurePathInOuterBox(double& left, double& top, double& width, double& height);
    BOOL KeepPathPiece(int n, bool part);
    void DrawMissingMark(HDC dc, int px, int py) const;
    int PaintLensFlare(int centreX, int centreY, double radius);
    void PlaceBox(const CRect& rect, bool fitAnchors);
    void SizeToBox();
    void MakeRing(const CRect& outer, const CRect& inner, bool ellipse);
    void PlaceBitmap(int x, int y, int width, int height);
    void BuildFrameRectangle(const CRect& rect, const CString& name);
    LOGFONTW GetTextFont(int height) const;
    BOOL LayoutTextPath();

    // Mask builders' shared drawing.
    BOOL DrawShapeMask(BYTE* mask, int builder);
    BOOL DrawShapeMask(BYTE* mask, int builder, const CRect& window);
    BOOL DrawCoverageMask(BYTE* mask, int builder, const CRect& window);
    BOOL DrawSurfaceMask(BYTE* mask, int builder, const CRect& window);
    int GetMaskInset() const;
    CShapeMaskCache::Inputs ShapeMaskInputs(int builder) const;

    // Render stages built here; the stage table lists them all.
    void StageSwatchType(CRenderContext& rc);
    void StageBitmapPicture(CRenderContext& rc);
    void StagePlaceImage(CRenderContext& rc);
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
    void StageSurfaceTexture(CRenderContext& rc);
    void StageGeneratedTexture(CRenderContext& rc);
    void StageSwatchBox(CRenderContext& rc);
    void StageTextureMapping(CRenderContext& rc);
    void StageTextureRelief(CRenderContext& rc);
    void StageXRayLayer(CRenderContext& rc);
    void StageTranspToAlpha(CRenderContext& rc);
    void StageTranspToColor(CRenderContext& rc);
    void StageTranspLayer(CRenderContext& rc);
    void StageOpacity(CRenderContext& rc);
    // The alpha scaled by opacity / 255; a ghost is painted blue.
    static void ScaleAlpha(CDIBSection& picture, int opacity, bool ghost);
    void StageCrop(CRenderContext& rc);
    void StageRevealStretch(CRenderContext& rc);
    void StagePerspective(CRenderContext& rc);

    // Edits and conversions: refitting the box to the edited geometry, and
    // tracing a picture into the path.
    void RefitBoxToEdit(bool outerBox = false);
    CRect GetEditUpdateRect() const;
    BOOL VectorizeRendered(bool byAlpha, int fillColor, double scale);
    int TracePicture(CTraceVector& bridge, const BYTE* bits, int width, int height);
    void TakeTracedPoints(CTraceVector& bridge, int count, int width, int height);
    BOOL DrawCombinedParts(HDC desktop, CDIBSection& combined, int width, int height, int margin, int inset, bool dib);
    void StageBurstFill(CRenderContext& rc);
    void StageMaskWarp(CRenderContext& rc);
    void StageImageWarp(CRenderContext& rc);
    void StageShakeShadow(CRenderContext& rc);
    void StageShakeMask(CRenderContext& rc);
    void StagePaintLayerUnder(CRenderContext& rc);
    void StageBevel(CRenderContext& rc);
    void StageLights(CRenderContext& rc);
    void StageColorCorrection(CRenderContext& rc);
    void StagePaintLayer(CRenderContext& rc);
    int GetBrushInset() const;
    int GetStrokeMargin(const CDIBSection& picture) const;
    void StageOutlining(CRenderContext& rc);
    void StageLinearGradient(CRenderContext& rc);
    void StageRadialGradient(CRenderContext& rc);
    void StageMultiGradient(CRenderContext& rc);
    void StageOutlineEffect(CRenderContext& rc);
    void StageLensEnvironment(CRenderContext& rc);
    void StageDropMask(CRenderContext& rc);
    void ReapplyTransparency(BYTE* mask);
    void BlendOverBackground(CDIBSection& target, const CDIBSection& copy) const;
    void RunStage(int stage, CRenderContext& rc);
    void RenderSteps(CRenderContext& rc);
};
