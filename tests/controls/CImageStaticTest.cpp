/*
 * Checks a control that previews project files and images, or shows a message when there is no
 * picture. The helpers build file contents byte by byte, a temporary file carries them to
 * LoadPreview, and the tests then compare the message, the picture and single painted pixels. The
 * extension chooses how a file is read, and project files are then told apart by their version
 * text and a preview flag. Drawing happens inside the control with a margin of 7 pixels on each
 * side.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "controls/CImageStatic.h"

namespace {

const COLORREF kGrey = RGB(140, 140, 140);
// The three channels differ, so a mix-up of red and blue would show in the painted pixels.
const COLORREF kPreviewColor = RGB(10, 200, 30);
constexpr size_t kPreviewBytes = 120 * 120 * 3;

// A project header: the version text in the archive's one-byte-length form
// (or its UTF-16 form), then the flag and the preview bytes as given.
std::vector<BYTE> ProjectHeader(const std::string& version, bool bWide = false)
{
    std::vector<BYTE> bytes;
    if (bWide) {
        // The three leading bytes mark UTF-16 text in the archive format, and the length counts
        // characters, not bytes. In both forms the text has to stay below 255 characters, as 255
        // announces a longer length field.
        bytes = {0xFF, 0xFE, 0xFF, static_cast<BYTE>(version.size())};
        for (char ch : version) {
            bytes.push_back(static_cast<BYTE>(ch));
            bytes.push_back(0);
        }
    } else {
        bytes.push_back(static_cast<BYTE>(version.size()));
        for (char ch : version)
            bytes.push_back(static_cast<BYTE>(ch));
    }
    return bytes;
}

void AppendInt(std::vector<BYTE>& bytes, int n)
{
    // Lowest byte first, so 1 becomes 1, 0, 0, 0. The cast to unsigned keeps the shift well
    // defined for negative numbers.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>(static_cast<unsigned>(n) >> (8 * i)));
}

// A version 5 header with a preview of kPreviewColor, nRows rows of it.
std::vector<BYTE> PreviewFile(int nRows, bool bWide = false)
{
    std::vector<BYTE> bytes = ProjectHeader("VIDIRAR5", bWide);
    AppendInt(bytes, 1);
    // A whole preview is 120 rows of 120 pixels with 3 bytes each, 43200 bytes. Fewer rows make a
    // file that ends inside the preview.
    for (int i = 0; i < nRows * 120; ++i) {
        bytes.push_back(GetRValue(kPreviewColor));
        bytes.push_back(GetGValue(kPreviewColor));
        bytes.push_back(GetBValue(kPreviewColor));
    }
    return bytes;
}

// A 24-bit bottom-up BMP of one colour.
std::vector<BYTE> BmpFile(int w, int h, COLORREF clr)
{
    // BMP rows are padded to a multiple of 4 bytes: 10 pixels take 30 bytes, and (30 + 3) & ~3
    // gives 32.
    const int nStride = (w * 3 + 3) & ~3;
    std::vector<BYTE> bytes(54 + static_cast<size_t>(nStride) * h);
    BITMAPFILEHEADER* pFile = reinterpret_cast<BITMAPFILEHEADER*>(bytes.data());
    pFile->bfType = 0x4D42;
    pFile->bfSize = static_cast<DWORD>(bytes.size());
    // The pixels follow the 14 byte file header and the 40 byte info header. Fields not set here
    // stay zero from the vector, which also means no compression.
    pFile->bfOffBits = 54;
    BITMAPINFOHEADER* pInfo = reinterpret_cast<BITMAPINFOHEADER*>(bytes.data() + 14);
    pInfo->biSize = 40;
    pInfo->biWidth = w;
    // A positive height means the rows are stored from the bottom up.
    pInfo->biHeight = h;
    pInfo->biPlanes = 1;
    pInfo->biBitCount = 24;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            BYTE* p = bytes.data() + 54 + static_cast<size_t>(y) * nStride + x * 3;
            // BMP pixels are stored as blue, green, red, the reverse of the project preview.
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }
    }
    return bytes;
}

// A file in the temporary folder, removed at the end.
class TempFile
{
public:
    TempFile(LPCWSTR lpszName, const std::vector<BYTE>& bytes)
    {
        WCHAR szDir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        // GetTempPathW ends its result with a backslash, so the name can be appended directly.
        m_strPath = CString(szDir) + lpszName;
        FILE* pFile = _wfopen(m_strPath, L"wb");
        if (pFile != nullptr) {
            // With no bytes the file is still created, with length zero.
            if (!bytes.empty())
                fwrite(bytes.data(), 1, bytes.size(), pFile);
            fclose(pFile);
        }
    }
    ~TempFile() { ::DeleteFileW(m_strPath); }
    const CString& Path() const { return m_strPath; }

private:
    CString m_strPath;
};

class PreviewStatic
{
public:
    explicit PreviewStatic(int cx) : m_host(300, 300)
    {
        m_static.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cx), &m_host, 1064);
    }
    COLORREF Pixel(int x, int y) { return WindowPixel(m_static, x, y); }

    CTestHost m_host;
    CImageStatic m_static;
};

} // namespace

TEST(CImageStaticTest, MessagesOfTheFiles)
{
    std::vector<BYTE> noPreview = ProjectHeader("VIDIRAR5");
    AppendInt(noPreview, 0);
    std::vector<BYTE> badImage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    // The flag takes four bytes, and only two of them are present.
    std::vector<BYTE> flagCut = ProjectHeader("VIDIRAR5");
    flagCut.push_back(1);
    flagCut.push_back(0);
    // The length byte promises 8 characters, but only 3 follow.
    std::vector<BYTE> textCut = ProjectHeader("VIDIRAR5");
    textCut.resize(4);
    struct Case
    {
        LPCWSTR lpszName;
        std::vector<BYTE> bytes;
        LPCWSTR lpszMessage;
        BOOL bPicture;
    };
    // The .mvd file is empty and still gets its message, so the extension alone decides there. The
    // upper case .VKP shows that letter case in the extension does not matter.
    const Case cases[] = {
        {L"pv_old.vkp", ProjectHeader("VIDIRARW1.0"), L"Skarnel file\nWithout Preview", FALSE},
        {L"pv_short.vkp", ProjectHeader("VIDIRAR"), L"Skarnel file\nWithout Preview", FALSE},
        {L"pv_none.vkp", noPreview, L"Skarnel file\nNo Preview saved.", FALSE},
        {L"pv_bad.vkp", ProjectHeader("XVIDIRAR5"), L"Not valid file", FALSE},
        {L"pv_with.vkp", PreviewFile(120), L"", TRUE},
        {L"pv_wide.VKP", PreviewFile(120, true), L"", TRUE},
        {L"pv_any.mvd", {}, L"Mirvane file\nNo Preview.", FALSE},
        {L"pv_bad.png", badImage, L"No preview\nfor this file type", FALSE},
        // Cut inside the flag or the text: silent, nothing read past the end.
        {L"pv_flag.vkp", flagCut, L"", FALSE},
        {L"pv_text.vkp", textCut, L"", FALSE},
    };
    // One control serves all the cases, so anything left over from an earlier load would show up
    // in a later one.
    PreviewStatic preview(150);
    for (const Case& c : cases) {
        TempFile file(c.lpszName, c.bytes);
        preview.m_static.LoadPreview(L"stale.mvd"); // sets a message the next load clears
        // The result has to agree with the picture: TRUE exactly when one was loaded.
        EXPECT_EQ(c.bPicture, preview.m_static.LoadPreview(file.Path())) << c.lpszName;
        EXPECT_EQ(CString(c.lpszMessage), preview.m_static.GetMessageText()) << c.lpszName;
        EXPECT_EQ(!c.bPicture, preview.m_static.GetPicture().IsEmpty()) << c.lpszName;
    }
    // A file that cannot be opened leaves the control empty and silent.
    EXPECT_FALSE(preview.m_static.LoadPreview(L"Z:\\no\\such\\file.vkp"));
    EXPECT_TRUE(preview.m_static.GetMessageText().IsEmpty());
    EXPECT_TRUE(preview.m_static.GetPicture().IsEmpty());
}

TEST(CImageStaticTest, PreviewPictureSizes)
{
    TempFile full(L"pv_full.vkp", PreviewFile(120));
    {
        // Room for it: drawn at its own size, centred in the 136 x 136 area.
        PreviewStatic preview(150);
        ASSERT_TRUE(preview.m_static.LoadPreview(full.Path()));
        // The source size is reported for image files only; a project preview leaves it at zero.
        EXPECT_EQ(CSize(0, 0), preview.m_static.GetSourceSize());
        EXPECT_EQ(kGrey, preview.Pixel(13, 13));
        // The area starts at 7 and the centring adds (136 - 120) / 2 = 8, so the picture covers 15
        // to 134.
        EXPECT_EQ(kPreviewColor, preview.Pixel(16, 16));
        EXPECT_EQ(kPreviewColor, preview.Pixel(134, 134));
        EXPECT_EQ(kGrey, preview.Pixel(136, 136));
    }
    {
        // Smaller than 134 x 134: stretched over the whole area.
        PreviewStatic preview(100);
        ASSERT_TRUE(preview.m_static.LoadPreview(full.Path()));
        EXPECT_EQ(kGrey, preview.Pixel(6, 6));
        // The area is 100 - 14 = 86 wide, from 7 to 92, and the 120 pixel preview is shrunk to
        // fill it.
        EXPECT_EQ(kPreviewColor, preview.Pixel(7, 7));
        EXPECT_EQ(kPreviewColor, preview.Pixel(92, 92));
        EXPECT_EQ(kGrey, preview.Pixel(93, 93));
    }
    {
        // Cut inside the preview: the rows the file holds, from the top.
        TempFile cut(L"pv_cut.vkp", PreviewFile(40));
        PreviewStatic preview(150);
        ASSERT_TRUE(preview.m_static.LoadPreview(cut.Path()));
        EXPECT_EQ(kPreviewColor, preview.Pixel(60, 16));
        // The 40 rows start at 15, so 54 is the last one with colour. The load still counts as a
        // success.
        EXPECT_EQ(kPreviewColor, preview.Pixel(60, 54));
        EXPECT_EQ(kGrey, preview.Pixel(60, 100));
    }
}

TEST(CImageStaticTest, ImagesFitTheArea)
{
    const COLORREF kRed = RGB(220, 20, 20);
    struct Case
    {
        LPCWSTR lpszName;
        int w, h;
        CRect rcDrawn; // in the 150 x 150 control
    };
    const Case cases[] = {
        // Smaller: own size, centred: offsets (136 - 40) / 2 and (136 - 30) / 2.
        {L"pv_small.bmp", 40, 30, CRect(7 + 48, 7 + 53, 7 + 48 + 40, 7 + 53 + 30)},
        // Larger: scaled by the larger ratio, 272 / 136 = 2, to 136 x 50.
        {L"pv_large.bmp", 272, 100, CRect(7, 7 + 43, 7 + 136, 7 + 43 + 50)},
    };
    for (const Case& c : cases) {
        TempFile file(c.lpszName, BmpFile(c.w, c.h, kRed));
        PreviewStatic preview(150);
        ASSERT_TRUE(preview.m_static.LoadPreview(file.Path())) << c.lpszName;
        // The size in the file is reported, not the size it is drawn at.
        EXPECT_EQ(CSize(c.w, c.h), preview.m_static.GetSourceSize());
        EXPECT_TRUE(preview.m_static.GetMessageText().IsEmpty());
        // The points lie one pixel inside the edges and the grey ones two pixels outside, which
        // leaves room for blended edges. Grey is looked for above and below only, because the wide
        // picture fills the area from side to side.
        EXPECT_EQ(kRed, preview.Pixel(c.rcDrawn.left + 1, c.rcDrawn.top + 1)) << c.lpszName;
        EXPECT_EQ(kRed, preview.Pixel(c.rcDrawn.right - 2, c.rcDrawn.bottom - 2)) << c.lpszName;
        EXPECT_EQ(kGrey, preview.Pixel(c.rcDrawn.left + 1, c.rcDrawn.top - 2)) << c.lpszName;
        EXPECT_EQ(kGrey, preview.Pixel(c.rcDrawn.right - 2, c.rcDrawn.bottom + 1)) << c.lpszName;
    }
    PreviewStatic preview(150);
    TempFile file(L"pv_clear.bmp", BmpFile(10, 10, kRed));
    ASSERT_TRUE(preview.m_static.LoadPreview(file.Path()));
    preview.m_static.ClearPreview();
    EXPECT_TRUE(preview.m_static.GetPicture().IsEmpty());
    EXPECT_EQ(CSize(0, 0), preview.m_static.GetSourceSize());
    // The 10 x 10 picture would cover 70 to 79, so this point was red until it was cleared.
    EXPECT_EQ(kGrey, preview.Pixel(75, 75));
}
