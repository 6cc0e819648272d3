#pragma once
#include <windows.h>
#include <array>

// g_mul8Table[i][j] = trunc(i * (j / 255.0)): weighs a colour byte i by a
// weight j without a multiply and divide per byte. Built at compile time, so it
// is ready before any static constructor could need it.
using MulTable = std::array<std::array<BYTE, 256>, 256>;
extern const MulTable g_mul8Table;
inline const MulTable& g_MulTable = g_mul8Table;
