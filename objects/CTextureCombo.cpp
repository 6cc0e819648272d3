/*
 * Draws the rows of an owner-drawn combo box: a tiled texture sample above a caption, with an icon
 * for folder entries. A row is painted into a memory bitmap and copied to the screen in one step,
 * which avoids flicker. The sample comes from a small thumbnail file beside the texture, else from
 * the texture file, whose thumbnail is then saved, else from the application's texture bank.
 * Drawing can therefore read and write files, and a row whose picture is not found still gets its
 * caption.
 */
#include "objects/CTextureCombo.h"

#include <algorithm>
#include <vector>

#include "core/CAppServices.h"
#include "core/CUserDiffData.h"
#include "imaging/CISImageEx.h"
#include "objects/CTextureBank.h"
#include "resources/Resource.h"

namespace {

// COLORREF holds blue in the high byte and red in the low one, so 0x400000 is a dark blue and
// 0xE0FFFF a pale yellow.
const COLORREF kSelectedFill = 0x400000;
const COLORREF kSelectedText = 0xE1FFFF;
const COLORREF kItemFill = 0xE0FFFF;
const COLORREF kItemText = 0xFF0000;
const COLORREF kDisabledText = 0x808080;

// Loads a picture file as 24-bit pixels.
BOOL LoadAs24(const CString& path, int type, CISImageEx& image)
{
    if (image.LoadFile(path, type, 0) != 0 || !image.HasPixels())
        return FALSE;
    // The later steps read three bytes a pixel, so other depths are converted and the result
    // replaces the caller's image.
    if (image.m_bpp != 24) {
        CISImageEx converted;
        if (image.CopyAs24(converted) != 0 || !converted.HasPixels())
            return FALSE;
        image.TakeOver(converted);
    }
    return image.GetSize().cx > 0 && image.GetSize().cy > 0;
}

int TypeFromExtension(const CString& path)
{
    // Just the last four characters count, in either case; the -1 for anything else tells
    // LoadSample not to open the file.
    const CString ext = path.Right(4);
    if (ext.CompareNoCase(L".JPG") == 0)
        return CISImageEx::typeJPEG;
    if (ext.CompareNoCase(L".PNG") == 0)
        return CISImageEx::typePNG;
    if (ext.CompareNoCase(L".BMP") == 0)
        return CISImageEx::typeBMP;
    if (ext.CompareNoCase(L".PCX") == 0)
        return CISImageEx::typePCX;
    if (ext.CompareNoCase(L".TIF") == 0)
        return CISImageEx::typeTIFF;
    if (ext.CompareNoCase(L".GIF") == 0)
        return CISImageEx::typeGIF;
    return -1;
}

} // namespace

CTextureCombo::CTextureCombo()
{
    m_font.CreateFont(-9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 32, L"Arial");
    // Owned by the combo until the destructor deletes it. The size is read once here and used for
    // every blit of the icon.
    m_hFolderIcon = static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_TEXTURE_FOLDER), IMAGE_BITMAP, 0, 0, 0));
    BITMAP info = {};
    if (m_hFolderIcon != nullptr && ::GetObjectW(m_hFolderIcon, sizeof(info), &info) != 0) {
        m_nIconWidth = info.bmWidth;
        m_nIconHeight = info.bmHeight;
    }
}

CTextureCombo::~CTextureCombo()
{
    if (m_hFolderIcon != nullptr)
        ::DeleteObject(m_hFolderIcon);
}

void CTextureCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nItemHeight);
}

CString CTextureCombo::ThumbnailPath(const CString& path)
{
    if (path.GetLength() < 3)
        return path + L"tmb";
    // Swaps a three-letter extension, so oak.jpg becomes oak.tmb in the same folder.
    return path.Left(path.GetLength() - 3) + L"tmb";
}

