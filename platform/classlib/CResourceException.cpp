/*
 * Throws resource exceptions from the heap and by pointer, so handlers catch pointers.
 */
#include "platform/classlib/CResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)

void AfxThrowResourceException()
{
    throw new CResourceException;
}
