/*
 * Carries drawing objects and pictures between a canvas view and the Windows clipboard. The copy
 * commands gather the selection, turn it into a global memory block or a file, and hand that to
 * the clipboard. The paste commands read the clipboard's handles while it is open, change the
 * document and refresh the view. Object records come in through ReadBlock, which leaves them in
 * the document; commands that need them only for a moment take them out again through
 * ReadClipboardTemporaries. Outside edit mode, Copy and Paste work on the captured image instead.
 */
#include "commands/CClipboardCommands.h"

#include <algorithm>
#include <cstring>

#include "commands/CCanvasCommand.h"
#include "commands/CClipboardFilesHost.h"
#include "core/CAppServices.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "imaging/CDIBSection.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CSharedFile.h"
#include "platform/classlib/CWaitCursor.h"
#include "platform/imagelib/ImgSource.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace {

// SetClipboardData needs movable memory. The zero fill matters too: SwatchTextBlock relies on it
// for the end of its string.
const UINT kBlockFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE;

UINT ObjectFormat()
{
    // Registered at start-up; registering the name again gives the same number.
    if (CAppServices::m_nClipFormatObjects != 0)
        return CAppServices::m_nClipFormatObjects;
    return ::RegisterClipboardFormatW(L"RUZOVODODE");
}

UINT PngFormat()
{
    if (CAppServices::m_nClipFormatPng != 0)
        return CAppServices::m_nClipFormatPng;
    return ::RegisterClipboardFormatW(L"PNG");
}

// Opens the clipboard for the view's window for the life of the object.
class CClipboardScope
{
public:
    // The view's window becomes the clipboard owner once Replace empties it. Opening fails while
    // another window holds the clipboard, so callers test IsOpen or the result of Replace.
    explicit CClipboardScope(CZelkoraView& view) : m_open(::OpenClipboard(view.m_hWnd) != FALSE) {}
    ~CClipboardScope()
    {
        if (m_open)
            ::CloseClipboard();
    }
    // A copy would close the clipboard a second time.
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;

    bool IsOpen() const { return m_open; }
    // The clipboard emptied and given the block alone; the block is freed
    // whenever the clipboard does not take it.
    bool Replace(UINT format, HGLOBAL block)
    {
        // The block is given up whatever the result, so callers neither free nor read it after
        // this call.
        if (!m_open) {
            if (block != nullptr)
                ::GlobalFree(block);
            return false;
        }
        ::EmptyClipboard();
        return Put(format, block);
    }
    // The clipboard owns the block on success; otherwise it is freed here.
    static bool Put(UINT format, HGLOBAL block)
    {
        // Nothing is emptied here, so the format joins those already present; Copy uses this to
        // add text beside the objects. The clipboard must already be open and emptied by this
        // window.
        if (block == nullptr)
            return false;
        if (::SetClipboardData(format, block) != nullptr)
            return true;
        ::GlobalFree(block);
        return false;
    }

private:
    bool m_open;
};

// A whole file in a movable block; null when it cannot be read.
HGLOBAL FileBlock(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return nullptr;
    const ULONGLONG length = file.GetLength();
    // An empty file gives no block, and the upper limit keeps the length within the 32-bit count
    // that Read takes.
    if (length == 0 || length > 0x7FFFFFFF)
        return nullptr;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(length));
    void* data = block != nullptr ? ::GlobalLock(block) : nullptr;
    if (data == nullptr) {
        if (block != nullptr)
            ::GlobalFree(block);
        return nullptr;
    }
    const UINT read = file.Read(data, static_cast<UINT>(length));
    ::GlobalUnlock(block);
    // A short read would leave undefined bytes at the end of the block, since it was allocated
    // without zero fill, so the whole block is dropped.
    if (read != length) {
        ::GlobalFree(block);
        return nullptr;
    }
    return block;
}

bool StartsBeyondCanvas(const CRect& rect, const CZelkoraDoc& document)
{
    const CSize canvas = document.GetCanvasSize();
    // Only the right and bottom edges count. On an 800 x 600 canvas a left edge of 801 is beyond,
    // while 800 or a negative one is not.
    return rect.left > canvas.cx || rect.top > canvas.cy;
}

