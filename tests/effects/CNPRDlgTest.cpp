/*
 * Pins down the stored form of the paint style preset and what a load does with old, cut or
 * damaged data. Painted holds one filled-in preset and PaintedBytes the same preset written out by
 * hand. Bytes and Read run CNPRDlg's Serialize over memory, while the later tests go through
 * LoadPreset and temporary files. The tests build on one rule: fields are read in order, and those
 * not reached keep their previous values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "effects/CNPRDlg.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/MemoryArchive.h"

namespace {

CNPRPreset Painted()
{
    CNPRPreset preset;
    preset.m_on = 1;
    preset.m_pen = L"Dry.pn0";
    preset.m_penColor = -2;
    preset.m_overlapEnds = 1;
    preset.m_penStrength = 0.5f;
    preset.m_fillStrength = 1.5f;
    preset.m_penSize = 0.25f;
    preset.m_paper = L"Wash.pn1";
    preset.m_paintType = 2;
    preset.m_randomWave = 1;
    preset.m_waveShadow = 0;
    preset.m_texturizeShadow = 1;
    preset.m_clampShadowBlur = 0;
    preset.m_options = 9;
    preset.m_waveStrength = 80;
    preset.m_smear = 12;
    preset.m_fillOption = 3;
    preset.m_useLayerTransp = 1;
    preset.m_changeWithSize = 0;
    preset.m_multistage = 1;
    preset.m_relativeIntensity = -40;
    preset.m_colorSource = 2;
    return preset;
}

struct Fixture
{
    LittleEndianBytes bytes;
    Fixture& I(int v)
    {
        bytes.Int(v);
        return *this;
    }
    Fixture& F(float v)
    {
        unsigned bits;
        // Copies the bits unchanged, so 0.5f becomes 0x3F000000 and is stored low byte first, like
        // an int.
        std::memcpy(&bits, &v, 4);
        return I(static_cast<int>(bits));
    }
    // The wide form: 0xFF, 0xFFFE, a one-byte length, UTF-16.
    Fixture& T(const wchar_t* text)
    {
        // The length counts UTF-16 units, not bytes: \"Dry.pn0\" stores 7 and takes 4 + 14 = 18
        // bytes. One length byte suffices only for texts shorter than 255.
        bytes.Byte(0xFF).Byte(0xFE).Byte(0xFF).Byte(static_cast<BYTE>(wcslen(text)));
        for (const wchar_t* c = text; *c != 0; ++c)
            bytes.Byte(static_cast<BYTE>(*c)).Byte(static_cast<BYTE>(*c >> 8));
        return *this;
    }
};

std::vector<BYTE> PaintedBytes()
{
    Fixture f;
    f.I(1).T(L"Dry.pn0").I(-2).I(1);
    f.F(0.5f).F(1.5f).F(0.25f).T(L"Wash.pn1");
    f.I(2).I(1).I(0).I(1).I(0).I(9);
    f.I(80).I(12).I(3).I(1).I(0).I(1).I(-40);
    // These last three ints are 12 bytes. The colour source sits in the middle, and -1 closes the
    // record. An older record has that -1 directly after the intensity.
    f.I(255).I(2).I(-1);
    return f.bytes.data;
}

std::vector<BYTE> Bytes(const CNPRPreset& preset)
{
    CNPRDlg record;
    record.m_preset = preset;
    return StoreBytes([&](CArchive& ar) { record.Serialize(ar); });
}

// The record starts from before, so a caller can tell a field that was read from one that was left
// alone.
CNPRPreset Read(const std::vector<BYTE>& bytes, const CNPRPreset& before = CNPRPreset())
{
    CNPRDlg record;
    record.m_preset = before;
    try {
        LoadBytes(bytes, [&](CArchive& ar) { record.Serialize(ar); });
    } catch (CException* e) {
        e->Delete();
    }
    return record.m_preset;
}

CString TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    // GetTempPathW returns the folder with its trailing backslash, so the name can be appended
    // directly.
    return CString(folder) + name;
}

void WriteFile(const CString& path, const std::vector<BYTE>& bytes)
{
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    // modeCreate has already emptied the file, so with no bytes an empty file remains. The
    // destructor closes it before the test opens it again.
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

TEST(CNPRDlgTest, ConstructedRecordHoldsTheDefaultsAndNoWindow)
{
    CNPRDlg record;
    // The dialog object works as a plain record without a window, and the helpers above depend on
    // that.
    EXPECT_EQ(nullptr, record.m_hWnd);
    EXPECT_EQ(0, record.m_preset.m_on);
    EXPECT_EQ(L"", record.m_preset.m_pen);
    EXPECT_EQ(1.0f, record.m_preset.m_penStrength);
    EXPECT_EQ(5, record.m_preset.m_options);
    EXPECT_EQ(100, record.m_preset.m_waveStrength);
    EXPECT_EQ(0, record.m_preset.m_colorSource);
}

TEST(CNPRDlgTest, RecordIsWrittenByteForByteAndReadBackFieldForField)
{
    const std::vector<BYTE> bytes = Bytes(Painted());
    EXPECT_EQ(PaintedBytes(), bytes);
    const CNPRPreset read = Read(bytes);
    // Writing the loaded preset again compares every stored field at once. The checks after it
    // name single fields for a clearer failure.
    EXPECT_EQ(bytes, Bytes(read));
    EXPECT_EQ(L"Dry.pn0", read.m_pen);
    EXPECT_EQ(L"Wash.pn1", read.m_paper);
    EXPECT_EQ(0.25f, read.m_penSize);
    EXPECT_EQ(-40, read.m_relativeIntensity);
    EXPECT_EQ(2, read.m_colorSource);
}

TEST(CNPRDlgTest, PaintStyleOffReadsNothingMore)
{
    std::vector<BYTE> off = PaintedBytes();
    // Clears the low byte of the first int, turning 1 into 0. The rest of the record still
    // follows, so a reader that went on would pick up its values.
    off[0] = 0;
    const CNPRPreset read = Read(off, Painted());
    EXPECT_EQ(0, read.m_on);
    // What the record held before stays: reading stopped at the first int.
    EXPECT_EQ(L"Dry.pn0", read.m_pen);
    const CNPRPreset fresh = Read(off);
    EXPECT_EQ(L"", fresh.m_pen);
    EXPECT_EQ(5, fresh.m_options);
}

TEST(CNPRDlgTest, OlderRecordEndingAfterTheIntensityDerivesTheColourSource)
{
    const struct
    {
        int penColor;
        int source;
    } cases[] = {{-1, 1}, {-2, 2}, {0x123456, 0}, {0, 0}};
    for (const auto& c : cases) {
        CNPRPreset old = Painted();
        old.m_penColor = c.penColor;
        std::vector<BYTE> bytes = Bytes(old);
        // Drops the last three ints and closes the record with -1 instead, which gives the older
        // form.
        bytes.resize(bytes.size() - 12);
        bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF});
        CNPRPreset stale;
        // 9 is a value the derivation does not produce, so leaving the field untouched would fail.
        // Pen colours -1 and -2 give sources 1 and 2, and other colours give 0.
        stale.m_colorSource = 9;
        const CNPRPreset read = Read(bytes, stale);
        EXPECT_EQ(c.source, read.m_colorSource) << c.penColor;
        EXPECT_EQ(-40, read.m_relativeIntensity);
    }
}

TEST(CNPRDlgTest, FileCutAnywhereLoadsWhatCameBeforeTheCut)
{
    const std::vector<BYTE> whole = PaintedBytes();
    const CString path = TempPath(L"pantello-cut.prs");
    CNPRPreset before;
    before.m_pen = L"Before.png";
    before.m_paper = L"Paper.png";
    // Tries each proper prefix, from the empty file to one byte short. A cut file still counts as
    // loaded.
    for (size_t length = 0; length < whole.size(); ++length) {
        WriteFile(path, std::vector<BYTE>(whole.begin(), whole.begin() + length));
        CNPRDlg record;
        record.m_preset = before;
        SCOPED_TRACE(length);
        EXPECT_TRUE(record.LoadPreset(TRUE, path));
        // A text is taken whole or not at all.
        EXPECT_TRUE(record.m_preset.m_pen == L"Before.png" || record.m_preset.m_pen == L"Dry.pn0");
        EXPECT_TRUE(record.m_preset.m_paper == L"Paper.png" || record.m_preset.m_paper == L"Wash.pn1");
    }
    // Cut inside the pen's name: the on flag is read, the name keeps its value.
    WriteFile(path, std::vector<BYTE>(whole.begin(), whole.begin() + 12));
    CNPRDlg record;
    record.m_preset = before;
    EXPECT_TRUE(record.LoadPreset(TRUE, path));
    EXPECT_EQ(1, record.m_preset.m_on);
    EXPECT_EQ(L"Before.png", record.m_preset.m_pen);
    ::DeleteFileW(path);
}

TEST(CNPRDlgTest, HugeOrNegativeTextLengthsEndAtTheFileEnd)
{
    const CString path = TempPath(L"pantello-huge.prs");
    const std::vector<std::vector<BYTE>> lengths = {
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}, // 16-bit
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, // 32-bit, "negative"
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // 32-bit, huge
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // 64-bit
    };
    for (const auto& length : lengths) {
        LittleEndianBytes f;
        // The 1 switches the style on, so the pen's text is read next. Only two characters follow,
        // while the first length claims 0xFFFD, or 65533.
        f.Int(1).Raw(length).Raw({'a', 0, 'b', 0});
        WriteFile(path, f.data);
        CNPRDlg record;
        record.m_preset.m_pen = L"Kept.png";
        EXPECT_TRUE(record.LoadPreset(TRUE, path));
        EXPECT_EQ(1, record.m_preset.m_on);
        EXPECT_EQ(L"Kept.png", record.m_preset.m_pen);
    }
    ::DeleteFileW(path);
}

TEST(CNPRDlgTest, MissingFileLoadsNothingAndWrittenFileLoadsBack)
{
    CNPRDlg record;
    record.m_preset = Painted();
    // TRUE loads and FALSE writes. A failed open returns FALSE and leaves the record as it was.
    EXPECT_FALSE(record.LoadPreset(TRUE, L"Q:\\no such folder\\None.prs"));
    EXPECT_EQ(L"Dry.pn0", record.m_preset.m_pen);
    EXPECT_FALSE(record.LoadPreset(FALSE, L"Q:\\no such folder\\None.prs"));

    const CString path = TempPath(L"pantello-written.prs");
    // The record is 126 bytes long, so if the writer did not cut the old 300 bytes, the length
    // check below would fail.
    WriteFile(path, std::vector<BYTE>(300, 0xAB)); // truncated by the writer
    ASSERT_TRUE(record.LoadPreset(FALSE, path));
    CNPRDlg back;
    ASSERT_TRUE(back.LoadPreset(TRUE, path));
    EXPECT_EQ(PaintedBytes(), Bytes(back.m_preset));
    CFile file(path, CFile::modeRead);
    EXPECT_EQ(PaintedBytes().size(), file.GetLength());
    // Closed before deletion, because DeleteFileW fails while the file is open without delete
    // sharing.
    file.Close();
    ::DeleteFileW(path);

    // An empty file is read as far as it goes: nothing, and still loaded.
    WriteFile(path, {});
    CNPRDlg empty;
    empty.m_preset = Painted();
    EXPECT_TRUE(empty.LoadPreset(TRUE, path));
    // The flag is still 1 from Painted, since not even the first int could be read.
    EXPECT_EQ(1, empty.m_preset.m_on);
    ::DeleteFileW(path);
}

} // namespace
