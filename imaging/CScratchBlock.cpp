/*
 * Lends each holder its thread's kept block when that is large enough, or a new one, and on
 * destruction puts the larger of the two back in the slot.
 */
#include "imaging/CScratchBlock.h"

namespace {
struct KeptBlock
{
    std::unique_ptr<BYTE[]> data;
    size_t size = 0;
};

KeptBlock& Kept(CScratchBlock::Slot slot)
{
    thread_local KeptBlock kept[CScratchBlock::kSlotCount];
    return kept[slot];
}
} // namespace

CScratchBlock::CScratchBlock(Slot slot, size_t bytes) : m_slot(slot), m_size(bytes)
{
    KeptBlock& kept = Kept(slot);
    if (kept.data && kept.size >= bytes) {
        m_data = std::move(kept.data);
        // The true capacity, not the request, so that the block is not taken for a smaller one
        // when it comes back.
        m_size = kept.size;
        kept.size = 0;
    } else {
        m_data.reset(new BYTE[bytes ? bytes : 1]);
    }
}

CScratchBlock::~CScratchBlock()
{
    // The unique_ptr frees an oversized block.
    if (m_size > kKeepBytes)
        return;
    KeptBlock& kept = Kept(m_slot);
    if (!kept.data || kept.size < m_size) {
        kept.data = std::move(m_data);
        kept.size = m_size;
    }
}
