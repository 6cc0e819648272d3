/*
 * Defines the exception thrown for file errors: a general cause, the system code behind it and the
 * file's name.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CException.h"
#include "platform/classlib/CString.h"

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    /* The values index the message table in GetErrorMessage, which takes endOfFile as its upper
       bound, so endOfFile must stay last. */
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    static int OsErrorToException(LONG lOsError);
    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    /* -1 when the thrower gave no system code. */
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
