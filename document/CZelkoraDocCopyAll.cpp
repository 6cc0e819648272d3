// Copy w/ Transparency: the whole picture on the clipboard in the three forms
// other programs take with transparency intact, and the in-place sharpen and
// soften of an object's own bitmap.
//
// Version-5 DIB block (CF_DIBV5): a 124-byte BITMAPV5HEADER (positive height,
// 32 bits, BI_RGB, masks R 0x00FF0000, G 0x0000FF00, B 0x000000FF,
// A 0xFF000000, the Windows colour space, intent 2) followed at once by the
// rows in the bitmap's own order (bottom row first), B, G, R, A straight.
// File-drop block (CF_HDROP): DROPFILES {20, (0, 0), 0, wide 1}, the path with
// its zero and one more zero ending the list: 20 + 2 x (length + 2) bytes.
// "PNG": the bytes of the file exactly as written.
#include "document/CZelkoraDoc.h"

#include <shlobj.h>

#include <cstring>
#include <new>
#include <vector>

#include "core/CAppServices.h"
#include "document/CDocumentHost.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CMemoryGuard.h"

namespace {

// The clipboard format registered as "PNG"; the application registers it at
// start-up, and registering the same name again gives the same number.
UINT PngClipboardFormat()
{
    if (CAppServices::m_nClipFormatPng == 0)
        return ::RegisterClipboardFormatW(L"PNG");
    return CAppServices::m_nClipFormatPng;
}

// Places a block under a format on the open clipboard; the clipboard owns
// it on success, otherwise it is freed here.
bool PlaceBlock(UINT format, HGLOBAL block)
{
    if (::SetClipboardData(format, block) != nullptr)
        return true;
    ::GlobalFree(block);
    return false;
}

} // namespace

void CZelkoraDoc::PutDibOnClipboard(const CDIBSection& bitmap)
{
    // An empty picture has no rows to give; the clipboard keeps what it has.
    if (bitmap.IsEmpty() || bitmap.GetBits() == nullptr || bitmap.m_nWidth <= 0 || bitmap.m_nHeight <= 0)
        return;
    if (!::OpenClipboard(nullptr))
        return;
    ::EmptyClipboard();
    const size_t rowBytes = static_cast<size_t>(bitmap.m_nWidth) * 4;
    const size_t imageBytes = rowBytes * static_cast<size_t>(bitmap.m_nHeight);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPV5HEADER) + imageBytes);
    if (block == nullptr) {
        ::CloseClipboard();
        return;
    }
    BYTE* data = static_cast<BYTE*>(::GlobalLock(block));
    if (data == nullptr) {
        ::GlobalFree(block);
        ::CloseClipboard();
        return;
    }
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof(BITMAPV5HEADER);
    header.bV5Width = bitmap.m_nWidth;
    header.bV5Height = bitmap.m_nHeight;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    header.bV5SizeImage = static_cast<DWORD>(imageBytes);
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    header.bV5CSType = 0x57696E20; // 'Win ': the system's default colour space
    header.bV5Intent = LCS_GM_GRAPHICS;
    std::memcpy(data, &header, sizeof header);
    const BYTE* rows = bitmap.GetBits();
    for (int y = 0; y < bitmap.m_nHeight; ++y)
        std::memcpy(data + sizeof header + rowBytes * y, rows + rowBytes * y, rowBytes);
    ::GlobalUnlock(block);
    PlaceBlock(CF_DIBV5, block);
    ::CloseClipboard();
}

int CZelkoraDoc::PutPngFileOnClipboard(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    if (!::OpenClipboard(nullptr))
        return FALSE;
    HANDLE file =
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ::CloseClipboard();
        return FALSE;
    }
    // The whole file or nothing: a short read would place a broken picture.
    HGLOBAL block = nullptr;
    LARGE_INTEGER size = {};
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= MAXDWORD) {
        const DWORD length = static_cast<DWORD>(size.QuadPart);
        block = ::GlobalAlloc(GMEM_MOVEABLE, length);
        void* data = block != nullptr ? ::GlobalLock(block) : nullptr;
        DWORD read = 0;
        const bool complete = data != nullptr && ::ReadFile(file, data, length, &read, nullptr) && read == length;
        if (data != nullptr)
            ::GlobalUnlock(block);
        if (!complete && block != nullptr) {
            ::GlobalFree(block);
            block = nullptr;
        }
    }
    ::CloseHandle(file);
    if (block == nullptr) {
        ::CloseClipboard();
        return FALSE;
    }
    ::EmptyClipboard();
    const bool placed = PlaceBlock(PngClipboardFormat(), block);
    ::CloseClipboard();
    return placed ? TRUE : FALSE;
}

