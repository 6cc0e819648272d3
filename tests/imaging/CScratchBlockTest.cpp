#include <gtest/gtest.h>

#include <thread>

#include "imaging/CScratchBlock.h"

TEST(CScratchBlockTest, ThreadKeepsItsBlockForTheNextSmallerOrEqualRequest)
{
    BYTE* first = nullptr;
    {
        CScratchBlock block(CScratchBlock::kResampleBand, 300000);
        first = block.Data();
        first[299999] = 7;
    }
    {
        CScratchBlock again(CScratchBlock::kResampleBand, 1000);
        EXPECT_EQ(again.Data(), first);
        // A nested holder of the same slot never shares the block in use.
        CScratchBlock nested(CScratchBlock::kResampleBand, 1000);
        EXPECT_NE(nested.Data(), first);
    }
    // The larger of the two came back; the smaller one was dropped.
    CScratchBlock kept(CScratchBlock::kResampleBand, 300000);
    EXPECT_EQ(kept.Data(), first);

    // Other threads and other slots have blocks of their own.
    BYTE* other = nullptr;
    std::thread([&] { other = CScratchBlock(CScratchBlock::kResampleBand, 10).Data(); }).join();
    EXPECT_NE(other, first);
    CScratchBlock otherSlot(CScratchBlock::kBlurRing, 10);
    EXPECT_NE(otherSlot.Data(), first);
}
