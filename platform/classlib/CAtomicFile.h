#pragma once
#include <windows.h>
#include "platform/classlib/CString.h"

// A user's file written whole or not at all. The writer writes the temporary
// file beside the target (same folder, so the move cannot cross volumes);
// Commit flushes it and moves it over the target. Until then the old target
// is untouched, and a temporary file not committed is removed.
class CAtomicFile
{
public:
    // The temporary name is "~<name>.<process>.tmp" beside the target; with
    // bKeepExtension "~<stem>.<process><extension>", for writers that choose
    // the format by the name (ffmpeg). A device (\\.\...) is written directly.
    explicit CAtomicFile(LPCWSTR lpszTarget, BOOL bKeepExtension = FALSE);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    const CString& GetTargetPath() const { return m_strTarget; }
    const CString& GetWritingPath() const { return m_strTemp; }

    // The writer has closed the temporary file. FALSE (the temporary file
    // removed, the target as it was) when it is missing or cannot be moved;
    // GetError tells why.
    BOOL Commit();
    void Abandon();
    DWORD GetError() const { return m_nError; }

    // The whole of a small file in one call.
    static BOOL Write(LPCWSTR lpszTarget, const void* pData, DWORD nBytes);
    // A copy of another file.
    static BOOL Copy(LPCWSTR lpszSource, LPCWSTR lpszTarget);

private:
    CString m_strTarget;
    CString m_strTemp;
    DWORD m_nError = 0;
    BOOL m_bDone = FALSE;
    BOOL m_bDevice = FALSE;
};
