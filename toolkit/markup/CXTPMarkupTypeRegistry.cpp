/*
 * Creates the registry on the first call, so type constructors can use it during static
 * initialisation.
 */
#include "toolkit/markup/CXTPMarkupTypeRegistry.h"

#include "toolkit/foundation/CXTPSingletonPointer.h"

CXTPMarkupTypeRegistry* CXTPMarkupTypeRegistry::Instance()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPMarkupTypeRegistry>());
    return static_cast<CXTPMarkupTypeRegistry*>(holder.GetInstance());
}
