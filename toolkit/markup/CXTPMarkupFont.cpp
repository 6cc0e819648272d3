/*
 * Takes a font out of its owning context when destroyed.
 */
#include "toolkit/markup/CXTPMarkupFont.h"

#include "toolkit/markup/CXTPMarkupContext.h"

CXTPMarkupFont::~CXTPMarkupFont()
{
    if (m_pOwner != nullptr)
        m_pOwner->RemoveFont(this);
    m_pNextChain = nullptr;
}