CString CTextureCombo::MakeCaption(const CString& text, const CString& prefix)
{
    CString caption = text;
    const int dot = caption.ReverseFind(L'.');
    // A dot at index 0 is kept, since cutting there would leave no caption.
    if (dot > 0)
        caption = caption.Left(dot);
    if (!caption.IsEmpty() && caption[0] == L'_')
        caption = caption.Mid(1);
    if (!caption.IsEmpty() && caption[caption.GetLength() - 1] == L'\\')
        caption = caption.Left(caption.GetLength() - 1);
    if (!prefix.IsEmpty()) {
        if (caption.Left(prefix.GetLength()) == prefix)
            caption = caption.Mid(prefix.GetLength());
        else if (caption == L"folderup")
            caption = L"Up";
        else
            caption = L"..\\" + caption;
    }
    return caption;
}

void CTextureCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An empty list can send itemID as -1, for which there is no row to draw.
    if (lpDrawItemStruct == nullptr || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    const CRect target(lpDrawItemStruct->rcItem);
    const int width = target.Width();
    const int height = target.Height();
    if (width <= 0 || height <= 0)
        return;

    HDC screen = lpDrawItemStruct->hDC;
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, width, height);
    // The old bitmap is remembered so that it can be selected back at the end: a bitmap must not
    // be deleted while a device context holds it.
    HGDIOBJ oldBitmap = ::SelectObject(mem, picture);
    ::SetBkMode(mem, TRANSPARENT);

    CString text;
    if (m_hWnd != nullptr && index < GetCount())
        GetLBText(index, text);
    if (text.IsEmpty())
        text = L"none";
    HGDIOBJ oldFont = ::SelectObject(mem, static_cast<HFONT>(m_font));
    SIZE extent = {};
    ::GetTextExtentPoint32W(mem, L"Yy", 2, &extent);
    // DrawSample leaves this height plus two pixels free below the sample for the caption.
    const int textHeight = extent.cy;

    const bool disabled =
        (lpDrawItemStruct->itemState & ODS_DISABLED) != 0 || (m_hWnd != nullptr && !IsWindowEnabled());
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const CRect rect(0, 0, width, height);
    COLORREF fill = kItemFill, ink = kItemText;
    if (disabled) {
        fill = ::GetSysColor(COLOR_BTNFACE);
        ink = kDisabledText;
    } else if (selected) {
        fill = kSelectedFill;
        ink = kSelectedText;
    }
    HBRUSH brush = ::CreateSolidBrush(fill);
    ::FillRect(mem, &rect, brush);
    ::DeleteObject(brush);
    ::SetTextColor(mem, ink);
    // A disabled row shows no sample, and so costs no file access.
    if (!disabled)
        DrawSample(mem, rect, text, textHeight);

    const CString caption = MakeCaption(text, m_displayPrefix);
    CRect textRect(rect);
    // DT_BOTTOM works with single-line text alone, and DT_NOPREFIX keeps an ampersand in a file
    // name from turning into an underline.
    UINT format = DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX;
    if ((caption.Find(L'\\') > 0) || caption.Left(2) == L"..") {
        DrawFolderIcon(mem, rect.left, rect.top + 32);
        textRect.left += 18;
        format |= DT_LEFT;
    } else {
        format |= DT_CENTER;
    }
    ::DrawTextW(mem, caption, caption.GetLength(), &textRect, format);

    ::BitBlt(screen, target.left, target.top, width, height, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, oldFont);
    ::SelectObject(mem, oldBitmap);
    ::DeleteObject(picture);
    ::DeleteDC(mem);
}

void CTextureCombo::DrawFolderIcon(HDC hdc, int x, int y)
{
    if (m_hFolderIcon == nullptr || m_nIconWidth <= 0 || m_nIconHeight <= 0)
        return;
    // The icon's magenta pixels, RGB(255, 0, 255), are left out of the blit, so the row's fill
    // shows through.
    HDC icon = ::CreateCompatibleDC(hdc);
    HGDIOBJ old = ::SelectObject(icon, m_hFolderIcon);
    ::TransparentBlt(hdc, x, y, m_nIconWidth, m_nIconHeight, icon, 0, 0, m_nIconWidth, m_nIconHeight, RGB(255, 0, 255));
    ::SelectObject(icon, old);
    ::DeleteDC(icon);
}

