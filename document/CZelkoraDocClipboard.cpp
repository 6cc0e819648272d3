// The document's picture for the clipboard ("clipboard.png" in the per-user
// folder), and documents that hold a captured screen image instead of
// objects: the paste of a captured image and its emboss step.
#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "core/CAppServices.h"
#include "core/CUserDiffData.h"
#include "document/CCaptureHost.h"
#include "document/CDocumentHintData.h"
#include "document/CDocumentHost.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CMemoryGuard.h"
#include "platform/classlib/CWaitCursor.h"

// Writes the rendered document to a PNG file and manages the two buffers of a captured image:
// CaptureRaw as it came in and CaptureImage as it is drawn. A paste or a handed-over image
// replaces the raw buffer and empties the document of objects, and PostProcessCapture then makes
// the processed one. DrawCapture reads only the processed buffer. Both are owned by the document
// and freed with delete[], and their sizes, kept in separate fields, mean something only while the
// buffer is not null.
CString CZelkoraDoc::SaveClipboardPng(CString& path)
{
    TellViews(DocumentHint::ZoomActualSize);
    UpdateAllViews(nullptr, 0);
    CUserDiffData folder(L"Pantello", L"Clipboard");
    path = folder.GetUserFilePath(L"clipboard.png");
    CDIBSection picture;
    RenderDocument(picture, TRUE, BackgroundColor, nullptr, FALSE, FALSE, FALSE);
    if (!picture.IsEmpty()) {
        // Top-down RGBA, as the PNG writer takes it; a failed write is not reported.
        CDIBSection rgba;
        rgba.CopyFromRGBA(picture.GetBits(), picture.m_nWidth, picture.m_nHeight);
        WritePng(path, rgba.GetBits(), rgba.m_nWidth, rgba.m_nHeight);
    }
    // The path is returned and also left in the parameter, even when the picture was empty and no
    // file was written.
    return path;
}

// Nulling the pointers lets this run twice, and makes a later failed allocation look like a
// document without a capture.
void CZelkoraDoc::FreeCaptureImages()
{
    delete[] CaptureImage;
    CaptureImage = nullptr;
    delete[] CaptureRaw;
    CaptureRaw = nullptr;
}

