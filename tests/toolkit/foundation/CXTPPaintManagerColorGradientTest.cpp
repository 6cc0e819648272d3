/*
 * Checks a pair of paint colours with a gradient factor: how new standard values leave custom ones
 * in place, and how the whole is archived. Each colour holds a standard and a custom value, and
 * reading it gives the custom one if that is set. The archive test compares exact bytes before
 * loading them again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/classlib/classlib.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"

TEST(CXTPPaintManagerColorGradientTest, StandardValuesKeepCustomOnes)
{
    CXTPPaintManagerColorGradient empty;
    EXPECT_EQ(COLORREF(-1), COLORREF(empty.clrFirst));
    EXPECT_EQ(COLORREF(-1), COLORREF(empty.clrSecond));
    EXPECT_FLOAT_EQ(0.5f, empty.fGradientFactor);

    CXTPPaintManagerColor custom(0x010203);
    custom.SetCustomValue(0x0A0B0C);
    // Building from a colour keeps its two values apart: the first end reads as the custom
    // 0x0A0B0C, while the second still has 0x010203 as its standard value.
    CXTPPaintManagerColorGradient copied(custom);
    EXPECT_EQ(0x0A0B0Cu, COLORREF(copied.clrFirst));
    EXPECT_EQ(0x010203u, copied.clrSecond.GetStandardColor());

    CXTPPaintManagerColorGradient gradient(0x111111);
    gradient.clrSecond.SetCustomValue(0x999999);
    gradient.SetStandardValue(0x222222, 0x333333, 0.75f);
    EXPECT_EQ(0x222222u, COLORREF(gradient.clrFirst));
    EXPECT_EQ(0x999999u, COLORREF(gradient.clrSecond)); // custom kept
    EXPECT_EQ(0x333333u, gradient.clrSecond.GetStandardColor());
    EXPECT_FLOAT_EQ(0.75f, gradient.fGradientFactor);

    // From another gradient: its effective colours become standard values.
    CXTPPaintManagerColorGradient target;
    // The second colour of the source reads as its custom 0x999999, so that arrives here, and not
    // the standard 0x333333 beneath it.
    target.SetStandardValue(gradient);
    EXPECT_EQ(0x222222u, target.clrFirst.GetStandardColor());
    EXPECT_EQ(0x999999u, target.clrSecond.GetStandardColor());
    EXPECT_FALSE(target.clrSecond.IsCustomValue());
    EXPECT_FLOAT_EQ(0.75f, target.fGradientFactor);

    // A single colour goes to the second end too, and the factor falls from 0.75 back to 0.5.
    target.SetStandardValue(0x444444);
    EXPECT_EQ(0x444444u, COLORREF(target.clrSecond));
    EXPECT_FLOAT_EQ(0.5f, target.fGradientFactor);
}

TEST(CXTPPaintManagerColorGradientTest, ArchiveHoldsBothColoursThenTheFactor)
{
    CXTPPaintManagerColorGradient gradient;
    gradient.SetStandardValue(0x010203, 0x040506, 0.25f);
    gradient.clrSecond.SetCustomValue(0x070809);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        gradient.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // Five little-endian groups of four bytes: standard and custom value of the first colour, the
    // same for the second, then the factor. The first has no custom value, hence FF FF FF FF;
    // 0.25f is 0x3E800000, stored as 00 00 80 3E.
    const std::vector<BYTE> expected = {0x03, 0x02, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x05,
                                        0x04, 0x00, 0x09, 0x08, 0x07, 0x00, 0x00, 0x00, 0x80, 0x3E};
    EXPECT_EQ(expected, bytes);

    CXTPPaintManagerColorGradient loaded;
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    loaded.Serialize(ar);
    ar.Close();
    EXPECT_EQ(0x010203u, COLORREF(loaded.clrFirst));
    EXPECT_EQ(0x070809u, COLORREF(loaded.clrSecond));
    EXPECT_FLOAT_EQ(0.25f, loaded.fGradientFactor);
}
