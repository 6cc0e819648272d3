#include "toolkit/commandbars/CXTPControlRadioButton.h"

IMPLEMENT_SERIAL(CXTPControlRadioButton, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)
