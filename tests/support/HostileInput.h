#pragma once
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/CpuTime.h"

// Damaged copies of a small valid file, the same for a seed everywhere, and
// the bound a reader must keep while it refuses them.
class HostileInput
{
public:
    using Bytes = std::vector<uint8_t>;

    explicit HostileInput(uint32_t seed) : m_engine(seed) {}

    // One damaged copy: flipped bits, a cut, a run of 0xFF or 0x00 over a
    // header field, a repeated stretch, or a mix of them.
    Bytes Mutate(const Bytes& valid)
    {
        Bytes bytes = valid;
        const uint32_t edits = 1 + Below(4);
        for (uint32_t e = 0; e < edits && !bytes.empty(); ++e) {
            switch (Below(6)) {
            case 0: // bit flips
                for (uint32_t i = 0, n = 1 + Below(8); i < n; ++i)
                    bytes[Below(Size(bytes))] ^= static_cast<uint8_t>(1u << Below(8));
                break;
            case 1: // cut
                bytes.resize(Below(Size(bytes)));
                break;
            case 2: // a huge field
            case 3: { // a zero field
                const uint32_t at = Below(Size(bytes));
                const uint32_t n = std::min<uint32_t>(1 + Below(8), Size(bytes) - at);
                std::fill_n(bytes.begin() + at, n, uint8_t(Below(6) == 2 ? 0xFF : 0x00));
                break;
            }
            case 4: { // a stretch repeated (nesting, counts that run on)
                const uint32_t at = Below(Size(bytes));
                const uint32_t n = std::min<uint32_t>(1 + Below(64), Size(bytes) - at);
                const Bytes stretch(bytes.begin() + at, bytes.begin() + at + n);
                for (uint32_t i = 0, times = 1 + Below(64); i < times; ++i)
                    bytes.insert(bytes.begin() + at, stretch.begin(), stretch.end());
                break;
            }
            default: // a random byte
                bytes[Below(Size(bytes))] = static_cast<uint8_t>(m_engine());
                break;
            }
        }
        return bytes;
    }

    static Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }
    static std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

private:
    static uint32_t Size(const Bytes& b) { return static_cast<uint32_t>(b.size()); }
    uint32_t Below(uint32_t count) { return count == 0 ? 0 : static_cast<uint32_t>(m_engine() % count); }

    std::mt19937 m_engine;
};

// Measures one reader call: the processor time it took (the whole process's,
// so that work handed to other threads counts too, and a busy machine does
// not) and how far it raised the process's committed memory above where it
// started.
class ReaderBound
{
public:
    ReaderBound() : m_usageBefore(Counters().PagefileUsage), m_peakBefore(Counters().PeakPagefileUsage) {}

    double Seconds() const { return m_cpu.Seconds(); }

    // Bytes by which the call's peak rose above its start; 0 when an earlier
    // case had already raised the peak higher.
    size_t PeakGrowth() const
    {
        const size_t peak = Counters().PeakPagefileUsage;
        if (peak <= m_peakBefore)
            return 0;
        return peak > m_usageBefore ? peak - m_usageBefore : 0;
    }

private:
    static PROCESS_MEMORY_COUNTERS Counters()
    {
        PROCESS_MEMORY_COUNTERS c{};
        c.cb = sizeof(c);
        K32GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof(c));
        return c;
    }

    size_t m_usageBefore;
    size_t m_peakBefore;
    CpuStopwatch m_cpu{CpuStopwatch::kWholeProcess};
};
