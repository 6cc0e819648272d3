// Writes the factory cursor objects "arrow.sww" and "arrow2.sww" (with a drop
// shadow) into the folder given on the command line.
#include <windows.h>

#include "tools/cursor-swatches/CCursorSwatchMaker.h"

int wmain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc != 2)
        return 2;
    const CString folder = argv[1];
    if (!CCursorSwatchMaker::WriteFile(folder + L"\\arrow.sww", false))
        return 1;
    if (!CCursorSwatchMaker::WriteFile(folder + L"\\arrow2.sww", true))
        return 1;
    return 0;
}
