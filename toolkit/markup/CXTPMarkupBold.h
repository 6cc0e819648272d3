/*
 * Declares a span with its own markup type, made bold on construction.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupSpan.h"

// A span in bold.
class CXTPMarkupBold : public CXTPMarkupSpan
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupBold();
};
