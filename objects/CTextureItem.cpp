/*
 * Holds a texture as packed 24-bit pixels and fills it from an image file, a 32-bit picture or an
 * archive. LoadFile sends GIF files to ReadGif and others to ReadImage; both replace pixels and
 * size only once the file has been decoded, so a failed load keeps the former picture. Neither
 * they nor SetFrom32 touch the key or the category, which must be set separately.
 */
#include "objects/CTextureItem.h"

#include <cstring>
#include <string>

#include "core/CUserDiffData.h"
#include "imaging/CGIFCodec.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/ArchiveBlob.h"

IMPLEMENT_SERIAL(CTextureItem, CObject, 1)

namespace {

// Extensions of files that hold PNG data whatever the type guess says.
bool IsPngAlias(const CString& path)
{
    static const wchar_t* const kAliases[] = {L".PN0", L".PN1", L".PN2", L".PT1", L".PT2", L".PT3"};
    const CString tail = path.Right(4);
    for (const wchar_t* alias : kAliases)
        if (tail.CompareNoCase(alias) == 0)
            return true;
    return false;
}

} // namespace

CTextureItem::CTextureItem() : Width(0), Height(0), Used(1) {}

CTextureItem::~CTextureItem() = default;

void CTextureItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << TextureKey << Width << Height << static_cast<int>(Pixels.size());
        if (!Pixels.empty())
            ar.Write(Pixels.data(), static_cast<UINT>(Pixels.size()));
        ar << 0 << Category << -1;
        return;
    }
    int count = 0;
    ar >> TextureKey >> Width >> Height >> count;
    // Computed in 64 bits, since a size such as 40000 x 40000 x 3 = 4,800,000,000 does not fit an
    // int.
    const long long expected = static_cast<long long>(Width) * Height * 3;
    if (Width < 0 || Height < 0 || count < 0 || count != expected)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    Pixels = ReadArchiveBlob(ar, static_cast<unsigned long long>(count));
    int marker = 0;
    ar >> marker;
    // A record that ends at marker -1 has no category, so one left from earlier use of the item is
    // cleared first.
    Category.Empty();
    if (marker == -1)
        return;
    int end = 0;
    ar >> Category >> end;
}

void CTextureItem::SetFrom32(const BYTE* bits, int width, int height)
{
    Pixels.assign(static_cast<size_t>(width) * height * 3, 0);
    Width = width;
    Height = height;
    for (int i = 0; i < height; ++i) {
        const BYTE* src = bits + static_cast<size_t>(i) * width * 4;
        // Flips the rows: with height 3, source row 0 lands in row 2.
        BYTE* dst = Pixels.data() + static_cast<size_t>(height - 1 - i) * width * 3;
        for (int x = 0; x < width; ++x, src += 4, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
}

BOOL CTextureItem::ReadGif(const CString& path)
{
    const int length = ::WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminator. A failed conversion gives 0, and the one byte still leaves
    // a terminated string for the codec.
    std::string ansi(static_cast<size_t>(length > 0 ? length : 1), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, path, -1, ansi.data(), length, nullptr, nullptr);
    CGIFCodec codec;
    int width = 0, height = 0;
    COLORREF transparent = 0;
    // A block that is not null is unlocked and freed below whether or not its pixels were usable,
    // so an early return in between would leak it.
    HGLOBAL block = codec.ReadGIF(ansi.c_str(), &width, &height, &transparent);
    if (block == nullptr)
        return FALSE;
    const BYTE* rgb = static_cast<const BYTE*>(::GlobalLock(block));
    BOOL ok = FALSE;
    if (rgb != nullptr && width > 0 && height > 0) {
        Pixels.assign(rgb, rgb + static_cast<size_t>(width) * height * 3);
        Width = width;
        Height = height;
        ok = TRUE;
    }
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    return ok;
}

BOOL CTextureItem::ReadImage(const CString& path, int type)
{
    CISImageEx image;
    if (image.LoadFile(path, type, 0) != 0)
        return FALSE;
    const CSize size = image.GetSize();
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    const BYTE* rgb = image.GetRGBBits();
    CISImageEx converted;
    // Direct copying needs rows of exactly width * 3 bytes: at width 5 that is 15, and rows padded
    // to 16 go through the conversion. The converted image is declared outside this block because
    // rgb points into it until the copy below.
    if (rgb == nullptr || image.BytesPerRow() != size.cx * 3) {
        if (image.CopyAs24(converted) != 0 || converted.GetBits() == nullptr)
            return FALSE;
        rgb = converted.GetBits();
    }
    Pixels.assign(rgb, rgb + static_cast<size_t>(size.cx) * size.cy * 3);
    Width = size.cx;
    Height = size.cy;
    return TRUE;
}

BOOL CTextureItem::LoadFile(const CString& path)
{
    if (path.Right(4).CompareNoCase(L".GIF") == 0)
        return ReadGif(path);
    const int type = IsPngAlias(path) ? CISImageEx::typePNG : CISImageEx::typeUnknown;
    if (ReadImage(path, type))
        return TRUE;
    // A path of another machine or user: try the factory folder of the same
    // name beside the program.
    const int slash = path.ReverseFind(L'\\');
    if (slash < 0)
        return FALSE;
    // For C:\a\Wood\oak.jpg the folder is Wood, and the second try reads Wood\oak.jpg beside the
    // program.
    const CString folder = GetFileNamePart(path.Left(slash));
    return ReadImage(GetProgramFilePath(folder + L"\\" + path.Mid(slash + 1)), type);
}