// The raw captured image replaced by a copy of `pixels` (rows of `stride`
// bytes), the document emptied of objects and the processed image made again.
// The capture path that leads here holds one level of the wait cursor, which
// this releases.
void CZelkoraDoc::ReplaceRawCapture(const BYTE* pixels, int width, int height, int stride, CView* view)
{
    // The old buffers go first, so `pixels` must not point into either of them.
    FreeCaptureImages();
    // Stored rows carry no padding. A source 5 pixels wide may have a stride of 16, of which 15
    // bytes are copied, so the copy below goes row by row.
    const size_t row = static_cast<size_t>(width) * 3;
    CaptureRaw = CMemoryGuard::Run<BYTE*>(nullptr, [&] { return new BYTE[row * static_cast<size_t>(height)]; });
    // On failure the old capture is already gone, but the objects stay, because ClearDocument has
    // not run yet. The wait cursor level is released on this way out too.
    if (CaptureRaw == nullptr) {
        AfxDoWaitCursor(-1);
        return;
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(CaptureRaw + row * y, pixels + static_cast<size_t>(stride) * y, row);
    ClearDocument();
    Capture.QuickNote = 0;
    CaptureRawWidth = width;
    CaptureRawHeight = height;
    AfxDoWaitCursor(-1);
    PostProcessCapture(view);
    TellViews(DocumentHint::ZoomActualSize);
    UpdateAllViews(nullptr, 0);
}

void CZelkoraDoc::PasteCapture(CView* view)
{
    if (!::OpenClipboard(view != nullptr ? view->GetSafeHwnd() : nullptr))
        return;
    // A bitmap wins over copied objects, and one that cannot be converted ends the paste without
    // trying the objects.
    if (::IsClipboardFormatAvailable(CF_BITMAP)) {
        CISImageEx image;
        HBITMAP bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
        // The bitmap handle belongs to the clipboard, so the pixels are converted into `image`
        // before the clipboard is closed.
        const bool converted = bitmap != nullptr && image.FromHBITMAP(bitmap) == 0 && image.GetRGBBits() != nullptr;
        ::CloseClipboard();
        const CSize size = image.GetSize();
        if (converted && size.cx > 0 && size.cy > 0)
            ReplaceRawCapture(image.GetRGBBits(), size.cx, size.cy, image.BytesPerRow(), view);
        return;
    }
    // A format number of 0 counts as no object format.
    const UINT objects = CAppServices::m_nClipFormatObjects;
    const bool hasObjects = objects != 0 && ::IsClipboardFormatAvailable(objects);
    ::CloseClipboard();
    if (hasObjects) {
        EnterEditingMode();
        // The view that pasted takes the objects; with none given, the first.
        CDocumentHintData target;
        // The target lives on the stack, so it is valid only during the TellViews call.
        target.View = view;
        if (target.View == nullptr) {
            POSITION pos = GetFirstViewPosition();
            target.View = pos != nullptr ? GetNextView(pos) : nullptr;
        }
        if (target.View != nullptr)
            TellViews(DocumentHint::PasteAndTrim, nullptr, &target);
    }
}

void CZelkoraDoc::SetCaptureImage(const BYTE* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    // The caller's rows must be packed with no padding: a width of 101 means 303 bytes a row.
    ReplaceRawCapture(pixels, width, height, width * 3, nullptr);
}

void CZelkoraDoc::PostProcessCapture(CView* view)
{
    if (CaptureRaw == nullptr)
        return;
    // A true result means the host has dealt with the image, and the plain copy below is skipped.
    if (CCaptureHost::Current().PostProcessCapture(*this, view))
        return;
    // Without the capture post-processing the processed image is the raw one.
    const size_t size = static_cast<size_t>(CaptureRawWidth) * CaptureRawHeight * 3;
    delete[] CaptureImage;
    CaptureImage = nullptr;
    CaptureImage = CMemoryGuard::Run<BYTE*>(nullptr, [&] { return new BYTE[size]; });
    if (CaptureImage == nullptr)
        return;
    std::memcpy(CaptureImage, CaptureRaw, size);
    // The size is set only after the copy has succeeded. After a failed allocation the old numbers
    // remain, but DrawCapture stops at the null image.
    CaptureWidth = CaptureRawWidth;
    CaptureHeight = CaptureRawHeight;
}

void CZelkoraDoc::DrawCapture(CDC* dc, CPoint point, const CRect& rect) const
{
    // Only the size of `rect` counts: it limits how much is drawn from the image's top left
    // corner, while `point` gives the place on the target.
    const int width = std::min(static_cast<int>(rect.Width()), CaptureWidth);
    const int height = std::min(static_cast<int>(rect.Height()), CaptureHeight);
    if (dc == nullptr || CaptureImage == nullptr || width <= 0 || height <= 0)
        return;
    // The system takes B, G, R rows padded to four bytes.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    std::vector<BYTE> bgr(stride * height);
    for (int y = 0; y < height; ++y) {
        // The source step uses the full CaptureWidth, even when fewer pixels of the row are drawn.
        const BYTE* from = CaptureImage + static_cast<size_t>(y) * CaptureWidth * 3;
        BYTE* to = bgr.data() + stride * y;
        for (int x = 0; x < width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height tells the system that the first row is the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(dc->GetSafeHdc(), point.x, point.y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0,
                        0, static_cast<UINT>(height), bgr.data(), &info, DIB_RGB_COLORS);
}

void CZelkoraDoc::EmbossCapture(BYTE* image, const BYTE* greyMap, int width, int height, double azimuth,
                                double elevation, int depth, int strength, BOOL squared)
{
    if (image == nullptr || greyMap == nullptr || width <= 0 || height <= 0)
        return;
    const double toRadians = 3.1415926535 / 180;
    const double a = azimuth * toRadians;
    const double e = elevation * toRadians;
    // The light direction, scaled by depth. The 120 in hz is the fixed upright part of every
    // surface normal, and returns squared as 14400 in the length below.
    const double hx = std::cos(a) * std::cos(e) * depth;
    const double hy = std::sin(a) * std::cos(e) * depth;
    const double hz = std::sin(e) * depth * 120;
    // The grey map wraps around at its edges.
    auto grey = [&](int y, int x) {
        // The remainder of a negative number is negative in C++, hence the added height: with
        // height 10, row -1 becomes 9 and row 10 becomes 0.
        y = (y % height + height) % height;
        x = (x % width + width) % width;
        return static_cast<int>(greyMap[static_cast<size_t>(y) * width + x]);
    };
    const size_t stride = static_cast<size_t>(width) * 3;
    // Pixel (x, y) with y counted from the top.
    auto pixel = [&](int x, int y) { return image + static_cast<size_t>(height - 1 - y) * stride + x * 3; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The slope across is the left column minus the right one, and gy below is row y + 1
            // minus row y - 1. Where both are 0 the pixel keeps its colour.
            const int gx = grey(y - 1, x - 1) + grey(y, x - 1) + grey(y + 1, x - 1) - grey(y - 1, x + 1) -
                           grey(y, x + 1) - grey(y + 1, x + 1);
            const int gy = grey(y + 1, x - 1) + grey(y + 1, x) + grey(y + 1, x + 1) - grey(y - 1, x - 1) -
                           grey(y - 1, x) - grey(y - 1, x + 1);
            if (gx == 0 && gy == 0)
                continue;
            const int n = static_cast<int>(gy * hy + gx * hx + hz);
            // Light times normal, divided by the normal's length; a slope facing away gives 0.
            // With gx = 160, gy = 0 and n = 15000 the length is 200 and p is 150.
            const int p =
                n >= 0 ? static_cast<int>(2.0 * n / std::sqrt(static_cast<double>(gx) * gx + gy * gy + 14400)) : 0;
            const double v = squared ? static_cast<double>(p) * p / 255 : p;
            // The shift is measured from 255, so smaller values darken and larger ones brighten.
            // With p = 200, squared gives 156.9, the difference is cut to -98, and strength 50
            // makes it -49. All three channels get the same shift.
            const int s = static_cast<int>(strength / 100.0 * static_cast<int>(v - 255));
            BYTE* q = pixel(x, y);
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<BYTE>(std::clamp(q[c] + s, 0, 255));
        }
    }
    // The border copies its inner neighbours.
    if (width >= 2) {
        // Slopes at the edge were taken across the wrap, from the opposite side, so these pixels
        // are replaced. A single column has no inner neighbour and is left alone.
        for (int y = 0; y < height; ++y) {
            std::memcpy(pixel(0, y), pixel(1, y), 3);
            std::memcpy(pixel(width - 1, y), pixel(width - 2, y), 3);
        }
    }
    if (height >= 2) {
        // Whole rows are copied after the columns, so the corners take values already corrected.
        std::memcpy(pixel(0, 0), pixel(0, 1), stride);
        std::memcpy(pixel(0, height - 1), pixel(0, height - 2), stride);
    }
}
