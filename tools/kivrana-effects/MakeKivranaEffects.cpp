// Writes the factory effects of the effect browser into the folder given on
// the command line, rendering their thumbnails through the effect engine.
#include <windows.h>

#include "tools/kivrana-effects/CKivranaEffectMaker.h"

int wmain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc != 2)
        return 2;
    return CKivranaEffectMaker::WriteAll(argv[1]) ? 0 : 1;
}