// The objects of a block read into the document; the block stays the caller's.
std::vector<CDrawObject*> ReadBlock(CZelkoraView& view, HGLOBAL data)
{
    std::vector<CDrawObject*> objects;
    // The system may round a block up, so this can exceed the bytes written. The count at the head
    // of the stream, not the size, tells how many records follow.
    const SIZE_T size = ::GlobalSize(data);
    BYTE* bytes = static_cast<BYTE*>(::GlobalLock(data));
    if (bytes == nullptr)
        return objects;
    {
        // The inner scope ends the archive and the file before the memory beneath them is
        // unlocked. Detach makes the file let go of the buffer, which belongs to the block and not
        // to the file.
        CMemFile file(bytes, static_cast<UINT>(size));
        CArchive ar(&file, CArchive::load);
        objects = view.ReadObjectStream(ar);
        ar.Abort();
        file.Detach();
    }
    ::GlobalUnlock(data);
    return objects;
}

} // namespace

// ------------------------------------------------------------ formats

HGLOBAL CClipboardCommands::WriteObjectBlock(const std::vector<CDrawObject*>& objects)
{
    CSharedFile file(kBlockFlags, 4096);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        ar << static_cast<int>(objects.size());
        for (CDrawObject* object : objects)
            object->SerializeObject(ar, 0);
        // Close flushes the last buffered bytes into the shared file, so it has to come before
        // Detach. Called inside the try, a failure while flushing ends in the same null result as
        // one while writing.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    return file.Detach();
}

HGLOBAL CClipboardCommands::SwatchTextBlock(const CDrawObject& object)
{
    if (!object.IsSwatchText() || object.Text.Left(4) != L"#SW#")
        return nullptr;
    CString text = object.Text.Mid(4);
    text.Remove(L' ');
    // With an explicit length the conversion neither counts nor writes a terminator.
    // "RGB(12,34,56)" gives 13 bytes, 14 are allocated, and the zero-filled last byte ends the
    // string.
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    HGLOBAL block = ::GlobalAlloc(kBlockFlags, static_cast<SIZE_T>(bytes) + 1);
    char* data = block != nullptr ? static_cast<char*>(::GlobalLock(block)) : nullptr;
    if (data == nullptr) {
        if (block != nullptr)
            ::GlobalFree(block);
        return nullptr;
    }
    ::WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), data, bytes, nullptr, nullptr);
    ::GlobalUnlock(block);
    return block;
}

std::vector<BYTE> CClipboardCommands::ComposeOver(const CDIBSection& bitmap, COLORREF canvas)
{
    const int width = bitmap.m_nWidth;
    const int height = bitmap.m_nHeight;
    std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
    const BYTE back[3] = {GetRValue(canvas), GetGValue(canvas), GetBValue(canvas)};
    for (int y = 0; y < height; ++y) {
        // The bitmap stores its bottom row first and the result its top row first. With a height
        // of 3, output row 0 reads stored row 2.
        const BYTE* s = bitmap.GetBits() + static_cast<size_t>(height - 1 - y) * width * 4;
        BYTE* d = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, s += 4, d += 3) {
            // Colour is weighted by alpha here, so the source channels are taken as not yet
            // multiplied by it. A channel of 200 with alpha 128 over 255 gives 227.39, stored as
            // 227; alpha 0 gives the canvas colour and alpha 255 the source unchanged.
            const double v = s[3] / 255.0;
            const BYTE source[3] = {s[2], s[1], s[0]};
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<BYTE>(source[c] * v + back[c] * (1 - v));
        }
    }
    return rgb;
}