HGLOBAL CZelkoraDoc::MakeDropFilesBlock(const CString& path)
{
    // A list with no name would drop nothing.
    if (path.IsEmpty())
        return nullptr;
    const size_t length = static_cast<size_t>(path.GetLength());
    HGLOBAL block =
        ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, sizeof(DROPFILES) + sizeof(wchar_t) * (length + 2));
    if (block == nullptr)
        return nullptr;
    BYTE* data = static_cast<BYTE*>(::GlobalLock(block));
    if (data == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    // Wide, so that a per-user folder outside the ANSI code page still drops.
    DROPFILES header = {};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(data, &header, sizeof header);
    // The block is zero-filled: the path's zero and the list's closing zero are there.
    std::memcpy(data + sizeof header, static_cast<LPCWSTR>(path), sizeof(wchar_t) * length);
    ::GlobalUnlock(block);
    return block;
}

void CZelkoraDoc::PutFileDropOnClipboard(const CString& path)
{
    // Without a block the clipboard keeps what it has.
    HGLOBAL block = MakeDropFilesBlock(path);
    if (block == nullptr)
        return;
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(block);
        return;
    }
    ::EmptyClipboard();
    PlaceBlock(CF_HDROP, block);
    ::CloseClipboard();
}

int CZelkoraDoc::SharpenObjectBitmap(CDrawObject* object, int amount)
{
    if (object == nullptr)
        return FALSE;
    BYTE* bits = object->GetBitmapBits();
    const int width = object->Image.m_nWidth;
    const int height = object->Image.m_nHeight;
    if (bits == nullptr || width <= 0 || height <= 0)
        return FALSE;
    const size_t pixels = static_cast<size_t>(width) * height;
    std::vector<BYTE> rgb;
    if (!CMemoryGuard::Run(false, [&] {
            rgb.resize(pixels * 3);
            return true;
        }))
        return FALSE;
    // Top-down R, G, B from the bitmap's bottom-up B, G, R, A; and back.
    auto bitmapRow = [&](int y) { return bits + static_cast<size_t>(height - 1 - y) * width * 4; };
    for (int y = 0; y < height; ++y) {
        const BYTE* s = bitmapRow(y);
        BYTE* d = rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, s += 4, d += 3) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
    }
    CISImageEx image;
    if (image.SetRGB(rgb.data(), width, height) != 0 || image.GetBits() == nullptr)
        return FALSE;
    if (amount < 1)
        image.Blur(-amount);
    else
        image.Sharpen(amount);
    const BYTE* result = image.GetBits();
    for (int y = 0; y < height; ++y) {
        const BYTE* s = result + static_cast<size_t>(y) * width * 3;
        BYTE* d = bitmapRow(y);
        for (int x = 0; x < width; ++x, s += 3, d += 4) {
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
        }
    }
    object->RenderStub(0, nullptr, 0);
    return TRUE;
}

void CZelkoraDoc::OnCopyAllDib()
{
    TellViews(DocumentHint::ZoomActualSize);
    UpdateAllViews(nullptr, 0);
    CDIBSection picture;
    RenderDocument(picture, TRUE, BackgroundColor, nullptr, FALSE, FALSE, FALSE);
    PutDibOnClipboard(picture);
}

void CZelkoraDoc::OnCopyAllPng()
{
    CString path;
    SaveClipboardPng(path);
    PutPngFileOnClipboard(path);
}

void CZelkoraDoc::OnCopyAllFileDrop()
{
    CString path;
    SaveClipboardPng(path);
    PutFileDropOnClipboard(path);
}

void CZelkoraDoc::OnUpdateCopyAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(EditingMode >= 1);
}
