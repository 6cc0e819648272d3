#include "toolkit/commandbars/CXTPControlEdit.h"

IMPLEMENT_DYNAMIC(CXTPControlEdit, CXTPControl)