CSize CClipboardCommands::FitIntoCanvas(int width, int height, int canvasWidth, int canvasHeight)
{
    // Without a height there is no ratio to divide by, so the size goes back as it came.
    if (height <= 0)
        return CSize(width, height);
    const double ratio = static_cast<double>(width) / height;
    int w = width, h = height;
    // Width is limited first, then height, both from the original ratio. A 2000 x 1000 picture in
    // an 800 x 300 canvas becomes 800 x 400 and then 600 x 300. The second step can only narrow
    // the width further, so the first limit still holds.
    if (w > canvasWidth) {
        w = canvasWidth;
        h = static_cast<int>(canvasWidth / ratio);
    }
    if (h > canvasHeight) {
        h = canvasHeight;
        w = static_cast<int>(canvasHeight * ratio);
    }
    return CSize(w, h);
}

// ------------------------------------------------------------ selection

std::vector<CDrawObject*> CClipboardCommands::SelectionList(CZelkoraView& view)
{
    std::vector<CDrawObject*> list;
    if (view.m_activeObject != nullptr)
        list.push_back(view.m_activeObject);
    CCanvasCommand command(view);
    // The active object may also be part of the multiple selection; leaving it out here keeps it
    // from being rendered or exported twice.
    for (CDrawObject* object : command.SelectionInDocumentOrder())
        if (object != view.m_activeObject)
            list.push_back(object);
    return list;
}

bool CClipboardCommands::RenderSelection(CZelkoraView& view, CDIBSection& bitmap)
{
    // Succeeds only when there is a document, something is selected and the rendering produced
    // pixels. Callers depend on this: CopyAsBitmap uses the document afterwards without testing it
    // again.
    CZelkoraDoc* document = view.GetDocument();
    const std::vector<CDrawObject*> list = SelectionList(view);
    if (document == nullptr || list.empty())
        return false;
    CDrawObjectList objects;
    for (CDrawObject* object : list)
        objects.AddTail(object);
    document->RenderObjectsToBitmap(bitmap, objects, 0, -1, FALSE, FALSE);
    return !bitmap.IsEmpty() && bitmap.GetBits() != nullptr;
}

CString CClipboardCommands::SaveSelectionPNG(CZelkoraView& view)
{
    CDIBSection bitmap;
    // Tested before the folder is asked for, so an empty path tells the callers that there was
    // nothing to copy and that the clipboard should be left alone.
    if (view.GetDocument() == nullptr || SelectionList(view).empty())
        return CString();
    // The name is fixed and PastePng writes to the same file, so the picture of an earlier copy
    // does not outlast the next copy or PNG paste.
    CUserDiffData folder(L"Pantello", L"Clipboard");
    const CString path = folder.GetUserFilePath(L"clipboard.png");
    if (RenderSelection(view, bitmap)) {
        CDIBSection rgba;
        rgba.CopyFromRGBA(bitmap.GetBits(), bitmap.m_nWidth, bitmap.m_nHeight);
        CZelkoraDoc::WritePng(path, rgba.GetBits(), rgba.m_nWidth, rgba.m_nHeight);
    }
    return path;
}

// ------------------------------------------------------------ copies

void CClipboardCommands::CopyCapture(CZelkoraView& view)
{
    // Copy has already made sure that the document exists.
    CZelkoraDoc* document = view.GetDocument();
    const int width = document->GetCaptureWidth();
    const int height = document->GetCaptureHeight();
    if (!document->HasCaptureImage() || width <= 0 || height <= 0)
        return;
    // The capture is handed over as packed 3-byte pixels, width * 3 bytes a row with no padding.
    // The block is made before the clipboard is opened, so a failure here keeps the old contents.
    HGLOBAL dib = _is6_RGBToDIB(document->CaptureImage, width, height, width * 3, 0, 0);
    if (dib == nullptr)
        return;
    CClipboardScope clipboard(view);
    clipboard.Replace(CF_DIB, dib);
}

void CClipboardCommands::Copy(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    if (!document->EditingMode) {
        CopyCapture(view);
        return;
    }
    CCanvasCommand command(view);
    const std::vector<CDrawObject*> objects = command.Operands();
    if (objects.empty())
        return;
    // Built before the clipboard is opened: when serializing fails, whatever was there before
    // stays.
    HGLOBAL block = WriteObjectBlock(objects);
    if (block == nullptr)
        return;
    CClipboardScope clipboard(view);
    if (!clipboard.Replace(ObjectFormat(), block))
        return;
    // The text has to follow Replace, which would otherwise empty it away. It comes from the
    // active object alone, even when several objects were copied.
    if (view.m_activeObject != nullptr)
        if (HGLOBAL text = SwatchTextBlock(*view.m_activeObject))
            CClipboardScope::Put(CF_TEXT, text);
}

