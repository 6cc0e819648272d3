/*
 * Supplies the runtime class data through which CXTPOriginalControls can be created dynamically.
 */
#include "toolkit/commandbars/CXTPOriginalControls.h"

IMPLEMENT_DYNCREATE(CXTPOriginalControls, CXTPControls)
