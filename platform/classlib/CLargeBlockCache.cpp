#include "platform/classlib/CLargeBlockCache.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

struct Block
{
    void* p = nullptr;
    std::size_t bytes = 0;
    bool kept = false;
    std::uint64_t keptAt = 0; // order of release, for dropping the oldest
};

// Blocks beyond this many in use are plain heap blocks.
constexpr int kSlots = 1024;

// Counts of the blocks whose address falls in each 64 KB region, folded
// into a table: a block freed from a region with no count is not ours, and
// the common small free never takes the lock.
constexpr int kRegionBits = 16;
std::atomic<std::uint16_t> g_regions[1 << kRegionBits];

std::size_t RegionOf(const void* p)
{
    return (reinterpret_cast<std::uintptr_t>(p) >> 16) & ((1u << kRegionBits) - 1);
}

struct Table
{
    std::mutex lock;
    Block blocks[kSlots];
    std::size_t kept = 0;
    std::uint64_t releases = 0;

    Block* Find(const void* p)
    {
        for (Block& block : blocks)
            if (block.p == p)
                return &block;
        return nullptr;
    }
    void Forget(Block& block)
    {
        g_regions[RegionOf(block.p)].fetch_sub(1, std::memory_order_relaxed);
        block = Block();
    }
    // The oldest kept block out of the table; the caller frees it.
    void* DropOldest()
    {
        Block* oldest = nullptr;
        for (Block& block : blocks)
            if (block.kept && (oldest == nullptr || block.keptAt < oldest->keptAt))
                oldest = &block;
        if (oldest == nullptr)
            return nullptr;
        void* p = oldest->p;
        kept -= oldest->bytes;
        Forget(*oldest);
        return p;
    }
};

Table& TheTable()
{
    // Never destroyed: blocks may be freed while the program exits.
    static Table* table = new (std::malloc(sizeof(Table))) Table();
    return *table;
}

} // namespace

void* CLargeBlockCache::Allocate(std::size_t nBytes)
{
    Table& table = TheTable();
    {
        std::lock_guard<std::mutex> hold(table.lock);
        // The smallest kept block that fits without wasting over a quarter.
        Block* best = nullptr;
        for (Block& block : table.blocks)
            if (block.kept && block.bytes >= nBytes && block.bytes - nBytes <= nBytes / 4 &&
                (best == nullptr || block.bytes < best->bytes))
                best = &block;
        if (best != nullptr) {
            best->kept = false;
            table.kept -= best->bytes;
            return best->p;
        }
    }
    void* p = std::malloc(nBytes);
    if (p == nullptr) {
        // Only what is kept can make room.
        if (KeptBytes() == 0)
            return nullptr;
        Trim();
        p = std::malloc(nBytes);
        if (p == nullptr)
            return nullptr;
    }
    std::lock_guard<std::mutex> hold(table.lock);
    if (Block* free = table.Find(nullptr)) {
        free->p = p;
        free->bytes = nBytes;
        g_regions[RegionOf(p)].fetch_add(1, std::memory_order_relaxed);
    }
    return p;
}

bool CLargeBlockCache::Release(void* p)
{
    if (p == nullptr || g_regions[RegionOf(p)].load(std::memory_order_relaxed) == 0)
        return false;
    Table& table = TheTable();
    void* drop[4] = {};
    int dropped = 0;
    {
        std::lock_guard<std::mutex> hold(table.lock);
        Block* block = table.Find(p);
        if (block == nullptr || block->kept)
            return false;
        if (block->bytes > kKeptBytes) {
            table.Forget(*block);
            drop[dropped++] = p;
        } else {
            block->kept = true;
            block->keptAt = ++table.releases;
            table.kept += block->bytes;
            while (table.kept > kKeptBytes && dropped < 4)
                drop[dropped++] = table.DropOldest();
        }
    }
    for (int i = 0; i < dropped; ++i)
        std::free(drop[i]);
    return true;
}

void CLargeBlockCache::Trim()
{
    Table& table = TheTable();
    for (;;) {
        void* p = nullptr;
        {
            std::lock_guard<std::mutex> hold(table.lock);
            p = table.DropOldest();
        }
        if (p == nullptr)
            return;
        std::free(p);
    }
}

std::size_t CLargeBlockCache::KeptBytes()
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    return table.kept;
}
