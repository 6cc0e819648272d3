/*
 * Checks how COleVariant is stored in an archive, read back, compared, assigned and converted. The
 * first test fixes the exact bytes for a set of types and reads them back into a used variant; the
 * second covers types and data that must fail.
 */
#include <gtest/gtest.h>

#include "platform/classlib/COleDateTime.h"
#include "platform/classlib/COleVariant.h"
#include "tests/platform/classlib/ArchiveTestSupport.h"

TEST(COleVariantTest, ArchiveFormsReadBack)
{
    struct Case
    {
        COleVariant var;
        Bytes bytes;
    };
    // The bytes start with the type in two bytes, low byte first, and the value follows without
    // padding. A true VT_BOOL is stored as FF FF, not as 1. The string has the mark FF FE FF, its
    // length in characters and then its UTF-16 text. An empty variant is the type alone.
    const Case cases[] = {
        {COleVariant(), {0x00, 0x00}},
        {COleVariant(5L), {0x03, 0x00, 0x05, 0x00, 0x00, 0x00}},
        {COleVariant(static_cast<short>(-2)), {0x02, 0x00, 0xFE, 0xFF}},
        {COleVariant(1L, VT_BOOL), {0x0B, 0x00, 0xFF, 0xFF}},
        {COleVariant(static_cast<BYTE>(200)), {0x11, 0x00, 0xC8}},
        {COleVariant(1.5), {0x05, 0x00, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {COleVariant(COleDateTime(2.0)), {0x07, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0x40}},
        {COleVariant(L"ab"), {0x08, 0x00, 0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0x62, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.var.vt);
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar << c.var; });
        EXPECT_EQ(bytes, c.bytes);
        LoadBytes(bytes, [&](CArchive& ar) {
            // The variant starts with a string, so reading must replace old content, even when an
            // empty variant is read.
            COleVariant back(L"old");
            ar >> back;
            EXPECT_TRUE(back == c.var);
        });
    }
}

TEST(COleVariantTest, TypesWithoutArchiveFormFail)
{
    // An array type read from a stream.
    EXPECT_EQ(ArchiveFailure({0x03, 0x20, 0, 0, 0, 0},
                             [](CArchive& ar) {
                                 // The type is 0x2003, VT_ARRAY combined with VT_I4.
                                 COleVariant var;
                                 ar >> var;
                             }),
              CArchiveException::genericException);
    // A value cut short.
    EXPECT_EQ(ArchiveFailure({0x05, 0x00, 0, 0},
                             [](CArchive& ar) {
                                 // VT_R8 needs eight bytes and finds two.
                                 COleVariant var;
                                 ar >> var;
                             }),
              CArchiveException::endOfFile);

    VARIANT unknown;
    ::VariantInit(&unknown);
    unknown.vt = VT_UNKNOWN;
    COleVariant object(unknown);
    bool bThrown = false;
    // Storing reports an unsupported type with another exception class than reading does, so
    // ArchiveFailure would not catch it.
    try {
        StoreBytes([&](CArchive& ar) { ar << object; });
    } catch (CNotSupportedException* e) {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
}

TEST(COleVariantTest, EqualityComparesTypeAndValue)
{
    EXPECT_TRUE(COleVariant(L"Text") == COleVariant(L"Text"));
    EXPECT_FALSE(COleVariant(L"Text") == COleVariant(L"text"));
    // The types must match as well, so a long 1 and a short 1 are unequal.
    EXPECT_FALSE(COleVariant(1L) == COleVariant(static_cast<short>(1)));
    EXPECT_FALSE(COleVariant(1.0) == COleVariant(2.0));
    EXPECT_TRUE(COleVariant() == COleVariant());

    COleVariant copy(L"12");
    COleVariant source(L"Copy me");
    copy = source;
    EXPECT_TRUE(copy == source);
    // ChangeType converts its second argument and puts the result in copy, whose former text is
    // replaced.
    copy.ChangeType(VT_BSTR, COleVariant(42L));
    EXPECT_STREQ(copy.bstrVal, L"42");
}
