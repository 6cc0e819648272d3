#pragma once
#include "toolkit/foundation/CXTPFont.h"
#include "toolkit/markup/CXTPMarkupObject.h"

// A font of a context's font cache. The cache's list holds no references:
// the font lives while its users hold it and unlinks itself when it goes.
class CXTPMarkupFont : public CXTPMarkupObject
{
public:
    CXTPMarkupFont() = default;
    ~CXTPMarkupFont() override;

    CXTPFont m_Font;
    CXTPMarkupFont* m_pNextChain = nullptr;
    CXTPMarkupContext* m_pOwner = nullptr;
};
