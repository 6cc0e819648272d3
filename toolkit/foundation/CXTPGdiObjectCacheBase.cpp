/*
 * Supplies the run-time class record of the cache base, whose logic is in header templates.
 */
#include "toolkit/foundation/CXTPGdiObjectCacheBase.h"

IMPLEMENT_DYNAMIC(CXTPGdiObjectCacheBase, CObject)