void CClipboardCommands::CopyAsBitmap(CZelkoraView& view)
{
    CDIBSection bitmap;
    if (!RenderSelection(view, bitmap))
        return;
    // The block made below has three bytes a pixel and no room for alpha, so transparent parts are
    // first blended with the document's background colour.
    const std::vector<BYTE> rgb = ComposeOver(bitmap, view.GetDocument()->GetBackgroundColor());
    HGLOBAL dib = _is6_RGBToDIB(rgb.data(), bitmap.m_nWidth, bitmap.m_nHeight, bitmap.m_nWidth * 3, 0, 0);
    if (dib == nullptr)
        return;
    CClipboardScope clipboard(view);
    clipboard.Replace(CF_DIB, dib);
}

void CClipboardCommands::CopyDib32(CZelkoraView& view)
{
    CDIBSection bitmap;
    // The pixels are passed on with their alpha, not blended with the background as in
    // CopyAsBitmap.
    if (RenderSelection(view, bitmap))
        CZelkoraDoc::PutDibOnClipboard(bitmap);
}

void CClipboardCommands::CopyPng32(CZelkoraView& view)
{
    const CString path = SaveSelectionPNG(view);
    if (!path.IsEmpty())
        CZelkoraDoc::PutPngFileOnClipboard(path);
}

void CClipboardCommands::CopyFileHandle(CZelkoraView& view)
{
    // A file drop names a file instead of holding its contents, so clipboard.png has to stay on
    // disk until the other program has pasted.
    const CString path = SaveSelectionPNG(view);
    if (!path.IsEmpty())
        CZelkoraDoc::PutFileDropOnClipboard(path);
}

void CClipboardCommands::CopyVector(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    // An active bitmap object goes the document's own way, whatever else is selected, and no
    // vector file is written.
    if (view.m_activeObject != nullptr && view.m_activeObject->IsBitmap()) {
        document->OnCopyAllDib();
        return;
    }
    const std::vector<CDrawObject*> list = SelectionList(view);
    if (list.empty())
        return;
    CDrawObjectList objects;
    for (CDrawObject* object : list)
        objects.AddTail(object);
    CString path;
    try {
        path = CClipboardFilesHost::Current().SaveSelectionAsAI(*document, objects);
    } catch (CException* e) {
        // A damaged package: nothing is put.
        e->Delete();
        return;
    }
    // Programs agree on a registered format by its name, so the string must stay exactly as it is.
    const UINT format = ::RegisterClipboardFormatW(L"ADOBE AI3");
    // The contents of the file are put on the clipboard, not its path. If no readable file was
    // produced the block is null and the clipboard is left untouched.
    HGLOBAL block = FileBlock(path);
    if (block == nullptr)
        return;
    CClipboardScope clipboard(view);
    clipboard.Replace(format, block);
}

// ------------------------------------------------------------ pastes

namespace {

// A 32-bit CF_DIB offered beside CF_DIBV5 may hold transparency that a
// capture paste drops.
bool MayCarryAlpha(CZelkoraView& view)
{
    if (!::IsClipboardFormatAvailable(CF_DIB) || !::IsClipboardFormatAvailable(CF_DIBV5))
        return false;
    CClipboardScope clipboard(view);
    if (!clipboard.IsOpen())
        return false;
    HGLOBAL block = ::GetClipboardData(CF_DIB);
    // The size is checked first, because another program supplied the block and the header is read
    // straight out of it.
    if (block == nullptr || ::GlobalSize(block) < sizeof(BITMAPINFOHEADER))
        return false;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(block));
    // Only the header is looked at, never the pixels, so a fully opaque 32-bit picture also
    // answers true. That is why the message in Paste speaks of a possible alpha channel.
    const bool alpha = header != nullptr && header->biBitCount == 32 &&
                       (header->biCompression == BI_RGB || header->biCompression == BI_BITFIELDS);
    ::GlobalUnlock(block);
    return alpha;
}

} // namespace

