#pragma once
#include <cstdio>

#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/classlib.h"

// Opens the temporary file of an export for writing as plain bytes; null when
// it cannot be created. The caller closes it and commits out. A read-only
// target is refused here as well, since an administrator's process (and Wine
// run as root) could overwrite it.
FILE* OpenExportFile(LPCTSTR fileName, const CAtomicFile& out);
