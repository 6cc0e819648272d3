#include "toolkit/commandbars/CXTPControlComboBox.h"

IMPLEMENT_DYNAMIC(CXTPControlComboBox, CXTPControl)