void CClipboardCommands::Paste(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    if (!document->EditingMode) {
        // MayCarryAlpha opens and closes the clipboard within its own call, so it is no longer
        // held here when PasteCapture runs.
        if (MayCarryAlpha(view))
            CViewHost::Current().ShowStatusBalloon(
                L"Possible Alpha channel detected. (Transparent images are supported in Edit mode)");
        document->PasteCapture(&view);
        return;
    }
    // Handles from GetClipboardData belong to the clipboard and are valid only while it is open,
    // so the scope spans the whole paste and the helpers below never free them.
    CClipboardScope clipboard(view);
    if (!clipboard.IsOpen())
        return;
    // The richest form wins: the program's own records stay editable objects, PNG can keep
    // transparency, and the plain DIB is the last resort.
    if (HGLOBAL objects = ::GetClipboardData(ObjectFormat()))
        PasteObjects(view, objects);
    else if (HGLOBAL png = ::GetClipboardData(PngFormat()))
        PastePng(view, png);
    else if (HGLOBAL dib = ::GetClipboardData(CF_DIB))
        PasteDib(view, dib);
}

void CClipboardCommands::PasteObjects(CZelkoraView& view, HGLOBAL data)
{
    CZelkoraDoc* document = view.GetDocument();
    // The old selection is dropped first, so that the selection built below holds only the pasted
    // objects.
    view.DeselectAll();
    const std::vector<CDrawObject*> objects = ReadBlock(view, data);
    // A single object becomes the active one, while several go into the multiple selection. Either
    // way the objects are already in the document, put there by ReadBlock.
    if (objects.size() == 1) {
        CDrawObject* object = objects.front();
        view.SetSelection(object);
        if (StartsBeyondCanvas(object->GetUpdateRect(), *document))
            object->MoveTo(0, 0);
    } else if (objects.size() > 1) {
        for (CDrawObject* object : objects)
            view.m_multiSelection.AddTail(object);
        view.ShowSeveralSelected();
        CRect bounds;
        view.GetSelectionBounds(bounds, FALSE);
        // Moving by the negated corner brings the group to the origin and keeps the distances
        // inside it. Bounds starting at (900, 50) on an 800-wide canvas are moved by (-900, -50).
        if (StartsBeyondCanvas(bounds, *document))
            view.MoveSelectionBy(-bounds.left, -bounds.top);
    }
    view.InvalidateCanvas();
    view.SaveCommandCheckpoint();
}

void CClipboardCommands::PastePng(CZelkoraView& view, HGLOBAL data)
{
    CUserDiffData folder(L"Pantello", L"Clipboard");
    const CString path = folder.GetUserFilePath(L"clipboard.png");
    const SIZE_T size = ::GlobalSize(data);
    const void* bytes = ::GlobalLock(data);
    bool written = false;
    if (bytes != nullptr) {
        CFile file;
        if (file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
            // Open reports failure through its result, but Write and Close throw, for instance on
            // a full disk. Abort then closes the file without throwing again.
            try {
                file.Write(bytes, static_cast<UINT>(size));
                file.Close();
                written = true;
            } catch (CException* e) {
                e->Delete();
                file.Abort();
            }
        }
        ::GlobalUnlock(data);
    }
    if (!written)
        CUserPrompt::Ask(L"Can't save temporary file to disk. Not enough disk space?");
    view.InsertImageFile(path);
}

