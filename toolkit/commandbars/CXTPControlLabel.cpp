#include "toolkit/commandbars/CXTPControlLabel.h"

IMPLEMENT_SERIAL(CXTPControlLabel, CXTPControl, 42 | VERSIONABLE_SCHEMA)
