/*
 * Builds small font files byte by byte and feeds them to CFontMap, then checks the names it reads,
 * the refusal of files that cannot be loaded, the painting of the character grid and the choice of
 * a code by a click. FontFile assembles the tables through Put16 and Put32, and WriteTempFile puts
 * them on disk because the map reads from a path. Picture lends its bitmap's device context to a
 * CDC so that painted pixels can be read back. The click test queues its steps in a
 * ModalDialogDriver before DoModal, which does not return until the dialog ends.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/CSettings.h"
#include "geometry/CFontMap.h"
#include "resources/Resource.h"
#include "tests/geometry/FontMapTestSupport.h"
#include "tests/geometry/ModalDialogDriver.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/support/TestDib.h"
#include "tests/support/TestFonts.h"

namespace {

// Wine maps drive Z: to the root of the Unix file system. The test that imports this file is
// skipped where it does not exist.
const wchar_t kDejaVuFile[] = L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";

// Font files hold numbers high byte first, so the value is split by shifting. Only its low 16 bits
// survive: 1033 becomes 0x04, 0x09.
void Put16(std::vector<BYTE>& out, int value)
{
    out.push_back(static_cast<BYTE>(value >> 8));
    out.push_back(static_cast<BYTE>(value));
}

void Put32(std::vector<BYTE>& out, DWORD value)
{
    Put16(out, static_cast<int>(value >> 16));
    Put16(out, static_cast<int>(value & 0xFFFF));
}

// bytes must already be in the encoding of its platform, since FontFile copies it unchanged.
struct NameRecord
{
    int platform, encoding, language, nameId;
    std::string bytes;
};

// A font file's offset table, a directory of "head" and "name", and the
// name table with the records' strings one after another.
std::vector<BYTE> FontFile(const std::vector<NameRecord>& records)
{
    std::vector<BYTE> file;
    Put32(file, 0x00010000);
    Put16(file, 2);
    Put16(file, 0);
    Put16(file, 0);
    Put16(file, 0);
    // The offset table takes 12 bytes and each of the two directory entries 16, so the name table
    // starts at byte 44. "head" is listed with offset and length 0 and has no data of its own.
    const DWORD nameOffset = 12 + 2 * 16;
    for (const char* tag : {"head", "name"}) {
        // Takes the four letters without the terminating zero.
        file.insert(file.end(), tag, tag + 4);
        Put32(file, 0);
        Put32(file, tag[0] == 'n' ? nameOffset : 0);
        Put32(file, 0);
    }
    Put16(file, 0);
    Put16(file, static_cast<int>(records.size()));
    // Where the strings begin, counted from the start of the name table: a 6-byte header and 12
    // bytes a record, so 90 for seven records.
    Put16(file, 6 + 12 * static_cast<int>(records.size()));
    int offset = 0;
    for (const NameRecord& r : records) {
        Put16(file, r.platform);
        Put16(file, r.encoding);
        Put16(file, r.language);
        Put16(file, r.nameId);
        Put16(file, static_cast<int>(r.bytes.size()));
        // Counted from the start of the string area, so an empty string shares its offset with the
        // record after it.
        Put16(file, offset);
        offset += static_cast<int>(r.bytes.size());
    }
    for (const NameRecord& r : records)
        file.insert(file.end(), r.bytes.begin(), r.bytes.end());
    return file;
}

// A zero byte before each character gives big-endian UTF-16 for ASCII text only. The result holds
// zero bytes, so its length must come from size().
std::string Utf16(const char* text)
{
    std::string out;
    for (const char* p = text; *p != 0; ++p) {
        out.push_back('\0');
        out.push_back(*p);
    }
    return out;
}

CString WriteTempFile(const wchar_t* name, const std::vector<BYTE>& bytes)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + name;
    // Replaces a file left by an earlier run. Share mode 0 keeps others from opening it until the
    // handle is closed, so it is closed before the path is handed out. The caller deletes the
    // file.
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return path;
}

// A white 32-bit memory picture to paint on, top row first.
class Picture : public TestDib
{
public:
    Picture(int width, int height) : TestDib(width, height)
    {
        m_dc.m_hDC = dc;
        m_dc.m_hAttribDC = dc;
        // Unpainted pixels are dark grey 0x40, which tells them apart from a painted white
        // background.
        std::fill_n(bits, static_cast<size_t>(width) * height * 4, 0x40);
    }
    ~Picture()
    {
        // A CDC that still holds a handle deletes it when destroyed, but this one belongs to
        // TestDib.
        m_dc.m_hDC = nullptr;
        m_dc.m_hAttribDC = nullptr;
    }
    CDC* DC() { return &m_dc; }
    // Rows holding a dark pixel.
    int InkHeight()
    {
        // Measures from the first to the last dark row, gaps included: dark rows 5 and 9 alone
        // give 5. Only red is looked at, and the 0x40 fill counts as dark too, so the background
        // must have been painted first.
        int top = -1, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (GetRValue(At(x, y)) < 128) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        return top < 0 ? 0 : bottom - top + 1;
    }

private:
    CDC m_dc;
};

} // namespace

TEST(CFontMap, ReadsTheNamesOfAFontFile)
{
    const CString path = WriteTempFile(L"names.ttf", FontFile({
                                                         {1, 0, 0, 1, "Fam"},
                                                         {1, 40, 30, 2, "Regular"},
                                                         {3, 1, 1033, 1, Utf16("Family")},
                                                         {3, 1, 1033, 4, Utf16("Family Bold")},
                                                         {3, 1, 1033, 9, Utf16("Ignored")},
                                                         {3, 1, 1033, 0, ""},
                                                         {2, 1, 0, 5, "v1.0"},
                                                     }));
    CFontMap map;
    ASSERT_TRUE(map.ReadNameTable(path));
    EXPECT_EQ(L"Family", map.m_names[1]); // the last non-empty record wins
    EXPECT_EQ(L"Regular", map.m_names[2]);
    EXPECT_EQ(L"Family Bold", map.m_names[4]);
    EXPECT_EQ(L"v1.0", map.m_names[5]);
    EXPECT_TRUE(map.m_names[0].IsEmpty());
    // Platform and encoding come from the last record, {2, 1, 0, 5}.
    EXPECT_EQ(L"ISO", map.m_platformText);
    EXPECT_EQ(L"ISO 10646", map.m_encodingText);
    EXPECT_EQ(L"American English", map.m_languageText); // left from the record before

    CFontMap mac;
    const CString macPath = WriteTempFile(L"mac.ttf", FontFile({{1, 40, 30, 1, "Mac"}}));
    ASSERT_TRUE(mac.ReadNameTable(macPath));
    EXPECT_EQ(L"Macintosh", mac.m_platformText);
    // Encoding 40 and language 30 get no name of their own, yet the read still succeeds.
    EXPECT_EQ(L"unknown", mac.m_encodingText);
    EXPECT_EQ(L"unknown", mac.m_languageText);
    ::DeleteFileW(path);
    ::DeleteFileW(macPath);
}

TEST(CFontMap, AFileThatIsNoFontIsReportedAndChangesNothing)
{
    std::vector<BYTE> text(40, 'x');
    // Its names can be read but it cannot be loaded as a font, so this case shows that a failed
    // import leaves no names behind.
    const CString names = WriteTempFile(L"names_only.ttf", FontFile({{3, 1, 1033, 1, Utf16("Fake")}}));
    const CString plain = WriteTempFile(L"plain.ttf", text);
    for (const CString& path : {names, plain, CString(L"Z:\\no\\such\\font.ttf")}) {
        // Made anew for each path, so the single prompt belongs to this import.
        PromptRecorder prompts;
        CFontMap map;
        map.m_font = DejaVu();
        EXPECT_FALSE(map.ImportFont(path));
        ASSERT_EQ(1u, prompts.Texts().size());
        EXPECT_EQ(L"This file is not a font that can be loaded:\n" + path, prompts.Texts()[0]);
        EXPECT_TRUE(map.m_fontPath.IsEmpty());
        EXPECT_TRUE(map.m_names[1].IsEmpty());
        EXPECT_TRUE(map.m_infoText.IsEmpty());
        EXPECT_STREQ(L"DejaVu Sans", map.m_font.lfFaceName);
    }
    EXPECT_FALSE(CFontMap().ReadNameTable(plain));
    ::DeleteFileW(names);
    ::DeleteFileW(plain);
}

TEST(CFontMap, ImportsAnInstalledFontFile)
{
    if (::GetFileAttributesW(kDejaVuFile) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no DejaVu Sans file";
    PromptRecorder prompts;
    CFontMap map;
    ASSERT_TRUE(map.ImportFont(kDejaVuFile));
    EXPECT_TRUE(prompts.Texts().empty());
    EXPECT_EQ(kDejaVuFile, map.m_fontPath);
    EXPECT_STREQ(L"DejaVu Sans", map.m_font.lfFaceName);
    EXPECT_EQ(10, map.m_font.lfHeight);
    EXPECT_EQ(400, map.m_font.lfWeight);
    EXPECT_EQ(DEFAULT_CHARSET, map.m_font.lfCharSet);
    // Position 0 pins these lines to the very start of the text. The checks below ask only that
    // their labels come later; a missing label gives -1 and fails.
    EXPECT_EQ(0, map.m_infoText.Find(L"Face name :DejaVu Sans\r\nFull Name :DejaVu Sans\r\nLanguage :"));
    EXPECT_GT(map.m_infoText.Find(L"\r\nPlatform :"), 0);
    EXPECT_GT(map.m_infoText.Find(L"\r\n(tm) :"), 0);
}

TEST(CFontMap, GridAndPreviewPainting)
{
    CFontMap map;
    map.m_font = DejaVu();
    map.m_chosenCode = 32; // a blank cell shows its fill unhidden
    // Cells are 26 pixels apart: 23 columns take 598 pixels and 10 rows 260.
    Picture grid(600, 262);
    map.DrawGrid(grid.DC(), CRect(0, 0, 600, 262));
    EXPECT_EQ(RGB(255, 128, 128), grid.At(12, 12));
    EXPECT_EQ(RGB(255, 255, 255), grid.At(12, 0 + 26 + 1)); // the next row's blank background
    EXPECT_EQ(RGB(192, 192, 192), grid.At(26, 5)); // a column line
    EXPECT_EQ(RGB(192, 192, 192), grid.At(5, 26)); // a row line
    // This is column 22 of row 9, which would be code 32 + 9 * 23 + 22 = 261.
    EXPECT_EQ(RGB(255, 255, 255), grid.At(590, 250)); // past the last code

    int heights[3] = {};
    for (int zoom = 0; zoom < 3; ++zoom) {
        map.m_chosenCode = 'H';
        map.m_zoom = zoom;
        Picture preview(320, 320);
        map.DrawPreview(preview.DC(), CRect(0, 0, 320, 320));
        EXPECT_EQ(RGB(255, 255, 255), preview.At(2, 2));
        heights[zoom] = preview.InkHeight();
    }
    // Must hold before going on, since both ratios divide by heights[0].
    ASSERT_GT(heights[0], 20);
    EXPECT_NEAR(2.0, static_cast<double>(heights[1]) / heights[0], 0.15);
    EXPECT_NEAR(3.0, static_cast<double>(heights[2]) / heights[0], 0.2);

    // Code 0 means nothing is chosen: not even the background is painted, so the fill stays.
    map.m_chosenCode = 0;
    Picture untouched(50, 50);
    map.DrawPreview(untouched.DC(), CRect(0, 0, 50, 50));
    EXPECT_EQ(RGB(0x40, 0x40, 0x40), untouched.At(25, 25));
}

TEST(CFontMap, ClicksChooseCodesOfTheGrid)
{
    // The code is 32 + 23 * row + column, so row 1, column 10 gives 65. Results outside the grid's
    // codes choose nothing: row 10, column 12 would be 274, and row -2 gives -14.
    struct Case
    {
        int column, row;
        int code; // 0: nothing chosen
    } cases[] = {
        {2, 0, 34},  {22, 0, 54}, {23, 0, 55}, // right of the 23rd column: the next row
        {10, 1, 65}, {8, 9, 247}, {12, 10, 0}, // below the tenth row: above 255
        {0, -2, 0}, // above the grid
    };
    for (const Case& c : cases) {
        CFontMap map;
        map.m_font = DejaVu();
        ModalDialogDriver driver(L"Character Map", {[&c](HWND d) { Click(d, CellPoint(d, c.column, c.row)); },
                                                    [](HWND d) { ModalDialogDriver::Press(d, IDOK); }});
        ASSERT_EQ(IDOK, map.DoModal());
        EXPECT_EQ(c.code, map.m_chosenCode) << c.column << "," << c.row;
        EXPECT_EQ(c.code == 0 ? CString() : CFontMap::CharacterOf(c.code), map.m_chosenText);
    }
    EXPECT_EQ(CString(L"A"), CFontMap::CharacterOf(65));
    EXPECT_EQ(CString(L"\x00E9"), CFontMap::CharacterOf(0xE9)); // the ANSI code page's e acute
}