void CClipboardCommands::PasteDib(CZelkoraView& view, HGLOBAL data)
{
    CZelkoraDoc* document = view.GetDocument();
    // The new object is in the document's list from here on, so each failure below has to undo
    // that.
    CDrawObject* object = document->InsertNewObject();
    if (object == nullptr)
        return;
    const CSize canvas = document->GetCanvasSize();
    const void* dib = ::GlobalLock(data);
    const BOOL made =
        dib != nullptr && object->MakeBitmapFromDIB(dib, ::GlobalSize(data), canvas.cx / 2, canvas.cy / 2);
    if (dib != nullptr)
        ::GlobalUnlock(data);
    if (!made) {
        // The pointer leaves the list before the object is deleted; in the other order the
        // document would keep a dangling entry.
        if (POSITION pos = document->Objects.Find(object))
            document->Objects.RemoveAt(pos);
        delete object;
        return;
    }
    // In an animation the picture is shrunk to the canvas, and the outline margin is added on both
    // sides. A fitted size of 320 x 240 with a margin of 5 gives an object of 330 x 250.
    if (document->AnimationMode) {
        const CSize fit = FitIntoCanvas(object->BitmapWidth, object->BitmapHeight, canvas.cx, canvas.cy);
        const int border = object->GetOutlineMargin();
        object->Box.SetFromRect(0, 0, fit.cx, fit.cy, border);
        object->SetSize(fit.cx + 2 * border, fit.cy + 2 * border);
    }
    view.SaveCommandCheckpoint();
    view.SetSelection(object);
    view.RefreshObject(object);
}

std::vector<std::unique_ptr<CDrawObject>> CClipboardCommands::ReadClipboardTemporaries(CZelkoraView& view)
{
    std::vector<std::unique_ptr<CDrawObject>> temporaries;
    CZelkoraDoc* document = view.GetDocument();
    HGLOBAL data = ::GetClipboardData(ObjectFormat());
    if (document == nullptr || data == nullptr)
        return temporaries;
    // The one reader puts them into the document; they are taken out again at once.
    for (CDrawObject* object : ReadBlock(view, data)) {
        // The returned pointers own the objects. One left in the document's list would be deleted
        // with the temporaries and still be reachable from the document.
        if (POSITION pos = document->Objects.Find(object))
            document->Objects.RemoveAt(pos);
        temporaries.emplace_back(object);
    }
    return temporaries;
}

void CClipboardCommands::PasteAsBitmap(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    // Declared outside the inner scope so that the objects outlive it: the clipboard is closed
    // again before any rendering starts.
    std::vector<std::unique_ptr<CDrawObject>> temporaries;
    {
        CClipboardScope clipboard(view);
        if (!clipboard.IsOpen())
            return;
        temporaries = ReadClipboardTemporaries(view);
    }
    if (temporaries.empty())
        return;
    CDrawObject* object = document->InsertNewObject();
    if (object == nullptr)
        return;
    CDrawObjectList list;
    for (const auto& temporary : temporaries)
        list.AddTail(temporary.get());
    // Renders straight into the new object's image. The corner of the returned rectangle becomes
    // its position, so the bitmap appears where the copied objects stood.
    const CRect rendered = document->RenderObjectsToBitmap(object->Image, list, 0, -1, FALSE, FALSE);
    // The pixels are done and the sources can go. The list still points at them, so it must not be
    // used below this line.
    temporaries.clear();
    if (!object->InitAsBitmap(rendered.TopLeft())) {
        if (POSITION pos = document->Objects.Find(object))
            document->Objects.RemoveAt(pos);
        delete object;
        return;
    }
    object->Key = L"Bitmap";
    view.SaveCommandCheckpoint();
    view.SetSelection(object);
    if (StartsBeyondCanvas(object->GetUpdateRect(), *document))
        object->MoveTo(0, 0);
    view.RefreshObject(object);
    view.InvalidateCanvas();
}

void CClipboardCommands::PasteAttributes(CZelkoraView& view)
{
    CDrawObject* active = view.m_activeObject;
    if (active == nullptr || view.GetDocument() == nullptr)
        return;
    std::vector<std::unique_ptr<CDrawObject>> temporaries;
    {
        CClipboardScope clipboard(view);
        if (!clipboard.IsOpen())
            return;
        temporaries = ReadClipboardTemporaries(view);
    }
    if (temporaries.empty())
        return;
    // Attributes come from the first record alone and go to the active object alone; further
    // records and the rest of the selection play no part.
    active->CopyAttributes(temporaries.front().get(), TRUE);
    active->Render(0, nullptr, 0);
    view.SaveCommandCheckpoint();
    view.InvalidateCanvas();
    view.OnSelectionChanged();
}

