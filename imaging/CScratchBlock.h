#pragma once
#include <windows.h>
#include <cstddef>
#include <memory>

// Uninitialised work memory that a thread keeps between calls of the
// filters. Under Wine, freeing a block of a few hundred kilobytes and taking
// a fresh one costs more than a resampling pass over a full-HD picture, so
// each thread keeps one block per slot, up to kKeepBytes. A block in use
// belongs to its holder: a nested request for the same slot gets its own.
class CScratchBlock
{
public:
    enum Slot {
        kResampleBand,
        kResampleRows,
        kBlurBuffer,
        kBlurRing,
        kBlurCopy,
        kBlurTurn,
        kStackBlock,
        kStackRing,
        kSlotCount
    };
    static constexpr size_t kKeepBytes = size_t(16) << 20;

    CScratchBlock(Slot slot, size_t bytes);
    ~CScratchBlock();
    CScratchBlock(const CScratchBlock&) = delete;
    CScratchBlock& operator=(const CScratchBlock&) = delete;

    BYTE* Data() const { return m_data.get(); }

private:
    Slot m_slot;
    size_t m_size;
    std::unique_ptr<BYTE[]> m_data;
};
