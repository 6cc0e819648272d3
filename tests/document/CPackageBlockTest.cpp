/*
 * Pins down the byte layout that CPackageBlock writes and reads: a member count, the member
 * records, optional editor settings and a closing -1. The expected bytes are put together by hand
 * with RecordWriter, so the writer and the reader are each held to the layout itself and not
 * merely to each other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CSaveOptions.h"
#include "document/CPackageBlock.h"
#include "objects/CDrawObject.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

TEST(CPackageBlock, TheBlockHoldsTheMembersAndTheEditorSettings)
{
    auto member = MakeShape(false, 20, 10);
    FillPattern(member->Image, 3, 2, 4);
    // The block's bitmaps are packed; a record written afterwards is plain again.
    const std::vector<BYTE> record = StoreObject(*member, CSaveOptions::compressBitmaps);
    EXPECT_NE(StoreObject(*member), record);

    // Without settings the -1 comes straight after the last record, here the one member announced
    // by the count of 1.
    EXPECT_EQ(RecordWriter().Int(1).Bytes(record).Int(-1).data, CPackageBlock::Write({member.get()}, nullptr));

    CPackageSettings settings;
    settings.snapToGuides = 0;
    settings.verticalGuides = {10, 20};
    settings.horizontalGuides = {30};
    settings.background = 0x123456;
    settings.fixedCanvas = 1;
    settings.opaque = 1;
    // In order: no members, a 0 that opens the settings, snapToGuides, two vertical guides, one
    // horizontal guide, the background, then fixedCanvas and opaque, each led by a 0, and the
    // final -1.
    const std::vector<BYTE> full = RecordWriter().Ints({0, 0, 0, 2, 10, 20, 1, 30, 0x123456, 0, 1, 0, 1, -1}).data;
    EXPECT_EQ(full, CPackageBlock::Write({}, &settings));
}

TEST(CPackageBlock, ReadersStopAtTheFirstNegativeMarker)
{
    struct Case
    {
        std::vector<BYTE> bytes;
        bool present, background, fixed, opaque;
    } cases[] = {
        {RecordWriter().Ints({0, -1}).data, false, false, false, false},
        {RecordWriter().Ints({0, 0, 1, 0, 0, -1}).data, true, false, false, false},
        {RecordWriter().Ints({0, 0, 1, 0, 0, 0xFF, -1}).data, true, true, false, false},
        {RecordWriter().Ints({0, 0, 1, 0, 0, 0xFF, 0, 1, -1}).data, true, true, true, false},
        {RecordWriter().Ints({0, 0, 1, 1, 7, 0, 0xFF, 0, 1, 0, 1, -1}).data, true, true, true, true},
    };
    for (const Case& c : cases) {
        CPackageBlock block(c.bytes.data(), static_cast<int>(c.bytes.size()));
        // The count has to be taken first, since the settings start behind it in the same stream.
        EXPECT_EQ(0, block.ReadCount());
        const CPackageSettings settings = block.ReadSettings();
        EXPECT_EQ(c.present, settings.present);
        EXPECT_EQ(c.background, settings.hasBackground);
        EXPECT_EQ(c.fixed, settings.hasFixedCanvas);
        EXPECT_EQ(c.opaque, settings.hasOpaque);
        if (c.opaque) {
            EXPECT_EQ(std::vector<int>{7}, settings.verticalGuides);
            EXPECT_EQ(0xFF, settings.background);
            EXPECT_EQ(1, settings.fixedCanvas);
        }
    }

    const std::vector<BYTE> damaged = RecordWriter().Int(-3).data;
    CPackageBlock block(damaged.data(), static_cast<int>(damaged.size()));
    // EXPECT_THROW matches a type, while the exception arrives as a pointer that its catcher must
    // Delete. The inner catch releases it and throws an int in its place.
    EXPECT_THROW(
        {
            try {
                block.ReadCount();
            } catch (CException* e) {
                e->Delete();
                throw 1;
            }
        },
        int);
}

} // namespace
