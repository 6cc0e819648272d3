/*
 * Registers the command entry for serialization and clones it by filling a new object through
 * Copy.
 */
#include "toolkit/ribbon/CXTPRibbonBackstageCommand.h"

IMPLEMENT_SERIAL(CXTPRibbonBackstageCommand, CXTPControl, 42 | VERSIONABLE_SCHEMA)

CXTPControl* CXTPRibbonBackstageCommand::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonBackstageCommand();
    pClone->Copy(this, bRecursive);
    return pClone;
}
