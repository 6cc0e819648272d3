#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarEditCtrl, CEdit)
