/*
 * Checks the bytes an enumerator writes ahead of a list in an archive, and that the same list
 * comes back from them. StoreItems fills a byte buffer, and the table test compares it and then
 * loads it again. The buffer holds nothing but the count and the items, so the reader has to pass
 * the same bCompact as the writer.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/foundation/PropExchangeTestSupport.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"

namespace {

// Writes n items (their index as a byte) and reads them back.
Bytes StoreItems(DWORD nItems, BOOL bCompact)
{
    return StoreBytes([&](CArchive& ar) {
        CXTPPropExchangeArchive px(ar);
        CXTPPropExchangeEnumeratorPtr enumerator(px.CreateEnumerator(L"Item"));
        POSITION pos = enumerator->Begin(nItems, bCompact);
        BYTE i = 0;
        while (pos != nullptr) {
            CXTPPropExchangeSection item(enumerator->Next(pos));
            BYTE by = i++;
            PX_Byte(item, L"Value", by, 0);
        }
        EXPECT_EQ(i, nItems);
    });
}

} // namespace

TEST(CXTPPropExchangeEnumeratorTest, CountFormsInAnArchive)
{
    struct Case
    {
        DWORD nItems;
        BOOL bCompact;
        Bytes bytes;
    };
    // The count takes four bytes, or two when compact, low byte first, and one byte per item
    // follows. {3, 0, 0, 1, 2} is thus a compact count of 3 and the items 0, 1 and 2.
    const Case cases[] = {
        {0, FALSE, {0, 0, 0, 0}},
        {2, FALSE, {2, 0, 0, 0, 0, 1}},
        {0, TRUE, {0, 0}},
        {3, TRUE, {3, 0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        Bytes bytes = StoreItems(c.nItems, c.bCompact);
        EXPECT_EQ(bytes, c.bytes) << c.nItems << " " << c.bCompact;
        LoadBytes(bytes, [&](CArchive& ar) {
            CXTPPropExchangeArchive px(ar);
            CXTPPropExchangeEnumeratorPtr enumerator(px.CreateEnumerator(L"Item"));
            // The 0 is not the count here: when loading, the count comes from the stored bytes.
            POSITION pos = enumerator->Begin(0, c.bCompact);
            EXPECT_EQ(enumerator->GetCount(), c.nItems);
            DWORD nRead = 0;
            while (pos != nullptr) {
                CXTPPropExchangeSection item(enumerator->Next(pos));
                // 0xFF matches none of the expected indexes, so a read that leaves the byte alone
                // is noticed.
                BYTE by = 0xFF;
                PX_Byte(item, L"Value", by, 0);
                EXPECT_EQ(by, nRead);
                ++nRead;
            }
            EXPECT_EQ(nRead, c.nItems);
        });
    }
}
