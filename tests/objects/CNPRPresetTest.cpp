/*
 * Paint presets are written to memory and read back whole, switched off, or cut down to an older
 * layout, to fix which fields come from the record and which keep defaults or are derived. Painted
 * supplies the filled preset and Bytes its stored form, which the tests then alter byte by byte.
 * The last test covers a preset file that cannot be opened.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/CNPRPreset.h"
#include "tests/support/MemoryArchive.h"

namespace {

CNPRPreset Painted()
{
    CNPRPreset preset;
    preset.m_on = 1;
    preset.m_pen = L"Dry.pn0";
    preset.m_penColor = -2;
    preset.m_penStrength = 0.5f;
    preset.m_paper = L"Wash.pn1";
    preset.m_paintType = 2;
    preset.m_options = 9;
    preset.m_relativeIntensity = -40;
    preset.m_colorSource = 2;
    return preset;
}

std::vector<BYTE> Bytes(CNPRPreset preset)
{
    return StoreBytes([&](CArchive& ar) { preset.Serialize(ar); });
}

TEST(CNPRPresetTest, RecordReadsBackFieldForField)
{
    const std::vector<BYTE> bytes = Bytes(Painted());
    CNPRPreset read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    // Comparing the stored forms also covers the fields that have no check of their own below.
    EXPECT_EQ(bytes, Bytes(read));
    EXPECT_EQ(L"Dry.pn0", read.m_pen);
    EXPECT_EQ(L"Wash.pn1", read.m_paper);
    EXPECT_EQ(0.5f, read.m_penStrength);
    EXPECT_EQ(-40, read.m_relativeIntensity);
    EXPECT_EQ(2, read.m_colorSource);
    // Texts in the wide form: 0xFF, 0xFFFE, the length, UTF-16.
    ASSERT_GT(bytes.size(), 8u);
    // The text starts at byte 4, after the int m_on; 7 is the length of "Dry.pn0".
    EXPECT_EQ(std::vector<BYTE>({0xFF, 0xFE, 0xFF, 7, 'D', 0}),
              std::vector<BYTE>(bytes.begin() + 4, bytes.begin() + 10));
}

TEST(CNPRPresetTest, ShortRecordsKeepTheirDefaults)
{
    // Paint style off: nothing after the first int is read.
    std::vector<BYTE> off = Bytes(Painted());
    // Clearing the low byte turns the stored 1 into 0 while the other fields stay in the data, so
    // the defaults below prove they were not read.
    off[0] = 0;
    CNPRPreset read;
    LoadBytes(off, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(0, read.m_on);
    EXPECT_EQ(L"", read.m_pen);
    EXPECT_EQ(5, read.m_options);
    EXPECT_EQ(100, read.m_waveStrength);

    // An older record ends with -1 after the relative intensity: the colour
    // source comes from the pen colour.
    for (const int penColor : {-1, -2, 0x123456}) {
        CNPRPreset old = Painted();
        old.m_penColor = penColor;
        std::vector<BYTE> bytes = Bytes(old);
        // The stored colour source, 2 in every case, goes with these 12 bytes, so the 1, 2 and 0
        // expected below must come from the pen colour.
        bytes.resize(bytes.size() - 12);
        const int end = -1;
        bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&end), reinterpret_cast<const BYTE*>(&end) + 4);
        CNPRPreset older;
        LoadBytes(bytes, [&](CArchive& ar) { older.Serialize(ar); });
        EXPECT_EQ(penColor == -1 ? 1 : (penColor == -2 ? 2 : 0), older.m_colorSource) << penColor;
        EXPECT_EQ(-40, older.m_relativeIntensity);
    }
}

TEST(CNPRPresetTest, FileThatCannotBeOpenedLeavesTheRecord)
{
    CNPRPreset preset = Painted();
    EXPECT_FALSE(preset.LoadPreset(TRUE, L"Q:\\no such folder\\None.prs"));
    EXPECT_EQ(L"Dry.pn0", preset.m_pen);
    EXPECT_FALSE(preset.LoadPreset(FALSE, L"Q:\\no such folder\\None.prs"));
}

} // namespace
