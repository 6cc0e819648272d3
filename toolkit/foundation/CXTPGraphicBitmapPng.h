#pragma once
#include <windows.h>

#include "platform/classlib/CBitmap.h"

class CFile;

// A PNG picture decoded by libpng into a top-down 32-bit section with
// straight (not premultiplied) alpha. Sixteen-bit samples are stripped,
// palettes, low depths and tRNS expanded, grey turned into RGB; a bKGD
// colour is composited in (the picture then has three channels and no
// alpha) and a gAMA chunk corrects to a screen gamma of 2.2. Every libpng
// error and every short read ends as FALSE with no bitmap; libpng's errors
// return through its own jump buffer, so no C++ exception crosses its frames.
// Each load first drops the picture held before.
class CXTPGraphicBitmapPng : public CBitmap
{
public:
    CXTPGraphicBitmapPng() = default;

    BOOL LoadFromFile(LPCTSTR lpszFileName);
    // FALSE for a resource of 9 bytes or fewer.
    BOOL LoadFromResource(HMODULE hModule, HRSRC hRes);
    // From the file's current position.
    BOOL Load(CFile* pFile);

    // TRUE when the picture had four channels.
    BOOL IsAlpha() const { return m_bAlpha; }

private:
    BOOL m_bAlpha = FALSE;
};