void CTextureCombo::DrawSample(HDC hdc, CRect rect, const CString& text, int textHeight)
{
    rect.DeflateRect(1, 1);
    // With a row 100 high and text 12 high, the frame runs from 1 to 85 and the picture inside it
    // from 2 to 84.
    rect.bottom -= textHeight + 2;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    HBRUSH frame = ::CreateSolidBrush(RGB(0, 0, 0));
    ::FrameRect(hdc, &rect, frame);
    ::DeleteObject(frame);
    rect.DeflateRect(1, 1);
    // Checked after the frame is drawn, so these entries show an empty frame.
    if (text.IsEmpty() || text == L"No Texture" || text == L"None" || rect.Width() <= 0 || rect.Height() <= 0)
        return;

    // LoadSample points pixels either into this buffer or into the bank, so the buffer must live
    // until the tiling is done.
    std::vector<BYTE> storage;
    const BYTE* pixels = nullptr;
    int width = 0, height = 0;
    if (LoadSample(text, storage, pixels, width, height))
        TileRGB(hdc, pixels, width, height, rect);
}

BOOL CTextureCombo::LoadSample(const CString& text, std::vector<BYTE>& storage, const BYTE*& pixels, int& width,
                               int& height)
{
    const CString path = m_baseFolder + text;
    // Reads the last character, so text must not be empty; DrawSample has returned by then if it
    // is.
    const bool folder = text[text.GetLength() - 1] == L'\\';
    const CString thumbnail = folder ? m_baseFolder + L"_folder.tmb" : ThumbnailPath(path);

    // A thumbnail that cannot be read is made again from the texture below.
    CISImageEx image;
    bool loaded = FileExists(thumbnail) && LoadAs24(thumbnail, CISImageEx::typeBMP, image);
    if (!loaded && !folder) {
        const int type = TypeFromExtension(path);
        loaded = type >= 0 && FileExists(path) && LoadAs24(path, type, image);
        // The cropped copy is saved for the next draw to find; this draw uses the picture in
        // memory whether or not the save works.
        if (loaded && image.CropTopLeft(kThumbWidth, kThumbHeight) == 0)
            image.SaveFile(thumbnail, CISImageEx::typeBMP);
    }
    if (!loaded) {
        CTextureBank* bank = CAppServices::m_pTextureBank;
        if (bank == nullptr)
            return FALSE;
        // An empty category matches items of any category. The pixels still belong to the bank,
        // and storage stays unused.
        pixels = bank->FindTexture(text, width, height, CString());
        return pixels != nullptr && width > 0 && height > 0;
    }

    width = image.GetSize().cx;
    height = image.GetSize().cy;
    // Image rows can carry padding at the end, while TileRGB steps by exactly width x 3, so a row
    // of 5 pixels is copied as 15 bytes and the rest of its stride is skipped.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const size_t stride = static_cast<size_t>(image.BytesPerRow());
    storage.resize(rowBytes * height);
    for (int y = 0; y < height; ++y)
        std::copy_n(image.GetBits() + stride * y, rowBytes, storage.data() + rowBytes * y);
    pixels = storage.data();
    return TRUE;
}

void CTextureCombo::TileRGB(HDC hdc, const BYTE* pixels, int width, int height, const CRect& rect)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    const int w = rect.Width();
    const int h = rect.Height();
    // Copies laid from the top-left corner, the last ones clipped; a picture
    // at least as large as the area shows its top-left part.
    std::vector<BYTE> tile(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // The remainders repeat the picture: with a height of 64, row 70 reads source row 6.
        const BYTE* source = pixels + static_cast<size_t>(y % height) * width * 3;
        BYTE* target = tile.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, target += 4) {
            const BYTE* p = source + static_cast<size_t>(x % width) * 3;
            // The source has red first, while a 32-bit DIB wants blue, green, red and an unused
            // byte.
            target[0] = p[2];
            target[1] = p[1];
            target[2] = p[0];
            target[3] = 0;
        }
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height marks the rows as top-down, the order in which the tile was filled.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(hdc, rect.left, rect.top, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                        static_cast<UINT>(h), tile.data(), &info, DIB_RGB_COLORS);
}
