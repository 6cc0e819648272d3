/*
 * Computes the byte-weighting table during compilation, so that 200 weighted by 128 reads back as
 * 100 (100.39 truncated).
 */
#include "imaging/MulTable.h"

namespace {
constexpr MulTable BuildMulTable()
{
    MulTable table{};
    for (int i = 0; i < 256; ++i) {
        for (int j = 0; j < 256; ++j) {
            int v = static_cast<int>(i * (j / 255.0));
            table[i][j] = static_cast<BYTE>(v > 255 ? 255 : v);
        }
    }
    return table;
}
} // namespace

constinit const MulTable g_mul8Table = BuildMulTable();
