#include "toolkit/commandbars/CXTPControlCheckBox.h"

IMPLEMENT_SERIAL(CXTPControlCheckBox, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)
