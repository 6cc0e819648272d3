// Damaged archives: each opens or is refused, and each item unzips or fails,
// within a time and memory bound and with no more items than the bytes hold.
#include <gtest/gtest.h>

#include <zlib.h>

#include <vector>

#include "tests/support/HostileInput.h"
#include "tests/toolkit/foundation/ZipTestSupport.h"
#include "toolkit/foundation/DAVZip.h"

using namespace ZipTest;

TEST(DAVZipHostileInput, DamagedArchivesOpenAndUnzipWithinTheirBound)
{
    ItemSpec stored{"stored.txt", "plain words, stored as they are"};
    stored.wMethod = 0;
    // The sound archive mixes a stored item, one that deflate shrinks greatly and a tiny one, so
    // that damage can fall on different reading paths.
    const Bytes valid = BuildZip({stored, {"deflated.xml", std::string(2000, 'x') + "<Border/>"}, {"b.txt", "b"}});
    HostileInput hostile(118);
    std::vector<char> buffer(1 << 16);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const Bytes bytes = hostile.Mutate(valid);
        // Made anew each round, after the bytes are damaged, so that it covers the archive calls.
        const ReaderBound bound;
        HZIP hZip = ZipOpen(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr);
        if (hZip != nullptr) {
            DAV_ZIP_ENTRY archive;
            // Index -1 asks about the archive itself, and nIndex then holds the number of items.
            ASSERT_EQ(ZR_OK, ZipGetItem(hZip, -1, &archive));
            // A central directory header takes at least 46 bytes, so the count cannot exceed the
            // size divided by 46.
            EXPECT_LE(static_cast<size_t>(archive.nIndex) * 46, bytes.size());
            // Eight items are enough per round and keep a large count from stretching the run.
            for (int item = 0; item < archive.nIndex && item < 8; ++item) {
                DAV_ZIP_ENTRY entry;
                if (ZipGetItem(hZip, item, &entry) != ZR_OK)
                    continue;
                // Deflate expands by at most about 1,032 to 1, so 1,100 per byte with 1,024 spare
                // is a ceiling for honest sizes.
                EXPECT_LE(entry.nUncompressedSize, static_cast<DWORD>(bytes.size()) * 1100 + 1024);
                // At most 64 pieces of 65,536 bytes, 4 MiB, are taken from an item, and any result
                // but ZR_MORE ends it sooner.
                for (int piece = 0; piece < 64; ++piece)
                    if (ZipUnzipItem(hZip, item, buffer.data(), static_cast<DWORD>(buffer.size())) != ZR_MORE)
                        break;
            }
            ZipClose(hZip);
        }
        EXPECT_LT(bound.Seconds(), 2.0);
        // 16 MiB.
        EXPECT_LT(bound.PeakGrowth(), size_t(16) << 20);
    }
}
