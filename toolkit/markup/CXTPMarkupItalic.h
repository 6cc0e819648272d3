/*
 * Declares a span that differs from its base in type record and constructor.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupSpan.h"

// A span in italics.
class CXTPMarkupItalic : public CXTPMarkupSpan
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupItalic();
};
