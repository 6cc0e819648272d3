// Writes the factory style, object and sample items into the folder given
// on the command line, which holds the picture items already, and fails
// when an item names a texture that is not there.
#include <windows.h>

#include <cstdio>

#include "core/CAppServices.h"
#include "core/CMissingTextures.h"
#include "imaging/CFBFLibrary.h"
#include "objects/CTextureBank.h"
#include "tools/library-items/CLibraryItemMaker.h"
#include "tools/library-items/CSampleProjectMaker.h"

int wmain(int argc, wchar_t** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc != 2)
        return 2;
    const CString folder = argv[1];
    // The renders find the art through the bank the program would own.
    CTextureBank bank;
    CAppServices::m_pTextureBank = &bank;
    CFBFLibrary animations;
    CAppServices::m_pFBFLibrary = &animations;
    CMissingTextures::Clear();
    CLibraryItemMaker::LoadArt(folder);
    const bool written =
        CLibraryItemMaker::WriteAll(folder) && CSampleProjectMaker::WriteAll(folder + L"\\Samples", folder);
    CAppServices::m_pTextureBank = nullptr;
    CAppServices::m_pFBFLibrary = nullptr;
    // A build step's failure says why: the build prints nothing else of it.
    if (!written) {
        std::fwprintf(stderr, L"MakeLibraryItems: an item could not be written into %ls\n", folder.GetString());
        return 1;
    }
    if (!CMissingTextures::GetText().IsEmpty()) {
        std::fwprintf(stderr, L"MakeLibraryItems: missing textures:\n%ls\n", CMissingTextures::GetText().GetString());
        return 3;
    }
    return 0;
}
