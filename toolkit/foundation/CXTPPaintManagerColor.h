#pragma once
#include <windows.h>

class CArchive;

// A colour with a default ("standard") value and an optional user ("custom")
// value; -1 means none, and the custom value wins when set.
// Archive form: standard, then custom, each a 32-bit little-endian integer.
class CXTPPaintManagerColor
{
public:
    CXTPPaintManagerColor() = default;
    CXTPPaintManagerColor(COLORREF clr) : m_clrStandardValue(clr) {}
    virtual ~CXTPPaintManagerColor() = default;

    CXTPPaintManagerColor(const CXTPPaintManagerColor&) = default;
    CXTPPaintManagerColor& operator=(const CXTPPaintManagerColor&) = default;

    virtual void Serialize(CArchive& ar);

    // The effective colour.
    operator COLORREF() const { return m_clrCustomValue != COLORREF(-1) ? m_clrCustomValue : m_clrStandardValue; }
    COLORREF GetStandardColor() const { return m_clrStandardValue; }
    COLORREF GetCustomColor() const { return m_clrCustomValue; }
    void SetStandardValue(COLORREF clr) { m_clrStandardValue = clr; }
    void SetCustomValue(COLORREF clr) { m_clrCustomValue = clr; }
    BOOL IsCustomValue() const { return m_clrCustomValue != COLORREF(-1); }

protected:
    COLORREF m_clrStandardValue = COLORREF(-1);
    COLORREF m_clrCustomValue = COLORREF(-1);
};
