/*
 * Holds one colour with its alpha in a single 32-bit value and gives out the whole, the colour
 * part or the alpha alone.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A colour as 0xAABBGGRR (the low three bytes are a COLORREF).
class CXTPMarkupColor : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // The default value is 0, so a default colour has alpha 0, unlike one built from a COLORREF.
    CXTPMarkupColor() = default;
    // Alpha 0xFF.
    explicit CXTPMarkupColor(COLORREF clr) : m_clr(0xFF000000 | (clr & 0xFFFFFF)) {}
    // The top byte of clr is masked off, so bAlpha alone sets the alpha: 0x80 with 0x0000FF gives
    // 0x800000FF.
    CXTPMarkupColor(BYTE bAlpha, COLORREF clr) : m_clr((static_cast<COLORREF>(bAlpha) << 24) | (clr & 0xFFFFFF)) {}

    COLORREF GetARGB() const { return m_clr; }
    COLORREF GetRGB() const { return m_clr & 0xFFFFFF; }
    BYTE GetAlpha() const { return static_cast<BYTE>(m_clr >> 24); }

    // "#RRGGBB", "#AARRGGBB" or a colour keyword.
    static BOOL Parse(LPCWSTR lpszValue, COLORREF* pColor);

    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

private:
    COLORREF m_clr = 0;
};
