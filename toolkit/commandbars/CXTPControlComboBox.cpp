#include "toolkit/commandbars/CXTPControlComboBox.h"

IMPLEMENT_SERIAL(CXTPControlComboBox, CXTPControl, 42 | VERSIONABLE_SCHEMA)
