#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// An object the builder attaches to another (script blocks).
class CXTPMarkupExtension : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
};
