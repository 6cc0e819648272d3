/*
 * Ready-made input for tests of drawing objects: shapes, paths, pixel patterns, texture files and
 * a scratch folder. The object builders return a unique_ptr, so the caller owns the result; the
 * plain ones choose a type, fill in the shape and then set the box with the object's own margin.
 * MakeStyledObject combines MakeShape and FillPattern with a long list of settings. TempFolder can
 * supply the path that SaveTestTexture writes to, and then clears the file away.
 */
#pragma once
#include <windows.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"

// The user's "Font" settings removed, so new objects take the built-in font.
inline void ClearFontSettings()
{
    ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Halvoren\\Quorvix\\Font");
}

// A closed rectangle or ellipse outline object whose outer box is
// (x, y, width, height); the border is the outline margin (2).
inline std::unique_ptr<CDrawObject> MakeShape(bool ellipse, int width, int height, int antiAlias = 3)
{
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_BEZIER;
    if (ellipse)
        object->Outline.MakeEllipse();
    else
        object->Outline.MakeRectangle();
    object->AntiAlias = antiAlias;
    object->Box.SetOuter(0, 0, width, height, object->GetOutlineMargin());
    return object;
}

// A 40 x 30 rectangle at outer (10, 20), to be rendered.
inline std::unique_ptr<CDrawObject> MakeRenderedRectangle()
{
    auto object = MakeShape(false, 40, 30);
    object->Box.OffsetInt(10, 20);
    object->SetSize(40, 30);
    object->Rendered = 0;
    return object;
}

// A path object from points in 0..1000 (move, lines, closing line per figure).
inline std::unique_ptr<CDrawObject> MakePathObject(const std::vector<std::vector<POINT>>& figures, int width,
                                                   int height)
{
    auto object = std::make_unique<CDrawObject>();
    object->Type = OBJ_POLYNOME;
    for (const auto& figure : figures) {
        for (size_t i = 0; i < figure.size(); ++i) {
            // A figure of four points gets the types 6, 2, 2, 3. The test for the first point
            // comes before the test for the last, so a figure of one point gets just 6 and no
            // closing line; an empty figure adds nothing.
            const int type = i == 0 ? 6 : (i + 1 == figure.size() ? 3 : 2);
            object->Path.AddItem(figure[i].x, figure[i].y, type);
        }
    }
    object->Box.SetOuter(0, 0, width, height, object->GetOutlineMargin());
    return object;
}

// A small picture with a different colour in every pixel.
inline void FillPattern(CDIBSection& picture, int width, int height, int seed)
{
    picture.Create(width, height);
    BYTE* p = picture.GetBits();
    // Rows are taken as packed, four bytes a pixel. With seed 1 the bytes run 1, 8, 15, 22, 29 and
    // wrap at 256. The first byte of a pixel moves on by 28, which comes round again after 64
    // pixels, so colours differ between pixels in pictures up to that size.
    for (int i = 0; i < width * height * 4; ++i)
        p[i] = static_cast<BYTE>(i * 7 + seed);
}

