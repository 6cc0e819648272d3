#include "toolkit/commandbars/CXTPControlButton.h"

IMPLEMENT_SERIAL(CXTPControlButton, CXTPControl, 42 | VERSIONABLE_SCHEMA)
