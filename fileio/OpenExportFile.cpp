/*
 * Checks the target's attributes, then opens the atomic file's writing path instead; a target that
 * does not exist yet passes.
 */
#include "fileio/OpenExportFile.h"

FILE* OpenExportFile(LPCTSTR fileName, const CAtomicFile& out)
{
    if (fileName == nullptr)
        return nullptr;
    const DWORD attributes = ::GetFileAttributesW(fileName);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return nullptr;
    return _wfopen(out.GetWritingPath(), L"wb");
}
