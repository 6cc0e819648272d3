/*
 * Composes the factory styles and objects in code and writes each one as a record file with a
 * thumbnail beside it. WriteAll drives this: it stores the output folder in m_outFolder, writes
 * the spinner's animation file, then goes through the lists from BuildStyles and BuildObjects. The
 * animation comes before the lists because BuildObjects opens that file through m_outFolder.
 * WriteAll does not fill the texture bank itself, so LoadArt has to run earlier for the thumbnails
 * to find the named pictures. The first failed write ends the run, and files already written stay.
 */
#include "tools/library-items/CLibraryItemMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "document/CLibraryThumbnail.h"
#include "imaging/CBlockStorage.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "objects/CLightItem.h"
#include "objects/CTextureBank.h"
#include "tools/library-items/CFactoryObject.h"

namespace {

// The picture folders with the bank kind the render steps ask each for.
struct ArtFolder
{
    // Relative to the art folder, without a backslash at either end; LoadArt adds both.
    const wchar_t* folder;
    const wchar_t* category;
};
const ArtFolder kArt[] = {
    {L"Textures", L"TXT"}, {L"Transp", L"TR"},        {L"Surface", L"SKN"},
    {L"Bumpmap", L"BUM"},  {L"NPR\\Brushes", L"BRS"}, {L"NPR\\Paper", L"PPR"},
};

std::unique_ptr<CDrawObject> Circle(COLORREF fill)
{
    return CFactoryObject::MakeShape(CFactoryObject::Circle, CRect(0, 0, 65, 65), fill);
}

// A vector of unique_ptr cannot be made from a braced list, because the elements of such a list
// can only be copied. The single object is therefore moved in by push_back.
CLibraryItemMaker::ObjectList One(std::unique_ptr<CDrawObject> object)
{
    CLibraryItemMaker::ObjectList list;
    list.push_back(std::move(object));
    return list;
}

CLibraryItemMaker::Item ColourStyle(const wchar_t* name, const wchar_t* texture, COLORREF fill, COLORREF back)
{
    auto sample = Circle(fill);
    sample->BackColor = back;
    sample->sTextureName = texture;
    return {L"Styles\\Texture", name, One(std::move(sample))};
}

CLibraryItemMaker::Item TranspStyle(const wchar_t* name, const wchar_t* texture)
{
    auto sample = Circle(RGB(0, 0, 0));
    sample->TranspType = texture;
    sample->TransparencyValue = 255;
    return {L"Styles\\Transp", name, One(std::move(sample))};
}

// The type, width and intensity go to SetBevel as they are. The grey fill is the same for each
// bevel style, so their thumbnails differ by the bevel alone.
CLibraryItemMaker::Item BevelStyle(const wchar_t* name, int type, int width, int intensity)
{
    auto sample = Circle(RGB(128, 128, 128));
    CFactoryObject::SetBevel(*sample, type, width, intensity);
    return {L"Styles\\Bevel", name, One(std::move(sample))};
}

// The intensity is 200 for each of these styles; only kind, offset, width and colour vary.
CLibraryItemMaker::Item ShadowStyle(const wchar_t* name, int type, int offset, int width, COLORREF colour)
{
    auto sample = Circle(RGB(224, 224, 224));
    CFactoryObject::SetShadow(*sample, type, offset, width, 200, colour);
    return {L"Styles\\Shadow", name, One(std::move(sample))};
}

CLibraryItemMaker::Item LightStyle(const wchar_t* name, int type, COLORREF colour, double azimuth)
{
    auto sample = Circle(RGB(200, 200, 200));
    CFactoryObject::AddLight(*sample, type, colour, azimuth);
    return {L"Styles\\Lights", name, One(std::move(sample))};
}

// A block arrow pointing right, turned by quarter turns.
std::unique_ptr<CDrawObject> Arrow(int quarterTurns, COLORREF fill)
{
    const CFactoryObject::Point right[] = {{0, 25}, {70, 25}, {70, 0}, {120, 40}, {70, 80}, {70, 55}, {0, 55}};
    std::vector<CFactoryObject::Point> points;
    for (CFactoryObject::Point p : right) {
        // One turn maps (x, y) to (80 - y, x), with y growing downwards. The tip (120, 40) goes to
        // (40, 120) after one turn, which points down, to (-40, 40) after two, left, and to (40,
        // -40) after three, up. Negative coordinates do no harm, since MakePolygon places the
        // points relative to their own bounds.
        for (int turn = 0; turn < quarterTurns; ++turn)
            p = {80 - p.y, p.x};
        points.push_back(p);
    }
    auto object = CFactoryObject::MakePolygon(points, fill);
    object->KindName = L"Arrow";
    return object;
}

} // namespace

