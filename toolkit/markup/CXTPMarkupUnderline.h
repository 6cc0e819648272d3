/*
 * Adds no state to the span; the constructor works through the inherited text decoration.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupSpan.h"

// An underlined span.
class CXTPMarkupUnderline : public CXTPMarkupSpan
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupUnderline();
};
