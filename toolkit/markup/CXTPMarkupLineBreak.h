#pragma once
#include "toolkit/markup/CXTPMarkupRun.h"

// A run of one line feed: it ends the line even without wrapping.
class CXTPMarkupLineBreak : public CXTPMarkupRun
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupLineBreak();
};