// An object with every group of stored settings away from its default.
// Looks are rendered first, as loading renders them.
inline std::unique_ptr<CDrawObject> MakeStyledObject(bool withLooks)
{
    // Neighbouring numbers differ on purpose of comparison, such as DropAngle 15, DropIntensity 16
    // and DropOffset 17: if two settings changed places between writing and reading, the result
    // would no longer match.
    auto o = std::make_unique<CDrawObject>();
    o->Type = OBJ_POLYNOME;
    o->SubType = OBJ_POLYNOME_TEXT;
    // Making the map renders the object: done before any texture is named.
    o->Box.SetCorners(10.25, 20.5, 110.75, 80, 2);
    o->CreateLiquifyMap();
    // The map must exist before one of its entries can be overwritten, so this follows
    // CreateLiquifyMap.
    o->LiquifyMap[3] = {1.5f, -2.5f};
    o->KindName = L"Text";
    o->Text = L"Hello\r\nWorld";
    o->Path.AddItem(0, 0, 6);
    o->Path.AddItem(1000, 0, 2);
    o->Path.AddItem(500, 1000, 3);
    o->Outline.MakeEllipse();
    o->Bump3D = 1;
    o->F_B = 2;
    o->Grain = 3;
    o->Lock = 1;
    o->TextureTransp = 1;
    o->Transparency = 1;
    o->TTLayerTransp = 0;
    FillPattern(o->Image, 4, 3, 1);
    // Set by hand to the size of the 4 x 3 picture filled above; change them together.
    o->BitmapWidth = 4;
    o->BitmapHeight = 3;
    o->BackColor = 0x123456;
    o->DropColor = 0x654321;
    o->FillColor = 0x0A0B0C;
    o->sTextureName = L"Wood.jpg";
    o->TranspType = L"Radial.tmb";
    o->LightVector[0] = 0.1;
    o->TextureScaleX = 2.5;
    o->TextureAngleY = 33;
    o->AntiAlias = 6;
    o->BevelAngle = 10;
    o->BevelIntensity = 11;
    o->BevelType = SMOOTH;
    o->BevelWidth = 12;
    o->BitmapAngle = 13;
    o->BumpInt = 14;
    o->DovuzAType = 3;
    o->DropAngle = 15;
    o->DropIntensity = 16;
    o->DropOffset = 17;
    o->ShadowMargin = 18;
    o->DropType = EFF_GLOW;
    o->DropWidth = 19;
    o->DovuzADNA[1] = 7;
    o->GradientAngle = 20;
    o->SetPendingRect(1, 2, 3, 4);
    o->OpenLineSize = 9;
    o->TextureOffsetX = -4;
    o->ColorFill = 128;
    o->TranspAngle = 30;
    o->TransparencyValue = 40;
    o->Font.lfHeight = -33;
    o->Font.lfWeight = 700;
    o->Font.lfItalic = 1;
    o->Font.lfCharSet = 238;
    wcscpy(o->Font.lfFaceName, L"DejaVu Sans");
    o->TextBold = 1;
    o->TextOption = 2;
    o->FontSize = 31.5;
    o->TextAlign = 2;
    // Block 1.
    o->BitmapPaintOff = 1;
    o->RotationAngle = 90;
    o->TextureFlags[1] = 5;
    o->ViewFlag1 = 1;
    o->DropWidthExact = 19.25;
    o->TexturePerspDist = 0.5;
    o->LensShadow = 1;
    const BYTE blob[] = {1, 2, 3, 4, 5, 6, 7};
    o->SetPackageData(blob, sizeof(blob));
    o->PackageHeader = {300, 200};
    o->LinkMirrorV = 1;
    o->OutlineColor2 = 0x0000FF;
    o->OutlineType = 2;
    o->OutlineSoftness = 0.25;
    o->LightsOn = 1;
    o->Lights.m_ambient = 0.25;
    auto* light = new CLightItem;
    light->m_type = CLightItem::Spot;
    light->m_color = 0x00FF00;
    light->m_cone = 0.75;
    light->m_cosCone = std::cos(0.75); // as every render of the lights leaves it
    o->Lights.AddLight(light);
    o->LayerSharpen = 20;
    o->LayerDetail = 3;
    o->ColorCorrection[2] = 1.5;
    o->LinkId = 4;
    o->LinkSource = 2;
    // Blocks 2 to 17.
    o->MixingMode = MODE_SCREEN;
    o->LayerScaleY = 0.5;
    o->LayerFlags[2] = 45;
    o->LayerOffsetY = 0.125;
    o->GlobalOpacity = 200;
    o->TranspGeometry[5] = 0.75;
    o->TranspFlags = 1;
    FillPattern(o->LayerImage, 2, 2, 9);
    o->SurfaceStrength = 100;
    o->SurfaceScale = 0.75;
    o->SurfaceTexture = L"Skin.jpg";
    o->PaintLayerOn = 1;
    o->BumpStrength = 150;
    o->BumpTexture = L"Bump.jpg";
    o->BumpFlags = 2;
    o->TransformCorners[0] = 0.1f;
    o->NPR_Fill_on = 3;
    o->NPR_Pen_on = 1;
    o->NPRPen = L"Brushes\\Soft.png";
    o->NPRPaper = L"Paper\\Rough.jpg";
    o->NPRPenSize = 2.5f;
    o->NPRPaperMode = OIL;
    o->NPRShakeTexture = 0;
    o->NPRPenColor = 77;
    o->NPRShakeCoef = 50;
    o->NPRMultiStageCoef = 4;
    o->SourceFile = L"C:\\pictures\\photo.jpg";
    o->SourceCrop[1] = 100;
    o->SourceCrop[2] = 9000;
    o->SourceOption = 1;
    o->Gradient.AddPoint(new CMultiGradientItem(0.25, 0.75, 10, 20, 30));
    o->Gradient.AddPoint(new CMultiGradientItem(1, 0, 255, 0, 128));
    o->Gradient.m_mode = 3;
    o->Gradient.m_opacity = 0.5;
    o->CropRect[0] = 0.1;
    o->RevealRect[3] = 0.9;
    o->RevealSoftness = 0.5;
    o->Anchor = CPoint(12, 34);
    o->ObjectId = 8;
    o->Unselectable = 1;
    o->FBF_stretchy = 0;
    o->FBFSpeed = 2.0;
    o->PathProgress = 500;
    o->UseFColor = 2;
    o->NPRFrameSkip = 3;
    if (withLooks) {
        o->ButtonState1 = 1;
        o->ButtonState2 = 1;
        o->ButtonExtra = 6;
        o->ButtonShown = 0;
        // Addresses of the three members, so one loop can fill them. Look 1 is an ellipse, looks 0
        // and 2 are rectangles. Each look stays in its unique_ptr while it renders and is released
        // into its slot last, so an exception on the way would still free it.
        CDrawObject** slots[] = {&o->SubPicture1, &o->SubPicture2, &o->SubPicture3};
        COLORREF colours[] = {0x111111, 0x222222, 0x333333};
        for (int i = 0; i < 3; ++i) {
            auto look = MakeShape(i == 1, 40, 30);
            look->FillColor = colours[i];
            look->Render(0, nullptr, 0);
            *slots[i] = look.release();
        }
    }
    return o;
}

