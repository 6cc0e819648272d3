/*
 * Mixes source pixels over destination pixels one at a time through the weighing table, and builds
 * the other two kernels of a set on top of that loop. The repeat form feeds a small stack buffer
 * of copies to whichever normalRun it is given; the rows form clips each run to the column window
 * and hands it to the given set's normalRun or repeatRun. The baseline set binds both to the table
 * loop, while wider sets can pass their own kernels.
 */
#include "imaging/BlendKernels.h"

#include <algorithm>

#include "imaging/CpuFeatures.h"
#include "imaging/MulTable.h"

void BlendNormalRunScalar(const BYTE* s, BYTE* d, size_t count)
{
    const auto& mul = g_MulTable;
    for (size_t n = 0; n < count; ++n, s += 4, d += 4) {
        const int a = s[3];
        if (a == 0)
            continue;
        if (a == 255) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            continue;
        }
        // The weights add up to 255, so the sum fits a byte: with a = 128, d = 100 and s = 200 the
        // shares are 49 and 100, giving 149.
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<BYTE>(mul[d[c]][255 - a] + mul[s[c]][a]);
    }
}

void BlendRepeatRunVia(void (*normalRun)(const BYTE*, BYTE*, size_t), DWORD pixel, BYTE* dest, size_t count)
{
    if ((pixel & 0xFF000000u) == 0)
        return;
    constexpr size_t kCopies = 64;
    DWORD copies[kCopies];
    const size_t filled = std::min(count, kCopies);
    std::fill(copies, copies + filled, pixel);
    // Each pass rereads the same copies: a count of 150 goes out as 64, 64 and 22.
    for (size_t n = 0; n < count; n += kCopies)
        normalRun(reinterpret_cast<const BYTE*>(copies), dest + n * 4, std::min(kCopies, count - n));
}

// Never calls kernels.mixRuns, so a level's own mixRuns can delegate here without recursing.
void BlendMixRunsVia(const BlendKernelSet& kernels, const PixelRunRows& rows, int first, int count, int u0, int u1,
                     BYTE* dest, size_t stride)
{
    constexpr int kChunk = 64;
    DWORD chunk[kChunk];
    for (int r = first; r < first + count; ++r, dest += stride) {
        const PixelRun* end = rows.runs + rows.rowStart[r + 1];
        for (const PixelRun* run = rows.runs + rows.rowStart[r]; run != end; ++run) {
            if (run->u1 <= u0)
                continue;
            // Stopping here relies on a row's runs being sorted by column.
            if (run->u0 >= u1)
                break;
            // For a run over columns 5 to 19 and a window of 8 to 15, a is 8 and b is 16, so the
            // source starts 3 entries in.
            const int a = std::max(run->u0, u0);
            const int b = std::min(run->u1, u1);
            BYTE* d = dest + static_cast<size_t>(a - u0) * 4;
            switch (run->kind) {
            case PixelRun::Pixels:
                kernels.normalRun(reinterpret_cast<const BYTE*>(rows.pixels + run->at + (a - run->u0)), d,
                                  static_cast<size_t>(b - a));
                break;
            case PixelRun::Repeat:
                kernels.repeatRun(run->pixel, d, static_cast<size_t>(b - a));
                break;
            case PixelRun::Alphas: {
                const BYTE* alphas = rows.alphas + run->at + (a - run->u0);
                // The fourth byte must be cleared, since each alpha is ORed into it.
                const DWORD colour = run->pixel & 0x00FFFFFFu;
                for (int n = a; n < b; n += kChunk, d += kChunk * 4) {
                    const int k = std::min(kChunk, b - n);
                    for (int i = 0; i < k; ++i)
                        chunk[i] = colour | static_cast<DWORD>(alphas[n - a + i]) << 24;
                    kernels.normalRun(reinterpret_cast<const BYTE*>(chunk), d, static_cast<size_t>(k));
                }
                break;
            }
            }
        }
    }
}

namespace {
void RepeatRunScalar(DWORD pixel, BYTE* dest, size_t count)
{
    BlendRepeatRunVia(BlendNormalRunScalar, pixel, dest, count);
}
// The unnamed destAlpha is not needed: normalRun leaves the fourth byte untouched.
void MixRunsScalar(const PixelRunRows& rows, int first, int count, int u0, int u1, BYTE* dest, size_t stride, int)
{
    BlendMixRunsVia(kBlendBaseline, rows, first, count, u0, u1, dest, stride);
}
} // namespace

const BlendKernelSet kBlendBaseline = {BlendNormalRunScalar, RepeatRunScalar, MixRunsScalar};

const BlendKernelSet& BlendKernels()
{
    return CpuFeatures::Pick(kBlendBaseline, kBlendAvx2, kBlendAvx512);
}
