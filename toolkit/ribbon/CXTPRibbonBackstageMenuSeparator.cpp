/*
 * Registers the separator type, bars keyboard stops in its constructor and clones through Copy.
 */
#include "toolkit/ribbon/CXTPRibbonBackstageMenuSeparator.h"

IMPLEMENT_SERIAL(CXTPRibbonBackstageMenuSeparator, CXTPControl, 42 | VERSIONABLE_SCHEMA)

CXTPRibbonBackstageMenuSeparator::CXTPRibbonBackstageMenuSeparator()
{
    // Added with OR, so flags from the base constructor survive.
    m_dwFlags |= davControlNoKeyboard;
}

CXTPControl* CXTPRibbonBackstageMenuSeparator::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonBackstageMenuSeparator();
    pClone->Copy(this, bRecursive);
    return pClone;
}
