// Writes the factory paint-style presets into the library folder given on
// the command line, which holds the brushes and papers they name already.
#include <windows.h>

#include "tools/npr-presets/CNPRPresetMaker.h"

int wmain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc != 2)
        return 2;
    return CNPRPresetMaker::WriteAll(argv[1]) ? 0 : 1;
}