// Writes a small texture file made here: pixel(x, y) gives R, G, B for every
// pixel, y from the top; the type is an image-library file type.
inline bool SaveTestTexture(const CString& path, int width, int height, std::function<COLORREF(int, int)> pixel,
                            int type = CISImageEx::typeBMP)
{
    // Three bytes a pixel without row padding. In a picture 4 wide, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 3 = 27. The casts make the products size_t, so they are not computed as int.
    std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            BYTE* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = GetRValue(c);
            p[1] = GetGValue(c);
            p[2] = GetBValue(c);
        }
    CISImageEx image;
    // Both calls report success as 0. A failed SetRGB ends the expression, so no file is written
    // from a picture that was not set.
    return image.SetRGB(rgb.data(), width, height) == 0 && image.SaveFile(path, type) == 0;
}

// A folder of its own under the system's temporary folder, removed with
// everything in it at the end of the scope.
class TempFolder
{
public:
    TempFolder()
    {
        wchar_t base[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, base);
        // GetTempPathW ends its result with a backslash, so the format adds none. The process id
        // keeps parallel test runs apart, but two instances in one process share the folder, so
        // their lifetimes must not overlap.
        m_path.Format(L"%sPantelloObjects%u", base, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_path, nullptr);
    }
    ~TempFolder()
    {
        // RemoveDirectoryW takes only an empty folder, so the files go first. The loop passes over
        // directories, which also covers the "." and ".." entries; tests should therefore put
        // plain files here, not subfolders.
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW(m_path + L"\\*", &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    ::DeleteFileW(m_path + L"\\" + data.cFileName);
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(m_path);
    }
    // A copy would have the same path, and its destructor would remove the folder while the first
    // object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    CString File(const wchar_t* name) const { return m_path + L"\\" + name; }

private:
    CString m_path;
};
