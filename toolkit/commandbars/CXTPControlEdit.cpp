#include "toolkit/commandbars/CXTPControlEdit.h"

IMPLEMENT_SERIAL(CXTPControlEdit, CXTPControl, 42 | VERSIONABLE_SCHEMA)
