#pragma once
#include <windows.h>

// Takes one file out of a zip archive on disk into a file of its own, with
// the toolkit's zip reader. The entry is found by its full name or, failing
// that, by its last path part (archives of ffmpeg builds keep ffmpeg.exe in
// a "bin" folder). The output is written beside the destination and moved
// over it only when complete and checked, so a damaged archive never leaves
// a half file that looks like a program.
class CZipEntryExtractor
{
public:
    enum Result {
        kOk = 0,
        kCannotRead = -1,
        kNotAZip = -2,
        kNoSuchEntry = -3,
        kDamaged = -4,
        kCannotWrite = -5,
    };

    static int Extract(LPCWSTR lpszArchive, LPCWSTR lpszEntry, LPCWSTR lpszDestination);
};
