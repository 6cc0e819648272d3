/*
 * Supplies the runtime class data that DECLARE_DYNAMIC announces for CPen.
 */
#include "platform/classlib/CPen.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)
