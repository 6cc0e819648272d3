#pragma once
#include <cstdio>

#include "platform/classlib/classlib.h"

// Creates (or truncates) an export file for writing as plain bytes; null when
// it cannot be created. A read-only file is refused here as well, since an
// administrator's process (and Wine run as root) could overwrite it.
FILE* OpenExportFile(LPCTSTR fileName);
