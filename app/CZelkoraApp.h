#pragma once
#include <windows.h>
#include <array>

// The application object. For now it only carries the process-wide state that
// the imaging core reads; the window layer will give it its CWinApp base and
// the rest of its members. Static members keep every caller's spelling
// (CZelkoraApp::m_bCompressBitmaps, or through the application object) valid
// once that happens.
class CZelkoraApp
{
public:
    // Set while project data is written: bitmaps then go into archives in
    // their zlib-compressed form.
    static BYTE m_bCompressBitmaps;
    // The same switch under the name the bitmap archive code uses.
    static inline BYTE& m_saveCompression = m_bCompressBitmaps;
};

// g_mul8Table[i][j] = trunc(i * (j / 255.0)): weighs a colour byte i by a
// weight j without a multiply and divide per byte. Built at compile time, so it
// is ready before any static constructor could need it.
using MulTable = std::array<std::array<BYTE, 256>, 256>;
extern const MulTable g_mul8Table;
inline const MulTable& g_MulTable = g_mul8Table;