void CClipboardCommands::PasteInside(CZelkoraView& view)
{
    CDrawObject* active = view.m_activeObject;
    CZelkoraDoc* document = view.GetDocument();
    if (active == nullptr || document == nullptr)
        return;
    CDIBSection picture;
    {
        CClipboardScope clipboard(view);
        if (!clipboard.IsOpen())
            return;
        // Objects take precedence: when their format is offered, the DIB is not tried, even if no
        // object could be read.
        if (::IsClipboardFormatAvailable(ObjectFormat())) {
            std::vector<std::unique_ptr<CDrawObject>> temporaries = ReadClipboardTemporaries(view);
            // A lone bitmap object gives its own stored image, free of any scaling or effects on
            // the canvas. Anything else is rendered into one picture first.
            if (temporaries.size() == 1 && temporaries.front()->IsBitmap()) {
                picture = temporaries.front()->Image;
            } else if (!temporaries.empty()) {
                CDrawObjectList list;
                for (const auto& temporary : temporaries)
                    list.AddTail(temporary.get());
                document->RenderObjectsToBitmap(picture, list, 0, -1, FALSE, FALSE);
            }
        } else if (HGLOBAL data = ::GetClipboardData(CF_DIB)) {
            const void* dib = ::GlobalLock(data);
            INT32 width = 0, height = 0;
            if (dib != nullptr && _is6_DIBWidth(dib, &width) && _is6_DIBHeight(dib, &height) && width > 0) {
                // A negative height marks a DIB stored top row first; only its magnitude is the
                // size.
                height = height < 0 ? -height : height;
                std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
                if (height > 0 && _is6_DIBToRGB(dib, rgb.data())) {
                    picture.Create(width, height);
                    for (int y = 0; y < height; ++y) {
                        const BYTE* s = rgb.data() + static_cast<size_t>(y) * width * 3;
                        // Rows are flipped and channels swapped from top-down R, G, B to bottom-up
                        // B, G, R, A. With a height of 3, row 0 is written to row 2. The source
                        // carries no alpha, so every pixel is made opaque.
                        BYTE* d = picture.GetBits() + static_cast<size_t>(height - 1 - y) * width * 4;
                        for (int x = 0; x < width; ++x, s += 3, d += 4) {
                            d[0] = s[2];
                            d[1] = s[1];
                            d[2] = s[0];
                            d[3] = 255;
                        }
                    }
                }
            }
            if (dib != nullptr)
                ::GlobalUnlock(data);
        }
    }
    // With no usable picture the active object keeps the image it had, and no checkpoint is saved.
    if (picture.IsEmpty())
        return;
    active->Image = picture;
    // The recorded size must follow the new image, and both must be in place before Render runs.
    active->BitmapWidth = picture.m_nWidth;
    active->BitmapHeight = picture.m_nHeight;
    active->Render(0, nullptr, 0);
    view.SaveCommandCheckpoint();
    view.InvalidateCanvas();
    view.OnSelectionChanged();
}

// ------------------------------------------------------------ duplicate and select all

void CClipboardCommands::Duplicate(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document != nullptr && document->EditingMode)
        view.DuplicateSelection();
}

void CClipboardCommands::SelectAll(CZelkoraView& view)
{
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return;
    // Cleared first, or objects already selected would be in the list twice.
    view.ClearMultiSelection();
    for (POSITION pos = document->Objects.GetHeadPosition(); pos != nullptr;)
        view.m_multiSelection.AddTail(document->Objects.GetNext(pos));
    CString text;
    // The count is cast because %d takes an int, while the list's count may be wider.
    text.Format(L"Group of %d objects", static_cast<int>(view.m_multiSelection.GetCount()));
    CCanvasCommand::ShowStatus(text);
    // All objects, including the one that was active, are now in the multiple selection. The
    // active pointer is cleared before OnSelectionChanged so that it sees the final state.
    view.m_activeObject = nullptr;
    view.OnSelectionChanged();
    view.InvalidateCanvas();
}