// Results of the single steps are ignored, because a folder that exists already also makes
// CreateDirectory fail. A folder that really could not be made shows up when a file in it is
// opened for writing.
void CLibraryItemMaker::MakeFolders(const CString& path)
{
    // The search starts at 3 to pass over the root of a path with a drive letter. For
    // "C:\out\FBFcache" it finds the backslash at 6 and makes "C:\out"; the full path follows
    // after the loop.
    for (int at = path.Find(L'\\', 3); at > 0; at = path.Find(L'\\', at + 1))
        ::CreateDirectoryW(path.Left(at), nullptr);
    ::CreateDirectoryW(path, nullptr);
}

void CLibraryItemMaker::LoadArt(const CString& artFolder)
{
    CTextureBank* bank = CTextureBank::GetApplicationBank();
    if (bank == nullptr)
        return;
    // The bank is emptied first, so a repeated call starts again from the art folder instead of
    // adding to what is there.
    bank->Clear();
    for (const ArtFolder& art : kArt) {
        const CString folder = artFolder + L"\\" + art.folder + L"\\";
        WIN32_FIND_DATAW found;
        HANDLE search = ::FindFirstFileW(folder + L"*.*", &found);
        // A picture folder that is missing or cannot be searched is passed over, and the others
        // are still loaded.
        if (search == INVALID_HANDLE_VALUE)
            continue;
        do {
            // This also drops the "." and ".." entries. The continue goes to the loop's condition,
            // so the search still moves on to the next entry.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                continue;
            // LoadTexture needs somewhere to put the size; it is not used here.
            int width = 0, height = 0;
            bank->LoadTexture(folder + found.cFileName, width, height, art.category, FALSE);
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
}

// The names become file names, so they must be unique within a tab folder. "Spot" can appear twice
// because one lies in Transp and the other in Lights.
std::vector<CLibraryItemMaker::Item> CLibraryItemMaker::BuildStyles()
{
    std::vector<Item> items;
    items.push_back(ColourStyle(L"Bricks", L"Bricks.bmp", RGB(168, 72, 48), RGB(255, 255, 255)));
    items.push_back(ColourStyle(L"Wood", L"Wood.png", RGB(206, 150, 92), RGB(255, 255, 255)));
    items.push_back(ColourStyle(L"Marble", L"Marble.png", RGB(240, 238, 232), RGB(255, 255, 255)));
    items.push_back(ColourStyle(L"Sunset", L"Linear Gradient.tmb", RGB(250, 160, 40), RGB(120, 40, 140)));
    items.push_back(ColourStyle(L"Sky", L"Radial Gradient.tmb", RGB(230, 245, 255), RGB(40, 110, 200)));
    items.push_back(TranspStyle(L"Fade", L"Linear.tmb"));
    items.push_back(TranspStyle(L"Spot", L"Radial.tmb"));
    items.push_back(TranspStyle(L"Stripes", L"Stripes.bmp"));
    items.push_back(TranspStyle(L"Dots", L"Dots.png"));
    items.push_back(BevelStyle(L"Smooth", 1, 12, 80));
    items.push_back(BevelStyle(L"Flat", 2, 8, 70));
    items.push_back(BevelStyle(L"Framed", 3, 10, 75));
    items.push_back(BevelStyle(L"Saucer", 5, 14, 80));
    items.push_back(ShadowStyle(L"Drop", 1, 6, 6, RGB(0, 0, 0)));
    items.push_back(ShadowStyle(L"Glow", 3, 0, 10, RGB(255, 220, 0)));
    items.push_back(ShadowStyle(L"Halo", 4, 0, 8, RGB(80, 160, 255)));
    items.push_back(LightStyle(L"Warm", CLightItem::Directional, RGB(255, 220, 180), 0.8));
    items.push_back(LightStyle(L"Cool", CLightItem::Directional, RGB(180, 210, 255), 2.4));
    items.push_back(LightStyle(L"Spot", CLightItem::Spot, RGB(255, 255, 255), 0.0));

    // Whole-object styles.
    auto painted = Circle(RGB(60, 120, 200));
    painted->NPR_Pen_on = 1;
    painted->NPR_Fill_on = 1;
    painted->NPRPen = L"Dry.pn0";
    painted->NPRPaper = L"Rough.png";
    items.push_back({L"Styles\\Lib1", L"Painted", One(std::move(painted))});
    auto riveted = Circle(RGB(150, 160, 170));
    riveted->BumpTexture = L"Rivets.bmp";
    riveted->BumpStrength = 200;
    CFactoryObject::AddLight(*riveted, CLightItem::Directional, RGB(255, 255, 255), 3.0);
    items.push_back({L"Styles\\Lib1", L"Riveted", One(std::move(riveted))});
    auto canvas = Circle(RGB(220, 80, 60));
    canvas->SurfaceTexture = L"Canvas.png";
    canvas->SurfaceStrength = 180;
    items.push_back({L"Styles\\Lib1", L"Canvas", One(std::move(canvas))});
    auto woodBevel = Circle(RGB(206, 150, 92));
    woodBevel->sTextureName = L"Wood.png";
    CFactoryObject::SetBevel(*woodBevel, 1, 10, 80);
    CFactoryObject::SetShadow(*woodBevel, 1, 5, 5, 160, RGB(0, 0, 0));
    items.push_back({L"Styles\\Lib1", L"Wooden Button", One(std::move(woodBevel))});
    return items;
}

// Needs m_outFolder to be set and the animation file to be written, as WriteAll does, or the
// spinner cannot be opened.
std::vector<CLibraryItemMaker::Item> CLibraryItemMaker::BuildObjects()
{
    std::vector<Item> items;
    const COLORREF blue = RGB(40, 100, 200);
    const COLORREF red = RGB(210, 50, 40);
    items.push_back({L"Objects\\Arrows", L"Arrow Right", One(Arrow(0, blue))});
    items.push_back({L"Objects\\Arrows", L"Arrow Down", One(Arrow(1, red))});
    items.push_back({L"Objects\\Arrows", L"Arrow Left", One(Arrow(2, blue))});
    items.push_back({L"Objects\\Arrows", L"Arrow Up", One(Arrow(3, red))});

    ObjectList badge;
    badge.push_back(CFactoryObject::MakeShape(CFactoryObject::Circle, CRect(0, 0, 100, 100), RGB(250, 200, 40)));
    badge.push_back(CFactoryObject::MakeShape(CFactoryObject::Star, CRect(15, 15, 85, 85), RGB(200, 60, 30)));
    // back() is the star here, so the circle gets no bevel. Settings made through back() have to
    // come before the next push_back.
    CFactoryObject::SetBevel(*badge.back(), 1, 6, 70);
    items.push_back({L"Objects\\User", L"Badge", std::move(badge)});

    ObjectList sign;
    sign.push_back(CFactoryObject::MakeShape(CFactoryObject::RoundRect, CRect(0, 0, 140, 70), RGB(255, 255, 255)));
    sign.back()->sTextureName = L"Wood.png";
    CFactoryObject::SetShadow(*sign.back(), 1, 5, 5, 160, RGB(0, 0, 0));
    // The post is 20 wide and centred under the board, 60 to 80 below a board from 0 to 140, and
    // starts at 70, where the board ends.
    sign.push_back(CFactoryObject::MakeShape(CFactoryObject::Rectangle, CRect(60, 70, 80, 150), RGB(110, 70, 40)));
    items.push_back({L"Objects\\User", L"Sign Post", std::move(sign)});

    ObjectList wall;
    wall.push_back(CFactoryObject::MakeShape(CFactoryObject::Rectangle, CRect(0, 0, 160, 100), RGB(168, 72, 48)));
    wall.back()->sTextureName = L"Bricks.bmp";
    items.push_back({L"Objects\\User", L"Brick Wall", std::move(wall)});

    // The animations tab's items.
    ObjectList twinkle;
    twinkle.push_back(CFactoryObject::MakeShape(CFactoryObject::Star, CRect(0, 0, 100, 100), RGB(255, 230, 80)));
    CFactoryObject::SetShadow(*twinkle.back(), 3, 0, 8, 200, RGB(255, 200, 0));
    items.push_back({L"Objects\\Anim", L"Twinkle", std::move(twinkle)});

    ObjectList ball;
    ball.push_back(CFactoryObject::MakeShape(CFactoryObject::Circle, CRect(0, 0, 90, 90), RGB(255, 255, 255)));
    ball.back()->sTextureName = L"Radial Gradient.tmb";
    ball.back()->BackColor = RGB(220, 40, 40);
    CFactoryObject::SetShadow(*ball.back(), 1, 8, 6, 120, RGB(0, 0, 0));
    items.push_back({L"Objects\\Anim", L"Ball", std::move(ball)});

    // A frame-by-frame texture, found by its name in "FBFcache" when read.
    auto spinner = std::make_unique<CDrawObject>();
    // If the animation cannot be opened, the list comes back without this item and no error is
    // reported.
    if (spinner->InitAsFrameAnimation(CRect(0, 0, 80, 80), m_outFolder + L"\\FBFcache\\" + kFrameAnimation, L"Spinner",
                                      TRUE)) {
        // Only the bare file name is set, not the path in the output folder used for opening.
        spinner->sTextureName = kFrameAnimation;
        ObjectList animated;
        animated.push_back(std::move(spinner));
        items.push_back({L"Objects\\Anim", L"Spinner", std::move(animated)});
    }
    return items;
}

// The file holds the object's record alone, without the count that WriteObjects puts in front.
BOOL CLibraryItemMaker::WriteStyle(const CString& path, CDrawObject& sample)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store);
        sample.SerializeObject(ar, 0);
        // Closing writes out what the archive still buffers. Doing it inside the try turns a late
        // write error, such as a full disk, into a FALSE result.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CLibraryItemMaker::WriteObjects(const CString& path, const ObjectList& objects)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store);
        // The cast fixes the count as an int in the file, where size_t would depend on the build.
        // "Badge" starts with 2, followed by the circle's and the star's records.
        ar << static_cast<int>(objects.size());
        for (const auto& object : objects)
            object->SerializeObject(ar, 0);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CLibraryItemMaker::WriteThumbnail(const CString& path, const ObjectList& objects, bool checker)
{
    if (objects.empty())
        return FALSE;
    // What the objects cover, grown by 10 and made square about its middle.
    CRect area;
    // UnionRect ignores an empty rectangle, so the first object's bounds are taken as they are and
    // the origin is not drawn in.
    area.SetRectEmpty();
    std::vector<CDrawObject*> list;
    for (const auto& object : objects) {
        // Each object is rendered before its update rectangle is read; keep this order.
        object->RenderStub(0, nullptr, 0);
        area.UnionRect(area, object->GetUpdateRect());
        // The list only borrows the pointers; the objects stay owned by the caller's list.
        list.push_back(object.get());
    }
    // An area from (0, 0) to (120, 80) becomes (-10, -10) to (130, 90), that is 140 x 100, before
    // it is made square.
    area.InflateRect(10, 10);
    return CLibraryThumbnail::Write(path, list, CLibraryThumbnail::Square(area), checker) == 0;
}

BOOL CLibraryItemMaker::WriteFrameAnimation(const CString& path)
{
    const int side = 32;
    const int frames = 8;
    CBlockStorage store;
    if (!store.Create(path))
        return FALSE;
    for (int frame = 0; frame < frames; ++frame) {
        CISImageEx picture;
        if (picture.Create(side, side, 32) != 0)
            return FALSE;
        // Eight frames divide the circle into steps of 45 degrees, so frame 0 follows on from the
        // last one without a jump.
        const double angle = frame * 2 * 3.14159265358979 / frames;
        // Frame 0 has its dot at (26, 16) and frame 2 at (16, 26). The orbit of 10 plus the dot's
        // radius of 5 reaches from 1 to 31, so the dot is never cut off by the edge of the
        // 32-pixel picture.
        const double cx = side / 2 + std::cos(angle) * 10;
        const double cy = side / 2 + std::sin(angle) * 10;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                BYTE* p = picture.GetBits() + (static_cast<size_t>(y) * side + x) * 4;
                // Squared distances are compared, 25 being the radius of 5 squared.
                const bool dot = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 25;
                p[0] = dot ? 230 : 40;
                p[1] = dot ? 60 : 120;
                p[2] = dot ? 40 : 220;
                p[3] = 255;
            }
        CMemFile file(1024);
        try {
            CArchive ar(&file, CArchive::store, 4096);
            ar << 1;
            picture.SerializePNG(ar);
            // The archive has to be closed before the length is taken, or the bytes still in its
            // buffer would be missing from the record.
            ar.Close();
        } catch (CException* e) {
            e->Delete();
            return FALSE;
        }
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        // Writing left the file position at the end, so reading must go back to the start.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        char name[32];
        std::snprintf(name, sizeof(name), "Frame %d", frame + 1);
        // Records are numbered from 1, like their names: "Frame 1" has number 1 and "Frame 8"
        // number 8.
        if (store.WriteRecord(bytes.data(), static_cast<DWORD>(bytes.size()), name, frame + 1) <= 0)
            return FALSE;
    }
    store.SetInfo(10, frames);
    return store.Close();
}

BOOL CLibraryItemMaker::WriteAll(const CString& outFolder)
{
    m_outFolder = outFolder;
    MakeFolders(outFolder + L"\\FBFcache");
    if (!WriteFrameAnimation(outFolder + L"\\FBFcache\\" + kFrameAnimation))
        return FALSE;
    // Both builders have the same signature, so one loop serves both, and comparing the pointer
    // tells which list is being written.
    for (auto* build : {&BuildStyles, &BuildObjects}) {
        const bool styles = build == &BuildStyles;
        for (Item& item : build()) {
            const CString folder = outFolder + L"\\" + item.folder;
            MakeFolders(folder);
            const CString base = folder + L"\\" + item.name;
            const BOOL written =
                styles ? WriteStyle(base + L".sty", *item.objects.front()) : WriteObjects(base + L".obj", item.objects);
            if (!written || !WriteThumbnail(base + L".tmb", item.objects, styles))
                return FALSE;
        }
    }
    return TRUE;
}
