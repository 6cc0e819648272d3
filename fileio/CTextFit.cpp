#include "fileio/CTextFit.h"

#include <algorithm>
#include <climits>

int CTextFit::Characters(HDC dc, const CString& text, double widest)
{
    const int length = text.GetLength();
    INT fit = 0;
    SIZE size = {};
    const int extent = static_cast<int>(std::clamp(widest, 0.0, static_cast<double>(INT_MAX)));
    if (length == 0 || !::GetTextExtentExPointW(dc, text, length, extent, &fit, nullptr, &size))
        return length;
    fit = std::clamp(fit, 1, length);
    if (fit < length && IS_HIGH_SURROGATE(text[fit - 1]))
        fit = fit > 1 ? fit - 1 : fit + 1;
    return fit;
}
