#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The fixed colours of the Visual Studio 2012 command-bar theme, by number:
// bar faces, control fills and frames by state, the checked popup items,
// the combo boxes' state groups, separators and glyphs. The base leaves
// every colour none; a variant fills them in RefreshColors.
class CXTPCommandBarsColorSet
{
public:
    enum { xtpColorCount = 54 };

    CXTPCommandBarsColorSet() = default;
    virtual ~CXTPCommandBarsColorSet() = default;

    CXTPCommandBarsColorSet(const CXTPCommandBarsColorSet&) = delete;
    CXTPCommandBarsColorSet& operator=(const CXTPCommandBarsColorSet&) = delete;

    virtual void RefreshColors() {}

    // Colour nIndex (0 to 53); none for any other number.
    COLORREF GetColor(int nIndex) const;
    CXTPPaintManagerColor& GetColorEntry(int nIndex) { return m_arrColor[nIndex]; }

protected:
    // Writes the custom values, so that they win over any standard value.
    void SetCustomColors(const COLORREF (&arrColors)[xtpColorCount]);

    CXTPPaintManagerColor m_arrColor[xtpColorCount];
};
