/*
 * Builds two small projects as documents in memory and saves them through the document's own save.
 * Write does the same for both: it reloads the art into the texture bank, sets up an empty
 * document, lets a fill function add the objects, then saves. The fill functions go through Add,
 * which puts an object into the document and returns it for further settings, so everything must
 * be set before the fill function returns.
 */
#include "tools/library-items/CSampleProjectMaker.h"

#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "objects/CLightItem.h"
#include "tools/library-items/CFactoryObject.h"
#include "tools/library-items/CLibraryItemMaker.h"

namespace {

CDrawObject* Add(CZelkoraDoc& document, CFactoryObject::Shape shape, const CRect& rect, COLORREF fill)
{
    auto object = CFactoryObject::MakeShape(shape, rect, fill);
    // The number is the count before adding plus one, so the keys run "Sample000001",
    // "Sample000002" and so on within a document. The cast is needed because %d reads an int.
    object->Key.Format(L"Sample%06d", static_cast<int>(document.Objects.GetCount()) + 1);
    // The pointer is released only after the list has taken it, so an exception in AddTail would
    // still free the object.
    document.Objects.AddTail(object.get());
    return object.release();
}

void Prepare(CZelkoraDoc& document)
{
    document.CanvasWidth = 600;
    document.CanvasHeight = 400;
    document.BackgroundColor = RGB(255, 255, 255);
    document.EmbedTextures = 0;
}

void FillTextures(CZelkoraDoc& document)
{
    // The rectangles in both projects keep inside the 600 x 400 canvas that Prepare sets.
    Add(document, CFactoryObject::Rectangle, CRect(20, 20, 200, 150), RGB(168, 72, 48))->sTextureName = L"Bricks.bmp";

    CDrawObject* wood = Add(document, CFactoryObject::Circle, CRect(230, 20, 370, 160), RGB(206, 150, 92));
    wood->sTextureName = L"Wood.png";
    CFactoryObject::SetBevel(*wood, 1, 10, 80);

    CDrawObject* star = Add(document, CFactoryObject::Star, CRect(400, 20, 580, 200), RGB(40, 100, 200));
    star->TranspType = L"Stripes.bmp";
    star->TransparencyValue = 255;

    Add(document, CFactoryObject::RoundRect, CRect(20, 190, 200, 370), RGB(240, 238, 232))->sTextureName =
        L"Marble.png";

    CDrawObject* canvas = Add(document, CFactoryObject::Rectangle, CRect(230, 200, 370, 370), RGB(220, 80, 60));
    canvas->SurfaceTexture = L"Canvas.png";
    canvas->SurfaceStrength = 180;

    CDrawObject* rivets = Add(document, CFactoryObject::RoundRect, CRect(400, 220, 580, 370), RGB(150, 160, 170));
    rivets->BumpTexture = L"Rivets.bmp";
    rivets->BumpStrength = 200;
    CFactoryObject::AddLight(*rivets, CLightItem::Directional, RGB(255, 255, 255), 3.0);
}

void FillPaintStyle(CZelkoraDoc& document)
{
    struct Painted
    {
        CFactoryObject::Shape shape;
        CRect rect;
        COLORREF fill;
        const wchar_t* pen;
        const wchar_t* paper;
    } const shapes[] = {
        {CFactoryObject::Circle, CRect(30, 30, 210, 210), RGB(60, 120, 200), L"Dry.pn0", L"Rough.png"},
        {CFactoryObject::Star, CRect(220, 20, 400, 200), RGB(240, 180, 30), L"Round.png", L"Laid.bmp"},
        {CFactoryObject::RoundRect, CRect(420, 40, 580, 200), RGB(200, 60, 60), L"Chalk.bmp", L"Wash.pn1"},
        {CFactoryObject::Rectangle, CRect(60, 230, 540, 370), RGB(90, 170, 90), L"Dry.pn0", L"Rough.png"},
    };
    // Brush and paper are stored by file name alone, so the names in the table must match files in
    // the NPR folders of the art.
    for (const Painted& p : shapes) {
        CDrawObject* object = Add(document, p.shape, p.rect, p.fill);
        object->NPR_Pen_on = 1;
        object->NPR_Fill_on = 1;
        object->NPRPen = p.pen;
        object->NPRPaper = p.paper;
    }
}

BOOL Write(const CString& path, void (*fill)(CZelkoraDoc&), const CString& artFolder)
{
    // A save keeps only the textures its document uses in the bank.
    CLibraryItemMaker::LoadArt(artFolder);
    CZelkoraDoc document;
    // The document lives on the stack, so it must not delete itself when it is closed.
    document.m_bAutoDelete = FALSE;
    Prepare(document);
    fill(document);
    return document.OnSaveDocument(path);
}

} // namespace

BOOL CSampleProjectMaker::WriteAll(const CString& folder, const CString& artFolder)
{
    ::CreateDirectoryW(folder, nullptr);
    // The second project is not attempted when the first one fails.
    return Write(folder + L"\\Textures.vkp", &FillTextures, artFolder) &&
           Write(folder + L"\\Paint Style.vkp", &FillPaintStyle, artFolder);
}
